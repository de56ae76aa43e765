/*
 * Turns a view-projection matrix into six normalised planes and rejects boxes that lie wholly
 * behind one of them. A box outside near an edge or corner may still pass.
 */
#include "engine/render/culling.h"

#include <cmath>

namespace eng {

Frustum Frustum::from_matrix(const glm::mat4& m) {
  Frustum f;
  // glm stores columns first, so m[column][row] gathers a row here.
  glm::vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
  glm::vec4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
  glm::vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
  glm::vec4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
  f.planes[0] = r3 + r0;
  f.planes[1] = r3 - r0;
  f.planes[2] = r3 + r1;
  f.planes[3] = r3 - r1;
  f.planes[4] = r3 + r2;
  f.planes[5] = r3 - r2;
  for (auto& p : f.planes) {
    float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    if (len > 0.0f) p /= len;
  }
  return f;
}

bool box_in_frustum(const Frustum& f, const glm::vec3& c, const glm::vec3& e) {
  for (const auto& p : f.planes) {
    // The box's half size along the plane's normal; a hugely negative extent therefore fails the
    // test.
    float r = e.x * std::fabs(p.x) + e.y * std::fabs(p.y) + e.z * std::fabs(p.z);
    if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -r) return false;
  }
  return true;
}

void cull_boxes(const Frustum& f, const glm::vec3* centers, const glm::vec3* extents, std::size_t count,
                std::uint8_t* visible) {
  for (std::size_t i = 0; i < count; ++i) visible[i] = box_in_frustum(f, centers[i], extents[i]) ? 1 : 0;
}

}  // namespace eng
