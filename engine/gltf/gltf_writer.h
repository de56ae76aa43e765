#pragma once
// Writes node trees as glTF binary (.glb) files, for the content tools.
//
// The given root stands for the file: its children become the scene's top
// nodes (the root's own name names the scene; its transform is not written).
// Node3D nodes keep their names and local transforms, MeshInstance3D nodes
// their meshes; other nodes are written as plain nodes. Meshes, materials and
// textures shared by several nodes are written once.
//
// Output is deterministic: the same tree gives the same bytes (no
// timestamps, keys in a fixed order, buffers laid out in tree order).
//
// What is written per surface: positions, normals, tangents, colours, both
// texture coordinate sets and the index array (16-bit when the vertices
// allow, else 32-bit); surfaces without vertices are left out. The surface
// name goes into the primitive's "extras". Standard materials keep their
// name, base colour and texture, normal texture and scale, roughness,
// metallic, emission, double-sidedness, alpha mode and texture scale
// (KHR_texture_transform); other materials keep only their name, so that an
// import step can resolve them by name. Textures are embedded: the original
// PNG or JPEG file when the texture's path names one in the content root,
// else the image encoded as PNG.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/transform3d.h"
#include "engine/resource/mesh.h"

namespace eng {

// Encodes the tree; on failure returns nullopt and sets `error`.
std::optional<std::vector<std::uint8_t>> encode_glb(const Node& root, std::string* error);
// Encodes and writes atomically to a file path (not a content path: tools
// write into the build's content root).
bool write_glb(const Node& root, const std::string& path, std::string* error);

// A flat list of named meshes, each at a transform, for tools that do not
// build a node tree.
struct GlbMeshEntry {
  std::string name;
  std::shared_ptr<Mesh> mesh;
  Transform3D transform;
};
bool write_glb(const std::vector<GlbMeshEntry>& meshes, const std::string& path, std::string* error);

}  // namespace eng
