// Props, carpets of any size, the flame quads and box lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "figure_probe.h"
#include "tests/support/test_support.h"

namespace {

using A = AgentMeshes;
using glm::vec2;
using glm::vec3;

// Checks the meshes that A::prop and A::boxes build from their geometry alone, with nothing drawn.
// Each test builds its own meshes, flattens them with probe::triangles, then picks triangles by
// slot or part with probe::where, measures them with probe::extent, or groups them into boxes with
// probe::boxes_of. The tests share constant tables and no mutable state. Several read boxes by
// index, so the order in which a builder appends its boxes is checked along with their shape.
const std::pair<const char*, std::size_t> PROPS[] = {
    {"carpet_4x6", 756}, {"hanging", 228},   {"hanging_royal", 756}, {"gift_table", 368},
    {"brazier", 126},    {"standard", 176},  {"tent_royal", 154},    {"tent_noble", 84},
    {"tent_small", 6},   {"throne", 658},    {"fence", 60},          {"flame", 4},
};

TEST(Props, TriangleCounts) {
  for (const auto& [key, n] : PROPS) {
    auto mesh = A::prop(key);
    ASSERT_EQ(mesh->surface_count(), 1u) << key;
    EXPECT_EQ(mesh->triangle_count(), n) << key;
  }
  for (auto key : A::PROP_KEYS)
    EXPECT_GT(A::prop(key)->triangle_count(), 0u) << key;
}

TEST(Props, RigidExceptFlagAndFlame) {
  for (const auto& [key, n] : PROPS) {
    std::string k = key;
    for (const auto& tri : probe::triangles(*A::prop(key))) {
      // Flag triangles use the pivot for the cloth's free length, which
      // FlagCellsCarryTheirFreeLength checks, so neither the part nor the pivot rule applies to
      // them.
      if (k == "standard" && tri.part() == A::FLAG) continue;
      EXPECT_EQ(tri.part(), A::BODY) << k;
      // The flame stores its quad coordinates in the pivot, so only its part is checked here.
      if (k != "flame") {
        EXPECT_EQ(tri.pivot(), vec2(0, 0)) << k;
      }
    }
  }
}

TEST(Props, UnknownKeysAreEmpty) {
  for (const char* key : {"tent", "", "carpet", "throne_", "horse", "ov_tree"})
    EXPECT_EQ(A::prop(key)->surface_count(), 0u) << key;
}

struct CarpetCase {
  const char* key;
  // Sizes are in metres. The diamond counts are for one border strip, and each kind has two
  // strips; cx by cz is the grid of medallions across the width and the length.
  float w, l, border;
  int long_diamonds, short_diamonds, cx, cz;
};
const CarpetCase CARPETS[] = {
    {"carpet_4x6", 4, 6, 0.45f, 9, 5, 3, 4},
    {"carpet_2x3", 2, 3, 0.26f, 4, 2, 1, 2},
    {"carpet_1x1", 1, 1, 0.13f, 1, 1, 1, 1},
    {"carpet_3x9", 3, 9, 0.39f, 14, 4, 2, 7},
    {"carpet_1.5x2.25", 1.5f, 2.25f, 0.195f, 3, 2, 1, 2},
    // Too small for diamonds; the field's size comes out negative.
    {"carpet_0.2x0.2", 0.2f, 0.2f, 0.026f, 0, 0, 1, 1},
};

TEST(Carpets, LayoutBySize) {
  for (const auto& c : CARPETS) {
    auto boxes = probe::boxes_of(probe::triangles(*A::prop(c.key)));
    // Two boxes per medallion, and two strips for each diamond count. For carpet_4x6 this is 1 + 8
    // + 18 + 10 + 24 + 2 = 63 boxes, and 63 * 12 gives the 756 triangles listed in PROPS.
    int expected = 1 + 8 + 2 * c.long_diamonds + 2 * c.short_diamonds + 2 * c.cx * c.cz + 2;
    ASSERT_EQ(int(boxes.size()), expected) << c.key;
    // Base.
    EXPECT_NEAR(boxes[0].ext.size().x, c.w, 1e-5f) << c.key;
    EXPECT_NEAR(boxes[0].ext.size().z, c.l, 1e-5f) << c.key;
    EXPECT_NEAR(boxes[0].ext.hi.y, 0.03f, 1e-6f) << c.key;
    // The first border strip runs along the long side at -x.
    EXPECT_EQ(boxes[1].slot, A::TRIM);
    EXPECT_NEAR(boxes[1].ext.size().x, c.border, 1e-5f) << c.key;
    EXPECT_NEAR(boxes[1].ext.lo.x, -c.w / 2, 1e-5f) << c.key;
    int long_d = 0, short_d = 0, medallions = 0;
    std::vector<float> mx, mz;
    for (const auto& b : boxes) {
      // Only turned boxes are counted below, which leaves out the base and the straight strips.
      if (b.axis_aligned) continue;
      vec3 m = b.ext.mid();
      if (b.slot == A::WOOL) {
        ++medallions;
        // Only the WOOL box of a medallion's pair is counted, so each grid cell gives one centre.
        mx.push_back(m.x), mz.push_back(m.z);
      } else if (b.slot == A::GOLD && std::fabs(std::fabs(m.x) - (c.w / 2 - c.border / 2)) < 1e-4f) {
        // Border diamonds are told from other turned gold boxes by lying on a strip's centre line.
        // For carpet_4x6 that is |x| = 2 - 0.225 = 1.775 on the long sides and |z| = 3 - 0.225 =
        // 2.775 on the short ones.
        ++long_d;
      } else if (b.slot == A::GOLD && std::fabs(std::fabs(m.z) - (c.l / 2 - c.border / 2)) < 1e-4f) {
        ++short_d;
      }
    }
    EXPECT_EQ(long_d, 2 * c.long_diamonds) << c.key;
    EXPECT_EQ(short_d, 2 * c.short_diamonds) << c.key;
    EXPECT_EQ(medallions, c.cx * c.cz) << c.key;
    // std::unique merges neighbours only, so the centres must be sorted before distinct sees them.
    std::sort(mx.begin(), mx.end()), std::sort(mz.begin(), mz.end());
    auto distinct = [](std::vector<float> v) {
      // Centres of one row or column may differ by rounding, hence the tolerance. On carpet_4x6
      // the 12 x values shrink to 3 and the 12 z values to 4.
      v.erase(std::unique(v.begin(), v.end(), [](float a, float b) { return std::fabs(a - b) < 1e-4f; }), v.end());
      return int(v.size());
    };
    EXPECT_EQ(distinct(mx), c.cx) << c.key;
    EXPECT_EQ(distinct(mz), c.cz) << c.key;
    // Every box, however small the carpet, faces outward.
    auto t = probe::triangles(*A::prop(c.key));
    // Twelve consecutive triangles make one box, so triangle 25 is held against the centre of box
    // 2. A box built with a negative size would turn its faces inward and make the dot product
    // negative.
    for (std::size_t i = 0; i < t.size(); ++i)
      EXPECT_GT(glm::dot(t[i].n(), t[i].centroid() - boxes[i / 12].ext.mid()), 0.0f) << c.key << " " << i;
  }
}

TEST(Carpets, FourBySixDetails) {
  auto t = probe::triangles(*A::prop("carpet_4x6"));
  auto boxes = probe::boxes_of(t);
  // A medallion of side d turned 45 degrees spans d * sqrt(2).
  auto med = std::find_if(boxes.begin(), boxes.end(), [](const probe::BoxInfo& b) { return b.slot == A::WOOL; });
  ASSERT_NE(med, boxes.end());
  EXPECT_NEAR(med->ext.size().x / std::sqrt(2.0f), 0.4833f, 1e-3f);
  auto fringe = probe::extent(probe::where(t, probe::slot_is(A::WHITE)));
  // The fringe reaches 0.12 beyond the carpet's end at z = 3, and its 3.84 width leaves 0.08 free
  // at each side.
  EXPECT_NEAR(fringe.hi.z, 3.12f, 1e-5f);
  EXPECT_NEAR(fringe.lo.z, -3.12f, 1e-5f);
  EXPECT_NEAR(fringe.size().x, 3.84f, 1e-5f);
  EXPECT_NEAR(probe::extent(t).hi.y, 0.036f, 1e-6f);  // the gold inlays
}

TEST(Carpets, KeysWithoutTwoNumbersBuildNothing) {
  for (const char* key : {"carpet_", "carpet_4", "carpet_x6", "carpet_4x", "carpet_4x6x2", "carpet_axb",
                          "carpet_4 x6", "carpet_-1x2", "carpet_0x3", "carpet_4x1e9"}) {
    // The capture has to exist before prop runs, and a new one per key ties each warning to its
    // own key.
    test::LogCapture log;
    EXPECT_EQ(A::prop(key)->surface_count(), 0u) << key;
    EXPECT_TRUE(log.contains(key)) << key << ": the warning names the key";
  }
}

TEST(Hangings, RingsClothAndMotifs) {
  auto plain = probe::triangles(*A::prop("hanging"));
  EXPECT_EQ(probe::where(plain, probe::slot_is(A::STONE)).size(), 7u * 12);
  EXPECT_NEAR(probe::extent(plain).lo.y, -0.24f, 1e-6f);
  // Six stripes from -x: white, green, robe, white, green, robe.
  auto boxes = probe::boxes_of(plain);
  const int stripes[6] = {A::WHITE, A::GREEN, A::ROBE, A::WHITE, A::GREEN, A::ROBE};
  // The stripes start at box 10, so a box added or removed ahead of them shifts this index.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(boxes[3 + 7 + i].slot, stripes[i]) << i;

  auto royal = probe::triangles(*A::prop("hanging_royal"));
  EXPECT_EQ(probe::where(royal, probe::slot_is(A::STONE)).size(), 15u * 12);
  std::vector<vec3> motifs;
  for (const auto& b : probe::boxes_of(royal))
    if (b.slot == A::GOLD && std::fabs(b.ext.size().x - 0.42f) < 1e-4f) motifs.push_back(b.ext.mid());
  // The filter above takes the gold box 0.42 wide as the mark of a motif, so each motif gives one
  // centre.
  ASSERT_EQ(motifs.size(), 20u);
  // The lower bound of 1.2 checked below can only come out if a default Extent starts inverted,
  // not at zero.
  probe::Extent m;
  for (auto p : motifs) m.lo = glm::min(m.lo, p), m.hi = glm::max(m.hi, p);
  EXPECT_NEAR(m.lo.x, -2.5f, 1e-5f);
  EXPECT_NEAR(m.hi.x, 2.5f, 1e-5f);
  EXPECT_NEAR(m.lo.y, 1.2f, 1e-5f);
  EXPECT_NEAR(m.hi.y, 7.8f, 1e-5f);
}

TEST(Standard, FlagCellsCarryTheirFreeLength) {
  auto t = probe::triangles(*A::prop("standard"));
  auto flag = probe::where(t, probe::part_is(A::FLAG));
  // 216 corners are 72 triangles: 3 rows of 6 cells, each cell with two triangles facing either
  // way.
  ASSERT_EQ(flag.size() * 3, 216u);
  float lo = 1e9f, hi = -1e9f;
  for (const auto& tri : flag) {
    for (const auto& c : tri.v) {
      // The free length grows downward from the top edge at y = 5.5 and outward from the middle. A
      // bottom corner at (0.7, 4.4) gets 1.1 + 0.14 = 1.24, the maximum checked below; the top
      // middle gets 0.
      EXPECT_NEAR(c.pivot.x, (5.5f - c.p.y) + 0.2f * std::fabs(c.p.x), 1e-5f);
      EXPECT_EQ(c.pivot.y, 0.0f);
      EXPECT_EQ(c.p.z, 0.0f);
      lo = std::min(lo, c.pivot.x), hi = std::max(hi, c.pivot.x);
    }
    EXPECT_TRUE(tri.n() == vec3(0, 0, 1) || tri.n() == vec3(0, 0, -1));
  }
  EXPECT_NEAR(lo, 0.0f, 1e-6f);
  EXPECT_NEAR(hi, 1.24f, 1e-5f);
  auto e = probe::extent(flag);
  EXPECT_NEAR(e.lo.x, -0.7f, 1e-6f);
  EXPECT_NEAR(e.hi.x, 0.7f, 1e-6f);
  EXPECT_NEAR(e.lo.y, 4.4f, 1e-5f);
  // Gold in the bottom row's even columns (three cells of four triangles).
  auto gold = probe::where(flag, probe::slot_is(A::GOLD));
  EXPECT_EQ(gold.size(), 12u);
  for (const auto& tri : gold) EXPECT_LT(tri.centroid().y, 4.4f + 1.1f / 3);
  EXPECT_EQ(probe::where(flag, probe::slot_is(A::RED)).size(), 60u);
}

TEST(Tents, RoyalPavilion) {
  auto t = probe::triangles(*A::prop("tent_royal"));
  auto e = probe::extent(t);
  EXPECT_NEAR(e.lo.x, -8.5f, 1e-5f);
  EXPECT_NEAR(e.hi.x, 8.5f, 1e-5f);
  EXPECT_NEAR(e.hi.y, 6.4f, 1e-5f);
  // Open at the front below the valance: whatever lies in the front plane
  // is the gold valance, from 3.3 up.
  auto front = probe::where(t, [](const probe::Tri& tri) {
    // The exact comparison works because 5.5 has an exact float value.
    return std::all_of(std::begin(tri.v), std::end(tri.v), [](const probe::Corner& c) { return c.p.z == 5.5f; });
  });
  ASSERT_EQ(front.size(), 16u);
  for (const auto& tri : front) EXPECT_EQ(tri.slot(), A::GOLD);
  EXPECT_NEAR(probe::extent(front).lo.y, 3.3f, 1e-5f);
  EXPECT_EQ(probe::where(t, probe::slot_is(A::GOLD)).size(), 16u + 6 * 12);
  // Side walls stop at z = 3.3.
  auto walls = probe::where(t, [](const probe::Tri& tri) {
    return tri.slot() == A::ROBE && std::fabs(std::fabs(tri.n().x) - 1.0f) < 1e-6f;
  });
  // Four triangles are one quad for each side wall.
  ASSERT_EQ(walls.size(), 4u);
  EXPECT_NEAR(probe::extent(walls).hi.z, 3.3f, 1e-5f);
  // Alternating bays.
  auto roof = probe::where(t, [](const probe::Tri& tri) { return tri.centroid().y > 4.2f && std::fabs(tri.n().x) < 0.5f; });
  for (const auto& tri : roof) {
    // Bays are 2 m wide, counted from x = -8. A centroid at x = -7 falls in bay 0, red, and one at
    // x = -5 in bay 1, white.
    int bay = int(std::floor((tri.centroid().x + 8.0f) / 2.0f));
    EXPECT_EQ(tri.slot(), bay % 2 == 0 ? A::RED : A::WHITE) << bay;
  }
}

TEST(Tents, NobleAndSmall) {
  auto noble = probe::extent(probe::triangles(*A::prop("tent_noble")));
  EXPECT_NEAR(noble.hi.x, 2.96f, 1e-5f);
  EXPECT_NEAR(noble.hi.y, 4.45f, 1e-5f);
  auto small = probe::triangles(*A::prop("tent_small"));
  auto e = probe::extent(small);
  EXPECT_NEAR(e.size().z, 3.2f, 1e-6f);
  EXPECT_NEAR(e.size().x, 2.4f, 1e-6f);
  EXPECT_NEAR(e.hi.y, 1.7f, 1e-6f);
}

TEST(Props, Extents) {
  struct Case {
    const char* key;
    vec3 lo, hi;
  };
  const Case cases[] = {
      {"fence", {-0.05f, 0, -3.05f}, {0.05f, 1.2f, 3.05f}},
      {"gift_table", {-1.03f, 0, -0.48f}, {1.03f, 1.36f, 0.48f}},
      {"throne", {-4, 0, -3.7f}, {4, 4.67f, 2.9f}},
      {"flame", {-0.32f, 1.18f, -0.32f}, {0.32f, 2.0f, 0.32f}},
  };
  for (const auto& c : cases) {
    auto e = probe::extent(probe::triangles(*A::prop(c.key)));
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(e.lo[i], c.lo[i], 1e-4f) << c.key << " axis " << i;
      EXPECT_NEAR(e.hi[i], c.hi[i], 1e-4f) << c.key << " axis " << i;
    }
  }
  // The brazier's legs stand on the ground around the bowl.
  auto brazier = probe::triangles(*A::prop("brazier"));
  EXPECT_NEAR(probe::extent(brazier).hi.y, 1.22f, 1e-5f);
  EXPECT_EQ(probe::where(brazier, probe::slot_is(A::DARK)).size(), 30u);
}

TEST(Flame, TwoCrossedQuadsWithQuadCoordinates) {
  // The arrays are copied, so they do not depend on the temporary mesh pointer living on.
  auto a = A::prop("flame")->surfaces[0].arrays;
  auto t = probe::triangles(a);
  ASSERT_EQ(t.size(), 4u);
  // Both triangles of a quad start at corner (0, 0) and share the diagonal to (1, 1), which is why
  // 6 corners merge to 4.
  const vec2 uv[6] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
  const float ys[6] = {1.18f, 1.18f, 2.0f, 1.18f, 2.0f, 2.0f};
  const float side[6] = {-1, 1, 1, -1, 1, -1};
  for (int q = 0; q < 2; ++q) {
    for (int k = 0; k < 6; ++k) {
      // k / 3 picks the triangle within the quad and k % 3 its corner: q = 1, k = 4 reads
      // t[3].v[1].
      const auto& c = t[q * 2 + k / 3].v[k % 3];
      EXPECT_EQ(c.pivot, uv[k]);
      // The normal is the same for both quads, though the second lies in the plane x = 0, so it
      // does not follow the geometry.
      EXPECT_EQ(c.n, vec3(0, 0, 1));
      EXPECT_EQ(c.part, A::BODY);
      EXPECT_EQ(c.slot, 0);
      EXPECT_NEAR(c.p.y, ys[k], 1e-6f);
      vec3 e = q == 0 ? vec3(0.32f, 0, 0) : vec3(0, 0, 0.32f);
      EXPECT_NEAR(c.p.x, side[k] * e.x, 1e-6f);
      EXPECT_NEAR(c.p.z, side[k] * e.z, 1e-6f);
    }
  }
  EXPECT_EQ(a.positions.size(), 8u);  // four corners per quad after merging
}

struct BoxRowCase {
  const char* name;
  const char* row;
  int slot;
  vec3 centre, size;
};
// A row holds two opposite corners, a slot and an optional yaw in degrees about the box's centre.
// Site (x, y, z) becomes scene (x, z, -y): in the last row y from -5 to -1 gives a centre at z =
// 3, and heights 2 to 5 give y = 3.5. Slot 16.9 is cut to 16, not rounded to 17.
const BoxRowCase BOX_ROWS[] = {
    {"site to scene", "[0, 0, 0, 2, 4, 1, 18]", A::STONE, {1, 0.5f, -2}, {2, 1, 4}},
    {"corners in either order", "[2, 4, 1, 0, 0, 0, 18]", A::STONE, {1, 0.5f, -2}, {2, 1, 4}},
    {"yaw 90 swaps x and z", "[0, 0, 0, 2, 4, 1, 18, 90]", A::STONE, {1, 0.5f, -2}, {4, 1, 2}},
    {"slot taken as a whole number", "[10, -5, 2, 12, -1, 5, 16.9]", A::MUD, {11, 3.5f, 3}, {2, 3, 4}},
};

TEST(BoxLists, RowsInTheSceneFrame) {
  for (const auto& c : BOX_ROWS) {
    auto mesh = A::boxes(eng::Json::parse(std::string("[") + c.row + "]"));
    auto t = probe::triangles(*mesh);
    ASSERT_EQ(t.size(), 12u) << c.name;
    auto e = probe::extent(t);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(e.mid()[i], c.centre[i], 1e-5f) << c.name << " axis " << i;
      EXPECT_NEAR(e.size()[i], c.size[i], 1e-5f) << c.name << " axis " << i;
    }
    for (const auto& tri : t) {
      EXPECT_EQ(tri.slot(), c.slot) << c.name;
      EXPECT_EQ(tri.part(), A::BODY) << c.name;
      EXPECT_GT(glm::dot(tri.n(), tri.centroid() - c.centre), 0.0f) << c.name;
    }
  }
}

TEST(BoxLists, PositiveYawTurnsEastTowardNorth) {
  // A box 4 m east-west: turned 30 degrees, its east end swings north (scene -z).
  auto t = probe::triangles(*A::boxes(eng::Json::parse("[[-2, -1, 0, 2, 1, 1, 5, 30]]")));
  // Starts far below any corner, so the first one read replaces it; the loop ends with the corner
  // furthest east.
  vec3 east(-1e9f);
  for (const auto& tri : t)
    for (const auto& c : tri.v)
      if (c.p.x > east.x) east = c.p;
  EXPECT_LT(east.z, 0.0f);
  // The half length 2 and half width 1 both add to the reach: 1.732 + 0.5 = 2.232.
  EXPECT_NEAR(east.x, 2 * std::cos(glm::radians(30.0f)) + std::sin(glm::radians(30.0f)), 1e-5f);
}

TEST(BoxLists, OneMeshForAllRowsBadRowsSkipped) {
  test::LogCapture log;
  // Rows count from 0. Row 1 is too short, row 2 is no array and row 3 has text for a coordinate;
  // rows 0 and 4 remain and give 2 * 12 = 24 triangles in a single surface.
  auto list = eng::Json::parse(R"([[0,0,0,1,1,1,0], [0,0,0,1,1], "box", [0,0,0,1,1,"a",2], [5,5,0,6,6,1,19,45]])");
  auto mesh = A::boxes(list);
  EXPECT_EQ(mesh->surface_count(), 1u);
  EXPECT_EQ(mesh->triangle_count(), 24u);
  EXPECT_TRUE(log.contains("row 1"));
  EXPECT_TRUE(log.contains("row 2"));
  EXPECT_TRUE(log.contains("row 3"));
  // An empty list, a default Json value and an object all still return a mesh, one without
  // surfaces, so callers get no null pointer.
  EXPECT_EQ(A::boxes(eng::Json::array())->surface_count(), 0u);
  EXPECT_EQ(A::boxes(eng::Json())->surface_count(), 0u);
  EXPECT_EQ(A::boxes(eng::Json::object())->surface_count(), 0u);
}

}  // namespace
