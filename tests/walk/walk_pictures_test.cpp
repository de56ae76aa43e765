// Pictures of the walk-through at eye level, 1280 x 720: the foot of the
// Grand Stairway, its landing, inside the Apadana with the exposure raised,
// and a relief of the north stairway close up.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/content_root.h"
#include "scripts/main.h"
#include "scripts/player.h"
#include "scripts/site_frame.h"
#include "tests/walk/walk_capture.h"

namespace {

using walktest::Pose;

glm::vec3 eye(double x, double y, double z) { return site::site_to_scene(x, y, z + 1.65); }

struct PictureCase {
  const char* name;
  Pose pose;
};

TEST(WalkPictures, EyeLevelViews) {
  if (!eng::ContentRoot::exists("assets/models/site/stairway.glb")) GTEST_SKIP() << "no generated site";
  walktest::WalkScene s({}, {1280, 720});
  ASSERT_TRUE(s.ok()) << s.error;
  const PictureCase cases[] = {
      {"stairway_foot", {eye(-224.0, 176.0, 0.0), -60.0f, 8.0f}},
      {"stairway_landing", {eye(-190.5, 219.0, 6.793), 180.0f, 6.0f}},
      {"apadana_hall", {eye(-130.6, 84.0, 14.61), 180.0f, 8.0f}},
      {"relief", {eye(-156.0, 121.5, 11.74), 180.0f, 2.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto img = s.picture(c.pose, 60, std::string("captures/walk_") + c.name + ".png");
    ASSERT_TRUE(img);
  }
}

}  // namespace
