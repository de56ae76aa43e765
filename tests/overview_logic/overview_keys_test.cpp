// The overview's desktop keys: Home, Escape in its order, Ctrl+Q, F12 with
// its file and message; the hour slider keeping the arrows while focused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>

#include "engine/input/input.h"
#include "engine/platform/display.h"
#include "engine/resource/image.h"
#include "engine/ui/h_slider.h"
#include "scripts/overview/orbit_camera.h"
#include "scripts/overview/overview_keys.h"
#include "scripts/overview/overview_labels.h"
#include "scripts/overview/overview_tour.h"
#include "scripts/overview/overview_ui.h"
#include "scripts/overview/screen_message.h"
#include "scripts/overview/tour.h"
#include "tests/overview_logic/fake_activity.h"
#include "tests/overview_logic/overview_ui_fixture.h"

namespace {

using ovtest::FakeActivity;
namespace fs = std::filesystem;

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  // The old value is copied into a string before setenv runs, because the pointer getenv returns
  // need not stay valid once the variable is changed.
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  // An empty old_ means the variable did not exist before, so it is removed again instead of being
  // left behind as an empty string, which a reader of the environment could tell apart.
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the string literals passed here
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

// The display is shared by the whole process, so what SetUp changes on it TearDown puts back
// before the next test.
class OverviewKeys : public ovtest::OverviewUi {
 protected:
  void SetUp() override {
    OverviewUi::SetUp();
    auto& d = eng::Display::get();
    d.fullscreen = false;
    // The request is only recorded: display.fullscreen stays as it was, and each test sets that
    // flag itself.
    d.request_fullscreen = [this](bool on) { fullscreen_requests.push_back(on); };
  }
  void TearDown() override {
    // The hook captures this fixture, so it has to go before the fixture does.
    eng::Display::get().request_fullscreen = nullptr;
    eng::Display::get().fullscreen = false;
    OverviewUi::TearDown();
  }
  // Sends only the key going down. The key counts as held until release() is called, which lets a
  // test run frames in between.
  void press(SDL_Keycode k, SDL_Scancode sc, int mods = 0) {
    eng::Input::inject(tree, eng::InputEvent::key_event(k, true, false, mods, sc));
  }
  void release(SDL_Keycode k, SDL_Scancode sc) {
    eng::Input::inject(tree, eng::InputEvent::key_event(k, false, false, 0, sc));
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) tree.process_frame(1.0 / 60.0);
  }
  std::vector<bool> fullscreen_requests;
};

TEST_F(OverviewKeys, HomeStopsWhatSteersTheCameraAndFliesToTheFirstView) {
  FakeActivity follow;
  follow.shown = true;
  // The activities hold a plain pointer to this local object, hence the reset to nullptr at the
  // end of the test, before TearDown works on the overview again.
  o->activities.follow = &follow;
  o->tour().open();
  ASSERT_TRUE(o->activities.tour->showing());
  o->rig->set_view(ov::Overview::site_to_scene(400, 300, 10), 40.0f, -60.0f, 90.0f);
  press(SDLK_HOME, SDL_SCANCODE_HOME);
  EXPECT_FALSE(follow.shown);
  EXPECT_FALSE(o->activities.tour->showing());
  ASSERT_TRUE(o->rig->is_flying());
  const auto& to = o->rig->_fly_to;
  EXPECT_EQ(to.t, ov::Overview::site_to_scene(-330.0, 60.0, 8.0));
  EXPECT_FLOAT_EQ(to.d, 1250.0f);
  // The flight keeps its angles in radians, so they are turned into degrees and compared with a
  // small tolerance.
  EXPECT_NEAR(glm::degrees(to.p), -30.0f, 1e-4);
  EXPECT_NEAR(glm::degrees(to.y), -62.0f, 1e-4);
  // The flight lands there.
  frames(60 * 6);
  EXPECT_FALSE(o->rig->is_flying());
  EXPECT_LT(glm::length(o->rig->target - ov::Overview::site_to_scene(-330.0, 60.0, 8.0)), 15.0f);
  EXPECT_NEAR(o->rig->dist, 1250.0f, 5.0f);
  o->activities.follow = nullptr;
}

TEST_F(OverviewKeys, EscapeEndsTheTourElseClosesThePanelElseLeavesFullScreen) {
  // Each row gives the state before Escape, then what must remain after it. In the first row the
  // tour is open on a full screen: the tour ends and requests stays empty, so one press undoes one
  // thing only.
  struct Case {
    const char* what;
    bool tour, panel, fullscreen, kiosk;
    bool tour_after, panel_after;
    std::vector<bool> requests;
  } cases[] = {
      {"the tour takes it first", true, false, true, false, false, false, {}},
      {"then the panel", false, true, true, false, false, false, {}},
      {"then full screen", false, false, true, false, false, false, {false}},
      {"a window already leaves nothing", false, false, false, false, false, false, {}},
      {"a museum screen stays full", false, false, true, true, false, false, {}},
  };
  // The rows share one overview. The requests, flags and panel are reset on each pass; the tour is
  // not, and later rows rely on the first row's Escape having closed it.
  for (const auto& c : cases) {
    fullscreen_requests.clear();
    o->keys().kiosk = c.kiosk;
    eng::Display::get().fullscreen = c.fullscreen;
    o->labels().hide_info();
    if (c.tour) o->tour().open();
    if (c.panel) o->_show_info(record("apadana"), false);
    press(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(o->activities.tour->showing(), c.tour_after) << c.what;
    EXPECT_EQ(o->labels().info_showing(), c.panel_after) << c.what;
    EXPECT_EQ(fullscreen_requests, c.requests) << c.what;
  }
  o->keys().kiosk = false;
}

// The two presses that must not quit come first, since nothing here takes a quit request back once
// it is made.
TEST_F(OverviewKeys, CtrlQQuitsExceptOnAMuseumScreen) {
  press(SDLK_q, SDL_SCANCODE_Q);  // Q alone turns the camera
  EXPECT_FALSE(tree.quit_requested());
  release(SDLK_q, SDL_SCANCODE_Q);
  o->keys().kiosk = true;
  press(SDLK_q, SDL_SCANCODE_Q, eng::MOD_CTRL);
  EXPECT_FALSE(tree.quit_requested());
  release(SDLK_q, SDL_SCANCODE_Q);
  o->keys().kiosk = false;
  press(SDLK_q, SDL_SCANCODE_Q, eng::MOD_CTRL);
  EXPECT_TRUE(tree.quit_requested());
}

TEST_F(OverviewKeys, F12SavesIntoThePicturesFolderAndSaysWhereThenFades) {
  // The pictures folder as xdg-user-dir reads it from the user's own list.
  const std::string home = test::temp_dir("f12_home");
  fs::create_directories(home + "/config");
  std::ofstream(home + "/config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  // HOME gives $HOME in the list its meaning and XDG_CONFIG_HOME says where the list lies. Only
  // the config folder was made above, so saving has to create Bilder itself.
  ScopedEnv env_home("HOME", home), env_config("XDG_CONFIG_HOME", home + "/config");
  auto image = std::make_shared<eng::Image>(8, 4, eng::Image::Format::RGBA8);
  // Stands in for the renderer, which this tree lacks. The width of 8 is checked again on the file
  // read back.
  o->keys().capture = [&](std::string*) { return image; };

  press(SDLK_F12, SDL_SCANCODE_F12);
  std::vector<fs::path> saved;
  for (auto& e : fs::directory_iterator(home + "/Bilder")) saved.push_back(e.path());
  ASSERT_EQ(saved.size(), 1u);
  const std::string name = saved[0].filename().string();
  EXPECT_TRUE(std::regex_match(name, std::regex(R"(Persepolis \d{4}-\d\d-\d\d \d\d\.\d\d\.\d\d\.png)"))) << name;
  std::string error;
  auto back = eng::Image::load_file(saved[0].string(), &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width(), 8);

  ov::ScreenMessage* m = o->keys().message();
  ASSERT_TRUE(m);
  EXPECT_TRUE(m->is_visible_in_tree());
  EXPECT_EQ(m->text(), I18n::t("shot.saved", {{"path", saved[0].string()}}));
  // A second one in the same second does not replace the first.
  press(SDLK_F12, SDL_SCANCODE_F12);
  // Should the clock tick over between the presses, the names differ anyway, so the count is 2
  // either way.
  EXPECT_EQ(std::distance(fs::directory_iterator(home + "/Bilder"), fs::directory_iterator()), 2);

  // No frame has run since the message appeared, so this stops two frames short of the end of the
  // hold.
  frames(int(ov::ScreenMessage::HOLD * 60) - 2);
  EXPECT_EQ(m->strength(), 1.0f);
  // FADE * 30 frames are half the fade at 60 frames a second, so the strength is near one half;
  // the wide bounds allow for the two frames held back.
  frames(int(ov::ScreenMessage::FADE * 30));
  EXPECT_GT(m->strength(), 0.2f);
  EXPECT_LT(m->strength(), 0.8f);
  // The other half of the fade, the two frames still owed, and two to spare.
  frames(int(ov::ScreenMessage::FADE * 30) + 4);
  EXPECT_FALSE(m->visible());
}

TEST_F(OverviewKeys, F12ThatCannotSaveSaysWhy) {
  // No renderer in this tree: the frame cannot be had.
  press(SDLK_F12, SDL_SCANCODE_F12);
  ASSERT_TRUE(o->keys().message());
  EXPECT_EQ(o->keys().message()->text(), I18n::t("shot.failed", {{"why", "no renderer"}}));
  // A folder that cannot be written.
  o->keys().capture = [](std::string*) { return std::make_shared<eng::Image>(4, 4, eng::Image::Format::RGBA8); };
  // The kernel lets nobody create files in /proc, not even root, so the write fails whoever runs
  // the test.
  o->keys().folder = [] { return std::string("/proc"); };
  EXPECT_EQ(o->keys().screenshot(), "");
  EXPECT_NE(o->keys().message()->text().find("/proc/Persepolis"), std::string::npos) << o->keys().message()->text();
}

TEST_F(OverviewKeys, TheFocusedSliderKeepsTheArrowsFromTheCamera) {
  auto* slider = dynamic_cast<eng::HSlider*>(o->interface().ui_root()->find_child("HourSlider"));
  ASSERT_TRUE(slider);
  o->rig->set_view(ov::Overview::site_to_scene(-130, 57, 20), -62.0f, -30.0f, 400.0f);
  // The clicks below aim at the slider's rect, which needs a finished layout.
  ui->update_layout();
  struct Case {
    bool focused;
    SDL_Keycode key;
    SDL_Scancode sc;
    int slider_dir;  // how the slider moves
    bool camera_moves;
  } cases[] = {
      {false, SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0, true},  {false, SDLK_UP, SDL_SCANCODE_UP, 0, true},
      {true, SDLK_RIGHT, SDL_SCANCODE_RIGHT, 1, false},  {true, SDLK_LEFT, SDL_SCANCODE_LEFT, -1, false},
      {true, SDLK_UP, SDL_SCANCODE_UP, 1, false},        {true, SDLK_DOWN, SDL_SCANCODE_DOWN, -1, false},
      {true, SDLK_w, SDL_SCANCODE_W, 0, true},  // the slider leaves what is not its own
  };
  for (const auto& c : cases) {
    o->_set_hour(12.0);
    if (c.focused) {
      // A click on the slider gives it the focus.
      glm::vec2 at = slider->rect().center();
      eng::Input::inject(tree, eng::InputEvent::mouse_button(eng::MOUSE_LEFT, true, at));
      eng::Input::inject(tree, eng::InputEvent::mouse_button(eng::MOUSE_LEFT, false, at));
      ASSERT_TRUE(slider->has_focus());
    } else {
      ui->set_focus(nullptr);
    }
    // Set again after the click, so that the difference from 12 measured below comes from the key
    // alone.
    o->_set_hour(12.0);
    glm::vec3 before = o->rig->_t_target;
    press(c.key, c.sc);
    frames(10);
    release(c.key, c.sc);
    const double moved = slider->value() - 12.0;
    // Only the direction counts: 12.5 would give 1 and 11.5 would give -1, whatever the slider's
    // step is.
    EXPECT_EQ(moved > 0 ? 1 : moved < 0 ? -1 : 0, c.slider_dir) << c.key << " focused " << c.focused;
    // The camera's goal is compared, not its eased position, and a shift of up to one unit counts
    // as standing still.
    EXPECT_EQ(glm::length(o->rig->_t_target - before) > 1.0f, c.camera_moves) << c.key << " focused " << c.focused;
  }
}

}  // namespace
