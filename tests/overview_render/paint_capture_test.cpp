// The terrace captured headless through view lines at hour 15.8: the first
// view and the Apadana from 200 m, painted, unpainted ("--paint=0") and
// today ("--now"). Probed by colour classes in the Apadana's part of the
// picture and by the frame statistics the captures print.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include <glm/glm.hpp>

#include "engine/resource/image.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Colour classes over a region given in fractions of the picture.
struct Classes {
  int n = 0;
  int lime = 0;  // near-white plaster
  int red = 0, blue = 0;
};

Classes classes(const eng::Image& img, float x0, float y0, float x1, float y1) {
  Classes c;
  for (int y = int(y0 * img.height()); y < int(y1 * img.height()); ++y)
    for (int x = int(x0 * img.width()); x < int(x1 * img.width()); ++x) {
      glm::vec4 p = img.get_pixel(x, y);
      float lo = std::min({p.r, p.g, p.b}), hi = std::max({p.r, p.g, p.b});
      ++c.n;
      c.lime += lo > 0.74f && hi - lo < 0.1f;
      c.red += p.r > 1.4f * p.g && p.r > 1.4f * p.b && p.r > 0.3f;
      c.blue += p.b > p.r + 0.06f && p.b > p.g;
    }
  return c;
}

// Pixels that differ between two pictures of one view, with the mean
// warmth (red minus blue) and light of each picture over them.
struct Change {
  int n = 0;
  double warm_a = 0, warm_b = 0, lum_a = 0, lum_b = 0;
};

Change change(const eng::Image& a, const eng::Image& b, const float* box) {
  Change c;
  for (int y = int(box[1] * a.height()); y < int(box[3] * a.height()); ++y)
    for (int x = int(box[0] * a.width()); x < int(box[2] * a.width()); ++x) {
      glm::vec4 pa = a.get_pixel(x, y), pb = b.get_pixel(x, y);
      glm::vec3 d = glm::abs(glm::vec3(pa) - glm::vec3(pb));
      if (d.r + d.g + d.b < 0.1f) continue;
      ++c.n;
      c.warm_a += pa.r - pa.b;
      c.warm_b += pb.r - pb.b;
      c.lum_a += (pa.r + pa.g + pa.b) / 3.0;
      c.lum_b += (pb.r + pb.g + pb.b) / 3.0;
    }
  if (c.n) {
    c.warm_a /= c.n;
    c.warm_b /= c.n;
    c.lum_a /= c.n;
    c.lum_b /= c.n;
  }
  return c;
}

struct Capture {
  std::string log;
  std::map<std::string, std::shared_ptr<eng::Image>> shots;
};

const char* APADANA = "-130.6,16,-57.3,-62,-30,200";
const char* FIRST = "-330,8,-60,-62,-30,1250";

Capture capture(const std::string& tag, const std::string& options) {
  Capture r;
  fs::path dir = test::temp_dir("paint_" + tag);
  std::string cmd = test::build_dir() + "/nowruz --headless --size=320x180 " + options;
  for (const auto& [name, view] : {std::pair{"apadana", APADANA}, std::pair{"first", FIRST}})
    cmd += std::string(" \"--ov=") + view + "," + (dir / (std::string(name) + ".png")).string() + ",3,15.8\"";
  fs::path log = dir / "log.txt";
  cmd += " > " + log.string() + " 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::ifstream in(log);
  std::stringstream ss;
  ss << in.rdbuf();
  r.log = ss.str();
  for (const char* name : {"apadana", "first"}) {
    std::string err;
    r.shots[name] = eng::Image::load_file((dir / (std::string(name) + ".png")).string(), &err);
    EXPECT_TRUE(r.shots[name]) << tag << " " << name << ": " << err;
  }
  return r;
}

// "SHOTPERF fps=.. draws=D tris=Tk" lines in order.
std::vector<std::pair<int, int>> shotperf(const std::string& log) {
  std::vector<std::pair<int, int>> out;
  std::regex re("SHOTPERF fps=\\d+ draws=(\\d+) tris=(\\d+)k");
  for (auto it = std::sregex_iterator(log.begin(), log.end(), re); it != std::sregex_iterator(); ++it)
    out.push_back({std::stoi((*it)[1]), std::stoi((*it)[2])});
  return out;
}

TEST(PaintCapture, PaintedUnpaintedAndToday) {
  if (!fs::exists(test::content_dir() + "/assets/models/site/apadana.glb")) GTEST_SKIP() << "no generated site";
  Capture painted = capture("painted", "");
  Capture bare = capture("bare", "--paint=0");
  Capture today = capture("today", "--now --split");
  for (Capture* r : {&painted, &bare, &today}) {
    ASSERT_TRUE(r->shots["apadana"] && r->shots["first"]) << r->log;
    EXPECT_EQ(r->log.find("does not compile"), std::string::npos) << r->log;
    EXPECT_EQ(r->log.find("shader: missing program"), std::string::npos) << r->log;
  }
  // The Apadana and its neighbours fill the middle of the 200 m view.
  const float box[4] = {0.2f, 0.35f, 0.72f, 0.82f};
  Classes p = classes(*painted.shots["apadana"], box[0], box[1], box[2], box[3]);
  Classes b = classes(*bare.shots["apadana"], box[0], box[1], box[2], box[3]);
  Classes t = classes(*today.shots["apadana"], box[0], box[1], box[2], box[3]);
  std::printf("painted lime %d red %d blue %d of %d\n", p.lime, p.red, p.blue, p.n);
  std::printf("bare    lime %d red %d blue %d\n", b.lime, b.red, b.blue);
  std::printf("today   lime %d red %d blue %d\n", t.lime, t.red, t.blue);
  // Painted: lime-white walls with red and blue bands (a ninth of the box:
  // the edge filter blends the walls' edges with the bands).
  EXPECT_GT(p.lime, p.n / 9);
  EXPECT_GT(p.lime, 2 * b.lime);
  EXPECT_GT(p.red + p.blue, 2 * (b.red + b.blue));
  // Where the paint switch changes the picture (walls, ceilings, capitals),
  // the bare material is warmer and darker: mud brick and stone.
  Change pb = change(*painted.shots["apadana"], *bare.shots["apadana"], box);
  std::printf("paint changes %d of %d: warmth %.3f -> %.3f, light %.3f -> %.3f\n", pb.n, p.n, pb.warm_a, pb.warm_b,
              pb.lum_a, pb.lum_b);
  EXPECT_GT(pb.n, p.n / 20);
  EXPECT_GT(pb.warm_b, pb.warm_a + 0.04);
  EXPECT_GT(pb.lum_a, pb.lum_b + 0.05);
  // Today: walls and roofs gone, no plaster, the picture changed throughout.
  EXPECT_LT(t.lime, p.lime / 10);
  EXPECT_LT(t.red + t.blue, (p.red + p.blue) / 4);
  EXPECT_GT(change(*painted.shots["apadana"], *today.shots["apadana"], box).n, p.n / 4);

  // The first view draws fewer batches today: the festival's classes hide.
  auto pp = shotperf(painted.log), tp = shotperf(today.log);
  ASSERT_EQ(pp.size(), 2u) << painted.log;
  ASSERT_EQ(tp.size(), 2u) << today.log;
  EXPECT_LT(tp[1].first, pp[1].first * 6 / 10);
  EXPECT_LT(tp[1].second, pp[1].second * 6 / 10);
  std::smatch m;
  std::regex split("SPLIT total \\d+/\\d+k  agents (\\d+)/\\d+k  trees (\\d+)/\\d+k  houses (\\d+)/\\d+k");
  ASSERT_TRUE(std::regex_search(today.log, m, split)) << today.log;
  EXPECT_EQ(m[1], "0");
  EXPECT_EQ(m[2], "0");
  EXPECT_EQ(m[3], "0");
}

}  // namespace
