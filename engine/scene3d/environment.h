#pragma once
// The look of a scene: background, ambient light and reflections, fog, glow,
// ambient occlusion, tone mapping, colour adjustment; and camera attributes
// with automatic exposure. Colours are sRGB-encoded. Shared objects: edit
// them in place and the renderer picks the values up on the next frame.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene3d/sky.h"

namespace eng {

class Environment {
 public:
  enum class Background { ClearColor, Color, Sky };
  enum class AmbientSource { Background, Disabled, Color, Sky };
  enum class ReflectionSource { Background, Disabled, Sky };
  enum class ToneMapper { Linear, Reinhard, Filmic, Aces, AgX };

  Background background = Background::ClearColor;
  glm::vec3 background_color{0.0f};
  float background_energy = 1.0f;
  std::shared_ptr<SkyMaterial> sky;

  AmbientSource ambient_source = AmbientSource::Background;
  glm::vec3 ambient_color{0.0f};
  float ambient_energy = 1.0f;
  // Share of the ambient light taken from the sky; the rest is ambient_color.
  float ambient_sky_contribution = 1.0f;
  ReflectionSource reflection_source = ReflectionSource::Background;

  // Roofed interiors: world boxes inside which the sky's ambient light and
  // reflections fall to `sky` (0..1) of their strength outside (the roof
  // and walls hide the sky), and come back in front of the openings that
  // let daylight in (world centre, the unit direction into the interior,
  // and how far the light reaches). At most MAX_INTERIORS boxes and
  // MAX_OPENINGS openings are used.
  struct Interior {
    glm::vec3 lo{0.0f}, hi{0.0f};
    float sky = 0.2f;
  };
  struct Opening {
    glm::vec3 centre{0.0f}, inward{0.0f, 0.0f, 1.0f};
    float reach = 10.0f;
  };
  static constexpr int MAX_INTERIORS = 4;
  static constexpr int MAX_OPENINGS = 12;
  std::vector<Interior> interiors;
  std::vector<Opening> openings;

  ToneMapper tonemap = ToneMapper::Linear;
  float tonemap_exposure = 1.0f;
  float tonemap_white = 1.0f;

  // Exponential depth fog. Aerial perspective blends the fog colour toward
  // the sky seen behind the object; sky affect is how much fog covers the sky.
  bool fog_enabled = false;
  glm::vec3 fog_light_color{0.518f, 0.553f, 0.608f};
  float fog_light_energy = 1.0f;
  float fog_sun_scatter = 0.0f;
  float fog_density = 0.01f;
  float fog_aerial_perspective = 0.0f;
  float fog_sky_affect = 1.0f;
  float fog_height = 0.0f;
  float fog_height_density = 0.0f;

  // Volumetric fog: here a homogeneous medium plus the box fog volumes,
  // integrated analytically along each view ray (no froxel grid).
  bool volumetric_fog_enabled = false;
  float volumetric_fog_density = 0.05f;
  glm::vec3 volumetric_fog_albedo{1.0f};
  glm::vec3 volumetric_fog_emission{0.0f};
  float volumetric_fog_ambient_inject = 0.0f;
  float volumetric_fog_length = 64.0f;
  float volumetric_fog_detail_spread = 2.0f;
  bool volumetric_fog_temporal_reprojection = true;

  bool glow_enabled = false;
  float glow_intensity = 0.8f;
  float glow_strength = 1.0f;
  float glow_bloom = 0.0f;
  float glow_hdr_threshold = 1.0f;

  // Edge anti-aliasing of the finished picture (a post-process filter: on a
  // software rasterizer multisampling would multiply the raster work); the
  // mobile tier leaves it out.
  bool fxaa_enabled = true;

  // Screen-space ambient occlusion; the mobile tier leaves it out.
  bool ssao_enabled = false;
  float ssao_radius = 1.0f;
  float ssao_intensity = 2.0f;

  // Accepted for scene compatibility; see docs/rendering.md for what each does
  // here (indirect light comes from the sky's ambient term).
  bool ssil_enabled = false;
  bool sdfgi_enabled = false;
  bool sdfgi_use_occlusion = false;
  int sdfgi_cascades = 4;
  float sdfgi_min_cell_size = 0.2f;
  float sdfgi_energy = 1.0f;

  bool adjustment_enabled = false;
  float adjustment_brightness = 1.0f;
  float adjustment_contrast = 1.0f;
  float adjustment_saturation = 1.0f;
};

// Exposure settings of a camera (or of the environment, for every camera
// without its own). Automatic exposure adapts to the scene's mean luminance:
// the luminance is held between the values that the maximum and minimum
// sensitivity (ISO) stand for, 100 / sensitivity, and the exposure becomes
// `auto_exposure_scale` / luminance, reached at `auto_exposure_speed`.
class CameraAttributes {
 public:
  float exposure_multiplier = 1.0f;
  bool auto_exposure_enabled = false;
  float auto_exposure_min_sensitivity = 0.0f;
  float auto_exposure_max_sensitivity = 800.0f;
  float auto_exposure_speed = 0.5f;
  float auto_exposure_scale = 0.4f;
};

}  // namespace eng
