#pragma once
// Small trees and .glb files built in code for the glTF tests.
#include <memory>

#include "engine/core/node3d.h"

namespace gltf_test {

// "sample": group (translated) > wall (two surfaces: a placeholder standard
// material and a textured one) and wall_turned (the same mesh, rotated and
// scaled); "big": 70000 vertices (32-bit indices), colours, a shader
// material named "M_floor".
std::unique_ptr<eng::Node3D> sample_tree();

}  // namespace gltf_test

#include <cstdint>
#include <string>
#include <vector>

namespace gltf_test {

// A .glb container around a JSON text and an optional binary chunk (padded).
std::vector<std::uint8_t> make_glb(const std::string& json, std::vector<std::uint8_t> bin = {});

// The binary chunk of `triangle_json`: three float positions (36 bytes) then
// three 16-bit indices (6 bytes, padded to 8).
std::vector<std::uint8_t> triangle_bin();
// A scene with one node "tri" drawing one triangle; `extra` is spliced into
// the top-level object (e.g. "\"materials\":[...],"), and `accessor_extra`
// into the POSITION accessor.
std::string triangle_json(const std::string& extra = "", const std::string& accessor_extra = "",
                          const std::string& primitive_extra = "");

}  // namespace gltf_test
