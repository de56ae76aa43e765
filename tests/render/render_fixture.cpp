/*
 * Makes one headless context and one renderer on first use and shares them between the suites,
 * while each test builds its own tree. SetUpTestSuite has to run before SetUp, which fails the
 * test with the stored error if either is absent. SetUp also makes the root that the camera and
 * environment helpers add to. Rendering steps and draws the tree, then captures the last frame for
 * pixel probes.
 */
#include "tests/render/render_fixture.h"

#include <cmath>
#include <filesystem>

namespace rtest {

using namespace eng;

GlContext* RenderTest::ctx_ = nullptr;
Renderer* RenderTest::renderer_ = nullptr;
std::string RenderTest::error_;

void RenderTest::SetUpTestSuite() {
  // Runs once for each derived suite; later ones keep the first context.
  if (ctx_) return;
  ctx_ = create_headless_context({320, 180}, false, &error_).release();
  if (ctx_) renderer_ = Renderer::create(RendererTier::Desktop, false, &error_).release();
  // Matches the step given to process_frame in render.
  if (renderer_) renderer_->set_fixed_time_step(1.0 / 60.0);
}

void RenderTest::TearDownTestSuite() {}

void RenderTest::SetUp() {
  ASSERT_TRUE(ctx_ && renderer_) << error_;
  ctx_->make_current();
  renderer_->set_submission_enabled(true);
  root_ = static_cast<Node3D*>(tree_.set_root(std::make_unique<Node3D>("Root")));
}

WorldEnvironment* RenderTest::add_environment(std::shared_ptr<Environment> env) {
  auto* we = root_->add_new<WorldEnvironment>();
  we->environment = std::move(env);
  return we;
}

Camera3D* RenderTest::add_camera(const Transform3D& view) {
  auto* cam = root_->add_new<Camera3D>();
  cam->set_transform(view);
  cam->make_current();
  return cam;
}

std::shared_ptr<Image> RenderTest::render(SceneTree& tree, glm::ivec2 size, const std::string& name, int frames,
                                          const std::vector<const CanvasDrawList*>& canvas) {
  for (int i = 0; i < frames; ++i) {
    tree.process_frame(1.0 / 60.0);
    renderer_->render_frame(tree, size, ctx_->target_framebuffer(), canvas);
  }
  auto img = renderer_->capture_frame();
  std::filesystem::create_directories("render_captures");
  img->save_png("render_captures/" + name + ".png");
  return img;
}

glm::vec3 mean_rgb(const Image& img, int x0, int y0, int x1, int y1) {
  glm::dvec3 sum(0.0);
  int n = 0;
  for (int y = std::max(y0, 0); y < std::min(y1, img.height()); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, img.width()); ++x) {
      sum += glm::dvec3(glm::vec3(img.get_pixel(x, y)));
      ++n;
    }
  // A rectangle wholly outside the image, such as x from -3 to 0, covers no pixels and gives black
  // instead of dividing by zero.
  return n ? glm::vec3(sum / double(n)) * 255.0f : glm::vec3(0.0f);
}

float luma(glm::vec3 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

}  // namespace rtest
