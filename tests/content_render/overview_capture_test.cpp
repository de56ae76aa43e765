// The generated site as the overview draws it: the program renders fixed
// views headless, and the captures are probed for what must be there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <glm/glm.hpp>

#include "engine/resource/image.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

struct Captures {
  std::shared_ptr<eng::Image> first, apadana, stairway;
};

float luma(const glm::vec4& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// Mean of a rectangle in fractions of the image.
glm::vec3 mean(const eng::Image& img, float fx0, float fy0, float fx1, float fy1) {
  glm::vec3 s(0.0f);
  int n = 0;
  for (int y = int(fy0 * float(img.height())); y < int(fy1 * float(img.height())); ++y)
    for (int x = int(fx0 * float(img.width())); x < int(fx1 * float(img.width())); ++x) {
      s += glm::vec3(img.get_pixel(x, y));
      ++n;
    }
  return n ? s / float(n) : s;
}

// Fraction of pixels in a rectangle that look like sky (blue over red).
float sky_share(const eng::Image& img, float fy0, float fy1) {
  int n = 0, sky = 0;
  for (int y = int(fy0 * float(img.height())); y < int(fy1 * float(img.height())); ++y)
    for (int x = 0; x < img.width(); ++x) {
      glm::vec4 c = img.get_pixel(x, y);
      ++n;
      // Sky: a clear blue; surfaces in shade under the blue sky are greyer.
      sky += c.b > c.r + 0.25f && c.b > 0.5f;
    }
  return n ? float(sky) / float(n) : 0.0f;
}

const Captures& captures() {
  static Captures c = [] {
    Captures out;
    fs::path build = fs::path(test::content_dir()).parent_path();
    fs::path dir = test::temp_dir("site_views");
    std::ofstream lines(dir / "views.txt");
    // Scene-frame targets: site (x, y, z) is scene (x, z, -y).
    lines << "# the overview's first view, the Apadana from 200 m, the stairway\n";
    lines << "-330,8,-60,-62,-30,1250," << (dir / "first.png").string() << ",3,15.8\n";
    lines << "-130.6,22,-57.3,-50,-28,200," << (dir / "apadana.png").string() << ",3,10\n";
    lines << "-205,4,-182,-40,-18,55," << (dir / "stairway.png").string() << ",3,16\n";
    lines.close();
    std::string cmd = (build / "nowruz").string() + " --headless --size=192x108 --ovs=" + (dir / "views.txt").string() +
                      " > " + (dir / "log.txt").string() + " 2>&1";
    int rc = std::system(cmd.c_str());
    EXPECT_EQ(rc, 0) << cmd;
    std::string err;
    out.first = eng::Image::load_file((dir / "first.png").string(), &err);
    out.apadana = eng::Image::load_file((dir / "apadana.png").string(), &err);
    out.stairway = eng::Image::load_file((dir / "stairway.png").string(), &err);
    fs::remove_all(dir);
    return out;
  }();
  return c;
}

}  // namespace

static void first_view_shows_the_land_and_the_terrace() {
  const auto& img = captures().first;
  ASSERT_TRUE(img);
  // Land fills the view below the mountain; no sky shows through it.
  EXPECT_LT(sky_share(*img, 0.55f, 1.0f), 0.02f);
  // The plain below is fields: greener than it is blue.
  glm::vec3 plain = mean(*img, 0.0f, 0.7f, 0.4f, 1.0f);
  EXPECT_GT(plain.g, plain.b);
  // The terrace stands out lighter than the land round it (it lies near
  // the middle of the view, a little right of centre).
  float terrace = 0.0f;
  for (int y = int(0.33f * 108); y < int(0.53f * 108); ++y)
    for (int x = int(0.45f * 192); x < int(0.68f * 192); ++x) terrace = std::max(terrace, luma(img->get_pixel(x, y)));
  float land = luma(glm::vec4(mean(*img, 0.05f, 0.75f, 0.35f, 0.95f), 1.0f));
  EXPECT_GT(terrace, land + 0.12f);
}

static void apadana_fills_the_view_from_200m() {
  const auto& img = captures().apadana;
  ASSERT_TRUE(img);
  // The hall, its porticoes and towers cover the middle: light plaster
  // and roofs, no sky.
  EXPECT_LT(sky_share(*img, 0.3f, 0.8f), 0.01f);
  glm::vec3 middle = mean(*img, 0.3f, 0.35f, 0.7f, 0.75f);
  EXPECT_GT(luma(glm::vec4(middle, 1.0f)), 0.35f);
  // Walls in sun and in shade: the middle is not a flat colour.
  float lo = 1.0f, hi = 0.0f;
  for (int y = int(0.35f * 108); y < int(0.75f * 108); ++y)
    for (int x = int(0.3f * 192); x < int(0.7f * 192); ++x) {
      float l = luma(img->get_pixel(x, y));
      lo = std::min(lo, l);
      hi = std::max(hi, l);
    }
  EXPECT_GT(hi - lo, 0.3f);
}

static void stairway_rises_before_the_terrace() {
  const auto& img = captures().stairway;
  ASSERT_TRUE(img);
  // Looking east across the stairway to the terrace: no sky in the lower
  // two thirds, built stone in the middle band.
  EXPECT_LT(sky_share(*img, 0.35f, 1.0f), 0.02f);
  float lo = 1.0f, hi = 0.0f;
  for (int y = int(0.35f * 108); y < int(0.9f * 108); ++y)
    for (int x = 0; x < 192; ++x) {
      float l = luma(img->get_pixel(x, y));
      lo = std::min(lo, l);
      hi = std::max(hi, l);
    }
  EXPECT_GT(hi - lo, 0.25f);
}

// One test for the three views: CTest runs every test in a process of its
// own, and the views come from one run of the program.
TEST(SiteViews, FirstViewApadanaAndStairway) {
  {
    SCOPED_TRACE("first view");
    first_view_shows_the_land_and_the_terrace();
  }
  {
    SCOPED_TRACE("Apadana from 200 m");
    apadana_fills_the_view_from_200m();
  }
  {
    SCOPED_TRACE("stairway");
    stairway_rises_before_the_terrace();
  }
}
