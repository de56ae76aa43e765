#pragma once
// Loads glTF binary (.glb) models of the content root into node trees.
//
// A model becomes a template tree: a root Node3D named after the file (its
// stem), whose children are the nodes of the file's scene. Nodes keep their
// names and transforms; a node with a mesh becomes a MeshInstance3D. Each
// primitive becomes one surface of the node's mesh, with its material (a
// StandardMaterial keeping the glTF material's name, so that an import step
// can swap it for a shared material by name). Images are decoded from the
// file. Meshes, materials and textures are made once per model and shared
// by every instance; `instantiate` copies the nodes only.
//
// Models are loaded once per path (`load_gltf` keeps a cache). Nothing here
// throws: a corrupt, truncated or malicious file gives an error that names
// the file and the problem. A buffer or image URI may only name a file
// below the model's own folder (no absolute paths, no "..", no schemes other
// than embedded data), and every accessor is checked against its buffer
// before it is read.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node3d.h"
#include "engine/resource/material.h"
#include "engine/resource/mesh.h"

namespace eng {

class GltfModel {
 public:
  // Content path of the file ("" for models parsed from memory).
  const std::string& path() const { return path_; }
  // The template tree (never added to a scene).
  const Node3D& root() const { return *root_; }
  // A new copy of the tree: new nodes sharing this model's meshes and
  // materials.
  std::unique_ptr<Node3D> instantiate() const;

  const std::vector<std::shared_ptr<Mesh>>& meshes() const { return meshes_; }
  const std::vector<std::shared_ptr<Material>>& materials() const { return materials_; }

 private:
  friend class GltfBuilder;
  std::string path_;
  std::unique_ptr<Node3D> root_;
  std::vector<std::shared_ptr<Mesh>> meshes_;
  std::vector<std::shared_ptr<Material>> materials_;
};

// Loads a content file once; later calls with the same path return the same
// model. On failure returns null and sets `error` ("<path>: <problem>"); a
// failure is not cached, so a fixed file loads on the next call.
std::shared_ptr<const GltfModel> load_gltf(const std::string& content_rel, std::string* error);
// load_gltf followed by instantiate.
std::unique_ptr<Node3D> instance_gltf(const std::string& content_rel, std::string* error);
// Starts reading and parsing these content files (images decoded) on worker
// threads, while the caller goes on; a later load_gltf of one of them takes
// that work, waiting for it if need be, and builds the model as it would
// have (its warnings and errors the same). Paths loaded already are left out.
void read_gltf_ahead(const std::vector<std::string>& content_rels);
// Waits for the reading ahead to end and forgets what no load took, so that
// no worker reads the content root after the start.
void end_gltf_read_ahead();
void clear_gltf_cache();

// Parses .glb bytes without the cache. `name` names the source in messages
// and gives the root's name; external URIs resolve against the content
// folder `content_dir` (empty: external files are refused).
std::shared_ptr<GltfModel> parse_glb(const std::uint8_t* data, std::size_t size, const std::string& name,
                                     const std::string& content_dir, std::string* error);

}  // namespace eng
