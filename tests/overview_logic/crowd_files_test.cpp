// The checks of the crowd and route files: counts held to limits before any
// arithmetic, the route file's size against them with the numbers named,
// and routes holding values that are not finite refused and zeroed.
#include "scripts/overview/crowd_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using eng::OrderedJson;

TEST(CrowdFiles, RouteShapeIsHeldToLimits) {
  struct Case {
    const char* k;
    const char* rows;
    const char* why;  // nullptr: accepted
  } cases[] = {
      {"80", "2199", nullptr},
      {"1", "0", nullptr},
      {"4096", "16384", nullptr},
      {"80.9", "3.2", nullptr},  // truncated toward zero
      {"0", "5", "agents.json: K = 0 is not a count of key frames from 1 to 4096"},
      {"4097", "5", "K = 4097"},
      {"-3", "5", "K = -3"},
      // Counts whose product with 32 wraps 64 bits.
      {"1933891811", "894249744", "K = 1933891811"},
      {"18446744073709551615", "1", "K = 18446744073709551615"},
      {"1e300", "1", "K = 1e+300"},
      {"\"80\"", "1", "K = \"80\""},
      {"80", "-1", "agents.json: rows = -1 is not a count of routes from 0 to 16384"},
      {"80", "16385", "rows = 16385"},
      {"80", "894249744", "rows = 894249744"},
      {"80", "null", "rows = null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.k) + " " + c.rows);
    ov::RouteShape s;
    std::string why;
    bool ok = ov::route_shape(OrderedJson::parse(c.k), OrderedJson::parse(c.rows), "agents.json", s, &why);
    EXPECT_EQ(ok, c.why == nullptr) << why;
    if (c.why) {
      EXPECT_NE(why.find(c.why), std::string::npos) << why;
    } else {
      EXPECT_EQ(s.bytes(), 32u * s.k * s.rows);
    }
  }
  ov::RouteShape s;
  ASSERT_TRUE(ov::route_shape(OrderedJson(80.9), OrderedJson(3.2), "a", s, nullptr));
  EXPECT_EQ(s.k, 80u);
  EXPECT_EQ(s.rows, 3u);
}

TEST(CrowdFiles, RouteFileSizeMustMatchTheShape) {
  ov::RouteShape s{80, 2199};
  EXPECT_EQ(ov::route_size_problem(5629440, s, "routes.bin", "agents.json"), "");
  EXPECT_EQ(ov::route_size_problem(5629439, s, "data/overview/routes.bin", "data/overview/agents.json"),
            "data/overview/routes.bin holds 5629439 bytes, but K = 80 and rows = 2199 in data/overview/agents.json "
            "need 5629440; no figures are placed");
  ov::RouteShape big{ov::ROUTE_K_MAX, ov::ROUTE_ROWS_MAX};
  EXPECT_NE(ov::route_size_problem(0, big, "r", "a").find("need 2147483648"), std::string::npos);
}

std::vector<std::uint8_t> image_of(const std::vector<float>& reals) {
  std::vector<std::uint8_t> out(reals.size() * 4);
  std::memcpy(out.data(), reals.data(), out.size());
  return out;
}

TEST(CrowdFiles, RoutesWithValuesThatAreNotFiniteAreRefusedAndZeroed) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const float big = std::numeric_limits<float>::max();
  ov::RouteShape s{2, 4};  // 16 reals per row
  std::vector<float> reals(64, 1.5f);
  reals[16 + 3] = nan;       // row 1: a key frame's time
  reals[32 + 15] = -inf;     // row 2: a shader-only real of the last key frame
  reals[48 + 0] = big;       // row 3: large but finite
  auto image = image_of(reals);
  auto bad = ov::refuse_nonfinite_routes(image, s);
  EXPECT_EQ(bad, (std::vector<std::uint32_t>{1, 2}));
  std::vector<float> after(64);
  std::memcpy(after.data(), image.data(), image.size());
  for (int i = 0; i < 64; ++i) {
    int row = i / 16;
    float want = row == 1 || row == 2 ? 0.0f : reals[std::size_t(i)];
    EXPECT_EQ(after[std::size_t(i)], want) << i;
  }
  EXPECT_EQ(ov::nonfinite_routes_warning(bad, "routes.bin"),
            "routes.bin: 2 routes hold values that are not finite (rows 1, 2); their figures are left out");
  EXPECT_EQ(ov::nonfinite_routes_warning({7}, "routes.bin"),
            "routes.bin: 1 route holds values that are not finite (row 7); their figures are left out");
  EXPECT_EQ(ov::nonfinite_routes_warning({}, "routes.bin"), "");
  // An image of another size than its shape is not looked at.
  std::vector<std::uint8_t> short_image(12, 0xFF);
  EXPECT_TRUE(ov::refuse_nonfinite_routes(short_image, s).empty());
}

}  // namespace
