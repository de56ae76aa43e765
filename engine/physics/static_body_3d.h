#pragma once
// A body that never moves by itself: ground, walls, columns.
#include "engine/physics/physics_body_3d.h"

namespace eng {

class MeshInstance3D;

class StaticBody3D : public PhysicsBody3D {
 public:
  explicit StaticBody3D(std::string name = "StaticBody3D") : PhysicsBody3D(std::move(name), Mode::Static) {}

  // Gives a mesh node a triangle-mesh collider built from its mesh (all
  // surfaces): a new static body with one shape, added as the node's child.
  // Returns null when the node has no mesh or the mesh no triangles.
  static StaticBody3D* create_trimesh_child(MeshInstance3D& node);
};

}  // namespace eng
