// The hour of the festival day and everything it drives: sun, moon, fog,
// ambient light, exposure, glow, saturation, the night sky, door lamplight,
// flames and brazier lights.
#include "scripts/overview/overview_lighting.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/resource/material.h"
#include "engine/scene3d/environment.h"
#include "engine/scene3d/light_3d.h"
#include "engine/scene3d/sky.h"
#include "engine/scene3d/world_environment.h"
#include "scripts/i18n.h"
#include "scripts/overview/overview.h"
#include "scripts/overview/star_texture.h"
#include "scripts/site_facts.h"
#include "scripts/site_frame.h"
#include "scripts/sun.h"

namespace ov {
namespace {

// Eases from 0 at a to 1 at b with level ends. The early returns also cover a equal to b, so the
// division is not reached with a zero span. With a 0.0, b 0.06 and x 0.03, t is 0.5 and so is the
// result.
double smoothstep(double a, double b, double x) {
  if (x <= a) return 0.0;
  if (x >= b) return 1.0;
  double t = (x - a) / (b - a);
  return t * t * (3.0 - 2.0 * t);
}
double lerp(double a, double b, double w) { return a + (b - a) * w; }
glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, double w) { return a + (b - a) * float(w); }

}  // namespace

HourWeights hour_weights(double el) {
  HourWeights w;
  // The thresholds below all lie inside this clamp, so it limits the el handed on without changing
  // the weights.
  w.el = std::clamp(el, -0.4, 1.0);
  w.warm = 1.0 - smoothstep(0.03, 0.35, w.el);
  w.golden = smoothstep(0.0, 0.06, w.el) * (1.0 - smoothstep(0.12, 0.3, w.el));
  w.night = 1.0 - smoothstep(-0.14, 0.0, w.el);
  return w;
}

Lighting::Lighting(Overview& root) : root_(root) {}
Lighting::~Lighting() = default;

std::shared_ptr<eng::Texture> Lighting::star_texture() {
  auto tex = eng::Texture::from_image(make_star_image());
  tex->path = "overview: star panorama";
  return tex;
}

// Fog colour and density, ambient energy, exposure, glow, saturation and sky energy get starting
// values here that the first `apply` overwrites; change those there. Contrast, tone mapper and
// shadow settings are not touched again.
void Lighting::build() {
  const bool mobile = root_.mobile;
  sky_mat_ = std::make_shared<eng::PhysicalSkyMaterial>();
  sky_mat_->night_sky = star_texture();
  sky_mat_->rayleigh_coefficient = 1.8f;
  sky_mat_->mie_coefficient = 0.005f;
  sky_mat_->turbidity = 5.0f;
  sky_mat_->ground_color = {0.42f, 0.4f, 0.3f};
  sky_mat_->energy_multiplier = 2.4f;

  env_ = std::make_shared<eng::Environment>();
  auto& env = *env_;
  env.background = eng::Environment::Background::Sky;
  env.sky = sky_mat_;
  env.ambient_source = eng::Environment::AmbientSource::Sky;
  env.ambient_energy = 0.8f;
  env.reflection_source = eng::Environment::ReflectionSource::Sky;
  env.tonemap = eng::Environment::ToneMapper::Filmic;
  env.tonemap_exposure = 0.82f;
  env.tonemap_white = 6.0f;
  env.fog_enabled = true;
  env.fog_light_color = {0.74f, 0.8f, 0.88f};
  env.fog_density = 0.00004f;
  env.fog_aerial_perspective = 0.6f;
  env.fog_sky_affect = 0.15f;
  // The Apadana's hall lies under its roof: the sky lights it only through
  // the doors (the exposure stays the one outside, so the hall reads dark).
  // Today it has no roof (`apply` takes the interior away).
  {
    const auto& h = site::APADANA_HALL_LIGHT_BOX;
    roofed_.push_back({site::site_to_scene(h.x0, h.y1, h.z0), site::site_to_scene(h.x1, h.y0, h.z1),
                       site::APADANA_HALL_SKY});
    for (const auto& d : site::APADANA_HALL_DOORS)
      env.openings.push_back({site::site_to_scene(d.x, d.y, d.z), site::site_to_scene(d.in_x, d.in_y, 0.0), d.reach});
    // roofed_ keeps the list so that `apply` can empty env.interiors for today's view and restore
    // it later; the openings stay as filled here.
    env.interiors = roofed_;
  }
  env.glow_enabled = true;
  env.glow_intensity = 0.3f;
  env.glow_bloom = 0.04f;
  env.adjustment_enabled = true;
  env.adjustment_saturation = 1.12f;
  env.adjustment_contrast = 1.04f;
  env.ssao_enabled = !mobile;
  env.ssao_radius = 3.0f;
  env.ssao_intensity = 1.4f;
  env.ssil_enabled = false;
  auto* we = root_.add_new<eng::WorldEnvironment>("WorldEnvironment");
  we->environment = env_;

  sun_ = root_.add_new<eng::DirectionalLight3D>("Sun");
  sun_->shadow_enabled = true;
  sun_->shadow_cascades = mobile ? 2 : 4;
  sun_->shadow_blend_splits = !mobile;
  sun_->shadow_bias = 0.06f;
  sun_->shadow_normal_bias = 1.5f;
  sun_->angular_size = 0.53f;
  sun_->sky_mode = eng::DirectionalLight3D::SkyMode::LightAndSky;

  moon_ = root_.add_new<eng::DirectionalLight3D>("Moon");
  moon_->color = {0.62f, 0.72f, 1.0f};
  moon_->shadow_enabled = !mobile;
  moon_->shadow_cascades = 2;
  moon_->shadow_max_distance = 900.0f;
  moon_->sky_mode = eng::DirectionalLight3D::SkyMode::LightOnly;
  moon_->set_visible(false);
  // The moon keeps this one direction at every hour; `apply` changes only its energy and
  // visibility.
  glm::vec3 at = glm::normalize(glm::vec3(0.45f, 0.75f, 0.35f)) * 100.0f;
  moon_->set_transform(eng::Transform3D::looking_at(at, glm::vec3(0.0f), {0, 1, 0}));
}

void Lighting::drive_door(std::shared_ptr<eng::ShaderMaterial> door) { door_mat_ = std::move(door); }

// The lights are held as plain pointers and used without a null check in `set_glow`, so they must
// stay alive until another call replaces the list. Nothing glows anew until the next `apply` or
// `set_glow`.
void Lighting::drive_fire(std::shared_ptr<eng::ShaderMaterial> flame, std::vector<eng::OmniLight3D*> braziers) {
  flame_mat_ = std::move(flame);
  braziers_ = std::move(braziers);
}

// Minutes are cut, not rounded, so 12.999 reads 12:59 and not 12:60.
std::string Lighting::hour_label_text(double h) {
  int hours = int(std::trunc(h));
  int minutes = int(std::trunc((h - std::trunc(h)) * 60.0));
  char buf[32];
  std::snprintf(buf, sizeof buf, "  %02d:%02d", hours, minutes);
  return I18n::t("ov.time") + buf;
}

// The span is 16.4 hours, so 21.7 becomes 5.3. fmod keeps the sign of its first argument, hence
// the correction for hours below HOUR_MIN: 4.3 gives -0.5, then 15.9, and comes out as 20.7.
double Lighting::wrap_hour(double h) {
  double span = HOUR_MAX - HOUR_MIN;
  double m = std::fmod(h - HOUR_MIN, span);
  if (m < 0) m += span;
  return HOUR_MIN + m;
}

// Storing the hour first matters to `ease`, which starts from it. Each part is skipped while its
// object is null, so a call before `build` only records the hour and updates the materials and
// lights already handed over.
void Lighting::apply(double h, bool now_mode) {
  hour_ = h;
  glm::vec3 d = Sun::direction(80, h);
  if (sun_) sun_->set_transform(eng::Transform3D::looking_at(d * 100.0f, glm::vec3(0.0f), {0, 1, 0}));
  HourWeights w = hour_weights(d.y);
  if (sun_) {
    sun_->color = lerp(glm::vec3(1.0f, 0.95f, 0.88f), glm::vec3(1.0f, 0.66f, 0.4f), w.warm);
    // At el 0.1 this is about 2.19 plus 0.5 of golden light. Both terms are 0 from -0.03 down, so
    // the sun is already dark when it is hidden at -0.05.
    sun_->energy = float(2.3 * smoothstep(-0.03, 0.12, w.el) + 0.5 * w.golden);
    sun_->set_visible(w.el > -0.05);
  }
  if (moon_) {
    moon_->energy = float(0.32 * w.night);
    moon_->set_visible(w.night > 0.01);
  }
  if (env_) {
    auto& env = *env_;
    // Night is blended last, over the warm or cool day colour, so at full night the day colour no
    // longer counts. The ambient energy and exposure below nest the same way.
    env.fog_light_color =
        lerp(lerp(glm::vec3(0.74f, 0.8f, 0.88f), glm::vec3(0.9f, 0.72f, 0.58f), w.warm), glm::vec3(0.1f, 0.13f, 0.2f),
             w.night);
    env.fog_density = float(0.00004 + 0.00005 * w.golden);
    env.ambient_sky_contribution = float(lerp(1.0, 0.15, w.night));
    env.ambient_color = {0.2f, 0.25f, 0.4f};
    env.ambient_energy = float(lerp(lerp(0.5, 0.8, smoothstep(-0.05, 0.3, w.el)), 0.22, w.night));
    // 0.82 under a high sun, up to 1.15 as it nears the horizon, then 0.95 at full night.
    env.tonemap_exposure = float(lerp(lerp(1.15, 0.82, smoothstep(0.02, 0.3, w.el)), 0.95, w.night));
    env.glow_intensity = float(0.3 + 0.25 * w.golden + 0.5 * w.night);
    env.adjustment_saturation = float(1.12 + 0.1 * w.golden - 0.35 * w.night);
    env.interiors = now_mode ? std::vector<eng::Environment::Interior>{} : roofed_;
  }
  if (sky_mat_) {
    sky_mat_->energy_multiplier = float(lerp(2.4, 4.0, w.night));
    sky_mat_->mark_changed();
  }
  if (door_mat_) door_mat_->set_param("glow", float(0.32 * (1.0 - smoothstep(-0.02, 0.08, w.el))));
  set_glow(w.el, now_mode);
}

// One strength serves flames, ground pools and lights: at el 0.16 it is 0.5, and a brazier gets
// energy 1.25. Now mode zeroes the pools and hides the lights, while the flame material still
// follows the hour.
void Lighting::set_glow(double el, bool now_mode) {
  double g = 1.0 - smoothstep(0.02, 0.3, el);
  if (flame_mat_) flame_mat_->set_param("glow", float(g));
  if (pool_mat_) pool_mat_->set_param("glow", float(now_mode ? 0.0 : g));
  for (auto* l : braziers_) {
    l->set_visible(g > 0.05 && !now_mode);
    l->energy = float(2.5 * g);
  }
}

bool Lighting::ease(double to, double seconds) {
  anim_.start(hour_, to, seconds);
  return anim_.running();
}

// Leaves hour_ alone: the caller must pass the result to `apply`, or the light stands still and a
// new `ease` starts from the old hour.
std::optional<double> Lighting::step(double delta) {
  if (!anim_.running()) return std::nullopt;
  return anim_.step(delta);
}

}  // namespace ov
