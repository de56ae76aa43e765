#pragma once
// The site frame (data: x grid east, y grid north, z up) and the scene frame
// (renderer and physics: x grid east, y up, z grid south), the instance row
// that places a kit model, and the transform of a mesh inside its model.
#include "engine/core/node.h"
#include "engine/core/transform3d.h"
#include "engine/io/json.h"

namespace site {

// (x, y, z) of the site frame -> (x, z, -y) of the scene frame.
inline glm::vec3 site_to_scene(double x, double y, double z) {
  return {float(x), float(z), float(-y)};
}
// Scene (x, y, z) -> site (x, -z, y).
inline glm::dvec3 scene_to_site(const glm::vec3& p) { return {p.x, -p.z, p.y}; }

// Yaw in radians: positive turns grid east toward grid north (a rotation
// about scene up carrying +x toward -z).
eng::Transform3D yaw_basis(double yaw_radians);

// An instance row [x, y, z, yaw_degrees, scale?, ...] -> its transform.
// Rows shorter than four elements, or with non-numbers in the first four,
// give false.
bool row_transform(const eng::Json& row, eng::Transform3D& out);
// The same for documents read with their members in file order.
bool row_transform(const eng::OrderedJson& row, eng::Transform3D& out);

// The transform that carries a mesh node's own coordinates into those of
// the model root above it (the root's own transform excluded).
eng::Transform3D local_xform(const eng::Node* node, const eng::Node* model_root);

}  // namespace site
