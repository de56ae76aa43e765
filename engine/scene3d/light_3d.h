#pragma once
// Lights. Colours are sRGB-encoded (as authored); the renderer converts
// them to linear. A hidden light (node visibility) gives no light.
#include <glm/glm.hpp>

#include "engine/core/node3d.h"

namespace eng {

class Light3D : public Node3D {
 public:
  using Node3D::Node3D;
  glm::vec3 color{1.0f};
  float energy = 1.0f;
  float specular = 1.0f;
  bool shadow_enabled = false;
  float shadow_bias = 0.1f;
  float shadow_normal_bias = 1.0f;
};

// Parallel light along the node's -z axis, with cascaded shadows.
class DirectionalLight3D : public Light3D {
 public:
  using Light3D::Light3D;
  // LightAndSky: lights the scene and drives the sky's sun; LightOnly: lights
  // the scene but is not shown in the sky; SkyOnly: only the sky's sun.
  enum class SkyMode { LightAndSky, LightOnly, SkyOnly };
  SkyMode sky_mode = SkyMode::LightAndSky;
  int shadow_cascades = 4;            // 1, 2 or 4 (the mobile tier uses at most 2)
  bool shadow_blend_splits = false;   // blend across cascade borders
  float shadow_max_distance = 100.0f; // metres from the camera
  float angular_size = 0.5f;          // degrees: the sun disc and soft shadow size

  // Unit direction the light travels (scene frame).
  glm::vec3 direction() const { return -glm::normalize(global_transform().basis[2]); }
};

// Point light with range, attenuation and distance fade.
class OmniLight3D : public Light3D {
 public:
  using Light3D::Light3D;
  float range = 5.0f;
  float attenuation = 1.0f;  // exponent of the falloff curve
  // Fades out between `distance_fade_begin` and begin + length from the camera.
  bool distance_fade_enabled = false;
  float distance_fade_begin = 40.0f;
  float distance_fade_length = 10.0f;
};

}  // namespace eng
