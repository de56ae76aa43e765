// A scene that cannot be built shows why on screen: the message scene the
// program falls back to draws its text in the middle of a dark window.
#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/ui/label.h"
#include "engine/ui/message_scene.h"
#include "engine/ui/ui_system.h"
#include "tests/walk/walk_capture.h"

namespace {

TEST(MessageScene, ShowsItsTextInTheMiddle) {
  std::string err;
  eng::Renderer* r = walktest::renderer(&err);
  ASSERT_TRUE(r) << err;
  eng::SceneTree tree;
  eng::UiSystem ui(tree);
  const glm::ivec2 size{480, 270};
  ui.set_viewport_override(glm::vec2(size), 1.0f);
  tree.set_root(eng::make_message_scene("scene: missing /content/scenes/gallery.json"));
  auto* label = dynamic_cast<eng::Label*>(tree.root()->find_child("MessageText"));
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), "scene: missing /content/scenes/gallery.json");
  walktest::step_and_render(tree, ui, size);
  auto img = r->capture_frame();
  ASSERT_TRUE(img);
  img->save_png("captures/message_scene.png", &err);
  // Light text pixels in the middle band, none near the top and bottom.
  auto bright = [&](float y0, float y1) {
    int n = 0;
    for (int y = int(y0 * size.y); y < int(y1 * size.y); ++y)
      for (int x = 0; x < size.x; ++x) n += walktest::luminance(glm::vec3(img->get_pixel(x, y))) > 0.6f;
    return n;
  };
  EXPECT_GT(bright(0.4f, 0.6f), 200);
  EXPECT_EQ(bright(0.0f, 0.25f), 0);
  EXPECT_EQ(bright(0.75f, 1.0f), 0);
}

}  // namespace
