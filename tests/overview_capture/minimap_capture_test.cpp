// The program itself, headless, with a place's panel open: the place is
// left in the settings file as visited, and the terrace plan shows it as a
// gold mark where the plan puts it (at the top left, or at the top right in
// Persian); on a phone the statistics line stands at the top centre.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/io/config_file.h"
#include "engine/resource/image.h"
#include "scripts/overview/place_labels.h"
#include "scripts/overview/minimap.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

constexpr int W = 640, H = 360;
// The interface's scale at this size: units are a 720th of the height, at least 0.75 pixels.
constexpr float SCALE = 0.75f;
constexpr float VIEW_W = W / SCALE;

struct Capture {
  std::shared_ptr<eng::Image> img;
  std::string user_dir, log;
};

Capture run(const std::string& tag, const std::string& extra, int frames = 3) {
  Capture r;
  fs::path dir = test::temp_dir("minimap_" + tag);
  r.user_dir = (dir / "user").string();
  fs::path png = dir / "view.png";
  std::string cmd = test::build_dir() + "/nowruz --headless --size=" + std::to_string(W) + "x" + std::to_string(H) +
                    " --ui --user-dir=" + r.user_dir + " " + extra +
                    " \"--ov=-150,20,-60,-62,-35,900," + png.string() + "," + std::to_string(frames) + "\" > " + (dir / "log.txt").string() +
                    " 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::string err;
  r.img = eng::Image::load_file(png.string(), &err);
  EXPECT_TRUE(r.img) << err;
  fs::copy_file(png, test::build_dir() + "/captures/overview_minimap_" + tag + ".png",
                fs::copy_options::overwrite_existing);
  return r;
}

int count(const eng::Image& img, glm::vec2 c, float r, const std::function<bool(glm::vec4)>& pred) {
  int n = 0;
  for (int y = std::max(0, int(c.y - r)); y < std::min(img.height(), int(c.y + r) + 1); ++y)
    for (int x = std::max(0, int(c.x - r)); x < std::min(img.width(), int(c.x + r) + 1); ++x)
      n += pred(img.get_pixel(x, y));
  return n;
}
bool gold(glm::vec4 c) { return c.r > 0.85f && c.g > 0.62f && c.g < 0.88f && c.b < 0.55f; }

// Where the plan of the content root draws a place, in pixels of the picture.
glm::vec2 mark(const std::string& id, glm::vec2 map_origin_units) {
  std::string err;
  auto labels = ov::load_label_records("data/overview/labels.json", &err);
  ov::Minimap plan(ov::Minimap::load_outline("data/site.json", &err), labels, "");
  for (const auto& p : plan.places())
    if (p.id == id) return (map_origin_units + plan.to_map(p.site)) * SCALE;
  ADD_FAILURE() << "no place " << id;
  return {};
}

class MinimapInOverview : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(test::content_dir() + "/assets/models/site/terrace.glb")) GTEST_SKIP() << "no generated site";
    fs::create_directories(test::build_dir() + "/captures");
  }
};

TEST_F(MinimapInOverview, APlaceShownInThePanelIsVisitedOnThePlanAndInTheSettingsFile) {
  struct {
    const char* lang;
    glm::vec2 origin;  // the plan's top-left corner, in units
  } cases[] = {{"en", {18, 56}}, {"fa", {VIEW_W - 18 - 210, 56}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    Capture r = run(c.lang, std::string("--lang=") + c.lang + " --info=apadana");
    ASSERT_TRUE(r.img);
    eng::ConfigFile cfg;
    ASSERT_TRUE(cfg.load(r.user_dir + "/settings.cfg")) << "the mark is saved";
    EXPECT_EQ(cfg.get_strings("visited", "ids"), std::vector<std::string>{"apadana"});
    EXPECT_FALSE(cfg.has("ui", "lang")) << "--lang is not saved";
    EXPECT_GT(count(*r.img, mark("apadana", c.origin), 3, gold), 8) << "the visited hall is a gold disc";
    EXPECT_EQ(count(*r.img, mark("tripylon", c.origin), 3, gold), 0) << "a place not visited is hollow";
  }
}

TEST_F(MinimapInOverview, OnAPhoneTheStatisticsLineShowsAtTheTopCentre) {
  // The text is first written a quarter of a second in.
  Capture desk = run("desktop", "--lang=en", 16);
  Capture phone = run("phone", "--lang=en --phone", 16);
  ASSERT_TRUE(desk.img && phone.img);
  auto light = [](glm::vec4 c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.88f; };
  // The band under the title's line at the centre, where only the overlay writes.
  auto band = [&](const eng::Image& img) {
    int n = 0;
    for (int y = 0; y < int(H * 0.2f); ++y)
      for (int x = int(W * 0.4f); x < int(W * 0.6f); ++x) n += light(img.get_pixel(x, y));
    return n;
  };
  EXPECT_GT(band(*phone.img), band(*desk.img) + 30) << "the overlay's text on a phone, none on a desktop";
}

}  // namespace
