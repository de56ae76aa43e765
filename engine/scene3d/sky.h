#pragma once
// Sky materials: what the background shows and what the scene's ambient
// light and reflections are taken from. Colours are sRGB-encoded.
#include <memory>

#include <glm/glm.hpp>

#include "engine/resource/texture.h"

namespace eng {

class SkyMaterial {
 public:
  enum class Kind { Physical, Procedural };
  explicit SkyMaterial(Kind k) : kind_(k) {}
  virtual ~SkyMaterial() = default;
  Kind kind() const { return kind_; }
  std::uint64_t version() const { return version_; }
  void mark_changed() { ++version_; }

 private:
  Kind kind_;
  std::uint64_t version_ = 1;
};

// Rayleigh and Mie scattering of the sun light (the first directional light
// that shows in the sky), with a sun disc of that light's angular size and a
// night-sky panorama (equirectangular, upper half above the horizon) that
// shows through as the sun sets.
class PhysicalSkyMaterial : public SkyMaterial {
 public:
  PhysicalSkyMaterial() : SkyMaterial(Kind::Physical) {}
  float rayleigh_coefficient = 2.0f;
  glm::vec3 rayleigh_color{0.3f, 0.405f, 0.6f};
  float mie_coefficient = 0.005f;
  float mie_eccentricity = 0.8f;
  glm::vec3 mie_color{0.69f, 0.729f, 0.812f};
  float turbidity = 10.0f;
  float sun_disk_scale = 1.0f;
  glm::vec3 ground_color{0.1f, 0.07f, 0.034f};
  float energy_multiplier = 1.0f;
  std::shared_ptr<Texture> night_sky;
};

// Gradients from the top to the horizon and from the horizon to the ground.
class ProceduralSkyMaterial : public SkyMaterial {
 public:
  ProceduralSkyMaterial() : SkyMaterial(Kind::Procedural) {}
  glm::vec3 sky_top_color{0.385f, 0.454f, 0.55f};
  glm::vec3 sky_horizon_color{0.646f, 0.656f, 0.67f};
  float sky_curve = 0.15f;
  glm::vec3 ground_bottom_color{0.2f, 0.169f, 0.133f};
  glm::vec3 ground_horizon_color{0.646f, 0.656f, 0.67f};
  float ground_curve = 0.02f;
  float sun_angle_max = 30.0f;  // degrees of the sun's glow
  float sun_curve = 0.15f;
  float energy_multiplier = 1.0f;
};

}  // namespace eng
