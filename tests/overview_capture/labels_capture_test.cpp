// The overview drawn with its interface in Persian with a place's panel
// open: the panel hangs from the top-left corner (right to left), its text
// is drawn, and the place labels stand over the site.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/resource/image.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

struct Region {
  int lit = 0, dark = 0, n = 0;
};

Region region(const eng::Image& img, float x0, float y0, float x1, float y1) {
  Region r;
  for (int y = int(y0 * img.height()); y < int(y1 * img.height()); ++y)
    for (int x = int(x0 * img.width()); x < int(x1 * img.width()); ++x) {
      glm::vec4 c = img.get_pixel(x, y);
      float l = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
      r.lit += l > 0.75f;
      r.dark += l < 0.18f;
      ++r.n;
    }
  return r;
}

std::shared_ptr<eng::Image> capture(const std::string& lang, const std::string& extra) {
  fs::path dir = test::temp_dir("labels_" + lang);
  fs::path png = dir / "view.png";
  std::string cmd = test::build_dir() + "/nowruz --headless --size=480x270 --ui --lang=" + lang + " " + extra +
                    " \"--ov=-150,20,-60,-62,-35,700," + png.string() + ",3\" > " + (dir / "log.txt").string() +
                    " 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::string err;
  auto img = eng::Image::load_file(png.string(), &err);
  EXPECT_TRUE(img) << err;
  return img;
}

TEST(LabelsCapture, PersianPanelIsMirroredAndDrawn) {
  if (!fs::exists(test::content_dir() + "/assets/models/site/terrace.glb")) GTEST_SKIP() << "no generated site";
  auto fa = capture("fa", "--info=gate");
  auto en = capture("en", "--info=gate");
  ASSERT_TRUE(fa && en);
  // The panel: a dark block with light text, at the top left in Persian and
  // at the top right in English; the other corner shows the scene.
  Region fa_left = region(*fa, 0.03f, 0.06f, 0.30f, 0.35f), fa_right = region(*fa, 0.70f, 0.10f, 0.97f, 0.35f);
  Region en_left = region(*en, 0.03f, 0.10f, 0.30f, 0.35f), en_right = region(*en, 0.70f, 0.06f, 0.97f, 0.35f);
  EXPECT_GT(fa_left.dark, fa_left.n / 3);
  EXPECT_GT(fa_left.lit, fa_left.n / 50);  // the text
  EXPECT_LT(fa_right.dark, fa_right.n / 4);
  EXPECT_GT(en_right.dark, en_right.n / 3);
  EXPECT_LT(en_left.dark, en_left.n / 4);
}

}  // namespace
