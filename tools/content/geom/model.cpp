/*
 * Collects meshes under names and turns them into a scene tree. A lookup scans the entries in
 * order and appends only on a miss, so names stay unique.
 */
#include "tools/content/geom/model.h"

#include "engine/scene3d/mesh_instance_3d.h"

namespace content {

MeshBuilder& Model::node(const std::string& name) {
  for (auto& e : nodes_)
    if (e->name == name) return e->mesh;
  // Entries live on the heap, so a MeshBuilder reference handed out earlier stays valid when the
  // vector grows.
  nodes_.push_back(std::make_unique<Entry>());
  nodes_.back()->name = name;
  return nodes_.back()->mesh;
}

bool Model::has_node(const std::string& name) const {
  for (auto& e : nodes_)
    if (e->name == name) return true;
  return false;
}

std::size_t Model::triangle_count() const {
  std::size_t n = 0;
  for (auto& e : nodes_) n += e->mesh.triangle_count();
  return n;
}

std::unique_ptr<eng::Node3D> Model::to_tree() const {
  auto root = std::make_unique<eng::Node3D>(name_);
  for (auto& e : nodes_) {
    if (e->mesh.empty()) continue;
    auto* mi = root->add_new<eng::MeshInstance3D>(e->name);
    mi->set_mesh(e->mesh.build(e->name));
  }
  return root;
}

}  // namespace content
