#pragma once
// A node that draws one mesh at its global transform, with optional
// per-surface material overrides, a shadow setting and a level-of-detail bias.
#include <memory>
#include <vector>

#include "engine/core/node3d.h"
#include "engine/resource/mesh.h"

namespace eng {

enum class ShadowCasting { Off, On, ShadowsOnly };

class MeshInstance3D : public Node3D {
 public:
  using Node3D::Node3D;

  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  void set_mesh(std::shared_ptr<Mesh> m) {
    mesh_ = std::move(m);
    overrides_.clear();
  }

  // Per-node surface override (null clears it); the mesh's own material
  // is used where none is set.
  void set_surface_override_material(std::size_t surface, std::shared_ptr<Material> m);
  const std::shared_ptr<Material>& surface_override_material(std::size_t surface) const;
  // The material a surface draws with: override, else the mesh's.
  std::shared_ptr<Material> active_material(std::size_t surface) const;
  // Replaces every surface's material for this node.
  std::shared_ptr<Material> material_override;

  ShadowCasting cast_shadow = ShadowCasting::On;
  // Scales the screen error a level of detail may show: < 1 picks coarser
  // levels sooner (0.25 tolerates four times the error), > 1 later.
  float lod_bias = 1.0f;

  // Bounds in the node's own frame.
  Aabb aabb() const { return mesh_ ? mesh_->aabb() : Aabb{}; }

 private:
  std::shared_ptr<Mesh> mesh_;
  std::vector<std::shared_ptr<Material>> overrides_;
};

}  // namespace eng
