// The tour's capture modes over a tour panel and a stand-in camera.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/scene_tree.h"
#include "engine/io/content_root.h"
#include "engine/ui/canvas_layer.h"
#include "engine/ui/ui_system.h"
#include "scripts/i18n.h"
#include "scripts/overview/tour.h"
#include "scripts/overview/tour_shots.h"
#include "tests/support/test_support.h"

namespace {

// A value is a stop number, a path and an optional frame count, split at commas. Without the third
// field the count is 300, while an explicit 0 is kept as 0 and not replaced by that default.
// Rejected rows carry filler in the last three columns, which the loop never compares.
TEST(TourShotValue, StopPathAndFrames) {
  struct Case {
    const char* value;
    bool ok;
    int index, frames;
    const char* png;
  } cases[] = {
      {"3,/tmp/a.png", true, 3, 300, "/tmp/a.png"},
      {"0,out/b.png,45", true, 0, 45, "out/b.png"},
      {"12,c.png,0", true, 12, 0, "c.png"},
      {"3", false, 0, 0, ""},
      {"3,", false, 0, 0, ""},
      {"x,a.png", false, 0, 0, ""},
      {"-1,a.png", false, 0, 0, ""},
      {"2,a.png,many", false, 0, 0, ""},
  };
  for (const auto& c : cases) {
    std::string err;
    auto s = ov::parse_tour_shot(c.value, &err);
    ASSERT_EQ(s.has_value(), c.ok) << c.value << ": " << err;
    if (!s) {
      // The message must quote the option with its whole value, so a bad call can be found from
      // the log text alone.
      EXPECT_NE(err.find(std::string("--tourshot=") + c.value), std::string::npos) << err;
      continue;
    }
    EXPECT_EQ(s->index, c.index);
    EXPECT_EQ(s->png, c.png);
    EXPECT_EQ(s->frames, c.frames);
  }
}

// The stop number is padded to two digits, so 0 becomes 00 and 14 stays 14, and the files sort in
// tour order.
TEST(TourShotValue, PicturesAreNumberedWithTwoDigitsAndTheStopsId) {
  EXPECT_EQ(ov::tour_shot_path("shots", 0, "parsa"), "shots/tour_00_parsa.png");
  EXPECT_EQ(ov::tour_shot_path("/tmp/t", 14, "today"), "/tmp/t/tour_14_today.png");
}

// Plays the scene around a real Tour panel without a camera. Each announced stop sets flight_left
// to 20, run() counts it down once a frame, and the callbacks from scene() note what the capture
// task asks for and at which frame.
class TourShots : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::ContentRoot::set_dir(test::content_dir());
    I18n::reset();
    I18n::set_lang("en", false);
    root = tree.set_root(std::make_unique<eng::Node>("Scene"));
    ui = std::make_unique<eng::UiSystem>(tree);
    auto* layer = root->add_new<eng::CanvasLayer>("Ui");
    ov::TourFile f;
    f.readable = true;
    for (const char* id : {"first", "second", "third"}) {
      ov::TourStop s;
      s.id = id;
      s.view.dist = 100.0;
      f.stops.push_back(s);
    }
    tour = layer->add_new<ov::Tour>("en", std::move(f), "test");
    // Every stop's flight lasts 20 frames.
    tour->changed.connect([this](const ov::TourStop&) {
      // The countdown restarts on every announcement, also when the same stop is announced twice
      // in a row.
      flight_left = 20;
      entered.push_back(tour->index);
    });
  }
  void TearDown() override {
    // The nodes leave the tree while the UiSystem still exists; tour and root must not be used
    // after this.
    tree.set_root(nullptr);
    ui.reset();
    I18n::reset();
  }
  ov::TourShotScene scene() {
    ov::TourShotScene s;
    s.tour = [this] { return tour; };
    s.flying = [this] { return flight_left > 0; };
    s.save = [this](const std::string& p) { saved.emplace_back(p, frame, tour->index); };
    // Here the third value is the number of stops entered so far, not a stop's index, which lets a
    // test check that the promise came before any flight.
    s.expect = [this](const std::string& p) { owed.emplace_back(p, frame, int(entered.size())); };
    s.settle_ms = 0;
    return s;
  }
  // Frames until every task is done.
  void run() {
    // The limit of 2000 frames turns a task that never finishes into failed expectations instead
    // of a hang. The frame is counted before the rendered notice goes out, so work resumed by that
    // notice already sees the new number. Neither counter is reset between runs.
    for (int i = 0; i < 2000 && tree.running_tasks() > 0; ++i) {
      tree.process_frame(1.0 / 60.0);
      if (flight_left > 0) --flight_left;
      ++frame;
      tree.notify_frame_rendered();
    }
  }
  struct Saved {
    // emplace_back needs this constructor, since an aggregate cannot be built from parenthesised
    // values before C++20.
    Saved(std::string p, int f, int i) : path(std::move(p)), frame(f), index(i) {}
    std::string path;
    int frame, index;
  };
  eng::SceneTree tree;
  eng::Node* root = nullptr;
  std::unique_ptr<eng::UiSystem> ui;
  ov::Tour* tour = nullptr;
  int flight_left = 0, frame = 0;
  std::vector<int> entered;
  std::vector<Saved> saved;
  std::vector<Saved> owed;  // index: the stops entered when it was owed
};

TEST_F(TourShots, EveryStopAfterItsFlightAndThirtyFrames) {
  const std::string dir = test::temp_dir("tour_shots") + "/pictures";
  tree.spawn(ov::take_tour_shots(tree, scene(), dir));
  run();
  EXPECT_TRUE(std::filesystem::is_directory(dir)) << "made when missing";
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_EQ(entered, (std::vector<int>{0, 0, 1, 2})) << "stop 0 is entered twice";
  const char* names[] = {"/tour_00_first.png", "/tour_01_second.png", "/tour_02_third.png"};
  int last = 0;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(saved[i].path, dir + names[i]);
    EXPECT_EQ(saved[i].index, i);
    // With last starting at 0 the first picture is held to the same rule as the others: at least
    // 20 + 30 = 50 frames must pass before each one.
    EXPECT_GE(saved[i].frame - last, 20 + 30) << "the flight, then 30 frames";
    last = saved[i].frame;
  }
}

TEST_F(TourShots, EveryPictureIsOwedBeforeTheFirstFlight) {
  const std::string dir = test::temp_dir("tour_shots_owed");
  tree.spawn(ov::take_tour_shots(tree, scene(), dir));
  run();
  ASSERT_EQ(owed.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(owed[i].path, saved.at(i).path);
    EXPECT_EQ(owed[i].index, 0) << "owed before any stop was entered";
  }
  // entered keeps its four entries from the first run, so the second part checks only the path and
  // not the count stored with it.
  saved.clear(), owed.clear();
  tree.spawn(ov::take_tour_shot(tree, scene(), {1, "one.png", 5}));
  run();
  ASSERT_EQ(owed.size(), 1u);
  EXPECT_EQ(owed[0].path, "one.png");
}

TEST_F(TourShots, NothingIsFlownWhenTheFolderCannotBeMade) {
  test::LogCapture log;
  const std::string file = test::temp_dir("tour_shots_blocked") + "/a_file";
  std::FILE* f = std::fopen(file.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  // The three paths fail in different ways: the name is taken by a regular file, the parent is a
  // regular file, and the parent is a device.
  for (const std::string& dir : {file, file + "/pictures", std::string("/dev/null/pictures")}) {
    tree.spawn(ov::take_tour_shots(tree, scene(), dir));
    run();
    EXPECT_TRUE(entered.empty()) << dir;
    EXPECT_TRUE(saved.empty()) << dir;
    EXPECT_TRUE(owed.empty()) << dir;
    EXPECT_TRUE(log.contains("--tourshots=" + dir + ": cannot make the folder")) << dir;
  }
}

TEST_F(TourShots, OneStopAfterItsFrames) {
  tree.spawn(ov::take_tour_shot(tree, scene(), {2, "one.png", 45}));
  run();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].path, "one.png");
  EXPECT_EQ(saved[0].index, 2);
  // The 20 frames of flight run inside the 45 and are not added to them; waiting for the flight
  // first would give 65.
  EXPECT_EQ(saved[0].frame, 45);
  EXPECT_TRUE(tour->showing());
}

TEST_F(TourShots, NoPicturesWithoutTheStop) {
  test::LogCapture log;
  // Stops count from 0, so with three of them index 3 is the first one past the end.
  tree.spawn(ov::take_tour_shot(tree, scene(), {3, "one.png", 5}));
  run();
  EXPECT_TRUE(saved.empty());
  EXPECT_TRUE(log.contains("no stop 3 (the tour has 3)"));
  tour->stops.clear();
  tree.spawn(ov::take_tour_shots(tree, scene(), test::temp_dir("tour_shots_none")));
  run();
  EXPECT_TRUE(saved.empty());
}

}  // namespace
