// The two renderer tiers and the two GL dialects: every program compiles as
// GLSL ES 300, and the mobile tier shows the same picture on GL core and on
// GLES (the output is converted to sRGB by our own pass, not by the
// framebuffer).
#include "tests/render/render_fixture.h"
#include "tests/render/test_scene.h"
#include "tests/support/test_support.h"

namespace rtest {
namespace {

using namespace eng;

constexpr glm::ivec2 SIZE{160, 90};

std::shared_ptr<Image> render_with(GlContext& ctx, Renderer& r, const std::string& name) {
  ctx.make_current();
  SceneTree tree;
  TestWorld w = build_test_world(tree);
  set_sun_elevation(w, 20.0f);
  for (int i = 0; i < 2; ++i) {
    tree.process_frame(1.0 / 60.0);
    r.render_frame(tree, SIZE, ctx.target_framebuffer(), {});
  }
  auto img = r.capture_frame();
  img->save_png("render_captures/" + name + ".png");
  tree.set_root(nullptr);
  return img;
}

class TierTest : public RenderTest {};

TEST_F(TierTest, MobileTierLooksTheSameOnGlAndGles) {
  test::LogCapture log;
  std::string err;
  auto es = create_headless_context(SIZE, true, &err);
  ASSERT_TRUE(es) << err;
  auto es_renderer = Renderer::create(RendererTier::Mobile, true, &err);
  ASSERT_TRUE(es_renderer) << err;
  EXPECT_STREQ(es_renderer->tier_name(), "mobile");
  auto es_img = render_with(*es, *es_renderer, "tier_mobile_gles");
  es_renderer.reset();
  es.reset();

  ctx_->make_current();
  auto core_renderer = Renderer::create(RendererTier::Mobile, false, &err);
  ASSERT_TRUE(core_renderer) << err;
  auto core_img = render_with(*ctx_, *core_renderer, "tier_mobile_core");
  core_renderer.reset();
  for (auto& e : log.errors) ADD_FAILURE() << e;

  double diff = 0.0;
  int bad = 0;
  for (int y = 0; y < SIZE.y; ++y)
    for (int x = 0; x < SIZE.x; ++x) {
      glm::vec3 d = glm::abs(glm::vec3(es_img->get_pixel(x, y)) - glm::vec3(core_img->get_pixel(x, y))) * 255.0f;
      float m = std::max(d.x, std::max(d.y, d.z));
      diff += m;
      if (m > 8.0f) ++bad;
    }
  EXPECT_LT(diff / (SIZE.x * SIZE.y), 1.5);
  EXPECT_LT(bad, SIZE.x * SIZE.y / 100);
  // The picture is not empty.
  EXPECT_GT(luma(mean_rgb(*es_img, 0, 0, SIZE.x, SIZE.y)), 30.0f);
}

TEST_F(TierTest, DesktopTierCompilesAsGlslEs) {
  // Every optional pass of the desktop tier, in the ES dialect.
  test::LogCapture log;
  std::string err;
  auto es = create_headless_context(SIZE, true, &err);
  ASSERT_TRUE(es) << err;
  {
    auto r = Renderer::create(RendererTier::Desktop, true, &err);
    ASSERT_TRUE(r) << err;
    SceneTree tree;
    TestWorld w = build_test_world(tree);
    w.env->volumetric_fog_enabled = true;
    w.env->volumetric_fog_density = 0.01f;
    w.root->add_new<FogVolume>()->size = {4, 4, 4};
    auto attr = std::make_shared<CameraAttributes>();
    attr->auto_exposure_enabled = true;
    w.world_env->camera_attributes = attr;
    auto* lamp = w.root->add_new<OmniLight3D>();
    lamp->set_position({2, 1, 6});
    for (int i = 0; i < 2; ++i) {
      tree.process_frame(1.0 / 60.0);
      r->render_frame(tree, SIZE, es->target_framebuffer(), {});
    }
    auto img = r->capture_frame();
    img->save_png("render_captures/tier_desktop_gles.png");
    EXPECT_GT(luma(mean_rgb(*img, 0, 0, SIZE.x, SIZE.y)), 30.0f);
    tree.set_root(nullptr);
  }
  es.reset();
  ctx_->make_current();
  for (auto& e : log.errors) ADD_FAILURE() << e;
}

TEST_F(TierTest, DesktopAddsAmbientOcclusion) {
  SceneTree tree;
  TestWorld w = build_test_world(tree);
  w.env->fog_enabled = false;
  w.env->glow_enabled = false;
  // The sun only lights the sky: the ground sees ambient light alone.
  w.sun->sky_mode = DirectionalLight3D::SkyMode::SkyOnly;
  w.env->ssao_intensity = 3.0f;
  auto with_ao = render(tree, SIZE, "tier_ao_on");
  w.env->ssao_enabled = false;
  auto without = render(tree, SIZE, "tier_ao_off");
  // Where the box meets the ground, occlusion darkens the corner.
  glm::vec2 p = w.camera->unproject_position({0.0f, 0.15f, 3.1f}, glm::vec2(SIZE));
  float a = luma(mean_rgb(*with_ao, int(p.x) - 8, int(p.y), int(p.x) + 8, int(p.y) + 3));
  float b = luma(mean_rgb(*without, int(p.x) - 8, int(p.y), int(p.x) + 8, int(p.y) + 3));
  EXPECT_LT(a, b - 3.0f);
}

}  // namespace
}  // namespace rtest
