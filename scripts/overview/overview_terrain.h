#pragma once
// The ground of the overview: the terrain model cut into tiles that are
// culled and shadowed piecewise, a collider per tile, and the height under a
// point, from those colliders and the terrace floor grid. A part of the
// overview root.
#include <memory>
#include <string>
#include <vector>

#include "scripts/overview/terrace_floor.h"

namespace eng {
class ConcavePolygonShape3D;
class Mesh;
class MeshInstance3D;
class PhysicsWorld;
class ShaderMaterial;
}  // namespace eng

namespace ov {

class Overview;

class Terrain {
 public:
  explicit Terrain(Overview& root) : root_(root) {}
  // The terrain model's content path.
  static std::string model_path();

  // Loads the terrain model below the root: tiles, their levels of detail
  // and colliders.
  void load();
  // Replaces a mesh node by n x n tiles (by triangle centroid) beside it and
  // returns their meshes; none (the node kept) when it cannot be tiled.
  std::vector<std::shared_ptr<eng::Mesh>> tile(eng::MeshInstance3D* node, int n = 6);
  // Ground height (scene y) under the scene point x, z.
  float ground_height(float x, float z);
  // Today's look of the terrain (the `today` flag of its shader).
  void set_today(bool on);
  // The terrain's shader material, registered by the tiling; none before.
  const std::shared_ptr<eng::ShaderMaterial>& material() const { return material_; }

 private:
  void add_collider(const std::shared_ptr<eng::ConcavePolygonShape3D>& shape);
  float ray_height(float x, float z);

  Overview& root_;
  std::shared_ptr<eng::ShaderMaterial> material_;
  eng::PhysicsWorld* physics_ = nullptr;
  bool floor_loaded_ = false;
  TerraceFloor floor_;
};

}  // namespace ov
