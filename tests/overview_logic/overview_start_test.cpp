// The start of the overview with a window on screen: a frame per step
// under the loading screen, the progress rising to the end, the step named
// in the chosen language; the interface scale of the settings file.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/input/input.h"
#include "engine/platform/display.h"
#include "engine/ui/canvas_layer.h"
#include "engine/ui/progress_bar.h"
#include "scripts/overview/orbit_camera.h"
#include "scripts/overview/overview_loading.h"
#include "scripts/overview/overview_ui.h"
#include "tests/overview_logic/overview_ui_fixture.h"

namespace {

class OverviewStart : public ovtest::OverviewUi {
 protected:
  void TearDown() override {
    eng::Display::get().windowed = false;
    eng::Display::get().set_user_scale(1.0f);
    OverviewUi::TearDown();
  }
  // A new root, as the program makes it.
  void restart(bool windowed) {
    eng::Display::get().windowed = windowed;
    tree.set_root(nullptr);
    o = static_cast<ov::Overview*>(tree.set_root(std::make_unique<ov::Overview>()));
  }
  void frame() {
    tree.process_frame(1.0 / 60.0);
    tree.notify_frame_rendered();
  }
};

TEST_F(OverviewStart, AWindowSeesEveryStepUnderTheLoadingScreen) {
  for (const char* lang : {"en", "fa"}) {
    I18n::set_lang(lang, false);
    restart(true);
    ov::Loading& l = o->loading();
    ASSERT_TRUE(l.active()) << lang;
    ASSERT_TRUE(l.layer());
    EXPECT_EQ(l.layer()->is_rtl(), std::string(lang) == "fa");
    EXPECT_FALSE(o->rig);  // nothing built before the first frame shows
    std::vector<std::string> names;
    float last = -1.0f;
    int frames = 0;
    while (l.active() && frames < 100) {
      EXPECT_GE(l.progress(), last);
      EXPECT_LT(l.progress(), 1.0f);
      last = l.progress();
      if (names.empty() || names.back() != l.step_text()) names.push_back(l.step_text());
      frame();
      ++frames;
    }
    ASSERT_FALSE(l.active()) << lang;
    EXPECT_EQ(l.progress(), 1.0f);
    // Sky, 13 parts, terrain, two instance steps, crowds, labels,
    // interface, then the shaders' frames.
    EXPECT_GE(frames, 21);
    std::vector<std::string> expected;
    for (const char* k : {"load.sky", "load.parts", "load.terrain", "load.instances", "load.crowds", "load.labels",
                          "load.interface", "load.shaders"})
      expected.push_back(I18n::t(k));
    EXPECT_EQ(names, expected) << lang;
    EXPECT_TRUE(o->rig);
    EXPECT_TRUE(o->interface().layer());
    tree.process_frame(1.0 / 60.0);  // the screen goes at the end of the frame
    EXPECT_FALSE(o->find_child("Loading", false));
  }
}

TEST_F(OverviewStart, WithoutAWindowEverythingIsThereAtOnceAndClosingMidwayIsSafe) {
  restart(false);
  EXPECT_FALSE(o->loading().active());
  EXPECT_TRUE(o->rig);
  EXPECT_FALSE(o->find_child("Loading", false));
  restart(true);
  for (int i = 0; i < 5; ++i) frame();
  ASSERT_TRUE(o->loading().active());
  eng::Input::inject(tree, eng::InputEvent::key_event(SDLK_HOME, true, false, 0, SDL_SCANCODE_HOME));
  EXPECT_FALSE(tree.quit_requested());
  eng::Input::inject(tree, eng::InputEvent::key_event(SDLK_q, true, false, eng::MOD_CTRL, SDL_SCANCODE_Q));
  EXPECT_TRUE(tree.quit_requested());  // Ctrl+Q works while it loads
  tree.set_root(nullptr);  // the window closed during the start
  o = nullptr;
  for (int i = 0; i < 3; ++i) frame();
}

TEST_F(OverviewStart, ASettingOfOneAndAHalfMakesEveryControlOneAndAHalfTimesLarger) {
  ui->clear_viewport_override();
  eng::Display::get().density = 1.0f;
  eng::Display::get().set_window_size({2400, 720});
  auto sizes = [&](const char* settings) {
    std::ofstream(I18n::settings_path()) << settings;
    restart(false);
    ui->update_layout();
    std::map<std::string, glm::vec2> px;
    auto* root = o->interface().ui_root();
    for (auto* c : root->find_children_of<eng::Control>())
      if (c->parent_control() && c->parent_control()->name() == "Bar") px[c->name()] = c->size() * ui->scale();
    for (const char* n : {"Title", "Help", "Minimap"})
      if (auto* c = dynamic_cast<eng::Control*>(root->find_child(n))) px[n] = c->size() * ui->scale();
    return px;
  };
  auto one = sizes("[ui]\nscale=1\n");
  EXPECT_FLOAT_EQ(ui->scale(), 1.0f);
  auto larger = sizes("[ui]\nscale=1.5\n");
  EXPECT_FLOAT_EQ(ui->scale(), 1.5f);
  ASSERT_GE(one.size(), 8u);
  ASSERT_EQ(one.size(), larger.size());
  for (const auto& [name, s] : one) {
    glm::vec2 l = larger[name];
    if (name == "Title" || name == "Help") {  // they span the window across
      EXPECT_NEAR(l.y / s.y, 1.5f, 0.02f) << name;
      continue;
    }
    ASSERT_GT(s.x * s.y, 0.0f) << name;
    EXPECT_NEAR(l.x / s.x, 1.5f, 0.03f) << name << " " << s.x << " -> " << l.x;
    EXPECT_NEAR(l.y / s.y, 1.5f, 0.03f) << name << " " << s.y << " -> " << l.y;
  }
}

}  // namespace
