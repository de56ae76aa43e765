/*
 * Places things in the scene from data: one template reads an instance row for both JSON types,
 * and a walk up the parents gathers a mesh node's transform relative to its model root.
 */
#include "scripts/site_frame.h"

#include "engine/core/node3d.h"

namespace site {

eng::Transform3D yaw_basis(double yaw) { return eng::Transform3D::rotated({0, 1, 0}, float(yaw)); }

namespace {

template <class J>
bool row_to_transform(const J& row, eng::Transform3D& out) {
  if (!row.is_array() || row.size() < 4) return false;
  for (int i = 0; i < 4; ++i)
    if (!row[i].is_number()) return false;
  eng::Transform3D t = yaw_basis(glm::radians(row[3].template get<double>()));
  // The scale goes into the basis alone and the origin is set afterwards, so a scaled model keeps
  // its place. A fifth element that is no number is ignored.
  if (row.size() > 4 && row[4].is_number()) t.basis = t.basis * float(row[4].template get<double>());
  t.origin = site_to_scene(row[0].template get<double>(), row[1].template get<double>(), row[2].template get<double>());
  // Written only here: a rejected row leaves the caller's transform as it was.
  out = t;
  return true;
}

}  // namespace

bool row_transform(const eng::Json& row, eng::Transform3D& out) { return row_to_transform(row, out); }
bool row_transform(const eng::OrderedJson& row, eng::Transform3D& out) { return row_to_transform(row, out); }

eng::Transform3D local_xform(const eng::Node* node, const eng::Node* model_root) {
  eng::Transform3D result;
  const eng::Node* cur = node;
  while (cur && cur != model_root) {
    auto* n3 = dynamic_cast<const eng::Node3D*>(cur);
    if (!n3) break;
    // Parents multiply from the left: a node N under A under the root gives A * N.
    result = n3->transform() * result;
    cur = cur->parent();
  }
  return result;
}

}  // namespace site
