// The hour of the festival day and everything it drives: sun, moon, fog,
// ambient light, exposure, glow, saturation, the night sky, door lamplight,
// flames and brazier lights.
#include <cmath>
#include <cstdio>

#include "engine/core/scene_tree.h"
#include "engine/input/input_event.h"
#include "engine/resource/material.h"
#include "engine/scene3d/environment.h"
#include "engine/scene3d/light_3d.h"
#include "engine/scene3d/sky.h"
#include "scripts/i18n.h"
#include "scripts/overview/overview.h"
#include "scripts/sun.h"

namespace ov {
namespace {

double smoothstep(double a, double b, double x) {
  if (x <= a) return 0.0;
  if (x >= b) return 1.0;
  double t = (x - a) / (b - a);
  return t * t * (3.0 - 2.0 * t);
}
double lerp(double a, double b, double w) { return a + (b - a) * w; }
glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, double w) { return a + (b - a) * float(w); }

}  // namespace

// Turns the sine-like height `el` into three weights between 0 and 1 that _set_hour blends with.
// Golden is 0 at and below the horizon and night is 0 at and above it, so those two never mix,
// while warm stays 1 all through the night.
HourWeights hour_weights(double el) {
  HourWeights w;
  w.el = std::clamp(el, -0.4, 1.0);
  w.warm = 1.0 - smoothstep(0.03, 0.35, w.el);
  // A rising ramp times a falling one: full from 0.06 to 0.12, fading to 0 at 0 and at 0.3.
  w.golden = smoothstep(0.0, 0.06, w.el) * (1.0 - smoothstep(0.12, 0.3, w.el));
  w.night = 1.0 - smoothstep(-0.14, 0.0, w.el);
  return w;
}

// Both parts are truncated, not rounded, so the minutes cannot read 60: 17.5 gives 17:30.
std::string Overview::hour_label_text(double h) {
  int hours = int(std::trunc(h));
  int minutes = int(std::trunc((h - std::trunc(h)) * 60.0));
  char buf[32];
  std::snprintf(buf, sizeof buf, "  %02d:%02d", hours, minutes);
  return I18n::t("ov.time") + buf;
}

// The result lies in [HOUR_MIN, HOUR_MAX), so HOUR_MAX itself wraps to HOUR_MIN. The remainder of
// std::fmod keeps the sign of its input, so an hour before HOUR_MIN needs one more span added.
double Overview::wrap_hour(double h) {
  double span = HOUR_MAX - HOUR_MIN;
  double m = std::fmod(h - HOUR_MIN, span);
  if (m < 0) m += span;
  return HOUR_MIN + m;
}

// Applies an hour at once. Each scene piece is optional and skipped when null; the callback runs
// last, after light, sky and flames are set.
void Overview::_set_hour(double h) {
  hour = h;
  glm::vec3 d = Sun::direction(80, h);
  if (sun) sun->set_transform(eng::Transform3D::looking_at(d * 100.0f, glm::vec3(0.0f), {0, 1, 0}));
  HourWeights w = hour_weights(d.y);
  if (sun) {
    sun->color = lerp(glm::vec3(1.0f, 0.95f, 0.88f), glm::vec3(1.0f, 0.66f, 0.4f), w.warm);
    // At el 0.12 both terms are full, 2.3 + 0.5 = 2.8. The energy is already 0 at -0.03, so hiding
    // the light at -0.05 makes no visible jump.
    sun->energy = float(2.3 * smoothstep(-0.03, 0.12, w.el) + 0.5 * w.golden);
    sun->set_visible(w.el > -0.05);
  }
  if (moon) {
    moon->energy = float(0.32 * w.night);
    moon->set_visible(w.night > 0.01);
  }
  if (env) {
    // Night is the outer blend because warm is also 1 after dark; the night colour must win over
    // the warm one.
    env->fog_light_color =
        lerp(lerp(glm::vec3(0.74f, 0.8f, 0.88f), glm::vec3(0.9f, 0.72f, 0.58f), w.warm), glm::vec3(0.1f, 0.13f, 0.2f),
             w.night);
    env->fog_density = float(0.00006 + 0.00005 * w.golden);
    env->ambient_sky_contribution = float(lerp(1.0, 0.15, w.night));
    env->ambient_color = {0.2f, 0.25f, 0.4f};
    env->ambient_energy = float(lerp(lerp(0.5, 0.8, smoothstep(-0.05, 0.3, w.el)), 0.55, w.night));
    env->tonemap_exposure = float(lerp(lerp(1.15, 0.82, smoothstep(0.02, 0.3, w.el)), 1.7, w.night));
    env->glow_intensity = float(0.3 + 0.25 * w.golden + 0.5 * w.night);
    env->adjustment_saturation = float(1.12 + 0.1 * w.golden - 0.35 * w.night);
  }
  if (_sky_mat) {
    _sky_mat->energy_multiplier = float(lerp(2.4, 6.0, w.night));
    _sky_mat->mark_changed();
  }
  if (_door_mat) _door_mat->set_param("glow", float(0.32 * (1.0 - smoothstep(-0.02, 0.08, w.el))));
  _set_glow(w.el);
  if (on_hour_applied) on_hour_applied(h);
}

// The flames keep their glow in either mode; the brazier lights also go out while now_mode is on.
void Overview::_set_glow(double el) {
  double g = 1.0 - smoothstep(0.02, 0.3, el);
  if (_flame_mat) _flame_mat->set_param("glow", float(g));
  for (auto* l : _brazier_lights) {
    l->set_visible(g > 0.05 && !now_mode);
    l->energy = float(2.5 * g);
  }
}

// When the animation has nothing to run after its start, the hour is set here, since the frame
// step would never apply it.
void Overview::ease_hour(double to, double seconds) {
  _hour_anim.start(hour, to, seconds);
  if (!_hour_anim.running()) _set_hour(to);
}

void Overview::_step_hour_animation(double delta) {
  if (_hour_anim.running()) _set_hour(_hour_anim.step(delta));
}

void Overview::unhandled_input(eng::InputEvent& e) {
  if (e.type != eng::InputType::Key || !e.pressed) return;
  if (e.key == SDLK_t) {
    _set_hour(wrap_hour(hour + 0.5));
    tree()->set_input_as_handled();
  } else if (e.key == SDLK_n) {
    labels_on = !labels_on;  // the names switch keeps its own state
    tree()->set_input_as_handled();
  }
}

}  // namespace ov
