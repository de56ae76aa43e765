// The touch stick as drawn: a faint disc with a ring where the finger
// landed, and the knob where it is, held to the ring.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/platform/display.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_layer.h"
#include "engine/ui/ui_system.h"
#include "scripts/player.h"
#include "scripts/ui/touch_controls.h"
#include "tests/walk/walk_capture.h"

namespace {

TEST(TouchStickCapture, DiscRingAndKnob) {
  std::string err;
  eng::Renderer* r = walktest::renderer(&err);
  ASSERT_TRUE(r) << err;
  const glm::ivec2 size{640, 360};
  eng::Display::get().set_window_size(size);
  // Input is shared by the whole process, so whatever an earlier test left in it is cleared first.
  eng::Input::get().reset();
  eng::Input::get().set_touch_screen(true);
  eng::SceneTree tree;
  eng::UiSystem ui(tree);
  // Scale 1 at the picture's size makes touch positions and pixel positions the same numbers.
  ui.set_viewport_override(glm::vec2(size), 1.0f);
  tree.set_root(std::make_unique<eng::Node3D>("Root"));
  auto* player = tree.root()->add_new<walk::Player>("Player");
  player->set_physics_process(false);
  auto* layer = tree.root()->add_new<eng::CanvasLayer>("TouchLayer");
  auto tc = std::make_unique<walk::TouchControls>();
  // Relative to the controls: up to TouchLayer, up to Root, then down to Player.
  tc->player_path = "../../Player";
  layer->add_child(std::move(tc));
  // The touch is injected before any frame has run, so the layout has to be worked out here.
  ui.update_layout();
  eng::Input::inject(tree, eng::InputEvent::touch(0, true, {160, 200}));
  // The finger goes 300 to the right, far past the ring's radius of 110, so the knob is expected
  // at 160 + 110 = 270 and not at 460.
  eng::Input::inject(tree, eng::InputEvent::drag(0, {460, 200}, {300, 0}));
  walktest::step_and_render(tree, ui, size);
  auto img = r->capture_frame();
  // Put back before the assertion below, which would leave the test early with the flag still set
  // for later ones.
  eng::Input::get().set_touch_screen(false);
  ASSERT_TRUE(img);
  img->save_png("captures/touch_stick.png", &err);
  auto lum = [&](int x, int y) { return walktest::luminance(glm::vec3(img->get_pixel(x, y))); };
  const float bg = lum(600, 20);
  EXPECT_GT(lum(160 + 110, 200), bg + 0.3f) << "the knob, stopped on the ring";
  EXPECT_GT(lum(160 + 110 - 30, 200), lum(160 - 60, 200) + 0.1f) << "the knob is brighter than the disc";
  EXPECT_GT(lum(160 - 60, 200), bg + 0.05f) << "the faint disc";
  EXPECT_GT(lum(160, 200 - 110), lum(160, 200 - 100) + 0.05f) << "the ring at the disc's edge";
  EXPECT_NEAR(lum(160 - 130, 200), bg, 0.02f) << "nothing beyond the ring";
  EXPECT_NEAR(lum(460, 200), bg, 0.02f) << "nothing where the finger is past the ring";
}

}  // namespace
