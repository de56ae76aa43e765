// The place labels as a capture reports them (its SHOTLABELS line): at the
// first view no two shown labels overlap, in every language, and from
// inside the Apadana's hall the labels behind its walls are not shown,
// while the one seen through the north door is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "scripts/overview/label_declutter.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

struct LabelLine {
  std::map<std::string, ov::ScreenBox> shown;
  std::vector<std::string> behind;
  bool found = false;
};

LabelLine labels_of(const std::string& tag, const std::string& options, const std::string& view) {
  fs::path dir = test::temp_dir("label_layout_" + tag);
  fs::path log = dir / "log.txt";
  std::string cmd = test::build_dir() + "/nowruz --headless " + options + " \"--ov=" + view + "," +
                    (dir / "view.png").string() + ",30\" > " + log.string() + " 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  LabelLine out;
  std::ifstream in(log);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("SHOTLABELS ", 0) != 0) continue;
    out.found = true;
    std::istringstream words(line.substr(11));
    std::string w;
    while (words >> w) {
      if (w.rfind("behind=", 0) == 0) {
        std::istringstream ids(w.substr(7));
        std::string id;
        while (std::getline(ids, id, ',')) out.behind.push_back(id);
        continue;
      }
      auto colon = w.find(':');
      ov::ScreenBox b;
      bool read = colon != std::string::npos &&
                  std::sscanf(w.c_str() + colon + 1, "%f,%f,%f,%f", &b.min.x, &b.min.y, &b.max.x, &b.max.y) == 4;
      EXPECT_TRUE(read) << w;
      if (read) out.shown[w.substr(0, colon)] = b;
    }
  }
  return out;
}

bool has(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

class FirstViewLabels : public ::testing::TestWithParam<const char*> {};

TEST_P(FirstViewLabels, NoTwoShownLabelsOverlap) {
  if (!fs::exists(test::content_dir() + "/assets/models/site/terrace.glb")) GTEST_SKIP() << "no generated site";
  std::string lang = GetParam();
  LabelLine l = labels_of(lang, "--size=960x540 --ui --lang=" + lang, "-330,8,-60,-62,-30,1250");
  ASSERT_TRUE(l.found);
  // The land's names stand over the first view: most of them show.
  EXPECT_GE(l.shown.size(), 7u);
  EXPECT_TRUE(l.shown.count("terrace"));
  for (auto a = l.shown.begin(); a != l.shown.end(); ++a)
    for (auto b = std::next(a); b != l.shown.end(); ++b)
      EXPECT_LE(ov::box_overlap(a->second, b->second), 3.0f) << a->first << " and " << b->first;
  // None stands under the bar along the bottom (58 to 14 pixels up).
  ov::ScreenBox bar{{18, 540 - 58}, {960 - 18, 540 - 14}};
  for (const auto& [id, box] : l.shown) EXPECT_EQ(ov::box_overlap(box, bar), 0.0f) << id;
}

INSTANTIATE_TEST_SUITE_P(Languages, FirstViewLabels, ::testing::Values("en", "fa", "ja"));

TEST(LabelOcclusion, LabelsBehindTheHallsWallsAreNotShown) {
  if (!fs::exists(test::content_dir() + "/assets/models/site/terrace.glb")) GTEST_SKIP() << "no generated site";
  // Inside the hall, looking east, then north through the door.
  LabelLine east = labels_of("east", "--size=480x270", "-130.6,22,-57.3,270,5,15");
  LabelLine north = labels_of("north", "--size=480x270", "-130.6,22,-57.3,0,5,15");
  ASSERT_TRUE(east.found && north.found);
  for (const char* id : {"hundred_columns", "tripylon"}) {
    EXPECT_TRUE(has(east.behind, id)) << id;
    EXPECT_FALSE(east.shown.count(id)) << id;
  }
  EXPECT_TRUE(north.shown.count("apadana_north_stairs"));
  EXPECT_FALSE(has(north.behind, "apadana_north_stairs"));
  EXPECT_TRUE(has(north.behind, "gate"));
}

}  // namespace
