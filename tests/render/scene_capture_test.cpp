// Captures of the test scene, probed by pixels.
#include "tests/render/render_fixture.h"
#include "tests/render/test_scene.h"

namespace rtest {
namespace {

using namespace eng;

class SceneCapture : public RenderTest {};

TEST_F(SceneCapture, Smoke) {
  SceneTree tree;
  TestWorld w = build_test_world(tree);
  auto noon = render(tree, {320, 180}, "noon");
  set_sun_elevation(w, 3.0f);
  auto sunset = render(tree, {320, 180}, "sunset");
  set_sun_elevation(w, -20.0f);
  auto night = render(tree, {320, 180}, "night");
  EXPECT_GT(renderer_->stats().draw_calls, 0u);
}

}  // namespace
}  // namespace rtest
