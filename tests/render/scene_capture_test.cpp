// Captures of the test scene at three sun heights, probed by pixels: each
// probe fails when its pass (sky, shadows, instances, labels, fog, glow,
// tone mapping) breaks.
#include <cmath>

#include "tests/render/render_fixture.h"
#include "tests/render/test_scene.h"
#include "tests/support/test_support.h"

#include <epoxy/gl.h>

namespace rtest {
namespace {

using namespace eng;

constexpr glm::ivec2 SIZE{320, 180};

class SceneCapture : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    w_ = build_test_world(tree_);
  }
  glm::vec2 screen(glm::vec3 p) const { return w_.camera->unproject_position(p, glm::vec2(SIZE)); }
  // Mean colour of a small square around the screen point of a world point.
  glm::vec3 at(const Image& img, glm::vec3 p, int r = 2) const {
    glm::vec2 s = screen(p);
    return mean_rgb(img, int(s.x) - r, int(s.y) - r, int(s.x) + r + 1, int(s.y) + r + 1);
  }
  TestWorld w_;
};

TEST_F(SceneCapture, SkyFollowsTheSun) {
  auto noon = render(tree_, SIZE, "scene_noon");
  set_sun_elevation(w_, 3.0f);
  auto sunset = render(tree_, SIZE, "scene_sunset");
  set_sun_elevation(w_, -20.0f);
  auto night = render(tree_, SIZE, "scene_night");
  glm::vec3 sky_noon = mean_rgb(*noon, 0, 0, SIZE.x, 20);
  glm::vec3 sky_sunset = mean_rgb(*sunset, 0, 0, SIZE.x, 20);
  glm::vec3 sky_night = mean_rgb(*night, 0, 0, SIZE.x, 20);
  EXPECT_GT(luma(sky_noon), luma(sky_sunset) + 20.0f);
  EXPECT_GT(luma(sky_sunset), luma(sky_night));
  EXPECT_LT(luma(sky_night), 25.0f);
  // The daylight sky is blue; the ground under the noon sun is lit.
  EXPECT_GT(sky_noon.b, sky_noon.r);
  EXPECT_GT(luma(at(*noon, {8, 0, 12})), luma(at(*night, {8, 0, 12})) + 40.0f);
  // Stars: small points much brighter than the night sky around them.
  int stars = 0;
  for (int y = 2; y < 40; ++y)
    for (int x = 2; x < SIZE.x - 2; ++x) {
      float c = luma(glm::vec3(night->get_pixel(x, y)) * 255.0f);
      float ring = luma(mean_rgb(*night, x - 2, y - 2, x + 3, y + 3));
      if (c > 40.0f && c > ring + 15.0f) ++stars;
    }
  EXPECT_GT(stars, 5);
}

TEST_F(SceneCapture, ShadowIsDarkerThanLitGround) {
  auto img = render(tree_, SIZE, "scene_shadow");
  // The sun stands at 60 degrees behind the box: its shadow falls toward
  // the camera; the box's front edge swept along the shadow direction lands
  // on shaded ground, open ground to the right is lit.
  glm::vec3 to_sun = -w_.sun->direction();
  glm::vec3 sweep = -to_sun * (6.0f / to_sun.y);  // top of the box to the ground
  glm::vec3 shadow_point = glm::vec3(0.0f, 0.0f, 3.0f) + glm::vec3(sweep.x, 0.0f, sweep.z) * 0.6f;
  glm::vec3 lit_point(6.0f, 0.0f, 9.0f);
  float shade = luma(at(*img, shadow_point));
  float lit = luma(at(*img, lit_point));
  EXPECT_LT(shade, lit * 0.75f) << "shadow " << shade << " lit " << lit;
  // Without shadows the same point is as bright as the open ground.
  w_.sun->shadow_enabled = false;
  auto flat = render(tree_, SIZE, "scene_no_shadow");
  EXPECT_GT(luma(at(*flat, shadow_point)), lit * 0.85f);
}

TEST_F(SceneCapture, InstanceColoursShow) {
  auto img = render(tree_, SIZE, "scene_instances");
  int red = 0, green = 0, blue = 0, yellow = 0;
  for (int y = 0; y < SIZE.y; ++y)
    for (int x = 0; x < SIZE.x; ++x) {
      glm::vec3 c = glm::vec3(img->get_pixel(x, y)) * 255.0f;
      if (c.r > c.g + 40 && c.r > c.b + 40) ++red;
      if (c.g > c.r + 30 && c.g > c.b + 30) ++green;
      if (c.b > c.r + 40 && c.b > c.g + 20) ++blue;
      if (c.r > c.b + 60 && c.g > c.b + 60) ++yellow;
    }
  EXPECT_GT(red, 100);
  EXPECT_GT(green, 100);
  EXPECT_GT(blue, 100);
  EXPECT_GT(yellow, 100);
  // Hiding the batch removes them.
  w_.batch->set_visible(false);
  w_.shader_sphere->set_visible(false);
  auto none = render(tree_, SIZE, "scene_no_instances");
  int blue_after = 0;
  for (int y = 0; y < SIZE.y; ++y)
    for (int x = 0; x < SIZE.x; ++x) {
      glm::vec3 c = glm::vec3(none->get_pixel(x, y)) * 255.0f;
      if (c.b > c.r + 40 && c.b > c.g + 20) ++blue_after;
    }
  EXPECT_LT(blue_after, blue / 10);
}

TEST_F(SceneCapture, LabelDrawsOverGeometryOrHidesBehindIt) {
  glm::vec2 s = screen(w_.label->global_position());
  auto over = render(tree_, SIZE, "scene_label_over");
  w_.label->set_visible(false);
  auto without = render(tree_, SIZE, "scene_label_none");
  w_.label->set_visible(true);
  w_.label->no_depth_test = false;
  auto behind = render(tree_, SIZE, "scene_label_behind");
  auto diff = [&](const Image& a, const Image& b) {
    float d = 0.0f;
    for (int y = int(s.y) - 6; y <= int(s.y) + 6; ++y)
      for (int x = int(s.x) - 14; x <= int(s.x) + 14; ++x)
        d += glm::length(glm::vec3(a.get_pixel(x, y)) - glm::vec3(b.get_pixel(x, y)));
    return d;
  };
  // The label stands behind the box: over everything it shows, depth-tested
  // it is hidden.
  EXPECT_GT(diff(*over, *without), 20.0f);
  EXPECT_LT(diff(*behind, *without), 1.0f);
}

TEST_F(SceneCapture, FogTurnsFarGroundTowardItsColour) {
  w_.env->fog_aerial_perspective = 0.0f;
  w_.env->fog_light_color = {0.9f, 0.2f, 0.2f};
  w_.env->fog_density = 0.03f;
  auto fog = render(tree_, SIZE, "scene_fog");
  w_.env->fog_enabled = false;
  auto clear = render(tree_, SIZE, "scene_fog_off");
  glm::vec3 far_point(-60.0f, 0.0f, -120.0f);
  glm::vec3 a = at(*fog, far_point), b = at(*clear, far_point);
  EXPECT_GT(a.r - a.g, b.r - b.g + 30.0f);
  // Near the camera fog changes little.
  glm::vec3 near_point(3.0f, 0.0f, 20.0f);
  EXPECT_LT(glm::length(at(*fog, near_point) - at(*clear, near_point)), glm::length(a - b));
}

TEST_F(SceneCapture, GlowSpreadsAroundBrightObjects) {
  auto glow = render(tree_, SIZE, "scene_glow");
  w_.env->glow_enabled = false;
  auto plain = render(tree_, SIZE, "scene_glow_off");
  glm::vec2 c = screen(w_.glow_sphere->global_position());
  // A ring just outside the sphere's disc.
  float r = 14.0f;
  float gained = 0.0f;
  for (int k = 0; k < 16; ++k) {
    float a = 6.2831853f * k / 16.0f;
    int x = int(c.x + std::cos(a) * r), y = int(c.y + std::sin(a) * r);
    gained += luma(glm::vec3(glow->get_pixel(x, y)) * 255.0f) - luma(glm::vec3(plain->get_pixel(x, y)) * 255.0f);
  }
  EXPECT_GT(gained / 16.0f, 4.0f);
}

TEST_F(SceneCapture, ToneMappersAndExposureChangeThePicture) {
  struct Case {
    Environment::ToneMapper mapper;
    const char* name;
  };
  const Case cases[] = {{Environment::ToneMapper::Filmic, "filmic"}, {Environment::ToneMapper::AgX, "agx"},
                        {Environment::ToneMapper::Linear, "linear"}};
  w_.env->glow_enabled = false;
  std::vector<std::shared_ptr<Image>> shots;
  for (auto& c : cases) {
    w_.env->tonemap = c.mapper;
    shots.push_back(render(tree_, SIZE, std::string("scene_tonemap_") + c.name));
  }
  glm::vec3 p(12.0f, 0.0f, 12.0f);
  for (std::size_t i = 0; i < shots.size(); ++i)
    for (std::size_t j = i + 1; j < shots.size(); ++j)
      EXPECT_GT(glm::length(at(*shots[i], p) - at(*shots[j], p)), 3.0f) << cases[i].name << " vs " << cases[j].name;
  w_.env->tonemap = Environment::ToneMapper::AgX;
  w_.env->tonemap_exposure = 2.0f;
  auto bright = render(tree_, SIZE, "scene_exposure_2");
  EXPECT_GT(luma(at(*bright, p)), luma(at(*shots[1], p)) + 10.0f);
  // Saturation 0 leaves grey.
  w_.env->adjustment_saturation = 0.0f;
  auto grey = render(tree_, SIZE, "scene_grey");
  glm::vec3 g = mean_rgb(*grey, 0, 0, SIZE.x, SIZE.y);
  EXPECT_NEAR(g.r, g.b, 2.0f);
}

TEST_F(SceneCapture, StatsCountWhatIsDrawn) {
  render(tree_, SIZE, "scene_stats");
  const FrameStats& s = renderer_->stats();
  EXPECT_GE(s.primitives, 10000u * 12u);  // the batch alone
  EXPECT_GT(s.draw_calls, 6u);
  EXPECT_GT(s.shadow_draw_calls, 0u);
  EXPECT_GT(s.video_memory_bytes, 320u * 180u * 8u);
  EXPECT_GT(s.process_time_ms, 0.0);
  // Without submission the same work is counted.
  renderer_->set_submission_enabled(false);
  tree_.process_frame(1.0 / 60.0);
  renderer_->render_frame(tree_, SIZE, ctx_->target_framebuffer(), {});
  EXPECT_EQ(renderer_->stats().draw_calls, s.draw_calls);
  EXPECT_EQ(renderer_->stats().primitives, s.primitives);
  renderer_->set_submission_enabled(true);
  // Hiding the box and its shadow takes its triangles off.
  std::uint64_t before = renderer_->stats().primitives;
  w_.box->set_visible(false);
  render(tree_, SIZE, "scene_stats_nobox");
  EXPECT_LT(renderer_->stats().primitives, before);
}

}  // namespace
}  // namespace rtest

namespace rtest {
namespace {

// A capture gives the picture of the size last drawn, or none with the
// reason: never a blank picture of some other size passed off as one.
TEST_F(RenderTest, CaptureSaysWhyThereIsNoPicture) {
  std::string err;
  auto fresh = eng::Renderer::create(eng::RendererTier::Desktop, false, &err);
  ASSERT_TRUE(fresh) << err;
  EXPECT_FALSE(fresh->capture_frame(&err));
  EXPECT_EQ(err, "no frame has been drawn yet");
  add_environment();
  add_camera();
  test::LogCapture log;
  // Wider than any texture the device can make.
  GLint max_size = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
  const glm::ivec2 too_wide{max_size + 64, 16};
  tree_.process_frame(1.0 / 60.0);
  fresh->render_frame(tree_, too_wide, ctx_->target_framebuffer(), {});
  EXPECT_FALSE(fresh->capture_frame(&err));
  EXPECT_EQ(err, "the render target of " + std::to_string(too_wide.x) + "x16 pixels could not be made");
  EXPECT_TRUE(log.contains("a render target could not be made"));
  // A size that can be made gives its picture again.
  for (int i = 0; i < 2; ++i) fresh->render_frame(tree_, {48, 20}, ctx_->target_framebuffer(), {});
  auto img = fresh->capture_frame(&err);
  ASSERT_TRUE(img) << err;
  EXPECT_EQ(img->width(), 48);
  EXPECT_EQ(img->height(), 20);
  tree_.set_root(nullptr);
}

}  // namespace
}  // namespace rtest
