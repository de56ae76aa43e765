// The first-person captures: shot lines and their files, and a run of shots
// with a player in a tree of its own, frames counted and pictures saved by
// a stand-in, so that where the eye stands and when each picture is taken
// can be read off exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <glm/trigonometric.hpp>

#include "engine/scene3d/camera_3d.h"
#include "scripts/shot.h"
#include "tests/support/test_support.h"
#include "tests/walk_logic/player_fixture.h"

namespace {

// Rows with a null error must parse; the others must fail with the quoted words somewhere in their
// message. Messages count fields from 1, so the yaw in "1,2,3,nan,5,a.png" is field 4.
TEST(ShotLine, FieldsAndTheirChecks) {
  struct Case {
    const char* line;
    const char* error;  // nullptr: parses
  } cases[] = {
      {"1,16.3,-3,90,-10,a.png", nullptr},
      {" 1 , 2 , 3 , 4 , 5 , a b.png ,12", nullptr},
      {"1,2,3,4,89.5,a.png", nullptr},
      {"1,2,3,4,5", "needs at least 6 fields"},
      {"1,2,3,4,5,a.png,40,7", "has 8 fields; at most 7"},
      {"1,two,3,4,5,a.png", "field 2 (y) is not a number"},
      {"1,2,3,nan,5,a.png", "field 4 (yaw) is not a number"},
      {"1,2,3e9,4,5,a.png", "field 3 (z) is 3e+09, beyond 1e+06"},
      {"1,2,3,4,95,a.png", "field 5 (pitch) is 95; a pitch runs from -90 to 90 degrees"},
      {"1,2,3,4,5, ", "field 6 (the PNG path) is empty"},
      {"1,2,3,4,5,a.png,0", "field 7 (frames) is not a count of frames"},
      {"1,2,3,4,5,a.png,2.5x", "field 7 (frames) is not a count of frames"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string err;
    auto s = walk::parse_shot_line(c.line, &err);
    if (!c.error) {
      ASSERT_TRUE(s) << err;
      continue;
    }
    EXPECT_FALSE(s);
    EXPECT_NE(err.find(c.error), std::string::npos) << err;
    // rfind from position 0 tests the prefix alone: 0 means the message begins with these words.
    EXPECT_EQ(err.rfind("shot line \"", 0), 0u) << "the message names the line: " << err;
  }
  // The reason is optional, so null may be passed for it. Spaces around a field are dropped but
  // those inside the path stay: " a b.png " becomes "a b.png".
  auto s = walk::parse_shot_line(" 1 , 2 , 3 , 4 , 5 , a b.png ,12", nullptr);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->eye, glm::vec3(1, 2, 3));
  EXPECT_EQ(s->yaw_deg, 4.0f);
  EXPECT_EQ(s->pitch_deg, 5.0f);
  EXPECT_EQ(s->png, "a b.png");
  EXPECT_EQ(s->frames, 12);
  // Without a seventh field frames stays empty, which leaves the run to choose the wait.
  EXPECT_FALSE(walk::parse_shot_line("1,2,3,4,5,a.png", nullptr)->frames);
}

TEST(ShotLine, FilesSkipCommentsOnlyAtTheStartAndNameTheirLines) {
  const std::string dir = test::temp_dir("shot_lines");
  // The fourth line has spaces before its "#", so it is read as a shot. The fifth has a tab in
  // front and spaces and a carriage return behind, which must not spoil its frame count of 7.
  std::ofstream(dir + "/shots.txt") << "# a comment\n\n1,2,3,4,5,a.png\n   # 1,2,3,4,5,c.png\n\t2,2,2,0,0,b.png,7  \r\n";
  std::ofstream(dir + "/comments.txt") << "# only\n#this\n\n";
  auto plan = walk::gather_shot_lines({"--shot=9,9,9,0,0,first.png", "--shots=" + dir + "/shots.txt",
                                       "--shots=" + dir + "/missing.txt", "--shots=" + dir + "/comments.txt",
                                       "--shot=1,2"});
  EXPECT_TRUE(plan.asked);
  ASSERT_EQ(plan.shots.size(), 3u);
  EXPECT_EQ(plan.shots[0].line.png, "first.png");
  EXPECT_EQ(plan.shots[0].where, "--shot=");
  EXPECT_EQ(plan.shots[1].line.png, "a.png");
  EXPECT_EQ(plan.shots[1].where, dir + "/shots.txt:3");
  EXPECT_EQ(plan.shots[2].line.png, "b.png");
  EXPECT_EQ(plan.shots[2].line.frames, 7);
  // The line of spaces and "#" was taken as a shot line, and cannot be one.
  ASSERT_EQ(plan.bad_lines.size(), 2u);
  EXPECT_EQ(plan.bad_lines[0].where, dir + "/shots.txt:4");
  EXPECT_NE(plan.bad_lines[0].why.find("field 1 (x) is not a number"), std::string::npos);
  EXPECT_EQ(plan.bad_lines[1].where, "--shot=");
  ASSERT_EQ(plan.problems.size(), 2u);
  EXPECT_NE(plan.problems[0].find("missing.txt"), std::string::npos);
  EXPECT_NE(plan.problems[1].find("comments.txt holds no shot lines"), std::string::npos);
  // Neither another option nor a "--shots" without its "=" counts as asking for shots.
  EXPECT_FALSE(walk::gather_shot_lines({"--ov=1,2,3,4,5,6,a.png", "--shots"}).asked);
}

// A run of shots: frames are rendered one by one; the stand-in saver notes
// the frame of each picture and where the eye stood.
class ShotRun : public ::testing::Test {
 protected:
  // The pose is copied at the moment of saving, since the same player is moved on for the next
  // shot. origin is the player's position and eye the camera's, so the two differ by the eye
  // height.
  struct Taken {
    std::string png;
    int frame;
    glm::vec3 origin, eye;
    double yaw, pitch;
  };
  void SetUp() override {
    player = world.player({5, 0, 5}, false);
  }
  // The callback holds a pointer to the fixture and must not outlive it. ok is the outcome it
  // reports for each save; the picture is noted either way.
  walk::Shot::Saver saver(bool ok = true) {
    return [this, ok](const std::string& png) {
      taken.push_back({png, frame, player->position(), player->camera()->global_position(), player->yaw(),
                       player->pitch()});
      return ok;
    };
  }
  // frame goes up before the notification, so a picture taken on the first rendered frame is noted
  // as frame 1. max_frames ends a run that never asks to quit, so that the checks fail instead of
  // the loop hanging.
  void run(const std::vector<std::string>& args, bool ok = true, int max_frames = 400) {
    world.tree.spawn(walk::Shot::take(world.tree, player, walk::gather_shot_lines(args), saver(ok), "walk"));
    while (!world.tree.quit_requested() && frame < max_frames) {
      ++frame;
      world.tree.notify_frame_rendered();
    }
  }
  walktest::PlayerWorld world;
  walk::Player* player = nullptr;
  std::vector<Taken> taken;
  int frame = 0;
};

TEST_F(ShotRun, FortyFramesFirstTwentyFourLaterAndAFieldSevenOfItsOwn) {
  // The first shot waits 40 frames, a later one 24, and a seventh field replaces the wait for its
  // own shot alone: the pictures fall on frames 40, 64, 69 and 93.
  run({"--shot=0,16.3,0,0,0,a.png", "--shot=1,2,3,0,0,b.png", "--shot=1,2,3,0,0,c.png,5", "--shot=1,2,3,0,0,d.png"});
  ASSERT_EQ(taken.size(), 4u);
  EXPECT_EQ(taken[0].frame, 40);
  EXPECT_EQ(taken[1].frame, 40 + 24);
  EXPECT_EQ(taken[2].frame, 40 + 24 + 5);
  EXPECT_EQ(taken[3].frame, 40 + 24 + 5 + 24);
  EXPECT_TRUE(world.tree.quit_requested());
  EXPECT_EQ(world.tree.exit_code(), 0);
}

TEST_F(ShotRun, TheEyeStandsAtTheGivenPointAndLooksAsGiven) {
  run({"--shot=-130.6,16.3,-57.3,135,89,a.png,2", "--shot=10,2,-4,-30,-60,b.png,2"});
  ASSERT_EQ(taken.size(), 2u);
  // The player's origin lies 1.65 m below the eye: 16.3 - 1.65 = 14.65.
  EXPECT_FLOAT_EQ(taken[0].origin.y, 14.65f);
  EXPECT_NEAR(glm::distance(taken[0].eye, glm::vec3(-130.6f, 16.3f, -57.3f)), 0.0f, 1e-4f);
  EXPECT_NEAR(taken[0].yaw, glm::radians(135.0), 1e-6);
  // Set directly: past the mouse look's limit of 85 degrees.
  EXPECT_NEAR(taken[0].pitch, glm::radians(89.0), 1e-6);
  EXPECT_NEAR(glm::distance(taken[1].eye, glm::vec3(10, 2, -4)), 0.0f, 1e-4f);
  EXPECT_NEAR(taken[1].pitch, glm::radians(-60.0), 1e-6);
  // Held still while the shots run: nothing moves it between the pictures.
  EXPECT_FALSE(player->physics_processing());
}

TEST_F(ShotRun, AnyFailedShotOrBadLineEndsTheRunNonZero) {
  {
    test::LogCapture log;
    run({"--shot=1,2,3,0,0,a.png,1"}, false);
    EXPECT_EQ(taken.size(), 1u);
    EXPECT_TRUE(world.tree.quit_requested());
    EXPECT_EQ(world.tree.exit_code(), 1);
    EXPECT_TRUE(log.contains("walk: 1 of 1 shot failed: a.png"));
  }
  taken.clear();
  frame = 0;
  // The first tree has already been asked to quit, which would end the loop below before its first
  // frame, so a second one is used. The player is still the fixture's, because saver() reads the
  // pose from there.
  walktest::PlayerWorld other;
  test::LogCapture log;
  // The good line is still taken; the bad one is named and fails the run.
  other.tree.spawn(walk::Shot::take(other.tree, player, walk::gather_shot_lines({"--shot=1,x,3,0,0,bad.png", "--shot=1,2,3,0,0,good.png,1"}),
                                    saver(), "walk"));
  while (!other.tree.quit_requested() && frame < 10) {
    ++frame;
    other.tree.notify_frame_rendered();
  }
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].png, "good.png");
  EXPECT_EQ(other.tree.exit_code(), 1);
  EXPECT_TRUE(log.contains("walk: --shot=: shot line \"1,x,3,0,0,bad.png\": field 2 (y) is not a number"));
}

TEST_F(ShotRun, WithoutShotLinesNothingChanges) {
  world.tree.args = {"--ov=1,2,3,4,5,6,a.png"};
  walk::Shot::maybe_take(*world.root, "walk");
  // A hundred frames is well past the 40 after which a first shot would be taken.
  for (int i = 0; i < 100; ++i) world.tree.notify_frame_rendered();
  EXPECT_TRUE(player->physics_processing());
  EXPECT_FALSE(world.tree.quit_requested());
}

TEST(ShotRunWithoutPlayer, FailsAndSaysWhy) {
  eng::SceneTree tree;
  test::LogCapture log;
  bool saved = false;
  tree.spawn(walk::Shot::take(tree, nullptr, walk::gather_shot_lines({"--shot=1,2,3,0,0,a.png"}),
                              [&](const std::string&) { return saved = true; }, "gallery"));
  // No frame has been rendered yet: without a player the run gives up as it is spawned.
  EXPECT_TRUE(tree.quit_requested());
  EXPECT_EQ(tree.exit_code(), 1);
  EXPECT_FALSE(saved);
  EXPECT_TRUE(log.contains("gallery: no \"Player\" in this scene"));
}

}  // namespace
