// The figure and flame shaders for real, headless: routed figures stand
// where route_pos says, turn to their heading, move their limbs with the
// ground they cover, switch between near and far meshes at lod_near, take
// their slot colours from the instance, are lit on both faces; flames burn
// brighter with glow. The batches come from the overview's own crowd code,
// moved into a small test world with a fixed camera.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/core/scene_tree.h"
#include "engine/platform/gl_context.h"
#include "engine/render/renderer.h"
#include "engine/resource/material.h"
#include "engine/scene3d/camera_3d.h"
#include "engine/scene3d/environment.h"
#include "engine/scene3d/light_3d.h"
#include "engine/scene3d/mesh_instance_3d.h"
#include "engine/scene3d/multi_mesh.h"
#include "engine/scene3d/world_environment.h"
#include "scripts/overview/overview.h"
#include "scripts/overview/overview_agents.h"
#include "scripts/overview/overview_lighting.h"
#include "tests/overview_crowd/crowd_fixture.h"
#include "tests/overview_crowd_render/gl_once.h"
#include "tests/support/test_meshes.h"

namespace {

using crowdtest::Key;
using crowdtest::Route;
using Json = nlohmann::ordered_json;

constexpr glm::ivec2 SIZE{240, 135};

// Pixels that pass a test, with their centre and extent.
struct Mask {
  int count = 0;
  glm::vec2 sum{0.0f}, lo{1e9f}, hi{-1e9f};
  glm::vec2 centre() const { return count ? sum / float(count) : glm::vec2(-1.0f); }
  glm::vec2 size() const { return count ? hi - lo + 1.0f : glm::vec2(0.0f); }
};
template <class F>
Mask mask_of(const eng::Image& img, F&& test) {
  Mask m;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      glm::vec3 c = glm::vec3(img.get_pixel(x, y)) * 255.0f;
      if (!test(c)) continue;
      ++m.count;
      m.sum += glm::vec2(x, y);
      m.lo = glm::min(m.lo, glm::vec2(x, y));
      m.hi = glm::max(m.hi, glm::vec2(x, y));
    }
  return m;
}
bool magenta(glm::vec3 c) { return c.r > 90 && c.b > 90 && c.g < 0.55f * std::min(c.r, c.b); }
float luma(glm::vec3 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
int differing(const eng::Image& a, const eng::Image& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (glm::length(glm::vec3(a.get_pixel(x, y)) - glm::vec3(b.get_pixel(x, y))) > 0.03f) ++n;
  return n;
}

// A straight walk from a to b over `seconds`, facing its way.
Route walk(glm::vec3 a, glm::vec3 b, float seconds) {
  glm::vec3 d = b - a;
  float yaw = std::atan2(d.x, d.z);
  return crowdtest::walked({{a, 0, yaw}, {b, seconds, yaw}});
}
Json agent(const char* kind, int row, double phase, const char* c1, const char* c2 = "ff00ff",
           const char* c3 = "ff00ff") {
  return Json::array({kind, row, phase, c1, c2, c3, 1.0});
}

class CrowdRender : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& g = crowdtest::gl();
    ctx_ = g.ctx;
    renderer_ = g.renderer;
    ASSERT_TRUE(ctx_ && renderer_) << g.error;
    dir_ = crowdtest::make_content("ov_crowd_render");
    root_ = static_cast<eng::Node3D*>(tree_.set_root(std::make_unique<eng::Node3D>("World")));
    cam_ = root_->add_new<eng::Camera3D>("Camera");
    cam_->fov = 50.0f;
    cam_->make_current();
    sun_ = root_->add_new<eng::DirectionalLight3D>("Sun");
    sun_->energy = 2.0f;
    sun_->shadow_enabled = false;
    auto env = std::make_shared<eng::Environment>();
    env->background = eng::Environment::Background::Color;
    env->background_color = {0.1f, 0.12f, 0.1f};
    env->ambient_source = eng::Environment::AmbientSource::Color;
    env->ambient_color = {0.5f, 0.5f, 0.5f};
    env->ambient_energy = 0.6f;
    root_->add_new<eng::WorldEnvironment>("Env")->environment = env;
    look_from({0, 30, 0}, {0, 0, 0}, {0, 0, -1});
  }
  // The crowd code places the batches on an overview root that is not in
  // the tree; they move into the test world.
  ov::Overview& place(Json crowd, const std::vector<Route>& routes, float lod_near = 260.0f) {
    crowdtest::write_crowd(dir_, std::move(crowd), routes, 4);
    crowdtest::UseContent use(dir_);
    ov_ = std::make_unique<ov::Overview>();
    ov_->agent_lod_near = lod_near;
    ov_->crowds().place();
    while (ov_->child_count() > 0) root_->add_child(ov_->remove_child(ov_->child(0)));
    return *ov_;
  }
  void look_from(glm::vec3 eye, glm::vec3 at, glm::vec3 up = {0, 1, 0}) {
    cam_->set_transform(eng::Transform3D::looking_at(eye, at, up));
    sun_->set_transform(eng::Transform3D::looking_at(eye + glm::vec3(3, 6, 2), at));
  }
  std::shared_ptr<eng::Image> frame(double ov_time, const std::string& name) {
    renderer_->set_global("ov_time", float(ov_time));
    renderer_->set_global("ov_cam", cam_->global_position());
    tree_.process_frame(1.0 / 60.0);
    renderer_->render_frame(tree_, SIZE, ctx_->target_framebuffer(), {});
    auto img = renderer_->capture_frame();
    std::filesystem::create_directories("render_captures");
    img->save_png("render_captures/crowd_" + name + ".png");
    return img;
  }
  glm::vec2 on_screen(glm::vec3 p) const { return cam_->unproject_position(p, glm::vec2(SIZE)); }
  void show(const std::string& name, bool on) {
    for (auto* b : root_->find_children_of<eng::MultiMeshInstance3D>(false))
      if (b->name() == name) b->set_visible(on);
  }

  eng::GlContext* ctx_ = nullptr;
  eng::Renderer* renderer_ = nullptr;
  eng::SceneTree tree_;
  eng::Node3D* root_ = nullptr;
  eng::Camera3D* cam_ = nullptr;
  eng::DirectionalLight3D* sun_ = nullptr;
  std::unique_ptr<ov::Overview> ov_;
  std::string dir_;
};

TEST_F(CrowdRender, FiguresStandWhereRoutePosSays) {
  test::LogCapture log;
  // A camel walks 20 m east in 20 s and back, seen from straight above.
  Route r = crowdtest::walked({{{-10, 0, 2}, 0, 1.5708f}, {{10, 0, 2}, 20, 1.5708f}, {{-10, 0, 2}, 40, -1.5708f}});
  auto& o = place({{"agents", Json::array({agent("camel", 0, 3.0, "ff00ff")})}}, {r});
  glm::vec2 last(-100.0f);
  for (double t : {2.0, 9.5, 14.0, 31.0}) {
    SCOPED_TRACE(t);
    o.sim_time = t;
    glm::vec3 want = o.crowds().route_pos(0, 3.0).pos;
    Mask m = mask_of(*frame(t, "placement"), magenta);
    ASSERT_GT(m.count, 20);
    glm::vec2 at = on_screen(want);
    EXPECT_LT(glm::length(m.centre() - at), 3.0f) << "figure at " << m.centre().x << ", " << m.centre().y
                                                  << "; route_pos at " << at.x << ", " << at.y;
    EXPECT_GT(glm::length(m.centre() - last), 5.0f);  // it moved
    last = m.centre();
  }
  for (const auto& e : log.errors) ADD_FAILURE() << e;
  for (const auto& w : log.warnings) ADD_FAILURE() << w;
}

TEST_F(CrowdRender, FiguresStandWhereRoutePosSaysWithTheWrappedRouteImage) {
  // More routes than a texture may have rows: the image wraps them, and a
  // figure on one of the last routes still walks where route_pos says.
  test::LogCapture log;
  const int rows = 2300, row = 2250;
  std::vector<Route> routes(rows, walk({0, 0, 40}, {0, 0, 50}, 10));
  routes[row] = walk({-10, 0, -3}, {10, 0, 3}, 20);
  routes[row + 1] = walk({10, 0, -6}, {-10, 0, -6}, 20);  // a neighbour in the image, elsewhere on the ground
  auto& o = place({{"agents", Json::array({agent("camel", row, 1.0, "ff00ff")})}}, routes);
  const eng::Image& img = *o.crowds().route_texture()->image();
  ASSERT_LE(img.height(), 2048);
  ASSERT_LE(img.width(), 2048);
  ASSERT_NE(img.width(), 2 * 4) << "the image should be wrapped";
  glm::vec2 last(-100.0f);
  for (double t : {1.0, 8.0, 15.0}) {
    SCOPED_TRACE(t);
    o.sim_time = t;
    glm::vec3 want = o.crowds().route_pos(row, 1.0).pos;
    Mask m = mask_of(*frame(t, "placement_wrapped"), magenta);
    ASSERT_GT(m.count, 20);
    glm::vec2 at = on_screen(want);
    EXPECT_LT(glm::length(m.centre() - at), 3.0f) << "figure at " << m.centre().x << ", " << m.centre().y
                                                  << "; route_pos at " << at.x << ", " << at.y;
    EXPECT_GT(glm::length(m.centre() - last), 5.0f);
    last = m.centre();
  }
  for (const auto& e : log.errors) ADD_FAILURE() << e;
  for (const auto& w : log.warnings) ADD_FAILURE() << w;
}

TEST_F(CrowdRender, FiguresTurnToTheirHeading) {
  // A camel is long along its facing: walking east it is wide on screen,
  // walking south it is tall.
  struct Case {
    const char* what;
    glm::vec3 a, b;
    bool wide;
  } cases[] = {{"east", {-3, 0, 0}, {3, 0, 0}, true}, {"south", {0, 0, -3}, {0, 0, 3}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tree_.set_root(nullptr);
    SetUp();
    place({{"agents", Json::array({agent("camel", 0, 0.0, "ff00ff")})}}, {walk(c.a, c.b, 6.0f)});
    Mask m = mask_of(*frame(3.0, std::string("heading_") + c.what), magenta);
    ASSERT_GT(m.count, 20);
    glm::vec2 s = m.size();
    if (c.wide)
      EXPECT_GT(s.x, 1.6f * s.y);
    else
      EXPECT_GT(s.y, 1.6f * s.x);
  }
}

TEST_F(CrowdRender, LimbsMoveWithTheGroundCovered) {
  // Two horses that stay in place, seen from the side: one treads (its
  // distance walked grows), one stands.
  Route tread = {{{0, 0, -2.5f}, 0, 0.0f, 0.0f}, {{0, 0, -2.5f}, 10, 0.0f, 14.0f}};
  Route stand = {{{0, 0, 2.5f}, 0, 0.0f, 0.0f}, {{0, 0, 2.5f}, 10, 0.0f, 0.0f}};
  place({{"agents", Json::array({agent("horse", 0, 0.0, "ff00ff"), agent("horse", 1, 0.0, "ff00ff")})}},
        {tread, stand});
  look_from({8, 1.2f, 0}, {0, 1.0f, 0});
  auto a = frame(3.0, "gait_a"), b = frame(3.5, "gait_b");
  int left = 0, right = 0;  // on screen the treading horse is on the right
  for (int y = 0; y < SIZE.y; ++y)
    for (int x = 0; x < SIZE.x; ++x)
      if (glm::length(glm::vec3(a->get_pixel(x, y)) - glm::vec3(b->get_pixel(x, y))) > 0.03f)
        (x < SIZE.x / 2 ? left : right)++;
  EXPECT_GT(right, 30) << "the treading horse's legs did not move";
  EXPECT_EQ(left, 0) << "the standing horse moved";
}

TEST_F(CrowdRender, NearAndFarMeshesSwitchAtLodNear) {
  struct Case {
    float lod_near;
    const char* shown;
    bool visible;
  } cases[] = {{260.0f, "camel_near", true}, {260.0f, "camel_far", false},
               {20.0f, "camel_near", false}, {20.0f, "camel_far", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.shown) + " with lod_near " + std::to_string(c.lod_near));
    tree_.set_root(nullptr);
    SetUp();
    place({{"agents", Json::array({agent("camel", 0, 0.0, "ff00ff")})}}, {walk({-1, 0, 0}, {1, 0, 0}, 9.0f)},
          c.lod_near);
    show("camel_near", std::string(c.shown) == "camel_near");
    show("camel_far", std::string(c.shown) == "camel_far");
    Mask m = mask_of(*frame(1.0, std::string("lod_") + c.shown), magenta);
    EXPECT_EQ(m.count > 20, c.visible) << m.count << " figure pixels";
  }
}

// Near figures cast their shadow through the shadows-only batch beside the
// near one: on a pale ground seen from above, a dark patch beside the
// figure, on the side away from the sun, that walks with it; none without
// that batch, and none from a figure beyond the near band.
TEST_F(CrowdRender, NearFiguresCastShadowsThatWalkWithThem) {
  struct Case {
    const char* what;
    float lod_near;
    bool shadow_batch;
    bool shadow;
  } cases[] = {{"near, with its shadow batch", 260.0f, true, true},
               {"near, shadow batch hidden", 260.0f, false, false},
               {"beyond the near band", 10.0f, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tree_.set_root(nullptr);
    SetUp();
    auto ground = std::make_shared<eng::StandardMaterial>();
    ground->albedo = {0.9f, 0.9f, 0.9f, 1.0f};
    root_->add_new<eng::MeshInstance3D>("Ground")->set_mesh(test::plane_mesh(40.0f, ground));
    place({{"agents", Json::array({agent("camel", 0, 0.0, "ff00ff")})}}, {walk({-6, 0, 0}, {6, 0, 0}, 9.0f)},
          c.lod_near);
    show("camel_near_shadow", c.shadow_batch);
    look_from({0, 20, 0.01f}, {0, 0, 0}, {0, 0, -1});
    // Light from +z, low: the shadow falls toward -z (up on screen).
    sun_->set_transform(eng::Transform3D::looking_at({0, 5, 5}, {0, 0, 0}));
    sun_->shadow_enabled = true;
    sun_->shadow_max_distance = 40.0f;
    auto dark = [](glm::vec3 col) { return luma(col) < 170.0f && !magenta(col); };
    glm::vec2 centres[2];
    for (int i = 0; i < 2; ++i) {
      auto img = frame(i == 0 ? 1.0 : 8.0, std::string("shadow_") + (c.shadow ? "on" : "off") + std::to_string(i));
      Mask shade = mask_of(*img, dark), figure = mask_of(*img, magenta);
      if (c.lod_near > 100.0f) {
        EXPECT_GT(figure.count, 20) << "no figure";
      }
      if (!c.shadow) {
        EXPECT_LT(shade.count, 5) << shade.count << " shadow pixels";
        continue;
      }
      ASSERT_GT(shade.count, 20) << "no shadow";
      EXPECT_LT(shade.centre().y, figure.centre().y) << "the shadow is not on the side away from the sun";
      centres[i] = shade.centre();
    }
    if (c.shadow) {
      EXPECT_GT(centres[1].x - centres[0].x, 20.0f) << "the shadow stayed behind";
    }
  }
}

TEST_F(CrowdRender, SlotsTakeTheInstanceColours) {
  // A camel's coat is its first colour, its bags the second, its blanket
  // the third; from above all three show.
  place({{"agents", Json::array({agent("camel", 0, 0.0, "e01010", "10d010", "1010e0")})}},
        {walk({0, 0, -1}, {0, 0, 1}, 9.0f)});
  look_from({0, 9, 0.01f}, {0, 0, 0}, {0, 0, -1});
  auto img = frame(1.0, "slots");
  auto hue = [](int ch) {
    return [ch](glm::vec3 c) { return c[ch] > 80 && c[ch] > 2.2f * c[(ch + 1) % 3] && c[ch] > 2.2f * c[(ch + 2) % 3]; };
  };
  EXPECT_GT(mask_of(*img, hue(0)).count, 30) << "coat";
  EXPECT_GT(mask_of(*img, hue(1)).count, 10) << "bags";
  EXPECT_GT(mask_of(*img, hue(2)).count, 10) << "blanket";
}

TEST_F(CrowdRender, WhiteStaysWhite) {
  // The brightest packed colour, ffffff, must not wrap into another.
  place({{"agents", Json::array({agent("camel", 0, 0.0, "ffffff", "ffffff", "ffffff")})}},
        {walk({0, 0, -1}, {0, 0, 1}, 9.0f)});
  look_from({0, 9, 0.01f}, {0, 0, 0}, {0, 0, -1});
  auto img = frame(1.0, "white");
  EXPECT_GT(mask_of(*img, [](glm::vec3 c) { return luma(c) > 150; }).count, 100);
  EXPECT_EQ(mask_of(*img, [](glm::vec3 c) { return c.r > 60 && c.r > 1.6f * c.g; }).count, 0);
}

TEST_F(CrowdRender, BothFacesAreLit) {
  // The near persian is made of lathes whose normals face inward: lit from
  // the camera's side its robe must be bright, lit from behind dark.
  place({{"agents", Json::array({agent("persian", 0, 0.0, "ffffff", "ffffff", "ffffff")})}},
        {walk({0, 0, 0}, {0, 0, 0.01f}, 9.0f)});
  look_from({0, 1.2f, 5}, {0, 1.0f, 0});
  auto figure_light = [&](glm::vec3 sun_at, const std::string& name) {
    sun_->set_transform(eng::Transform3D::looking_at(sun_at, {0, 1, 0}));
    show("persian_near", true);
    auto with = frame(1.0, name);
    show("persian_near", false);
    auto without = frame(1.0, name + "_empty");
    float sum = 0;
    int n = 0;
    for (int y = 0; y < SIZE.y; ++y)
      for (int x = 0; x < SIZE.x; ++x) {
        glm::vec3 a = glm::vec3(with->get_pixel(x, y)) * 255.0f, b = glm::vec3(without->get_pixel(x, y)) * 255.0f;
        if (glm::length(a - b) < 6.0f) continue;
        sum += luma(a);
        ++n;
      }
    EXPECT_GT(n, 200) << name;
    return n ? sum / float(n) : 0.0f;
  };
  float front = figure_light({1, 3, 8}, "faces_front"), back = figure_light({1, 3, -8}, "faces_back");
  EXPECT_GT(front, 1.4f * back) << "front " << front << ", back " << back;
}

TEST_F(CrowdRender, FlamesBurnBrighterWithGlowAndFlicker) {
  place({{"props", {{"brazier", Json::array({{0, 0, 0, 0, 1}})}}}}, {});
  look_from({0, 1.6f, 3.0f}, {0, 1.5f, 0});
  ASSERT_TRUE(ov_->lighting().flame_material());
  show("Flames", false);
  auto base = frame(2.0, "flame_none");
  show("Flames", true);
  // The light the flames add to the picture.
  auto flame_light = [&](const eng::Image& img) {
    float s = 0;
    for (int y = 0; y < SIZE.y; ++y)
      for (int x = 0; x < SIZE.x; ++x) s += std::max(0.0f, img.get_pixel(x, y).r - base->get_pixel(x, y).r);
    return s;
  };
  ov_->lighting().flame_material()->set_param("glow", 0.0f);
  auto day = frame(2.0, "flame_day");
  ov_->lighting().flame_material()->set_param("glow", 1.0f);
  auto night = frame(2.0, "flame_night"), later = frame(2.4, "flame_later");
  EXPECT_GT(flame_light(*day), 5.0f);
  EXPECT_GT(flame_light(*night), 1.5f * flame_light(*day));
  EXPECT_GT(differing(*night, *later), 10) << "the flame does not flicker";
}

// Every program also builds as GLSL ES 300, for phones and tablets.
TEST_F(CrowdRender, ShadersBuildForTheLighterRenderer) {
  test::LogCapture log;
  std::string err;
  auto es = eng::create_headless_context(SIZE, true, &err);
  ASSERT_TRUE(es) << err;
  auto es_renderer = eng::Renderer::create(eng::RendererTier::Mobile, true, &err);
  ASSERT_TRUE(es_renderer) << err;
  place({{"agents", Json::array({agent("camel", 0, 0.0, "ff00ff")})},
         {"props", {{"brazier", Json::array({{3, 0, 0, 0, 1}})}}}},
        {walk({-1, 0, 0}, {1, 0, 0}, 9.0f)});
  es_renderer->set_global("ov_time", 1.0f);
  es_renderer->set_global("ov_cam", cam_->global_position());
  tree_.process_frame(1.0 / 60.0);
  es_renderer->render_frame(tree_, SIZE, es->target_framebuffer(), {});
  auto img = es_renderer->capture_frame();
  EXPECT_GT(mask_of(*img, magenta).count, 20);
  EXPECT_FALSE(log.contains("does not compile")) << (log.errors.empty() ? "" : log.errors[0]);
  tree_.set_root(nullptr);
  ov_.reset();  // its route texture lives on the ES renderer
  es_renderer.reset();
  es.reset();
  ctx_->make_current();
}

}  // namespace
