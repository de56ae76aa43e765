// Pictures of the walk-through at eye level, 1280 x 720: the foot of the
// Grand Stairway, its landing, inside the Apadana with the exposure raised,
// and a relief of the north stairway close up; each probed where its
// subject stands.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/io/content_root.h"
#include "engine/scene3d/environment.h"
#include "scripts/main.h"
#include "scripts/player.h"
#include "scripts/site_frame.h"
#include "tests/walk/walk_capture.h"

namespace {

using walktest::luminance;
using walktest::mean_colour;
using walktest::Pose;

glm::vec3 eye(double x, double y, double z) { return site::site_to_scene(x, y, z + 1.65); }

// How much the luminance changes from pixel to pixel along rows of a
// region: carved or stepped surfaces change a lot, plain walls little.
float detail(const eng::Image& img, float x0, float y0, float x1, float y1) {
  double sum = 0.0;
  int n = 0;
  for (int y = int(y0 * img.height()); y < int(y1 * img.height()); ++y)
    for (int x = int(x0 * img.width()); x + 1 < int(x1 * img.width()); ++x, ++n)
      sum += std::abs(luminance(glm::vec3(img.get_pixel(x + 1, y))) - luminance(glm::vec3(img.get_pixel(x, y))));
  return n ? float(sum / n) : 0.0f;
}

// Vertical detail: treads and risers alternate down a column.
float rows_detail(const eng::Image& img, float x0, float y0, float x1, float y1) {
  double sum = 0.0;
  int n = 0;
  for (int y = int(y0 * img.height()); y + 1 < int(y1 * img.height()); ++y)
    for (int x = int(x0 * img.width()); x < int(x1 * img.width()); ++x, ++n)
      sum += std::abs(luminance(glm::vec3(img.get_pixel(x, y + 1))) - luminance(glm::vec3(img.get_pixel(x, y))));
  return n ? float(sum / n) : 0.0f;
}

class WalkPictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!eng::ContentRoot::exists("assets/models/site/stairway.glb")) return;
    scene_ = new walktest::WalkScene({}, {1280, 720});
  }
  static void TearDownTestSuite() {
    delete scene_;
    scene_ = nullptr;
  }
  void SetUp() override {
    if (!scene_) GTEST_SKIP() << "no generated site";
    ASSERT_TRUE(scene_->ok()) << scene_->error;
  }
  std::shared_ptr<eng::Image> picture(const char* name, const Pose& pose, int settle = 40) {
    auto img = scene_->picture(pose, settle, std::string("captures/walk_") + name + ".png");
    EXPECT_TRUE(img && img->width() == 1280 && img->height() == 720);
    return img;
  }
  static walktest::WalkScene* scene_;
};

walktest::WalkScene* WalkPictures::scene_ = nullptr;

TEST_F(WalkPictures, StairwayFoot) {
  // From the plain south-west of the stairway, looking north-east at the
  // lower south flight and the terrace wall.
  auto img = picture("stairway_foot", {eye(-224.0, 176.0, 0.0), -60.0f, 8.0f});
  ASSERT_TRUE(img);
  glm::vec3 sky = mean_colour(*img, 0.0f, 0.0f, 0.25f, 0.15f);
  EXPECT_GT(sky.b, sky.r) << "a blue afternoon sky";
  glm::vec3 wall = mean_colour(*img, 0.45f, 0.35f, 0.75f, 0.55f);
  EXPECT_GT(luminance(wall), 0.45f) << "the sunlit terrace wall";
  EXPECT_GT(wall.r, wall.b) << "warm stone";
  EXPECT_GT(rows_detail(*img, 0.26f, 0.55f, 0.4f, 0.66f), 0.01f) << "the flight's steps";
}

TEST_F(WalkPictures, StairwayLanding) {
  // On the north landing, looking south up the upper flight.
  auto img = picture("stairway_landing", {eye(-190.5, 219.0, 6.793), 180.0f, 6.0f});
  ASSERT_TRUE(img);
  EXPECT_GT(rows_detail(*img, 0.4f, 0.5f, 0.6f, 0.75f), 0.012f) << "treads and risers ahead";
  glm::vec3 sky = mean_colour(*img, 0.45f, 0.05f, 0.55f, 0.2f);
  EXPECT_GT(sky.b, sky.r) << "sky above the flight";
  EXPECT_LT(detail(*img, 0.02f, 0.1f, 0.2f, 0.4f), 0.01f) << "the plain side wall";
}

TEST_F(WalkPictures, InsideTheApadana) {
  // From the north door along the hall's middle aisle, exposure raised.
  auto img = picture("apadana_hall", {eye(-130.6, 84.0, 14.61), 180.0f, 8.0f}, 60);
  ASSERT_TRUE(img);
  EXPECT_GT(scene_->main->_exposure_boost, 2.5);
  EXPECT_GT(scene_->main->cam_attr->auto_exposure_scale, 1.4f);
  // Column shafts flank the aisle: fluting gives the shafts detail, the
  // open aisle between them has little.
  float shafts = detail(*img, 0.12f, 0.1f, 0.27f, 0.55f) + detail(*img, 0.73f, 0.1f, 0.88f, 0.55f);
  float aisle = detail(*img, 0.45f, 0.62f, 0.55f, 0.9f);
  EXPECT_GT(shafts, 4.0f * aisle);
  EXPECT_GT(luminance(mean_colour(*img, 0.0f, 0.0f, 1.0f, 1.0f)), 0.35f) << "the hall is not dark";
}

TEST_F(WalkPictures, ARelief) {
  // Close to the delegations of the north stairway's west wing.
  auto img = picture("relief", {eye(-156.0, 121.5, 11.74), 180.0f, 2.0f});
  ASSERT_TRUE(img);
  // The carved registers are full of detail; the court's paving below is plain.
  float carved = detail(*img, 0.1f, 0.2f, 0.9f, 0.65f);
  float paving = detail(*img, 0.1f, 0.8f, 0.9f, 1.0f);
  EXPECT_GT(carved, 3.0f * paving);
  EXPECT_GT(carved, 0.005f);
}

}  // namespace
