/*
 * Keeps per-instance transforms, colours and custom reals in parallel arrays and converts them to
 * and from one flat run of floats. Every change to the arrays raises version_, so a reader that
 * remembers the last value can tell its copy is stale. Bounds come from the mesh's box carried
 * through each transform, and the scene node returns them unless it has a fixed box.
 */
#include "engine/scene3d/multi_mesh.h"

#include "engine/scene/class_registry.h"

namespace eng {

// Resets all instances to defaults instead of keeping the old ones, so it has to come before the
// per-instance setters. An array whose flag is off at this moment is left empty.
void MultiMesh::set_instance_count(std::size_t n) {
  transforms_.assign(n, Transform3D());
  colors_.assign(use_colors ? n : 0, glm::vec4(1.0f));
  custom_.assign(use_custom_data ? n : 0, glm::vec4(0.0f));
  ++version_;
}

void MultiMesh::set_transform(std::size_t i, const Transform3D& t) {
  if (i >= transforms_.size()) return;
  transforms_[i] = t;
  ++version_;
}

void MultiMesh::set_color(std::size_t i, const glm::vec4& c) {
  if (i >= transforms_.size()) return;
  // The array is empty if its flag was off when the count was set; growing it here leaves the
  // other instances white.
  if (colors_.size() != transforms_.size()) colors_.resize(transforms_.size(), glm::vec4(1.0f));
  colors_[i] = c;
  ++version_;
}

void MultiMesh::set_custom_data(std::size_t i, const glm::vec4& d) {
  if (i >= transforms_.size()) return;
  if (custom_.size() != transforms_.size()) custom_.resize(transforms_.size(), glm::vec4(0.0f));
  custom_[i] = d;
  ++version_;
}

void MultiMesh::set_buffer(const std::vector<float>& reals) {
  // The division drops an incomplete run at the end: with colours on the stride is 16, so 40 reals
  // give 2 instances and the last 8 are ignored.
  std::size_t stride = buffer_stride(), n = reals.size() / stride;
  set_instance_count(n);
  for (std::size_t i = 0; i < n; ++i) {
    const float* r = reals.data() + i * stride;
    Transform3D& t = transforms_[i];
    for (int row = 0; row < 3; ++row) {
      // The basis is indexed by column first and the run goes by rows, hence the swapped indices:
      // row 1, column 2 comes from r[6].
      for (int col = 0; col < 3; ++col) t.basis[col][row] = r[row * 4 + col];
      t.origin[row] = r[row * 4 + 3];
    }
    r += 12;
    if (use_colors) {
      colors_[i] = {r[0], r[1], r[2], r[3]};
      r += 4;
    }
    if (use_custom_data) custom_[i] = {r[0], r[1], r[2], r[3]};
  }
  ++version_;
}

std::vector<float> MultiMesh::buffer() const {
  std::size_t stride = buffer_stride();
  std::vector<float> out(transforms_.size() * stride, 0.0f);
  for (std::size_t i = 0; i < transforms_.size(); ++i) {
    float* r = out.data() + i * stride;
    const Transform3D& t = transforms_[i];
    for (int row = 0; row < 3; ++row) {
      for (int col = 0; col < 3; ++col) r[row * 4 + col] = t.basis[col][row];
      r[row * 4 + 3] = t.origin[row];
    }
    r += 12;
    if (use_colors) {
      // The accessor gives white where the array is too short, as when use_colors was turned on
      // after the count was set.
      glm::vec4 c = color(i);
      for (int k = 0; k < 4; ++k) r[k] = c[k];
      r += 4;
    }
    if (use_custom_data) {
      glm::vec4 u = custom_data(i);
      for (int k = 0; k < 4; ++k) r[k] = u[k];
    }
  }
  return out;
}

Aabb MultiMesh::compute_aabb() const {
  if (!mesh || transforms_.empty()) return {};
  Aabb local = mesh->aabb();
  Aabb out = local.transformed(transforms_[0]);
  for (std::size_t i = 1; i < transforms_.size(); ++i) out = out.merged(local.transformed(transforms_[i]));
  return out;
}

Aabb MultiMeshInstance3D::aabb() const {
  if (custom_aabb) return *custom_aabb;
  return multimesh ? multimesh->compute_aabb() : Aabb{};
}

ENG_REGISTER_NODE_CLASS("MultiMeshInstance3D", MultiMeshInstance3D);

}  // namespace eng
