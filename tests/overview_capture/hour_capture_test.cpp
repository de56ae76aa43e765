// The hour drives the picture: the same view at midday, at the golden hour
// and at night, through view lines with an hour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <glm/glm.hpp>

#include "engine/resource/image.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

glm::vec3 mean(const eng::Image& img, float y0, float y1) {
  glm::vec3 s(0.0f);
  int n = 0;
  for (int y = int(y0 * img.height()); y < int(y1 * img.height()); ++y)
    for (int x = 0; x < img.width(); ++x, ++n) s += glm::vec3(img.get_pixel(x, y));
  return n ? s / float(n) : s;
}

TEST(HourCapture, MiddayGoldenAndNightDiffer) {
  if (!fs::exists(test::content_dir() + "/assets/models/site/terrace.glb")) GTEST_SKIP() << "no generated site";
  fs::path dir = test::temp_dir("hours");
  std::string cmd = test::build_dir() + "/nowruz --headless --size=160x90";
  const char* hours[] = {"12.3", "17.35", "20.6"};
  for (const char* h : hours)
    cmd += std::string(" \"--ov=-130,20,-57,-62,-4,900,") + (dir / (std::string(h) + ".png")).string() + ",2," + h + "\"";
  cmd += " > " + (dir / "log.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::shared_ptr<eng::Image> img[3];
  for (int i = 0; i < 3; ++i) {
    std::string err;
    img[i] = eng::Image::load_file((dir / (std::string(hours[i]) + ".png")).string(), &err);
    ASSERT_TRUE(img[i]) << err;
  }
  // The sky (top rows) and the land (bottom rows) at each hour.
  glm::vec3 sky_noon = mean(*img[0], 0.0f, 0.12f), sky_night = mean(*img[2], 0.0f, 0.12f);
  glm::vec3 land_noon = mean(*img[0], 0.6f, 1.0f), land_gold = mean(*img[1], 0.6f, 1.0f),
            land_night = mean(*img[2], 0.6f, 1.0f);
  EXPECT_GT(sky_noon.b, sky_noon.r);                                  // a blue day sky
  EXPECT_GT(sky_noon.r + sky_noon.g + sky_noon.b, 4.0f * (sky_night.r + sky_night.g + sky_night.b));
  EXPECT_GT(land_noon.g, 2.0f * land_night.g);                        // night is dark
  EXPECT_GT(land_night.b, land_night.r);                              // and moonlit blue
  EXPECT_GT(land_gold.r / land_gold.b, 1.15f * land_noon.r / land_noon.b);  // the golden hour is warm
}

}  // namespace

namespace {

// Pixels of firelight: bright and clearly warmer than the moonlit ground.
int warm_pixels(const eng::Image& img) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      glm::vec4 c = img.get_pixel(x, y);
      n += c.r > 0.25f && c.r > 1.3f * c.b && c.g > 0.6f * c.b;
    }
  return n;
}

TEST(HourCapture, TheCampsFiresLightTheGroundAtNight) {
  if (!fs::exists(test::content_dir() + "/assets/models/site/terrace.glb")) GTEST_SKIP() << "no generated site";
  fs::path dir = test::temp_dir("fires");
  // The camp from 200 m at night, on the festival day and today (no fires).
  std::string view = "-286,2,-185,-62,-30,200,";
  for (const char* mode : {"then", "now"}) {
    std::string cmd = test::build_dir() + "/nowruz --headless --size=320x180 " +
                      (std::string(mode) == "now" ? "--now " : "") + "\"--ov=" + view +
                      (dir / (std::string(mode) + ".png")).string() + ",20,20.6\" > " +
                      (dir / (std::string(mode) + ".txt")).string() + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }
  std::string err;
  auto then = eng::Image::load_file((dir / "then.png").string(), &err);
  auto now = eng::Image::load_file((dir / "now.png").string(), &err);
  ASSERT_TRUE(then && now) << err;
  // Each of the camp's braziers lights a pool of ground a few pixels wide
  // at this distance (the flames alone, with the few point lights of the
  // renderer, give under 200 such pixels).
  EXPECT_GT(warm_pixels(*then), 300);
  EXPECT_LT(warm_pixels(*now), 15);
  // The night stays dark away from the fires.
  glm::vec3 land = mean(*then, 0.6f, 1.0f);
  EXPECT_LT(land.r + land.g + land.b, 0.9f);
}

}  // namespace
