// The program itself, headless, with "--quiz": the quiz's panel stands over
// the view above the bar with its question, in Persian and in Japanese.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/resource/image.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Runs the built program headless through the shell and judges the picture it saves by counting
// pixels. run builds the command, collects the program's output and loads the PNG; band then
// measures the middle of that picture. The test takes one run without the quiz as its baseline and
// sets a Persian and a Japanese run with the quiz against it. The size on the command line and the
// bounds in band both come from W and H, so they change together.
constexpr int W = 640, H = 360;

struct QuizRun {
  std::shared_ptr<eng::Image> img;
  std::string log;
};

QuizRun run(const std::string& tag, const std::string& extra) {
  QuizRun r;
  fs::path dir = test::temp_dir("quiz_" + tag);
  fs::path png = dir / "view.png";
  std::string cmd = test::build_dir() + "/nowruz --headless --size=" + std::to_string(W) + "x" + std::to_string(H) +
                    " --ui --user-dir=" + (dir / "user").string() + " " + extra +
                    " \"--ov=-330,8,-60,-62,-30,1250," + png.string() + ",3\" > " + (dir / "log.txt").string() + " 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::ifstream in(dir / "log.txt");
  std::stringstream ss;
  ss << in.rdbuf();
  r.log = ss.str();
  std::string err;
  r.img = eng::Image::load_file(png.string(), &err);
  EXPECT_TRUE(r.img) << err;
  // This form of copy_file throws on failure, so it runs only once the PNG has loaded; the
  // captures folder it writes to is made in SetUp.
  if (r.img)
    fs::copy_file(png, test::build_dir() + "/captures/overview_quiz_" + tag + ".png", fs::copy_options::overwrite_existing);
  return r;
}

// Over the middle of the view, where the panel stands: the share of dark
// pixels (the panel) and the count of light ones (its text).
struct Band {
  float dark = 0.0f;
  int light = 0;
};
Band band(const eng::Image& img) {
  Band b;
  int n = 0;
  // At 640 x 360 this is rows 136 to 243 and columns 128 to 511, 41,472 pixels, so a dark share of
  // 0.5 is 20,736 of them.
  for (int y = int(H * 0.38f); y < int(H * 0.68f); ++y)
    for (int x = int(W * 0.2f); x < int(W * 0.8f); ++x, ++n) {
      glm::vec4 c = img.get_pixel(x, y);
      float lum = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
      b.dark += lum < 0.25f;
      b.light += c.r > 0.85f && c.g > 0.83f && c.b > 0.75f;
    }
  b.dark /= float(n);
  return b;
}

class QuizInOverview : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(test::content_dir() + "/assets/models/site/terrace.glb")) GTEST_SKIP() << "no generated site";
    fs::create_directories(test::build_dir() + "/captures");
  }
};

TEST_F(QuizInOverview, TheQuizShowsItsFirstQuestionOverTheView) {
  QuizRun plain = run("plain", "--lang=fa");
  ASSERT_TRUE(plain.img);
  const Band without = band(*plain.img);
  for (const char* lang : {"fa", "ja"}) {
    SCOPED_TRACE(lang);
    QuizRun r = run(lang, std::string("--quiz --lang=") + lang);
    ASSERT_TRUE(r.img);
    EXPECT_NE(r.log.find("shot saved "), std::string::npos) << r.log;
    EXPECT_EQ(r.log.find("quiz.json"), std::string::npos) << "the shipped quiz reads cleanly: " << r.log;
    const Band with = band(*r.img);
    EXPECT_GT(with.dark, 0.5f) << "the panel covers the middle of the view";
    EXPECT_LT(without.dark, 0.2f) << "the sunlit site alone";
    EXPECT_GT(with.light, 150) << "the question's text";
  }
}

}  // namespace
