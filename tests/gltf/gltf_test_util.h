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
