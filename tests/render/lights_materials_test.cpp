// Point lights, sky modes of directional lights, and the standard
// material's variants.
#include "engine/scene3d/camera_3d.h"
#include "engine/scene3d/light_3d.h"
#include "engine/scene3d/mesh_instance_3d.h"
#include "engine/scene3d/world_environment.h"
#include "tests/render/render_fixture.h"

namespace rtest {
namespace {

using namespace eng;

constexpr glm::ivec2 SIZE{160, 90};

class LightsTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    env_ = std::make_shared<Environment>();
    env_->ambient_source = Environment::AmbientSource::Disabled;
    env_->reflection_source = Environment::ReflectionSource::Disabled;
    we_ = add_environment(env_);
    floor_ = root_->add_new<MeshInstance3D>();
    floor_->set_mesh(plane_mesh(200.0f, standard({0.8f, 0.8f, 0.8f}, 1.0f), 16));
    cam_ = add_camera(Transform3D::looking_at({0, 20, 0.01f}, {0, 0, 0}));
    cam_->fov = 60.0f;
  }
  glm::vec3 px(const Image& img, glm::vec3 p) {
    glm::vec2 s = cam_->unproject_position(p, glm::vec2(SIZE));
    return mean_rgb(img, int(s.x) - 1, int(s.y) - 1, int(s.x) + 2, int(s.y) + 2);
  }
  WorldEnvironment* we_ = nullptr;
  std::shared_ptr<Environment> env_;
  MeshInstance3D* floor_ = nullptr;
  Camera3D* cam_ = nullptr;
};

TEST_F(LightsTest, OmniLightsReachTheirRangeAndFadeWithDistance) {
  auto* l = root_->add_new<OmniLight3D>();
  l->range = 6.0f;
  l->energy = 3.0f;
  l->color = {1.0f, 0.62f, 0.3f};
  l->set_position({0, 1, 0});
  auto img = render(tree_, SIZE, "omni");
  glm::vec3 centre = px(*img, {0, 0, 0}), edge = px(*img, {4, 0, 0}), out = px(*img, {7, 0, 0});
  EXPECT_GT(luma(centre), 60.0f);
  EXPECT_GT(centre.r, centre.b + 20.0f) << "the light's colour";
  EXPECT_GT(luma(centre), luma(edge));
  EXPECT_LT(luma(out), 2.0f) << "beyond the range";
  // Distance fade: the camera stands 20 m away; fading from 5 over 10 m
  // leaves half, from 30 m on nothing is faded.
  l->distance_fade_enabled = true;
  l->distance_fade_begin = 14.0f;
  l->distance_fade_length = 10.0f;
  float half = luma(px(*render(tree_, SIZE, "omni_fading"), {0, 0, 0}));
  EXPECT_LT(half, luma(centre) * 0.85f);
  EXPECT_GT(half, 5.0f);
  l->distance_fade_begin = 2.0f;
  l->distance_fade_length = 5.0f;
  EXPECT_LT(luma(px(*render(tree_, SIZE, "omni_faded"), {0, 0, 0})), 2.0f);
  l->distance_fade_enabled = false;
  l->set_visible(false);
  EXPECT_LT(luma(px(*render(tree_, SIZE, "omni_hidden"), {0, 0, 0})), 2.0f);
}

TEST_F(LightsTest, LightOnlyDirectionalLightsStayOutOfTheSky) {
  env_->background = Environment::Background::Sky;
  env_->sky = std::make_shared<PhysicalSkyMaterial>();
  cam_->set_transform(Transform3D::looking_at({0, 2, 0}, {0, 30, -40}));
  auto* sun = root_->add_new<DirectionalLight3D>();
  sun->set_transform(Transform3D::looking_at({0, 30, -40}, {0, 0, 0}));
  sun->energy = 2.0f;
  sun->sky_mode = DirectionalLight3D::SkyMode::LightOnly;
  auto dark = render(tree_, SIZE, "sky_light_only");
  sun->sky_mode = DirectionalLight3D::SkyMode::LightAndSky;
  auto day = render(tree_, SIZE, "sky_light_and_sky");
  EXPECT_GT(luma(mean_rgb(*day, 0, 0, SIZE.x, 30)), luma(mean_rgb(*dark, 0, 0, SIZE.x, 30)) + 40.0f);
  // The sun disc sits where the light comes from.
  glm::vec2 s = cam_->unproject_position(glm::vec3(0, 2, 0) + glm::normalize(glm::vec3(0, 28, -40)) * 100.0f, glm::vec2(SIZE));
  EXPECT_GT(luma(mean_rgb(*day, int(s.x) - 1, int(s.y) - 1, int(s.x) + 2, int(s.y) + 2)), 250.0f);
}

TEST_F(LightsTest, StandardMaterialVariants) {
  auto* sun = root_->add_new<DirectionalLight3D>();
  sun->set_transform(Transform3D::looking_at({0, 10, 0.1f}, {0, 0, 0}));
  auto checker = std::make_shared<Image>(2, 2, Image::Format::RGBA8);
  checker->set_pixel(0, 0, {1, 0, 0, 1});
  checker->set_pixel(1, 1, {1, 0, 0, 1});
  checker->set_pixel(1, 0, {0, 0, 1, 1});
  checker->set_pixel(0, 1, {0, 0, 1, 1});
  auto tex = Texture::from_image(checker);
  tex->filter = Texture::Filter::Nearest;
  tex->mipmaps = false;
  auto count = [&](const Image& img) {
    int red = 0, blue = 0;
    for (int y = 0; y < SIZE.y; ++y)
      for (int x = 0; x < SIZE.x; ++x) {
        glm::vec3 c = glm::vec3(img.get_pixel(x, y)) * 255.0f;
        if (c.r > 100 && c.b < 40) ++red;
        if (c.b > 100 && c.r < 40) ++blue;
      }
    return std::pair<int, int>(red, blue);
  };
  auto m = standard({1, 1, 1}, 1.0f);
  m->albedo_texture = tex;
  floor_->set_surface_override_material(0, m);
  auto [r1, b1] = count(*render(tree_, SIZE, "std_texture"));
  EXPECT_GT(r1, 1000);
  EXPECT_GT(b1, 1000);
  // Texture scale repeats the checker: more, smaller squares.
  m->uv_scale = {20, 20, 1};
  auto img_scaled = render(tree_, SIZE, "std_uv_scale");
  int changes = 0;
  for (int x = 1; x < SIZE.x; ++x)
    if (glm::length(img_scaled->get_pixel(x, SIZE.y / 2) - img_scaled->get_pixel(x - 1, SIZE.y / 2)) > 0.3f) ++changes;
  EXPECT_GT(changes, 4);
  // World triplanar: squares of 1 / 0.5 = 2 m whatever the mesh's UVs.
  auto tri = standard({1, 1, 1}, 1.0f);
  tri->albedo_texture = tex;
  tri->world_triplanar = true;
  tri->uv_scale = {0.5f, 0.5f, 0.5f};
  floor_->set_surface_override_material(0, tri);
  auto img_tri = render(tree_, SIZE, "std_triplanar");
  glm::vec3 a = px(*img_tri, {0.5f, 0, 0.5f}), b = px(*img_tri, {1.5f, 0, 0.5f}), c = px(*img_tri, {2.5f, 0, 0.5f});
  EXPECT_GT(glm::length(a - b), 60.0f);
  EXPECT_LT(glm::length(a - c), 20.0f);
  // Vertex colour as base colour: a mesh's vertex colours tint it.
  auto mesh = plane_mesh(200.0f, nullptr, 1);
  mesh->surfaces[0].arrays.colors.assign(mesh->surfaces[0].arrays.positions.size(), glm::vec4(0, 1, 0, 1));
  auto vc = standard({1, 1, 1}, 1.0f);
  vc->vertex_color_as_albedo = true;
  mesh->surfaces[0].material = vc;
  floor_->set_mesh(mesh);
  glm::vec3 g = px(*render(tree_, SIZE, "std_vertex_colour"), {0, 0, 0});
  EXPECT_GT(g.g, g.r + 60.0f);
  // One-sided surfaces vanish from behind; double-sided ones do not (unlit
  // here: nothing lights the underside).
  vc->unshaded = true;
  cam_->set_transform(Transform3D::looking_at({0, -20, 0.01f}, {0, 0, 0}));
  EXPECT_LT(luma(mean_rgb(*render(tree_, SIZE, "std_back"), 60, 30, 100, 60)), 2.0f);
  vc->double_sided = true;
  EXPECT_GT(luma(mean_rgb(*render(tree_, SIZE, "std_back_double"), 60, 30, 100, 60)), 2.0f);
}

TEST_F(LightsTest, MetalsMirrorTheSkyAndRoughnessSpreadsHighlights) {
  // The highlight is a few pixels at this size: the edge filter would spread
  // it below the threshold this test reads.
  env_->fxaa_enabled = false;
  env_->background = Environment::Background::Sky;
  auto sky = std::make_shared<ProceduralSkyMaterial>();
  sky->sky_top_color = {0.1f, 0.3f, 0.9f};
  sky->sky_horizon_color = {0.6f, 0.7f, 0.8f};
  sky->ground_bottom_color = {0.3f, 0.2f, 0.1f};
  sky->ground_horizon_color = {0.3f, 0.2f, 0.1f};
  env_->sky = sky;
  env_->ambient_source = Environment::AmbientSource::Sky;
  env_->reflection_source = Environment::ReflectionSource::Sky;
  floor_->set_visible(false);
  auto* sun = root_->add_new<DirectionalLight3D>();
  sun->set_transform(Transform3D::looking_at({-5, 6, 8}, {0, 0, 0}));
  cam_->set_transform(Transform3D::looking_at({0, 0, 8}, {0, 0, 0}));
  auto chrome = standard({0.95f, 0.95f, 0.95f}, 0.05f);
  chrome->metallic = 1.0f;
  auto chalk = standard({0.95f, 0.95f, 0.95f}, 1.0f);
  auto* a = root_->add_new<MeshInstance3D>();
  a->set_mesh(sphere_mesh(1.5f, 32, 48, chrome));
  a->set_position({-1.8f, 0, 0});
  auto* b = root_->add_new<MeshInstance3D>();
  b->set_mesh(sphere_mesh(1.5f, 32, 48, chalk));
  b->set_position({1.8f, 0, 0});
  auto img = render(tree_, SIZE, "metal_and_chalk");
  // The chrome sphere's top mirrors the blue zenith, its bottom the brown
  // ground; the chalk sphere is near white where the sun strikes it.
  glm::vec3 top = px(*img, {-1.8f, 1.2f, 0.8f}), bottom = px(*img, {-1.8f, -1.2f, 0.8f});
  EXPECT_GT(top.b, top.r + 30.0f);
  EXPECT_GT(bottom.r, bottom.b);
  glm::vec3 lit = px(*img, glm::vec3(1.8f, 0, 0) + glm::normalize(glm::vec3(-5, 6, 8) + glm::vec3(0, 0, 8)) * 1.5f);
  EXPECT_GT(luma(lit), 150.0f);
  // The mirror's sun highlight is a small hot spot; the chalk has none.
  int hot_chrome = 0, hot_chalk = 0;
  for (int y = 0; y < SIZE.y; ++y)
    for (int x = 0; x < SIZE.x; ++x)
      if (luma(glm::vec3(img->get_pixel(x, y)) * 255.0f) > 250.0f) (x < SIZE.x / 2 ? hot_chrome : hot_chalk)++;
  EXPECT_GT(hot_chrome, 0);
  EXPECT_LT(hot_chrome, 60);
}

}  // namespace
}  // namespace rtest

namespace rtest {
namespace {

TEST_F(LightsTest, InteriorsHideTheSkyExceptBeforeTheirOpenings) {
  // The floor lit by a grey ambient only; an interior box over x -10..10,
  // z -10..10 with an opening at its +x side facing in (-x).
  env_->ambient_source = Environment::AmbientSource::Color;
  env_->ambient_color = {0.6f, 0.6f, 0.6f};
  env_->ambient_energy = 1.0f;
  cam_->set_transform(Transform3D::looking_at({0, 40, 0.01f}, {0, 0, 0}));
  auto open = render(tree_, SIZE, "interior_none");
  env_->interiors.push_back({{-10.0f, -1.0f, -10.0f}, {10.0f, 8.0f, 10.0f}, 0.1f});
  env_->openings.push_back({{10.0f, 1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, 8.0f});
  auto inside = render(tree_, SIZE, "interior_opening");
  struct Probe {
    const char* what;
    glm::vec3 at;
    float lo, hi;  // share of the open floor's brightness
  };
  const Probe probes[] = {
      {"outside the box", {16, 0, 0}, 0.97f, 1.03f},
      {"deep inside, away from the opening", {-6, 0, -6}, 0.0f, 0.45f},
      {"just before the opening", {8, 0, 0}, 0.7f, 1.03f},
      {"beside the opening, along its wall", {9.5f, 0, 7}, 0.0f, 0.6f},
  };
  for (const auto& p : probes) {
    const float full = luma(px(*open, p.at));
    ASSERT_GT(full, 20.0f) << p.what;
    const float share = luma(px(*inside, p.at)) / full;
    EXPECT_GE(share, p.lo) << p.what;
    EXPECT_LE(share, p.hi) << p.what;
  }
  env_->interiors.clear();
  env_->openings.clear();
}

}  // namespace
}  // namespace rtest
