// The kit gallery through the program, as a visitor would open it: every
// kit model in the row ("[gallery]" lines), and a first-person shot in
// front of a column, probed for the sky, the floor and the column.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/io/content_root.h"
#include "engine/resource/image.h"
#include "scripts/gallery_row.h"
#include "tests/support/test_support.h"
#include "tests/walk/walk_capture.h"

namespace fs = std::filesystem;

namespace {

TEST(GalleryCapture, TheRowAndAShotInFrontOfAColumn) {
  const std::string kit = test::content_dir() + "/assets/models/kit";
  if (!fs::exists(kit + "/column_apadana_portico.glb")) GTEST_SKIP() << "no generated kit";
  std::vector<std::string> entries;
  for (const auto& e : fs::directory_iterator(kit)) entries.push_back(e.path().filename().string());
  const auto names = gallery::model_names(entries);

  const fs::path dir = test::temp_dir("gallery_capture");
  const std::string png = (dir / "column.png").string(), log = (dir / "log.txt").string();
  // The portico column stands at x = 16.9; the eye 20 m in front of it.
  const std::string cmd = test::build_dir() + "/nowruz --headless --size=192x108 --scene=gallery \"--shot=16.9,2,20,0,8," +
                          png + ",6\" > " + log + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  const std::string out = text.str();
  std::size_t at = 0;
  for (const auto& name : names) {
    std::size_t found = out.find("[gallery] " + name + " x=", at);
    ASSERT_NE(found, std::string::npos) << name << " in row order:\n" << out;
    at = found;
  }
  EXPECT_NE(out.find("[gallery] column_apadana_portico.glb x=16.9\n"), std::string::npos) << out;
  EXPECT_NE(out.find("shot saved " + png + "\nSHOTPERF"), std::string::npos) << out;

  std::string err;
  auto img = eng::Image::load_file(png, &err);
  ASSERT_TRUE(img) << err;
  const glm::vec3 sky = walktest::mean_colour(*img, 0.0f, 0.0f, 0.2f, 0.15f);
  const glm::vec3 floor = walktest::mean_colour(*img, 0.0f, 0.85f, 1.0f, 1.0f);
  const glm::vec3 column = walktest::mean_colour(*img, 0.47f, 0.2f, 0.53f, 0.4f);
  EXPECT_GT(sky.b, sky.r * 1.15f) << "a blue sky";
  EXPECT_GT(floor.r, floor.b * 1.1f) << "a warm floor";
  EXPECT_GT(walktest::luminance(floor), 0.4f);
  // The column's stone against the sky behind it.
  EXPECT_LT(column.b, sky.b * 0.8f) << column.r << " " << column.g << " " << column.b;
}

}  // namespace
