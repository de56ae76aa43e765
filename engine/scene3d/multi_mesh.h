#pragma once
// An instance batch: one mesh at many transforms, with optional
// per-instance colour and four custom reals, a fixed or computed culling
// box, a draw distance with a fade margin, and a shadow switch.
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene3d/mesh_instance_3d.h"

namespace eng {

class MultiMesh {
 public:
  std::shared_ptr<Mesh> mesh;
  bool use_colors = false;
  bool use_custom_data = false;

  void set_instance_count(std::size_t n);
  std::size_t instance_count() const { return transforms_.size(); }
  void set_transform(std::size_t i, const Transform3D& t);
  const Transform3D& transform(std::size_t i) const { return transforms_[i]; }
  void set_color(std::size_t i, const glm::vec4& c);
  glm::vec4 color(std::size_t i) const { return i < colors_.size() ? colors_[i] : glm::vec4(1.0f); }
  void set_custom_data(std::size_t i, const glm::vec4& d);
  glm::vec4 custom_data(std::size_t i) const { return i < custom_.size() ? custom_[i] : glm::vec4(0.0f); }
  const std::vector<Transform3D>& transforms() const { return transforms_; }
  const std::vector<glm::vec4>& colors() const { return colors_; }
  const std::vector<glm::vec4>& custom_data() const { return custom_; }

  // Every instance as a run of reals: the transform as a 3 x 4 matrix by
  // rows (three basis entries, then the origin's coordinate), then the
  // colour's four reals when `use_colors`, then the four custom reals when
  // `use_custom_data`. set_buffer takes as many instances as whole runs fit
  // and sets the instance count to match.
  std::size_t buffer_stride() const { return 12 + (use_colors ? 4 : 0) + (use_custom_data ? 4 : 0); }
  void set_buffer(const std::vector<float>& reals);
  std::vector<float> buffer() const;

  // Bounds of all instances in the batch's frame (mesh bounds transformed).
  Aabb compute_aabb() const;

  std::uint64_t version() const { return version_; }
  std::shared_ptr<void> gpu;

 private:
  std::vector<Transform3D> transforms_;
  std::vector<glm::vec4> colors_, custom_;
  std::uint64_t version_ = 1;
};

class MultiMeshInstance3D : public Node3D {
 public:
  using Node3D::Node3D;
  std::shared_ptr<MultiMesh> multimesh;
  std::shared_ptr<Material> material_override;
  ShadowCasting cast_shadow = ShadowCasting::On;
  // Culling box in the node's frame; computed from the instances when unset.
  std::optional<Aabb> custom_aabb;
  // Drawn while the camera is within this distance of the box centre (0: always).
  float visibility_range_end = 0.0f;
  // Over this many metres before the end the batch fades out.
  float visibility_range_end_margin = 0.0f;
  bool visibility_fade = false;
  // Drawn only while the camera is within this distance of the nearest
  // point of the culling box (0: no such limit): for batches whose every
  // instance shows nothing beyond a distance of its own.
  float visibility_box_range = 0.0f;

  Aabb aabb() const;
};

}  // namespace eng
