#pragma once
// A body that never moves by itself: ground, walls, columns.
#include <vector>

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
  // The same for many nodes, their trees built side by side on worker
  // threads (once per mesh that several nodes share); bodies are added in
  // the nodes' order.
  static void create_trimesh_children(const std::vector<MeshInstance3D*>& nodes);
};

}  // namespace eng
