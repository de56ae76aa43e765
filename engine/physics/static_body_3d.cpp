/*
 * Builds triangle-mesh colliders and hangs them under mesh nodes, each as a static body with one
 * shape child. The batch form collects the distinct meshes, builds their shapes in parallel, then
 * adds the bodies in a plain loop, so the workers never change the node tree.
 */
#include "engine/physics/static_body_3d.h"

#include <map>

#include "engine/core/parallel.h"
#include "engine/physics/collision_shape_3d.h"
#include "engine/scene/class_registry.h"
#include "engine/scene3d/mesh_instance_3d.h"

namespace eng {

namespace {

StaticBody3D* add_trimesh_body(MeshInstance3D& node, std::shared_ptr<ConcavePolygonShape3D> shape) {
  if (!shape || shape->is_empty()) return nullptr;
  auto* body = node.add_new<StaticBody3D>(node.name() + "_col");
  body->add_new<CollisionShape3D>("CollisionShape3D", std::move(shape));
  return body;
}

}  // namespace

StaticBody3D* StaticBody3D::create_trimesh_child(MeshInstance3D& node) {
  if (!node.mesh()) return nullptr;
  return add_trimesh_body(node, ConcavePolygonShape3D::from_mesh(*node.mesh()));
}

void StaticBody3D::create_trimesh_children(const std::vector<MeshInstance3D*>& nodes) {
  std::vector<const Mesh*> meshes;
  // Maps each distinct mesh to its index in meshes and shapes: nodes with meshes A, B, A give
  // slots 0 and 1, so two shapes serve three bodies.
  std::map<const Mesh*, std::size_t> slot;
  for (auto* n : nodes)
    if (n && n->mesh() && slot.emplace(n->mesh().get(), meshes.size()).second) meshes.push_back(n->mesh().get());
  std::vector<std::shared_ptr<ConcavePolygonShape3D>> shapes(meshes.size());
  // The vector already has its full size and each job writes only its own element, so those writes
  // need no lock.
  parallel_for(meshes.size(), [&](std::size_t i) { shapes[i] = ConcavePolygonShape3D::from_mesh(*meshes[i]); });
  for (auto* n : nodes)
    if (n && n->mesh()) add_trimesh_body(*n, shapes[slot[n->mesh().get()]]);
}

ENG_REGISTER_NODE_CLASS("StaticBody3D", StaticBody3D);

}  // namespace eng
