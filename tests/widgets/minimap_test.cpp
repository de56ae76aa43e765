// The terrace plan: fitting, the visited set and its settings file, the
// camera marker and its repaint thresholds, and picking by press.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/io/config_file.h"
#include "scripts/overview/minimap.h"
#include "tests/support/test_support.h"
#include "tests/ui/ui_fixture.h"

namespace {

using eng::InputEvent;
using eng::InputType;
using ov::LabelRecord;
using ov::Minimap;

LabelRecord record(const std::string& id, const std::string& tier, double x, double y) {
  LabelRecord r;
  r.id = id;
  r.tier = tier;
  r.pos = {x, y, 0.0};
  return r;
}

// A 190 x 140 m plan: one pixel per metre, the lower-left corner at (10, 150).
const std::vector<glm::vec2> SQUARE{{0, 0}, {190, 0}, {190, 140}, {0, 140}};

// Twelve places on the terrace, with places of other tiers among them.
std::vector<LabelRecord> twelve_places() {
  std::vector<LabelRecord> out;
  for (int i = 0; i < 12; ++i) {
    out.push_back(record("p" + std::to_string(i), "site", 10.0 + 14.0 * i, 20.0 + 9.0 * i));
    if (i % 4 == 0) out.push_back(record("area" + std::to_string(i), "area", 5.0 * i, 5.0));
  }
  return out;
}

class MinimapTest : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    settings = test::temp_dir("minimap") + "/settings.cfg";
  }
  // The widget where the overview puts it.
  Minimap* make(std::vector<glm::vec2> outline, const std::vector<LabelRecord>& labels) {
    auto* m = add<Minimap>(std::move(outline), labels, settings);
    m->set_position({18, 56});
    layout();
    return m;
  }
  std::vector<std::string> saved_ids() const {
    eng::ConfigFile cfg;
    EXPECT_TRUE(cfg.load(settings));
    return cfg.get_strings("visited", "ids");
  }
  void press_at(const Minimap* m, glm::vec2 local) { press(m->global_position() + local); }

  std::string settings;
};

TEST_F(MinimapTest, TwelvePlacesCountFromNoneAndAMarkIsStoredInTheSettingsFile) {
  Minimap* m = make(SQUARE, twelve_places());
  ASSERT_EQ(m->places().size(), 12u) << "only places of tier site are marks";
  EXPECT_EQ(m->places()[3].id, "p3");
  EXPECT_EQ(m->counter_text(), "0 / 12");
  for (const auto& p : m->places()) EXPECT_FALSE(m->is_visited(p.id));
  EXPECT_FALSE(std::filesystem::exists(settings)) << "nothing is written before a place is marked";

  m->mark_visited("p5");
  EXPECT_EQ(m->counter_text(), "1 / 12");
  EXPECT_TRUE(m->is_visited("p5"));
  EXPECT_EQ(saved_ids(), std::vector<std::string>{"p5"});

  // A place of another tier, an unknown id and a second mark change nothing.
  m->mark_visited("area4");
  m->mark_visited("nowhere");
  m->mark_visited("p5");
  EXPECT_EQ(m->counter_text(), "1 / 12");
  EXPECT_EQ(saved_ids(), std::vector<std::string>{"p5"});

  // Order of marking is kept; a new widget reads the set back.
  m->mark_visited("p0");
  EXPECT_EQ(saved_ids(), (std::vector<std::string>{"p5", "p0"}));
  Minimap* again = make(SQUARE, twelve_places());
  EXPECT_EQ(again->visited(), (std::vector<std::string>{"p5", "p0"}));
  EXPECT_EQ(again->counter_text(), "2 / 12");
}

TEST_F(MinimapTest, IdsOfPlacesNoLongerListedStayInTheSetAndCount) {
  std::ofstream(settings) << "[ui]\nlang=\"ja\"\n\n[visited]\nids=[\"p1\", \"old_gate\", \"p1\"]\n";
  Minimap* m = make(SQUARE, twelve_places());
  EXPECT_EQ(m->visited(), (std::vector<std::string>{"p1", "old_gate"}));
  EXPECT_EQ(m->counter_text(), "2 / 12");
  m->mark_visited("p2");
  EXPECT_EQ(saved_ids(), (std::vector<std::string>{"p1", "old_gate", "p2"}));
  eng::ConfigFile cfg;
  ASSERT_TRUE(cfg.load(settings));
  EXPECT_EQ(cfg.get_string("ui", "lang"), "ja") << "the language survives the rewrite";
}

TEST_F(MinimapTest, AMissingOrMalformedSettingsFileMeansNothingVisited) {
  Minimap* none = make(SQUARE, twelve_places());
  EXPECT_TRUE(none->visited().empty());
  std::ofstream(settings) << "[visited\nids=[\"p1\"\n";
  Minimap* bad = make(SQUARE, twelve_places());
  EXPECT_TRUE(bad->visited().empty());
  bad->mark_visited("p3");
  EXPECT_EQ(saved_ids(), std::vector<std::string>{"p3"}) << "a file that did not load is replaced";
}

TEST_F(MinimapTest, ASettingsFileThatCannotBeWrittenIsReportedOnceAndTheMarksHoldForTheWidget) {
  // The settings folder is a plain file: no save can succeed, for anyone.
  std::string dir = test::temp_dir("minimap_ro");
  std::ofstream(dir + "/blocked") << "not a folder";
  settings = dir + "/blocked/settings.cfg";
  test::LogCapture log;
  Minimap* m = make(SQUARE, twelve_places());
  m->mark_visited("p1");
  m->mark_visited("p2");
  ASSERT_EQ(log.warnings.size(), 1u) << "one warning, not one per mark";
  EXPECT_NE(log.warnings[0].find(settings), std::string::npos) << log.warnings[0];
  EXPECT_NE(log.warnings[0].find("Not a directory"), std::string::npos) << "the reason: " << log.warnings[0];
  EXPECT_EQ(m->counter_text(), "2 / 12") << "the marks still show";

  // A rebuilt widget starts empty and, failing again, says nothing more.
  Minimap* again = make(SQUARE, twelve_places());
  EXPECT_TRUE(again->visited().empty());
  again->mark_visited("p3");
  EXPECT_EQ(log.warnings.size(), 1u);
}

TEST_F(MinimapTest, ASaveThatFailsAgainAfterSucceedingIsReportedAgain) {
  std::string dir = test::temp_dir("minimap_flaky");
  settings = dir + "/cfg/settings.cfg";
  test::LogCapture log;
  std::ofstream(dir + "/cfg") << "in the way";
  Minimap* m = make(SQUARE, twelve_places());
  m->mark_visited("p1");
  EXPECT_EQ(log.warnings.size(), 1u);
  std::filesystem::remove(dir + "/cfg");
  m->mark_visited("p2");
  EXPECT_EQ(saved_ids(), (std::vector<std::string>{"p1", "p2"})) << "the next save writes the whole set";
  std::filesystem::remove_all(dir + "/cfg");
  std::ofstream(dir + "/cfg") << "in the way again";
  m->mark_visited("p3");
  EXPECT_EQ(log.warnings.size(), 2u);
}

struct FitCase {
  const char* what;
  std::vector<glm::vec2> outline;
  float scale;
  glm::vec2 lo_on_map, hi_on_map;  // the box's lower-left and upper-right corners
};

TEST_F(MinimapTest, OutlinesAreFittedWithOneScaleToWhicheverSideLimits) {
  const FitCase cases[] = {
      // Twice as wide as deep: 190 pixels over the width, room left above.
      {"wide", {{-200, 50}, {200, 50}, {200, 250}, {-200, 250}}, 190.0f / 400.0f, {10, 150}, {200, 55}},
      {"tall", {{0, 0}, {100, 0}, {100, 200}, {0, 200}}, 0.7f, {10, 150}, {80, 10}},
      {"exact fit", SQUARE, 1.0f, {10, 150}, {200, 10}},
      {"not convex, corners not first", {{50, 10}, {90, 10}, {90, 80}, {10, 80}, {10, 40}}, 140.0f / 70.0f,
       {10, 150}, {170, 10}},
      // No extent on one axis: the other decides; on neither: a pixel per metre.
      {"a line east-west", {{0, 5}, {95, 5}, {190, 5}}, 1.0f, {10, 150}, {200, 150}},
      {"one point", {{30, 40}}, 1.0f, {10, 150}, {10, 150}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Minimap* m = make(c.outline, {});
    EXPECT_FLOAT_EQ(m->map_scale(), c.scale);
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (auto p : c.outline) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    glm::vec2 a = m->to_map(lo), b = m->to_map(hi);
    EXPECT_NEAR(a.x, c.lo_on_map.x, 1e-3f);
    EXPECT_NEAR(a.y, c.lo_on_map.y, 1e-3f);
    EXPECT_NEAR(b.x, c.hi_on_map.x, 1e-3f);
    EXPECT_NEAR(b.y, c.hi_on_map.y, 1e-3f);
  }
}

TEST_F(MinimapTest, ACameraFarOffTheTerraceIsDrawnThreePixelsInsideTheNearestEdge) {
  Minimap* m = make(SQUARE, {});
  struct {
    glm::vec2 site, marker;
  } cases[] = {
      {{5000, 70}, {207, 80}},   // far east
      {{-5000, 70}, {3, 80}},    // far west
      {{95, 5000}, {105, 3}},    // far north
      {{95, -5000}, {105, 157}}, // far south
      {{-900, -900}, {3, 157}},  // beyond a corner
      {{95, 70}, {105, 80}},     // on the terrace: where it maps
  };
  for (const auto& c : cases) {
    m->set_camera(c.site, 0.0f);
    EXPECT_EQ(m->marker_point(), c.marker) << c.site.x << ", " << c.site.y;
  }
}

TEST_F(MinimapTest, TheMarkerPointsTheWayTheCameraLooks) {
  Minimap* m = make(SQUARE, {});
  const float HALF_PI = 1.57079633f;
  struct {
    float yaw;
    glm::vec2 tip;  // relative to the marker's point
  } cases[] = {{0.0f, {0, -11}}, {HALF_PI, {-11, 0}}, {-HALF_PI, {11, 0}}, {2 * HALF_PI, {0, 11}}};
  for (const auto& c : cases) {
    m->set_camera({95, 70}, c.yaw);
    auto tri = m->marker_triangle();
    glm::vec2 tip = tri[0] - m->marker_point();
    EXPECT_NEAR(tip.x, c.tip.x, 1e-4f) << c.yaw;
    EXPECT_NEAR(tip.y, c.tip.y, 1e-4f) << c.yaw;
    EXPECT_NEAR(glm::distance(tri[1], tri[2]), 10.0f, 1e-4f) << "a base 10 pixels wide";
  }
}

TEST_F(MinimapTest, SmallCameraChangesDoNotRepaintAndLeaveTheMarkerWhereItWasDrawn) {
  Minimap* m = make(SQUARE, twelve_places());
  m->set_camera({100, 60}, 0.3f);
  frame();
  ASSERT_FALSE(layer->redraw_pending());
  const auto drawn = m->marker_triangle();

  struct {
    const char* what;
    glm::vec2 site;
    float yaw;
    bool repaints;
  } cases[] = {
      {"moved 0.4 m and turned 0.009 rad", {100.4f, 60}, 0.309f, false},
      {"moved exactly 0.5 m", {100, 60.5f}, 0.3f, false},
      {"moved 0.6 m", {100.6f, 60}, 0.3f, true},
      {"turned 0.011 rad", {100, 60}, 0.311f, true},
      {"turned a whole turn back to the same heading", {100, 60}, 0.3f + 6.2831853f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    m->set_camera({100, 60}, 0.3f);  // back to the drawn state (repaints when it had moved)
    frame();
    m->set_camera(c.site, c.yaw);
    EXPECT_EQ(layer->redraw_pending(), c.repaints);
    bool stored = m->cam_site() == c.site && m->cam_yaw() == c.yaw;
    EXPECT_EQ(stored, c.repaints);
    if (!c.repaints) {
      EXPECT_EQ(m->marker_triangle(), drawn) << "the marker stays where it was drawn";
    }
    frame();
  }
  // A new mark repaints too.
  m->mark_visited("p1");
  EXPECT_TRUE(layer->redraw_pending());
}

TEST_F(MinimapTest, APressPicksTheNearestMarkStrictlyWithinEighteenPixelsAndIsAlwaysConsumed) {
  // p0 maps to (60, 100), p1 to (90, 100).
  Minimap* m = make(SQUARE, {record("p0", "site", 50, 50), record("hill", "area", 60, 50),
                              record("p1", "site", 80, 50)});
  std::vector<std::string> got;
  m->picked.connect([&](std::string id) { got.push_back(std::move(id)); });
  struct {
    glm::vec2 at;
    const char* picks;  // "" for none
  } cases[] = {
      {{60, 100}, "p0"},    {{42, 100}, ""},      // exactly 18 pixels from p0: nothing
      {{60, 117.9f}, "p0"}, {{60, 118}, ""},      //
      {{75, 100}, "p0"},                          // halfway: the earlier place
      {{77, 100}, "p1"},                          // the nearer one
      {{107.9f, 100}, "p1"}, {{108, 100}, ""},    //
      {{200, 20}, ""},
  };
  for (const auto& c : cases) {
    got.clear();
    press_at(m, c.at);
    release(m->global_position() + c.at);
    if (*c.picks)
      EXPECT_EQ(got, std::vector<std::string>{c.picks}) << c.at.x << ", " << c.at.y;
    else
      EXPECT_TRUE(got.empty()) << c.at.x << ", " << c.at.y;
  }
  EXPECT_EQ(scene->count(InputType::MouseButton), 0) << "presses on the map never reach the scene";

  // A touch press picks; other buttons and the wheel do not.
  got.clear();
  tap(m->global_position() + glm::vec2(95, 100), 1);
  EXPECT_EQ(got, std::vector<std::string>{"p1"});
  got.clear();
  send(InputEvent::mouse_button(eng::MOUSE_RIGHT, true, m->global_position() + glm::vec2(60, 100)));
  send(InputEvent::mouse_wheel(m->global_position() + glm::vec2(60, 100), {0, 1}));
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(scene->count(InputType::MouseWheel), 0) << "nothing on the map turns the camera";
}

TEST(MinimapOutline, RowsGiveTheFirstTwoEntriesAndMalformedRowsAreNamed) {
  std::string error;
  auto pts = Minimap::outline_rows(eng::Json::parse(R"([[1, 2, 9], [3, 4], "x", [5], [6, 7]])"), "site.json", &error);
  EXPECT_EQ(pts, (std::vector<glm::vec2>{{1, 2}, {3, 4}, {6, 7}}));
  EXPECT_NE(error.find("site.json"), std::string::npos) << error;
  EXPECT_NE(error.find("2, 3"), std::string::npos) << error;
}

TEST(MinimapOutline, TheSiteFileOfTheContentRootHoldsTheTerraceOutline) {
  std::string error;
  auto pts = Minimap::load_outline("data/site.json", &error);
  EXPECT_TRUE(error.empty()) << error;
  EXPECT_GT(pts.size(), 2u);
  error.clear();
  EXPECT_TRUE(Minimap::load_outline("data/no_such_site.json", &error).empty());
  EXPECT_NE(error.find("no_such_site.json"), std::string::npos) << error;
}

// Whether a point lies inside a closed polygon (even-odd rule).
bool inside(const std::vector<glm::vec2>& poly, glm::vec2 p) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const glm::vec2 a = poly[i], b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x)) in = !in;
  }
  return in;
}

TEST(MinimapOutline, EveryPlaceOfTheTerraceIsMarkedInsideItsOutline) {
  // The marks and the outline come from two files; both must be in the
  // site frame for the marks to stand on their buildings.
  std::string error;
  Minimap plan(Minimap::load_outline("data/site.json", &error), ov::load_label_records("data/overview/labels.json", &error), "");
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_GT(plan.places().size(), 10u);
  for (const auto& p : plan.places()) {
    EXPECT_TRUE(inside(plan.outline(), p.site)) << p.id << " at " << p.site.x << ", " << p.site.y;
    glm::vec2 m = plan.to_map(p.site);
    EXPECT_TRUE(m.x > Minimap::PAD && m.x < Minimap::SIZE.x - Minimap::PAD && m.y > Minimap::PAD &&
                m.y < Minimap::SIZE.y - Minimap::PAD)
        << p.id << " drawn off the fitted plan";
  }
  // Not true of everything: the camp on the plain lies outside.
  EXPECT_FALSE(inside(plan.outline(), {-290.0f, 185.0f}));
}

}  // namespace
