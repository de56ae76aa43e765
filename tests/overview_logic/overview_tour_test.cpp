// The guided tour inside the overview: what a stop does to the scene, the
// tour button, the end of the tour and a language switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "scripts/overview/orbit_camera.h"
#include "scripts/overview/overview_tour.h"
#include "scripts/overview/tour.h"
#include "tests/overview_logic/fake_activity.h"
#include "tests/overview_logic/overview_ui_fixture.h"

namespace {

using ovtest::FakeActivity;
using ovtest::FakeMap;

// Runs the tour inside the overview and checks what each stop does to the rig, the labels, the
// hour, the ruins view and the map. Starting a stop applies its scene settings and begins a
// flight, which frames() plays through in simulated time and land() cuts short at its destination.
// Fakes take the place of the map or the quiz where a test needs to see what the tour tells them.
// The panel is rebuilt on a language switch, so panel() is asked for it again afterwards.
class OverviewTour : public ovtest::OverviewUi {
 protected:
  ov::Tour& panel() {
    ov::Tour* t = o->tour().panel();
    if (!t) throw std::runtime_error("no tour panel");
    return *t;
  }
  // Finds a stop by its id, so the tests survive a new order of stops in the tour file. An unknown
  // id throws and fails the test.
  int stop_index(const std::string& id) {
    for (std::size_t i = 0; i < panel().stops.size(); ++i)
      if (panel().stops[i].id == id) return int(i);
    throw std::runtime_error("no stop " + id);
  }
  // Advances in whole frames, so the time played may run past the time asked for by up to one
  // frame.
  void frames(double seconds) {
    for (double t = 0.0; t < seconds; t += 1.0 / 60.0) tree.process_frame(1.0 / 60.0);
  }
  // Ends the flight at once, where it was going.
  void land() {
    auto& r = *o->rig;
    // set_view takes degrees while the planned flight holds radians. The view is set first and the
    // flight then marked as over, which leaves the camera exactly at the stop.
    r.set_view(r._fly_to.t, glm::degrees(r._fly_to.y), glm::degrees(r._fly_to.p), r._fly_to.d);
    r._fly_t = -1.0f;
  }
};

TEST_F(OverviewTour, TheShippedTourIsInstalled) {
  ASSERT_GE(panel().stops.size(), 12u);
  EXPECT_TRUE(panel().readable());
  EXPECT_EQ(o->activities.tour, o->tour().panel());
  EXPECT_FALSE(panel().showing());
}

TEST_F(OverviewTour, AStopSetsTheSceneAndTheEndLeavesTheDayAsItIs) {
  FakeMap map;
  o->activities.map = &map;
  o->_show_info(record("gate"), false);
  // Showing the gate marks it as visited too. Clearing the list leaves only what the stop itself
  // marks.
  map.visited.clear();
  const ov::TourStop& today = panel().stops[std::size_t(stop_index("today"))];
  ASSERT_TRUE(today.now);
  ASSERT_TRUE(today.hour);
  ASSERT_FALSE(today.label.empty());
  const double before = o->hour();
  // Leaves room for the checks at half time: with a gap of 0.5, the halfway hour is 0.25 from
  // either end, clear of the 0.2 asked for below.
  ASSERT_GT(std::fabs(*today.hour - before), 0.5);

  panel().start(stop_index("today"));
  EXPECT_FALSE(o->labels().info_showing());
  EXPECT_EQ(o->rig->lens_shift, ov::GuidedTour::LENS_SHIFT);
  EXPECT_EQ(map.visited, std::vector<std::string>{today.label});
  EXPECT_TRUE(o->now_mode());
  EXPECT_EQ(o->labels().highlight(), today.label);
  ASSERT_TRUE(o->rig->is_flying());
  const auto& v = today.view;
  EXPECT_EQ(o->rig->_fly_to.t, ov::Overview::site_to_scene(v.at.x, v.at.y, v.at.z));
  EXPECT_FLOAT_EQ(o->rig->_fly_to.d, float(v.dist));
  EXPECT_NEAR(glm::degrees(o->rig->_fly_to.p), v.pitch, 1e-4);
  EXPECT_NEAR(glm::degrees(o->rig->_fly_to.y), v.yaw, 1e-4);
  const double flight = o->rig->_fly_len;
  // The panel's wait is as long as the flight, so it counts from the arrival and not from the
  // departure.
  EXPECT_DOUBLE_EQ(panel()._wait, flight);
  // The light follows the camera: halfway there halfway through the flight.
  frames(flight / 2.0);
  EXPECT_GT(std::fabs(o->hour() - before), 0.2);
  EXPECT_GT(std::fabs(o->hour() - *today.hour), 0.2);
  // The extra tenth of a second makes sure that the flight has ended despite the stepping in
  // frames.
  frames(flight / 2.0 + 0.1);
  EXPECT_NEAR(o->hour(), *today.hour, 1e-9);

  // Closing the tour takes back the highlight and the lens shift, but not the ruins or the hour.
  panel().stop_tour();
  EXPECT_EQ(o->labels().highlight(), "");
  EXPECT_EQ(o->rig->lens_shift, 0.0f);
  EXPECT_TRUE(o->now_mode()) << "the ruins stay as the last stop showed them";
  EXPECT_NEAR(o->hour(), *today.hour, 1e-9);
  // The fake map is a local, so the root must let go of it before the test returns.
  o->activities.map = nullptr;
}

TEST_F(OverviewTour, OnlyAnHourMoreThanAHundredthAwayIsEased) {
  const int i = stop_index("parsa");
  const double h = *panel().stops[std::size_t(i)].hour;
  struct Case {
    double from;
    bool eased;
  } cases[] = {{h + 0.01, false}, {h - 0.01, false}, {h + 0.02, true}};
  // The hour is set before the start, because the stop compares the two when it begins. A
  // difference of 0.01 leaves the hour exactly as it was, without even a jump to the stop's own
  // hour, while 0.02 has begun to move it within half a second.
  for (auto c : cases) {
    o->_set_hour(c.from);
    panel().start(i);
    frames(0.5);
    if (c.eased)
      EXPECT_NE(o->hour(), c.from) << c.from;
    else
      EXPECT_EQ(o->hour(), c.from) << c.from;
    panel().stop_tour();
  }
}

TEST_F(OverviewTour, TheTourButtonStopsTheQuizAndAnnouncesTheStopAgain) {
  FakeActivity quiz;
  quiz.shown = true;
  o->activities.quiz = &quiz;
  auto* button = dynamic_cast<eng::Button*>(o->interface().ui_root()->find_child("TourButton", true));
  ASSERT_TRUE(button);
  EXPECT_EQ(button->text(), I18n::t("tour.start"));
  button->pressed.emit();
  EXPECT_FALSE(quiz.shown);
  EXPECT_TRUE(panel().showing());
  EXPECT_EQ(panel().index, 0);
  panel().go(3);
  // With the camera already at the stop, any flight after the next press must be a new one.
  land();
  EXPECT_FALSE(o->rig->is_flying());
  // Pressing the button while the tour is open stays at stop 3 and does not go back to the first.
  button->pressed.emit();
  EXPECT_EQ(panel().index, 3);
  EXPECT_TRUE(o->rig->is_flying()) << "a new flight to the same view";
  const auto& v = panel().stops[3].view;
  EXPECT_EQ(o->rig->_fly_to.t, ov::Overview::site_to_scene(v.at.x, v.at.y, v.at.z));
  o->activities.quiz = nullptr;
}

TEST_F(OverviewTour, AStopWithoutAPlaceHighlightsNothingAndMarksNothing) {
  FakeMap map;
  o->activities.map = &map;
  // Set beforehand, so that an empty highlight afterwards shows that the stop cleared it.
  o->labels().set_highlight("gate");
  panel().start(stop_index("night"));
  EXPECT_EQ(o->labels().highlight(), "");
  EXPECT_TRUE(map.visited.empty());
  EXPECT_FALSE(o->now_mode());
  o->activities.map = nullptr;
}

TEST_F(OverviewTour, ALanguageSwitchKeepsTheStopAndAutoAdvanceWithoutAFlight) {
  panel().start(2);
  panel().set_auto(true);
  // No flight is left over from the start, so a flight or a wait found after the switch would come
  // from the new panel.
  land();
  ov::Tour* old = o->tour().panel();
  o->interface().set_language("fa");
  tree.process_frame(1.0 / 60.0);
  ov::Tour& t = panel();
  EXPECT_NE(&t, old);
  EXPECT_EQ(o->activities.tour, &t);
  EXPECT_TRUE(t.showing());
  EXPECT_EQ(t.index, 2);
  EXPECT_TRUE(t.auto_advance);
  EXPECT_EQ(t.lang, "fa");
  EXPECT_EQ(t._text->text(), ov::tour_text(t.stops[2].text, "fa"));
  // The counter is one-based, so index 2 reads as 3.
  EXPECT_EQ(t._counter->text(), I18n::counter_text(3, int(t.stops.size()), "fa"));
  EXPECT_FALSE(o->rig->is_flying());
  EXPECT_EQ(t._wait, 0.0);
  // A closed tour stays closed.
  t.stop_tour();
  o->interface().set_language("ja");
  tree.process_frame(1.0 / 60.0);
  EXPECT_FALSE(panel().showing());
  EXPECT_EQ(panel().index, -1);
}

TEST_F(OverviewTour, AnUnreadableTourFileIsNamedOnceAndTheTourButtonSaysSo) {
  struct Case {
    const char* name;
    const char* text;  // null: no file
  } cases[] = {{"missing", nullptr}, {"malformed", "{\"stops\": [ {\"id\": "}, {"not a tour", "[1, 2]"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir + "/data/overview/tour.json";
    std::filesystem::remove(path);
    if (c.text) std::ofstream(path) << c.text;
    // Listens before the root is built, because the tour file is read and reported during the
    // build.
    test::LogCapture log;
    o = static_cast<ov::Overview*>(tree.set_root(std::make_unique<ov::Overview>()));
    tree.process_frame(1.0 / 60.0);
    // Counts afresh on each call, so the same check serves after the build and after the language
    // switch.
    auto naming = [&] {
      return std::count_if(log.warnings.begin(), log.warnings.end(),
                           [](const std::string& w) { return w.find("data/overview/tour.json") != std::string::npos; });
    };
    EXPECT_EQ(naming(), 1) << "one warning names the file";
    for (const char* lang : {"en", "fa"}) {
      SCOPED_TRACE(lang);
      if (std::string(lang) != "en") {
        o->interface().set_language(lang);
        tree.process_frame(1.0 / 60.0);
      }
      // Looked up in each pass, because the switch replaces the interface and its buttons.
      auto* button = dynamic_cast<eng::Button*>(o->interface().ui_root()->find_child("TourButton", true));
      ASSERT_TRUE(button) << "the button is there to say what is wrong";
      button->pressed.emit();
      EXPECT_TRUE(panel().showing());
      EXPECT_FALSE(panel().readable());
      EXPECT_EQ(panel()._text->text(), I18n::t("tour.unavailable", {{"file", "data/overview/tour.json"}}));
      EXPECT_TRUE(panel()._next->disabled());
      EXPECT_FALSE(o->rig->is_flying());
      // Closed before the switch, so the next press has to open the new panel itself.
      panel().stop_tour();
    }
    EXPECT_EQ(naming(), 1) << "a rebuilt interface does not report it again";
    // The next case starts in English again, as its first pass does not switch the language.
    I18n::set_lang("en", false);
  }
}

}  // namespace
