/*
 * Builds the scene the render tests draw and moves it between day and night. build_test_world
 * makes the nodes under one root, hands that root to the tree and returns a TestWorld whose raw
 * pointers refer to nodes the tree owns, so they must not outlive it there. The environment, sky
 * and shader material are shared instead, which lets a test change them between frames. Its last
 * step is set_sun_elevation, which needs the sun, moon, sky and environment to exist and
 * overwrites several values set earlier; tests call it again for another time of day.
 */
#include "tests/render/test_scene.h"

#include <cmath>

#include "engine/core/rng.h"
#include "engine/io/content_root.h"
#include "tests/render/render_fixture.h"
#include "tests/support/test_support.h"

namespace rtest {

using namespace eng;

// A file that can't be read gives an empty string, so a caller can't tell it from an empty file.
std::string fixture_text(const std::string& rel) {
  auto t = read_text_file(test::fixture("render/" + rel));
  return t ? *t : std::string();
}

std::shared_ptr<Texture> star_texture() {
  auto img = std::make_shared<Image>(512, 256, Image::Format::RGB8);
  img->fill({0.004f, 0.006f, 0.012f, 1.0f});
  // The fixed start value gives the same stars on each run, so pictures can be compared.
  std::uint32_t s = 340;
  auto next = [&] {
    // Unsigned arithmetic wraps at 32 bits, which this generator relies on. The upper 24 bits
    // divided by 2^24 give a value from 0 up to but not including 1, exact in a float.
    s = s * 1664525u + 1013904223u;
    return float(s >> 8) / float(1 << 24);
  };
  for (int i = 0; i < 900; ++i) {
    // Rows stop at 127 of 256, so the other half of the panorama keeps the plain background.
    int x = int(next() * 512) % 512, y = int(next() * 128) % 128;
    float u = next();
    // The sixth power keeps most stars faint: u = 0.5 gives about 0.064, while u near 1 gives
    // 0.95.
    float b = u * u * u * u * u * u * 0.9f + 0.05f;
    img->set_pixel(x, y, {b, b * 0.97f, b * 0.92f, 1.0f});
  }
  auto t = Texture::from_image(img);
  // A star is a single pixel, which smaller mip levels would average into the dark background.
  t->mipmaps = false;
  return t;
}

void set_sun_elevation(TestWorld& w, float deg) {
  float el = glm::radians(deg), az = glm::radians(-55.0f);
  // Unit vector towards the sun: 60 degrees gives about (0.29, 0.87, -0.41).
  glm::vec3 to_sun{std::cos(el) * std::cos(az), std::sin(el), std::cos(el) * std::sin(az)};
  w.sun->set_transform(Transform3D::looking_at(to_sun * 100.0f, glm::vec3(0.0f)));
  // Night starts below -5 degrees, not at the horizon, and exactly one of the two lights is
  // visible afterwards.
  bool night = deg < -5.0f;
  w.sun->set_visible(!night);
  w.moon->set_visible(night);
  // A switch, not a ramp. Its limit differs from the one for energy: at 12 degrees the light is
  // already orange but still at 2.3.
  float warm = deg < 15.0f ? 1.0f : 0.0f;
  w.sun->color = glm::mix(glm::vec3(1.0f, 0.95f, 0.88f), glm::vec3(1.0f, 0.66f, 0.4f), warm);
  w.sun->energy = deg > 10.0f ? 2.3f : 1.2f;
  w.sky->energy_multiplier = night ? 6.0f : 2.4f;
  w.env->tonemap_exposure = night ? 1.7f : 0.82f;
  w.env->ambient_sky_contribution = night ? 0.15f : 1.0f;
  w.env->ambient_energy = night ? 0.55f : 0.8f;
  w.env->fog_light_color = night ? glm::vec3(0.1f, 0.13f, 0.2f) : glm::vec3(0.74f, 0.8f, 0.88f);
}

TestWorld build_test_world(SceneTree& tree) {
  TestWorld w;
  auto root = std::make_unique<Node3D>("World");
  // Taken before the move below, which leaves the unique_ptr empty.
  w.root = root.get();
  tree.set_root(std::move(root));

  w.world_env = w.root->add_new<WorldEnvironment>("Env");
  w.env = std::make_shared<Environment>();
  w.sky = std::make_shared<PhysicalSkyMaterial>();
  w.sky->rayleigh_coefficient = 1.8f;
  w.sky->mie_coefficient = 0.005f;
  w.sky->turbidity = 5.0f;
  w.sky->ground_color = {0.42f, 0.4f, 0.3f};
  w.sky->energy_multiplier = 2.4f;
  w.sky->night_sky = star_texture();
  Environment& e = *w.env;
  e.background = Environment::Background::Sky;
  e.sky = w.sky;
  e.ambient_source = Environment::AmbientSource::Sky;
  e.ambient_color = {0.2f, 0.25f, 0.4f};
  e.ambient_energy = 0.8f;
  e.reflection_source = Environment::ReflectionSource::Sky;
  e.tonemap = Environment::ToneMapper::Filmic;
  e.tonemap_exposure = 0.82f;
  e.tonemap_white = 6.0f;
  e.fog_enabled = true;
  e.fog_light_color = {0.74f, 0.8f, 0.88f};
  e.fog_density = 0.004f;
  e.fog_aerial_perspective = 0.85f;
  e.fog_sky_affect = 0.15f;
  e.glow_enabled = true;
  e.glow_intensity = 0.3f;
  e.glow_bloom = 0.04f;
  e.adjustment_enabled = true;
  e.adjustment_saturation = 1.12f;
  e.adjustment_contrast = 1.04f;
  e.ssao_enabled = true;
  e.ssao_radius = 1.5f;
  e.ssao_intensity = 1.4f;
  w.world_env->environment = w.env;

  w.sun = w.root->add_new<DirectionalLight3D>("Sun");
  w.sun->shadow_enabled = true;
  w.sun->shadow_cascades = 4;
  w.sun->shadow_blend_splits = true;
  w.sun->shadow_max_distance = 150.0f;
  w.sun->shadow_bias = 0.06f;
  w.sun->shadow_normal_bias = 1.5f;
  w.sun->angular_size = 0.53f;
  w.moon = w.root->add_new<DirectionalLight3D>("Moon");
  w.moon->color = {0.62f, 0.72f, 1.0f};
  w.moon->energy = 0.32f;
  w.moon->sky_mode = DirectionalLight3D::SkyMode::LightOnly;
  w.moon->set_transform(Transform3D::looking_at(glm::vec3(0.45f, 0.75f, 0.35f) * 100.0f, glm::vec3(0.0f)));
  w.moon->set_visible(false);

  w.ground = w.root->add_new<MeshInstance3D>("Ground");
  w.ground->set_mesh(plane_mesh(600.0f, standard({0.42f, 0.36f, 0.27f}, 0.95f), 8));
  w.box = w.root->add_new<MeshInstance3D>("Box");
  w.box->set_mesh(box_mesh({6, 6, 6}, standard({0.6f, 0.55f, 0.5f}, 0.7f)));
  w.box->set_position({0, 3, 0});

  // 10,000 small boxes in a 100 x 100 grid with colours by column band.
  auto mm = std::make_shared<MultiMesh>();
  auto tinted = standard({1, 1, 1}, 0.6f);
  // The albedo is white and takes the vertex colour, so the instance colours below decide what is
  // seen.
  tinted->vertex_color_as_albedo = true;
  mm->mesh = box_mesh({0.5f, 0.8f, 0.5f}, tinted);
  mm->use_colors = true;
  mm->set_instance_count(10000);
  const glm::vec4 palette[4] = {{0.8f, 0.05f, 0.05f, 1}, {0.05f, 0.7f, 0.08f, 1}, {0.06f, 0.12f, 0.85f, 1}, {0.85f, 0.75f, 0.05f, 1}};
  for (int i = 0; i < 10000; ++i) {
    // Instance 2575 has gx 75 and gz 25, so it stands at x 20, z -40 and takes palette[3].
    int gx = i % 100, gz = i / 100;
    mm->set_transform(i, Transform3D::translated({-40.0f + gx * 0.8f, 0.4f, -20.0f - gz * 0.8f}));
    mm->set_color(i, palette[(gx / 25) % 4]);
  }
  w.batch = w.root->add_new<MultiMeshInstance3D>("Batch");
  w.batch->multimesh = mm;

  auto shader = Shader::from_source(fixture_text("shaders/test_stripes.shader"), "tests/fixtures/render/shaders/test_stripes.shader");
  w.shader_mat = std::make_shared<ShaderMaterial>(shader);
  w.shader_mat->set_param("tint", glm::vec4(0.2f, 0.9f, 0.3f, 1.0f));
  w.shader_mat->set_param("stripes", true);
  w.shader_mat->set_param("mode", 0);
  w.shader_mat->set_param("scale", glm::vec2(1.0f));
  w.shader_mat->set_param("weights", std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f});
  w.shader_sphere = w.root->add_new<MeshInstance3D>("ShaderSphere");
  w.shader_sphere->set_mesh(sphere_mesh(2.0f, 16, 24, w.shader_mat));
  w.shader_sphere->set_position({9, 2.0f, 4});

  auto hot = standard({1.0f, 0.6f, 0.2f});
  hot->unshaded = true;
  // Replaces the colour given to standard(). Unshaded values above 1 stay brighter than white for
  // the glow to spread.
  hot->albedo = glm::vec4(8.0f, 4.0f, 1.2f, 1.0f);
  w.glow_sphere = w.root->add_new<MeshInstance3D>("GlowSphere");
  w.glow_sphere->set_mesh(sphere_mesh(1.0f, 12, 16, hot));
  w.glow_sphere->set_position({-9, 4.5f, 4});

  w.label = w.root->add_new<Label3D>("Label");
  w.label->text = "Gate";
  w.label->font_size = 36;
  w.label->pixel_size = 0.0009f;
  w.label->fixed_size = true;
  w.label->no_depth_test = true;
  w.label->render_priority = 10;
  w.label->modulate = {1.0f, 0.97f, 0.88f, 1.0f};
  w.label->outline_size = 10;
  w.label->outline_modulate = {0.08f, 0.06f, 0.04f, 0.85f};
  // Behind the box as seen from the camera: only a label drawn over all
  // geometry shows here.
  w.label->set_position({0, 3.0f, -6.0f});

  w.camera = w.root->add_new<Camera3D>("Camera");
  w.camera->fov = 50.0f;
  w.camera->near = 0.5f;
  w.camera->far = 4000.0f;
  w.camera->set_transform(Transform3D::looking_at({0, 9, 30}, {0, 2, -4}));
  w.camera->make_current();
  // Sets the sun's direction, colour and energy for the first time, so it can't be left out.
  set_sun_elevation(w, 60.0f);
  return w;
}

}  // namespace rtest
