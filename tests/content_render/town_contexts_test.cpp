// The town's houses at a close view look the same on an OpenGL 3.3 core
// context and on an OpenGL ES 3.0 one (same renderer tier): the program
// renders the view headless on each and the captures are compared.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <glm/glm.hpp>

#include "engine/resource/image.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

float luma(const glm::vec4& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

std::shared_ptr<eng::Image> capture_town(const fs::path& dir, const std::string& context) {
  fs::path build = fs::path(test::content_dir()).parent_path();
  fs::path png = dir / ("town_" + context + ".png");
  // A street of the lower town from 70 m (scene frame), after a few frames.
  std::string cmd = (build / "nowruz").string() + " --headless --size=192x108 --renderer=mobile" +
                    (context == "gles" ? " --gles" : "") + " --ov=-1440,-5,640,20,-20,70," + png.string() + ",3 > " +
                    (dir / (context + ".log")).string() + " 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::string err;
  auto img = eng::Image::load_file(png.string(), &err);
  EXPECT_TRUE(img) << err;
  return img;
}

// Share of pixels darker than any sunlit surface of the view.
float dark_share(const eng::Image& img) {
  int dark = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) dark += luma(img.get_pixel(x, y)) < 0.12f;
  return float(dark) / float(img.width() * img.height());
}

// The largest mean colour difference over 8 x 8 pixel blocks.
float worst_block_difference(const eng::Image& a, const eng::Image& b) {
  float worst = 0.0f;
  for (int by = 0; by + 8 <= a.height(); by += 8)
    for (int bx = 0; bx + 8 <= a.width(); bx += 8) {
      glm::vec3 d(0.0f);
      for (int y = by; y < by + 8; ++y)
        for (int x = bx; x < bx + 8; ++x) d += glm::abs(glm::vec3(a.get_pixel(x, y) - b.get_pixel(x, y)));
      worst = std::max(worst, (d.r + d.g + d.b) / (3.0f * 64.0f));
    }
  return worst;
}

TEST(TownOnBothContexts, HousesAreLitAlikeOnGlCoreAndGles) {
  fs::path dir = test::temp_dir("town_contexts");
  auto core = capture_town(dir, "core"), es = capture_town(dir, "gles");
  ASSERT_TRUE(core && es);
  ASSERT_EQ(core->width(), es->width());
  ASSERT_EQ(core->height(), es->height());
  // Houses in sunlight: on neither context does a dark patch stand out.
  EXPECT_LT(dark_share(*core), 0.01f) << "core";
  EXPECT_LT(dark_share(*es), 0.01f) << "gles";
  EXPECT_LT(worst_block_difference(*core, *es), 0.05f);
  fs::remove_all(dir);
}

}  // namespace
