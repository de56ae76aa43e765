#pragma once
// Cascaded shadow maps of a directional light: the camera's view range up
// to the shadow distance is cut into slices, each covered by an orthographic
// light view snapped to whole texels so that shadows do not shimmer as the
// camera moves.
#include <glm/glm.hpp>

namespace eng {

struct ShadowCascade {
  glm::mat4 view_proj{1.0f};  // world -> light clip space
  float split_far = 0.0f;     // view depth where this cascade ends
  float texel_world = 0.0f;   // metres covered by one shadow texel
};

struct CascadeSetup {
  glm::mat4 camera_world{1.0f};  // camera's global transform
  glm::mat4 projection{1.0f};    // camera projection (its near/far are ignored)
  float near = 0.05f;
  float max_distance = 100.0f;
  int count = 4;
  glm::vec3 light_dir{0, -1, 0};  // direction the light travels
  int resolution = 1024;          // texels along one cascade's side
  float caster_reach = 500.0f;    // metres toward the light that casters may stand
};

// Split distances as fractions of the shadow distance (1, 2 or 4 cascades).
void cascade_splits(int count, float* out_fractions);
// Fills `out[0..count)`.
void compute_cascades(const CascadeSetup& s, ShadowCascade* out);

}  // namespace eng
