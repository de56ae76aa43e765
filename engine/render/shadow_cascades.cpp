/*
 * Cuts the camera's view into depth slices and fits a square orthographic light view round the
 * bounding sphere of each. Slices are built from near to far, each starting where the previous one
 * ended. The output array needs room for the rounded count: 3 becomes 2, and anything below 2
 * becomes 1.
 */
#include "engine/render/shadow_cascades.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace eng {

void cascade_splits(int count, float* out) {
  if (count >= 4) {
    out[0] = 0.1f, out[1] = 0.2f, out[2] = 0.5f, out[3] = 1.0f;
  } else if (count == 2) {
    out[0] = 0.2f, out[1] = 1.0f;
  } else {
    out[0] = 1.0f;
  }
}

void compute_cascades(const CascadeSetup& s, ShadowCascade* out) {
  int count = s.count >= 4 ? 4 : s.count >= 2 ? 2 : 1;
  float fr[4];
  cascade_splits(count, fr);
  glm::mat4 inv_proj = glm::inverse(s.projection);
  // View-space rays through the four screen corners, scaled to depth 1.
  glm::vec3 rays[4];
  const glm::vec2 ndc[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (int i = 0; i < 4; ++i) {
    glm::vec4 p = inv_proj * glm::vec4(ndc[i], -1.0f, 1.0f);
    glm::vec3 v = glm::vec3(p) / p.w;
    rays[i] = v / -v.z;
  }
  glm::vec3 dir = glm::normalize(s.light_dir);
  // With a nearly vertical light the y axis would be almost parallel to the view direction, and
  // lookAt could not build a stable basis from it.
  glm::vec3 up = std::fabs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::mat4 light_view = glm::lookAt(glm::vec3(0.0f), dir, up);
  float prev = s.near;
  for (int c = 0; c < count; ++c) {
    float far_d = std::max(fr[c] * s.max_distance, prev + 0.01f);
    // Bounding sphere of the slice: its size does not change as the camera
    // turns, so the texel grid stays put.
    glm::vec3 corners[8];
    for (int i = 0; i < 4; ++i) {
      corners[i] = glm::vec3(s.camera_world * glm::vec4(rays[i] * prev, 1.0f));
      corners[i + 4] = glm::vec3(s.camera_world * glm::vec4(rays[i] * far_d, 1.0f));
    }
    glm::vec3 center(0.0f);
    for (auto& p : corners) center += p;
    center /= 8.0f;
    float radius = 0.0f;
    for (auto& p : corners) radius = std::max(radius, glm::length(p - center));
    // Rounding up to sixteenths hides float noise that would change the texel size between frames:
    // 10.01 becomes 10.0625.
    radius = std::ceil(radius * 16.0f) / 16.0f;
    float texel = 2.0f * radius / float(s.resolution);
    glm::vec3 lc = glm::vec3(light_view * glm::vec4(center, 1.0f));
    lc.x = std::floor(lc.x / texel) * texel;
    lc.y = std::floor(lc.y / texel) * texel;
    // Depths run along -z. With lc.z = -30, radius 10 and reach 500 the range is -480 to 40, which
    // takes in casters far in front of the slice.
    glm::mat4 proj = glm::ortho(lc.x - radius, lc.x + radius, lc.y - radius, lc.y + radius,
                                -lc.z - radius - s.caster_reach, -lc.z + radius);
    out[c].view_proj = proj * light_view;
    out[c].split_far = far_d;
    out[c].texel_world = texel;
    prev = far_d;
  }
}

}  // namespace eng
