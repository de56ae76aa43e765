// The walk-through's light: the festival afternoon's sky, fog, tone mapping
// and automatic exposure, the sun, and the haze that fills the halls.
#include "engine/core/scene_tree.h"
#include "engine/scene3d/environment.h"
#include "engine/scene3d/light_3d.h"
#include "engine/scene3d/sky.h"
#include "engine/scene3d/world_environment.h"
#include "scripts/main.h"
#include "scripts/site_frame.h"

namespace walk {

// Sets up the look of the scene in three steps: the sky, environment and camera exposure, then the
// sun, then a box of haze for each entry of INTERIORS. The nodes made here go under `world`, which
// must exist first. The environment step leaves its preset in `_pending_sun`, and the sun step
// falls back to a default preset if that has not happened. A sun already found in the baked scene
// is kept and restyled, so the site has to load before the sun step.
void Main::_build_environment(const SunPreset& p) {
  auto sky = std::make_shared<eng::PhysicalSkyMaterial>();
  sky->rayleigh_coefficient = 1.6f;
  sky->mie_coefficient = 0.006f;
  sky->turbidity = 6.0f;
  sky->ground_color = {0.45f, 0.38f, 0.3f};
  sky->energy_multiplier = 2.6f;

  env = std::make_shared<eng::Environment>();
  env->background = eng::Environment::Background::Sky;
  env->sky = sky;
  env->ambient_source = eng::Environment::AmbientSource::Sky;
  env->ambient_sky_contribution = 1.0f;
  env->ambient_energy = float(p.ambient);
  env->reflection_source = eng::Environment::ReflectionSource::Sky;
  env->tonemap = eng::Environment::ToneMapper::AgX;
  env->tonemap_exposure = 1.0f;
  env->fog_enabled = true;
  env->fog_light_color = p.fog;
  env->fog_density = 0.00016f;
  env->fog_aerial_perspective = 0.7f;
  env->fog_sky_affect = 0.0f;
  env->glow_enabled = true;
  env->glow_intensity = 0.25f;
  env->glow_bloom = 0.05f;
  env->ssao_enabled = desktop;
  env->ssao_radius = 2.0f;
  env->ssao_intensity = 1.6f;
  env->ssil_enabled = desktop;
  // The same test in _load_site hides the baked lightmap and shows the fires, so change both
  // together or the halls are lit by both methods or by neither.
  env->sdfgi_enabled = desktop && _has("--sdfgi");
  env->sdfgi_use_occlusion = true;
  env->sdfgi_cascades = 6;
  env->sdfgi_min_cell_size = 0.4f;
  env->sdfgi_energy = 1.0f;
  // Only the haze volumes have density: the open air stays clear.
  env->volumetric_fog_enabled = desktop;
  env->volumetric_fog_density = 0.0f;
  env->volumetric_fog_albedo = {0.95f, 0.88f, 0.78f};
  env->volumetric_fog_ambient_inject = 0.0f;
  env->volumetric_fog_length = 90.0f;
  env->volumetric_fog_detail_spread = 1.5f;
  env->volumetric_fog_temporal_reprojection = true;

  cam_attr = std::make_shared<eng::CameraAttributes>();
  cam_attr->auto_exposure_enabled = true;
  cam_attr->auto_exposure_min_sensitivity = 60.0f;
  cam_attr->auto_exposure_max_sensitivity = 51200.0f;
  cam_attr->auto_exposure_speed = 0.8f;
  cam_attr->auto_exposure_scale = EXPOSURE_SCALE;

  auto* we = world->add_new<eng::WorldEnvironment>("WorldEnvironment");
  we->environment = env;
  we->camera_attributes = cam_attr;
  _pending_sun = p;
}

void Main::_setup_sun() {
  const SunPreset p = _pending_sun.value_or(SunPreset{});
  // A sun from the baked scene keeps its own direction; the preset's day and hour aim a new one,
  // while colour, energy and shadows are set for both.
  if (!sun) {
    sun = world->add_new<eng::DirectionalLight3D>("Sun");
    // The light is aimed from this point at the origin. Its distance of 100 does not matter, since
    // a directional light has a direction but no falloff.
    glm::vec3 at = Sun::direction(p.day, p.hour) * 100.0f;
    sun->set_transform(eng::Transform3D::looking_at(at, glm::vec3(0.0f), {0, 1, 0}));
  }
  sun->color = p.color;
  sun->energy = float(p.energy);
  sun->angular_size = 0.53f;
  sun->shadow_enabled = !_has("--noshadow");
  sun->shadow_cascades = desktop ? 4 : 2;
  sun->shadow_max_distance = desktop ? 320.0f : 120.0f;
  sun->shadow_blend_splits = desktop;
  sun->shadow_bias = 0.04f;
  sun->shadow_normal_bias = 1.2f;
  sun->sky_mode = eng::DirectionalLight3D::SkyMode::LightAndSky;
}

void Main::_interior_air() {
  for (const Interior& b : INTERIORS) {
    // Site y runs against scene z, so pairing y1 with the first corner makes it the low one on
    // each axis. The Apadana hall box gives a size of 61 by 21.39 by 61.
    glm::vec3 a = site::site_to_scene(b.x0, b.y1, b.z0), c = site::site_to_scene(b.x1, b.y0, b.z1);
    auto* fog = world->add_new<eng::FogVolume>("InteriorAir");
    fog->size = glm::abs(c - a);
    fog->set_position((a + c) * 0.5f);
    fog->density = 0.005f;
    fog->albedo = {0.96f, 0.9f, 0.8f};
    fog->edge_fade = 0.4f;
  }
}

}  // namespace walk
