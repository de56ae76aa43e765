#include "engine/physics/static_body_3d.h"

#include "engine/physics/collision_shape_3d.h"
#include "engine/scene/class_registry.h"
#include "engine/scene3d/mesh_instance_3d.h"

namespace eng {

StaticBody3D* StaticBody3D::create_trimesh_child(MeshInstance3D& node) {
  if (!node.mesh()) return nullptr;
  auto shape = ConcavePolygonShape3D::from_mesh(*node.mesh());
  if (shape->is_empty()) return nullptr;
  auto* body = node.add_new<StaticBody3D>(node.name() + "_col");
  body->add_new<CollisionShape3D>("CollisionShape3D", std::move(shape));
  return body;
}

ENG_REGISTER_NODE_CLASS("StaticBody3D", StaticBody3D);

}  // namespace eng
