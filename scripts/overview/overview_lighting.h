#pragma once
// The light of the overview and the hour that drives it: the sky, the
// environment, sun and moon (made here), and the objects of other parts
// that glow with the hour (door lamplight, brazier flames and lights),
// which those parts hand over when they make them. One number, the hour,
// sets them all; the root applies it with `_set_hour`.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/tween.h"
#include "engine/scene3d/environment.h"

namespace eng {
class DirectionalLight3D;
class Environment;
class OmniLight3D;
class PhysicalSkyMaterial;
class ShaderMaterial;
class Texture;
}  // namespace eng

namespace ov {

class Overview;

// The weights that the sun's elevation sine gives the hour's light.
struct HourWeights {
  double el = 0, warm = 0, golden = 0, night = 0;
};
HourWeights hour_weights(double sine_of_elevation);

class Lighting {
 public:
  static constexpr double START_HOUR = 15.8;
  static constexpr double HOUR_MIN = 4.8;
  static constexpr double HOUR_MAX = 21.2;
  struct LightPreset {
    const char* key;
    double hour;
  };
  static constexpr std::array<LightPreset, 5> LIGHT_PRESETS = {{{"light.sunrise", 6.45},
                                                                {"light.midday", 12.3},
                                                                {"light.afternoon", 15.8},
                                                                {"light.golden", 17.35},
                                                                {"light.night", 20.6}}};

  explicit Lighting(Overview& root);
  ~Lighting();

  // Sky, environment, sun and moon, as children of the root.
  void build();
  // The night sky panorama.
  static std::shared_ptr<eng::Texture> star_texture();

  // What the hour drives beyond sun, sky and environment.
  void drive_door(std::shared_ptr<eng::ShaderMaterial> door);
  void drive_fire(std::shared_ptr<eng::ShaderMaterial> flame, std::vector<eng::OmniLight3D*> braziers);
  // The ground every brazier lights (shader parameter "glow", as the flames).
  void drive_fire_pools(std::shared_ptr<eng::ShaderMaterial> pools) { pool_mat_ = std::move(pools); }

  // Applies hour h at once (braziers stay dark in now mode).
  void apply(double h, bool now_mode);
  // The flame and brazier-light step of `apply`.
  void set_glow(double el, bool now_mode);
  double hour() const { return hour_; }

  // Starts an eased change from the current hour, replacing a running one;
  // false when there is nothing to ease (apply `to` at once). `step`
  // advances it and gives the hour to apply while it runs.
  bool ease(double to, double seconds);
  std::optional<double> step(double delta);

  // "<ov.time>  HH:MM" for an hour.
  static std::string hour_label_text(double h);
  // h wrapped into [HOUR_MIN, HOUR_MAX).
  static double wrap_hour(double h);

  const std::shared_ptr<eng::Environment>& env() const { return env_; }
  const std::shared_ptr<eng::PhysicalSkyMaterial>& sky_material() const { return sky_mat_; }
  eng::DirectionalLight3D* sun() const { return sun_; }
  eng::DirectionalLight3D* moon() const { return moon_; }
  const std::shared_ptr<eng::ShaderMaterial>& flame_material() const { return flame_mat_; }
  const std::vector<eng::OmniLight3D*>& brazier_lights() const { return braziers_; }

 private:
  Overview& root_;
  double hour_ = START_HOUR;
  eng::Tween<double> anim_;
  std::shared_ptr<eng::Environment> env_;
  // The roofed interiors of the festival day.
  std::vector<eng::Environment::Interior> roofed_;
  std::shared_ptr<eng::PhysicalSkyMaterial> sky_mat_;
  eng::DirectionalLight3D* sun_ = nullptr;
  eng::DirectionalLight3D* moon_ = nullptr;
  std::shared_ptr<eng::ShaderMaterial> door_mat_, flame_mat_, pool_mat_;
  std::vector<eng::OmniLight3D*> braziers_;
};

}  // namespace ov
