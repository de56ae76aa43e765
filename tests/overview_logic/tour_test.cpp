// The guided tour's panel on its own: stepping, dwelling, waiting for the
// camera, keys, and tour files that cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/io/content_root.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_layer.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/ui_system.h"
#include "scripts/i18n.h"
#include "scripts/overview/panel_dock.h"
#include "scripts/overview/tour.h"
#include "tests/support/test_support.h"
#include "tests/overview_logic/panel_fixture.h"
#include "tests/ui/ui_fixture.h"

namespace {

// Appends whole units, so a character of several bytes is never cut and n counts characters when
// the unit is one character.
std::string repeat(const std::string& unit, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += unit;
  return s;
}

// A stop whose text is `text` in every language.
ov::TourStop make_stop(const std::string& id, const std::string& text = "A short text.") {
  ov::TourStop s;
  s.id = id;
  s.title = {{"en", "Title " + id}, {"fa", "عنوان " + id}, {"ja", "題 " + id}};
  s.text = {{"en", text}, {"fa", text}, {"ja", text}};
  s.view.dist = 100.0;
  return s;
}

// Gives stops s0 to s(n-1). With n = 0 the file still counts as readable, which makes an empty
// tour distinct from a broken one.
ov::TourFile file_of(int n) {
  ov::TourFile f;
  f.readable = true;
  for (int i = 0; i < n; ++i) f.stops.push_back(make_stop("s" + std::to_string(i)));
  return f;
}

// Stands in for the scene that owns the panel: it listens to both signals, notes the stops
// announced and the times the tour ended, and reports a flight time back from inside the changed
// handler. The member tour is the panel made last, while announced and ends add up over all the
// panels of one test.
class TourPanel : public ovtest::PanelFixture {
 protected:
  ov::Tour* make(ov::TourFile f, const std::string& lang = "en") {
    tour = add<ov::Tour>(lang, std::move(f), "test tour");
    tour->changed.connect([this](const ov::TourStop& s) {
      announced.push_back(s.id);
      // A test has to set flight before it starts the tour, because the value is read at the
      // moment a stop is announced.
      if (flight > 0.0) tour->set_flight(flight);  // as the scene does for its camera
    });
    tour->ended.connect([this] { ++ends; });
    return tour;
  }
  // Runs frames of 1/60 s until `done` or `limit` seconds; returns the time taken.
  template <class F>
  double run_until(F done, double limit = 120.0) {
    double t = 0.0;
    // The condition is tested before each frame, so one that already holds returns 0. A condition
    // that is always false lets a fixed time pass, which may run over the limit by part of a
    // frame.
    while (!done() && t < limit) {
      tree.process_frame(1.0 / 60.0);
      t += 1.0 / 60.0;
    }
    return t;
  }
  // Sends only the key going down; a release has to be sent separately. With repeat set, the event
  // is one of those a held key produces.
  void press_key(SDL_Keycode k, bool repeat = false) { send(eng::InputEvent::key_event(k, true, repeat)); }

  ov::Tour* tour = nullptr;
  std::vector<std::string> announced;
  int ends = 0;
  double flight = 0.0;
};

// The rows fit four seconds plus the reading time, held between 8 and 30. For English, 150
// characters at 15 a second give 4 + 10 = 14, and 500 would give about 37 and are cut to 30. For
// Japanese, 90 at nine a second also give 14; counting their 270 bytes would reach the maximum
// instead.
TEST_F(TourPanel, DwellGrowsWithTheTextWithinItsBounds) {
  struct Case {
    const char* lang;
    std::string text;
    double dwell;
  } cases[] = {
      {"en", repeat("a", 60), 8.0},      // 8.0: the minimum
      {"en", repeat("a", 150), 14.0},
      {"en", repeat("a", 500), 30.0},    // the maximum
      {"ja", repeat("あ", 90), 14.0},     // characters, not bytes; nine a second
      {"fa", repeat("ب", 150), 14.0},    // two bytes each
  };
  for (const auto& c : cases) {
    ov::TourFile f;
    f.readable = true;
    f.stops.push_back(make_stop("only", c.text));
    auto* t = make(std::move(f), c.lang);
    // The dwell is worked out from the text only when a stop is shown; until then the panel holds
    // its initial value.
    EXPECT_DOUBLE_EQ(t->_dwell, ov::Tour::FIRST_DWELL);
    t->start();
    EXPECT_NEAR(t->_dwell, c.dwell, 1e-9) << c.lang << " " << ov::utf8_length(c.text);
  }
}

TEST_F(TourPanel, AutoAdvanceWaitsForTheFlightThenDwells) {
  flight = 3.1;
  make(file_of(3));
  tour->set_auto(true);
  tour->start(0);
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_DOUBLE_EQ(tour->_wait, 3.1);
  // The text has 13 characters, so this is the minimum of 8 s and the whole stop should last 3.1 +
  // 8 = 11.1 s.
  const double dwell = tour->_dwell;
  // The bar stays empty while the camera flies.
  run_until([&] { return false; }, 3.0);
  // Three seconds are still short of the 3.1 s flight, so the dwell clock may not have begun.
  EXPECT_EQ(tour->_bar->value(), 0.0);
  EXPECT_EQ(tour->index, 0);
  run_until([&] { return false; }, 1.0);
  EXPECT_GT(tour->_bar->value(), 0.0);
  // The 4.0 stands for the two fixed runs above, of 3 and 1 seconds. Each of the three runs can
  // end up to a frame late, hence the tolerance of three frames.
  double t = 4.0 + run_until([&] { return tour->index == 1; });
  EXPECT_NEAR(t, 3.1 + dwell, 3.0 / 60.0);  // whole frames
  EXPECT_EQ(announced.size(), 2u);
  EXPECT_DOUBLE_EQ(tour->_wait, 3.1) << "the next stop waits for its own flight";
}

TEST_F(TourPanel, TheFlightIsWaitedOnlyWhileAutoAdvanceIsOn) {
  flight = 3.1;
  make(file_of(2));
  tour->start(0);
  run_until([&] { return false; }, 5.0);
  // Five seconds are longer than the flight, yet the wait has not gone down: its clock stands
  // still while auto-advance is off.
  EXPECT_DOUBLE_EQ(tour->_wait, 3.1);
  // Turned on later, the whole flight is still waited before dwelling.
  tour->set_auto(true);
  double t = run_until([&] { return tour->index == 1; });
  // _dwell is read after the step and so belongs to stop 1. The comparison holds because both
  // stops have the same text and thus the same dwell.
  EXPECT_NEAR(t, 3.1 + tour->_dwell, 3.0 / 60.0);
}

TEST_F(TourPanel, LastStopRunsOutOpenAndNextThenEnds) {
  make(file_of(2));
  tour->start(1);
  tour->set_auto(true);
  EXPECT_TRUE(tour->_bar->visible());
  // Nothing in the test switches auto-advance off, so the loop ends early only when the panel does
  // so itself, once the last stop's dwell is over.
  run_until([&] { return !tour->auto_advance; });
  EXPECT_FALSE(tour->auto_advance);
  EXPECT_FALSE(tour->_auto_btn->is_pressed());
  EXPECT_FALSE(tour->_bar->visible());
  EXPECT_TRUE(tour->showing());
  EXPECT_EQ(tour->index, 1);
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(tour->_next->text(), I18n::t("tour.finish"));
  // The same button that steps forward on earlier stops closes the tour here, resets the index to
  // -1 and emits ended once.
  tour->_next->pressed.emit();
  EXPECT_FALSE(tour->showing());
  EXPECT_EQ(tour->index, -1);
  EXPECT_EQ(ends, 1);
}

TEST_F(TourPanel, BackIsDisabledOnTheFirstStopAndBackspaceDoesNothingThere) {
  make(file_of(3));
  tour->start();
  EXPECT_TRUE(tour->_back->disabled());
  EXPECT_EQ(tour->_next->text(), I18n::t("tour.next"));
  EXPECT_EQ(tour->_counter->text(), "1 / 3");
  press_key(SDLK_BACKSPACE);
  EXPECT_EQ(tour->index, 0);
  EXPECT_EQ(announced.size(), 1u);
  // count() tells how many key events got past the panel to the scene. A Backspace let through
  // here could trigger something else behind the tour.
  EXPECT_EQ(scene->count(eng::InputType::Key), 0) << "consumed even when it does nothing";
  tour->_next->pressed.emit();
  EXPECT_FALSE(tour->_back->disabled());
  tour->_back->pressed.emit();
  EXPECT_EQ(tour->index, 0);
  EXPECT_EQ(announced, (std::vector<std::string>{"s0", "s1", "s0"}));
}

// Each row starts from the middle stop, so that a step forward, a step back and the end of the
// tour give three different indexes. Other keys must leave the index alone and reach the scene.
TEST_F(TourPanel, KeysStepEndOrPassOn) {
  struct Case {
    SDL_Keycode key;
    const char* name;
    int index_after;  // from stop 1 of 3; -1: ended
    bool consumed;
  } cases[] = {
      {SDLK_SPACE, "Space", 2, true},         {SDLK_RETURN, "Enter", 2, true},
      {SDLK_KP_ENTER, "keypad Enter", 2, true}, {SDLK_PAGEDOWN, "Page Down", 2, true},
      {SDLK_BACKSPACE, "Backspace", 0, true},  {SDLK_PAGEUP, "Page Up", 0, true},
      {SDLK_ESCAPE, "Escape", -1, true},       {SDLK_a, "A", 1, false},
  };
  for (const auto& c : cases) {
    make(file_of(3));
    tour->start(1);
    scene->unhandled.clear();
    press_key(c.key);
    EXPECT_EQ(tour->index, c.index_after) << c.name;
    EXPECT_EQ(scene->count(eng::InputType::Key), c.consumed ? 0 : 1) << c.name;
    // queue_free only marks the panel; the flush removes it, so that it cannot take the next row's
    // key.
    tour->queue_free();
    tree.flush_end_of_frame();
  }
  // A closed tour leaves every key alone.
  make(file_of(3));
  scene->unhandled.clear();
  press_key(SDLK_SPACE);
  EXPECT_EQ(tour->index, -1);
  EXPECT_EQ(scene->count(eng::InputType::Key), 1);
}

TEST_F(TourPanel, AHeldSpaceAdvancesOneStop) {
  make(file_of(4));
  tour->start();
  press_key(SDLK_SPACE);
  // If repeats counted as presses, these six events would run past the last of the four stops and
  // end the tour.
  for (int i = 0; i < 5; ++i) press_key(SDLK_SPACE, true);
  send(eng::InputEvent::key_event(SDLK_SPACE, false));
  EXPECT_EQ(tour->index, 1);
  EXPECT_EQ(announced.size(), 2u);
}

TEST_F(TourPanel, StartingAgainAnnouncesTheCurrentStopAgain) {
  make(file_of(3));
  tour->start();
  tour->go(2);
  tour->start(tour->index);  // the tour button while the tour shows
  EXPECT_EQ(announced, (std::vector<std::string>{"s0", "s2", "s2"}));
  // Without announcing, the panel shows the stop and nothing is reported.
  tour->go(1, false);
  EXPECT_EQ(tour->index, 1);
  EXPECT_EQ(tour->_title->text(), "Title s1");
  // The count is still three because go() was called with announcing off, though title and index
  // did change.
  EXPECT_EQ(announced.size(), 3u);
}

TEST_F(TourPanel, TheToggleAndSetAutoAgree) {
  make(file_of(3));
  EXPECT_FALSE(tour->_bar->visible());
  tour->start();
  tour->_auto_btn->set_pressed(true);  // as a click does
  EXPECT_TRUE(tour->auto_advance);
  EXPECT_TRUE(tour->_bar->visible());
  // A value is put straight into the clock so that the restart shows without running any frames.
  tour->_auto_t = 5.0;
  tour->set_auto(true);
  EXPECT_EQ(tour->_auto_t, 0.0) << "the dwell clock restarts";
  tour->set_auto(false);
  EXPECT_FALSE(tour->_auto_btn->is_pressed());
  EXPECT_FALSE(tour->_bar->visible());
  // Auto-advance is turned on again so that stop_tour() has something to switch off.
  tour->set_auto(true);
  tour->stop_tour();
  EXPECT_FALSE(tour->auto_advance);
  EXPECT_EQ(ends, 1);
}

TEST_F(TourPanel, TextsInThePanelsLanguage) {
  // Twelve stops make the total a two-digit number, which checks that every digit of the counter
  // is written in Persian numerals; index 2 is shown as 3.
  ov::TourFile f = file_of(12);
  f.stops[2].text = {{"en", "Gate"}, {"fa", "دروازه"}, {"ja", "門"}};
  make(std::move(f), "fa");
  tour->start(2);
  EXPECT_EQ(tour->_counter->text(), "۳ از ۱۲");
  EXPECT_EQ(tour->_text->text(), "دروازه");
  EXPECT_EQ(tour->_title->text(), "عنوان s2");
}

TEST_F(TourPanel, AnEmptyTourOpensAndClosesWithoutStops) {
  make(file_of(0));
  tour->start();
  EXPECT_TRUE(tour->showing());
  EXPECT_EQ(tour->_text->text(), I18n::t("tour.empty"));
  EXPECT_TRUE(tour->_next->disabled());
  EXPECT_TRUE(tour->_back->disabled());
  EXPECT_TRUE(tour->_auto_btn->disabled());
  for (SDL_Keycode k : {SDLK_SPACE, SDLK_BACKSPACE, SDLK_PAGEDOWN}) press_key(k);
  // Emitting the signal directly goes round the disabled state, so the handler itself has to cope
  // with a tour that has no stops.
  tour->_next->pressed.emit();
  EXPECT_TRUE(tour->showing());
  // An open panel and a current stop are separate things: with no stops the tour is showing while
  // its index stays at -1.
  EXPECT_EQ(tour->index, -1);
  EXPECT_TRUE(announced.empty());
  press_key(SDLK_ESCAPE);
  EXPECT_FALSE(tour->showing());
  EXPECT_EQ(ends, 1);
}

TEST(TourHour, OnlyAStepBeyondAHundredthOfAnHourMovesTheLight) {
  struct Case {
    std::optional<double> stop_hour;
    double current;
    bool eases;
  } cases[] = {
      {std::nullopt, 12.0, false}, {12.0, 12.0, false}, {12.01, 12.0, false}, {11.99, 12.0, false},
      {12.011, 12.0, true},        {9.5, 15.8, true},
  };
  for (const auto& c : cases) {
    ov::TourStop s = make_stop("h");
    s.hour = c.stop_hour;
    auto to = ov::tour_hour_change(s, c.current);
    EXPECT_EQ(to.has_value(), c.eases) << c.stop_hour.value_or(-1) << " from " << c.current;
    if (to) {
      // The result is the hour to reach, not the difference: from 15.8 to a stop at 9.5 it is 9.5.
      EXPECT_EQ(*to, *c.stop_hour);
    }
  }
}

// The panel is 840 wide where that fits and otherwise 36 narrower than the root. A root of 600
// gives 564, centred from 18 to 582. The lower edge stays at 720 - 72 = 648 whatever the height of
// the text.
TEST_F(TourPanel, DockedAboveTheBarAsWideAsTheRootAllows) {
  struct Case {
    float root, width;
  } cases[] = {{1920.0f, 840.0f}, {1280.0f, 840.0f}, {600.0f, 564.0f}};
  for (auto c : cases) {
    make(file_of(2));
    ov::dock_bottom_panel(*tour, c.root);
    ui->set_viewport_override({c.root, 720.0f}, 1.0f);
    tour->start();
    layout();
    EXPECT_FLOAT_EQ(tour->size().x, c.width) << c.root;
    EXPECT_FLOAT_EQ(tour->rect().pos.x + tour->size().x * 0.5f, c.root * 0.5f) << c.root;
    EXPECT_FLOAT_EQ(tour->rect().pos.y + tour->size().y, 720.0f - 72.0f) << "grows upward";
    EXPECT_GT(tour->size().y, 52.0f + 32.0f);
    tour->queue_free();
    tree.flush_end_of_frame();
  }
}

// Points the content root at a temporary folder, so each test can put its own tour file where the
// panel looks for it.
class TourFiles : public TourPanel {
 protected:
  void SetUp() override {
    TourPanel::SetUp();
    dir = test::temp_dir("tour_files");
    std::filesystem::create_directories(dir + "/data/overview");
    // The panel still needs its interface texts from the new root. Without the recursive option
    // only the files directly in i18n are copied, not those in subfolders.
    std::filesystem::copy(test::content_dir() + "/i18n", dir + "/i18n");
    eng::ContentRoot::set_dir(dir);
  }
  void TearDown() override {
    TourPanel::TearDown();
    // The content root is shared by the whole process, so leaving it on the temporary folder would
    // affect the tests that run next.
    eng::ContentRoot::set_dir(test::content_dir());
  }
  void write(const std::string& text) { std::ofstream(dir + "/" + ov::TOUR_FILE) << text; }
  std::string dir;
};

TEST_F(TourFiles, AnUnreadableFileSaysSoInThePanel) {
  struct Case {
    const char* name;
    const char* text;  // null: no file
    const char* warning;
  } cases[] = {
      {"missing", nullptr, "missing data/overview/tour.json"},
      {"malformed", "{\"stops\": [ {\"id\": ", "data/overview/tour.json:1:"},
      {"not a tour", "{\"steps\": []}", "data/overview/tour.json: no \"stops\" array"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows use the same path, so a file from an earlier row has to go before a row that
    // expects none.
    std::filesystem::remove(dir + "/" + ov::TOUR_FILE);
    if (c.text) write(c.text);
    // The capture must exist before the panel is made, because the panel reads the file and warns
    // while it is being added.
    test::LogCapture log;
    auto* t = add<ov::Tour>("en");
    EXPECT_TRUE(log.contains(c.warning));
    EXPECT_FALSE(t->readable());
    t->start();
    EXPECT_TRUE(t->showing());
    EXPECT_NE(t->_text->text().find("data/overview/tour.json"), std::string::npos) << t->_text->text();
    EXPECT_TRUE(t->_next->disabled());
    t->stop_tour();
    t->queue_free();
    tree.flush_end_of_frame();
  }
}

TEST_F(TourFiles, FaultyStopsAreNamedAndLeftOut) {
  write(R"({"stops": [
    {"id": "good", "title": {"en": "T", "fa": "ت", "ja": "題"}, "text": {"en": "x", "fa": "ی", "ja": "字"},
     "label": "gate", "now": true, "hour": 9.5, "view": {"at": [1, 2, 3], "dist": 100, "pitch": -20, "yaw": 45}},
    {"id": "blind", "title": {"en": "T", "fa": "ت", "ja": "題"}, "text": {"en": "x", "fa": "ی", "ja": "字"},
     "view": {"at": [1, 2], "dist": 100, "pitch": -20, "yaw": 45}},
    {"id": "english", "title": {"en": "Only English"}, "text": {"en": "Only English"},
     "view": {"at": [1, 2, 3], "dist": 100, "pitch": -20, "yaw": 45}},
    {"title": {"en": "T"}, "text": {"en": "x"}, "view": {"at": [1, 2, 3], "dist": 100, "pitch": -20, "yaw": 45}}
  ]})");
  test::LogCapture log;
  auto* t = add<ov::Tour>("ja");
  EXPECT_TRUE(t->readable());
  // The blind stop has only two coordinates and the last has no id, so both are dropped. The
  // English one lacks languages but can still be shown, so it is kept with a warning. The warnings
  // number the stops from 0 by their place in the file.
  ASSERT_EQ(t->stops.size(), 2u);
  EXPECT_TRUE(log.contains("stop 1 (blind) needs a \"view\""));
  EXPECT_TRUE(log.contains("stop 2 (english): \"title\" lacks the language \"ja\""));
  EXPECT_TRUE(log.contains("stop 3 needs an \"id\""));
  const ov::TourStop& g = t->stops[0];
  EXPECT_EQ(g.label, "gate");
  EXPECT_TRUE(g.now);
  ASSERT_TRUE(g.hour);
  EXPECT_EQ(*g.hour, 9.5);
  EXPECT_EQ(g.view.at, glm::dvec3(1, 2, 3));
  // A stop without its optional members keeps the highlight empty, shows
  // the reconstruction and leaves the hour alone.
  const ov::TourStop& e = t->stops[1];
  EXPECT_EQ(e.label, "");
  EXPECT_FALSE(e.now);
  EXPECT_FALSE(e.hour);
  // The kept stops close up: the English one is stop 2 in the file but index 1 here.
  t->start(1);
  EXPECT_EQ(t->_title->text(), "Only English") << "a missing language shows the English text";
}

}  // namespace
