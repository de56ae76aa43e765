// Where F12's screenshots go and what they are called.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "scripts/overview/screenshot_file.h"
#include "tests/support/test_support.h"

namespace {
namespace fs = std::filesystem;

std::tm at(int y, int mo, int d, int h, int mi, int s) {
  std::tm t{};
  t.tm_year = y - 1900;
  t.tm_mon = mo - 1;
  t.tm_mday = d;
  t.tm_hour = h;
  t.tm_min = mi;
  t.tm_sec = s;
  return t;
}

TEST(ScreenshotFile, NamedByDateAndTimeWithANumberWhenTaken) {
  EXPECT_EQ(ov::screenshot_name(at(2026, 3, 21, 9, 5, 7)), "Persepolis 2026-03-21 09.05.07.png");
  EXPECT_EQ(ov::screenshot_name(at(2026, 12, 30, 23, 59, 0), 3), "Persepolis 2026-12-30 23.59.00 (3).png");

  std::set<std::string> taken;
  auto exists = [&](const std::string& p) { return taken.count(p) != 0; };
  const auto t = at(2026, 3, 21, 9, 5, 7);
  EXPECT_EQ(ov::free_screenshot_path("/pics", t, exists), "/pics/Persepolis 2026-03-21 09.05.07.png");
  taken.insert("/pics/Persepolis 2026-03-21 09.05.07.png");
  taken.insert("/pics/Persepolis 2026-03-21 09.05.07 (2).png");
  EXPECT_EQ(ov::free_screenshot_path("/pics", t, exists), "/pics/Persepolis 2026-03-21 09.05.07 (3).png");
  // Never over an existing picture.
  EXPECT_EQ(ov::free_screenshot_path("/pics", t, [](const std::string&) { return true; }), "");
}

TEST(ScreenshotFile, PicturesFolderElseHome) {
  const std::string home = test::temp_dir("shot_home");
  const std::string pictures = home + "/Bilder";
  struct Case {
    std::string xdg;
    const char* home;
    std::string expected;
  } cases[] = {
      {pictures, home.c_str(), pictures},           // made when missing
      {pictures, home.c_str(), pictures},           // and used once there
      {"", home.c_str(), home},                     // xdg-user-dir could not run
      {"Pictures", home.c_str(), home},             // a relative answer is nobody's folder
      {home + "/file/below", home.c_str(), home},   // cannot be made: below a file
      {"", nullptr, ""},                            // no home either
  };
  std::ofstream(home + "/file") << "x";
  for (const auto& c : cases) EXPECT_EQ(ov::pictures_dir(c.xdg, c.home), c.expected) << c.xdg;
  EXPECT_TRUE(fs::is_directory(pictures));
}

}  // namespace
