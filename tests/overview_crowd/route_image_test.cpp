// The route image's layout: never a side over 2,048 texels, every texel of
// every route it holds at one place of its own, the routes that do not fit
// counted; and the crowd code builds its texture that way.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/resource/texture.h"
#include "scripts/overview/crowd_files.h"
#include "scripts/overview/overview.h"
#include "scripts/overview/overview_agents.h"
#include "scripts/overview/route_image.h"
#include "tests/overview_crowd/crowd_fixture.h"
#include "tests/support/test_support.h"

namespace {

using crowdtest::Route;
using Json = nlohmann::ordered_json;

TEST(RouteImage, NoSideExceedsTheLimitAndEveryTexelHasItsOwnPlace) {
  struct Case {
    int rows, k;
    int width, height, routes;
  } cases[] = {
      {2, 3, 6, 2, 2},                        // small: one route a row
      {2048, 64, 128, 2048, 2048},            // at the limit: unchanged
      {2199, 64, 2048, 138, 2199},            // the festival's: wrapped
      {2049, 1024, 2048, 2048, 2048},         // 2 * K = 2,048: one route a row, the rows cut at 2,048
      {3, 1500, 2048, 5, 3},                  // a route longer than a row
      {16384, 4096, 2048, 2048, 512},         // the largest file: what fits
      {0, 64, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << " routes of " << c.k);
    ov::RouteLayout l = ov::route_layout(c.rows, c.k);
    EXPECT_EQ(l.width, c.width);
    EXPECT_EQ(l.height, c.height);
    EXPECT_EQ(l.routes, c.routes);
    EXPECT_LE(l.width, ov::ROUTE_IMAGE_MAX_SIDE);
    EXPECT_LE(l.height, ov::ROUTE_IMAGE_MAX_SIDE);
    if (l.routes == 0) continue;
    // The first and last texels of the first, a middle and the last route.
    for (int r : {0, l.routes / 2, l.routes - 1})
      for (auto [key, half] : {std::pair{0, 0}, std::pair{c.k - 1, 1}}) {
        ov::TexelAt t = ov::route_texel(l, c.k, r, key, half);
        EXPECT_GE(t.x, 0);
        EXPECT_LT(t.x, l.width);
        EXPECT_GE(t.y, 0);
        EXPECT_LT(t.y, l.height);
      }
  }
}

TEST(RouteImage, TexelsFollowTheLayout) {
  // 10 routes of 3 key frames in at most 8 x 8 texels: more routes than
  // rows, so they are wrapped, most across two rows.
  const int k = 3, rows = 10;
  std::vector<float> data(std::size_t(rows) * k * 8);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = float(i + 1);
  ov::RouteLayout l = ov::route_layout(rows, k, 8);
  ASSERT_EQ(l.width, 8);
  ASSERT_EQ(l.height, 8);  // 60 texels
  ASSERT_EQ(l.routes, 10);
  std::vector<float> img = ov::route_image_texels(data, k, l);
  ASSERT_EQ(img.size(), std::size_t(8 * 8 * 4));
  std::set<std::pair<int, int>> seen;
  for (int r = 0; r < rows; ++r)
    for (int key = 0; key < k; ++key)
      for (int half = 0; half < 2; ++half) {
        ov::TexelAt t = ov::route_texel(l, k, r, key, half);
        EXPECT_TRUE(seen.insert({t.x, t.y}).second) << "route " << r << " key " << key << " half " << half;
        for (int c = 0; c < 4; ++c)
          EXPECT_EQ(img[(std::size_t(t.y) * l.width + t.x) * 4 + c], data[((r * k + key) * 2 + half) * 4 + c]);
      }
  // Route 1 begins in the first row and ends in the second.
  EXPECT_EQ(ov::route_texel(l, k, 1, 0, 0).y, 0);
  EXPECT_EQ(ov::route_texel(l, k, 1, 2, 1).y, 1);
  // The tail after the last route is empty.
  for (std::size_t i = data.size(); i < img.size(); ++i) EXPECT_EQ(img[i], 0.0f);
  // Only what fits: 4 x 4 texels hold two routes of 6.
  ov::RouteLayout small = ov::route_layout(rows, k, 4);
  EXPECT_EQ(small.routes, 2);
  EXPECT_EQ(small.height, 3);
  EXPECT_EQ(ov::route_image_texels(data, k, small).size(), std::size_t(4 * 3 * 4));
}

TEST(RouteImage, TheCrowdTextureOfManyRoutesStaysWithinTheLimit) {
  test::LogCapture log;
  std::string dir = crowdtest::make_content("ov_route_image");
  const int rows = 2300, k = 4;
  std::vector<Route> routes;
  for (int r = 0; r < rows; ++r) routes.push_back(crowdtest::walked({{{float(r), 0, 0}, 0}, {{float(r), 0, 10}, 10}}));
  crowdtest::write_crowd(dir, {{"agents", Json::array({{"persian", 2250, 0.0, "102030", "405060", "708090", 1.0}})}},
                         routes, k);
  crowdtest::UseContent use(dir);
  ov::Overview o;
  o.crowds().place();
  ASSERT_TRUE(o.crowds().route_texture());
  const eng::Image& img = *o.crowds().route_texture()->image();
  EXPECT_LE(img.width(), ov::ROUTE_IMAGE_MAX_SIDE);
  EXPECT_LE(img.height(), ov::ROUTE_IMAGE_MAX_SIDE);
  EXPECT_EQ(o.crowds().route_width(), img.width());
  ov::RouteLayout l{img.width(), img.height(), rows};
  // Route 2250's second key frame: x, height, z, time where the layout says.
  ov::TexelAt t = ov::route_texel(l, k, 2250, 1, 0);
  EXPECT_EQ(img.get_pixel(t.x, t.y), glm::vec4(2250, 0, 10, 10));
  for (const auto& w : log.warnings) ADD_FAILURE() << w;
}

TEST(RouteImage, RoutesBeyondTheImageAreNamedAndTheirFiguresLeftOut) {
  // An image of 16 x 16 texels holds 32 routes of 4 key frames: the figure
  // on route 35 goes, the one on route 3 stays.
  test::LogCapture log;
  std::string dir = crowdtest::make_content("ov_route_image_full");
  const int k = 4, rows = 40;
  std::vector<Route> routes(rows, crowdtest::walked({{{0, 0, 0}, 0}, {{0, 0, 10}, 10}}));
  crowdtest::write_crowd(dir,
                         {{"agents", Json::array({{"persian", 3, 0.0, "102030", "405060", "708090", 1.0},
                                                  {"persian", 35, 0.0, "102030", "405060", "708090", 1.0}})}},
                         routes, k);
  crowdtest::UseContent use(dir);
  ov::Overview o;
  o.crowds().set_route_image_side(16);
  testing::internal::CaptureStdout();
  o.crowds().place();
  std::string out = testing::internal::GetCapturedStdout();
  ASSERT_EQ(log.warnings.size(), 1u);
  EXPECT_NE(log.warnings[0].find("data/overview/routes.bin: 40 routes of 4 key frames do not fit a route image of 16 x 16"),
            std::string::npos)
      << log.warnings[0];
  EXPECT_NE(log.warnings[0].find("routes 32 to 39 are left out"), std::string::npos) << log.warnings[0];
  ASSERT_TRUE(o.crowds().route_texture());
  EXPECT_EQ(o.crowds().route_texture()->image()->width(), 16);
  EXPECT_EQ(o.crowds().route_texture()->image()->height(), 16);
  EXPECT_NE(out.find("overview: 1 agents on 40 routes"), std::string::npos) << out;
}

}  // namespace
