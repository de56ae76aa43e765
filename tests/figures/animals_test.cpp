// Animals and vehicles, near and far.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "figure_probe.h"

namespace {

using A = AgentMeshes;
using glm::vec2;
using glm::vec3;

// Legs and heads store a pivot as (height, z), so x plays no part. The tolerance applies to both
// numbers separately, and an empty list gives false.
bool has_pivot(const std::vector<vec2>& ps, vec2 p, float tol = 1e-4f) {
  return std::any_of(ps.begin(), ps.end(), [&](vec2 q) { return glm::all(glm::lessThan(glm::abs(q - p), vec2(tol))); });
}

// A four-legged animal is 212 triangles: body 56, legs and hooves 96, neck 12,
// head 36, tail 12; the extras add the rest.
struct AnimalCase {
  const char* kind;
  // A box has 12 triangles, so the horse's far count of 60 is five boxes. The bird's 56 is no such
  // multiple, because its far mesh is its near mesh.
  std::size_t triangles, far_triangles;
  int coat;
};
const AnimalCase ANIMALS[] = {
    {"horse", 236, 60, A::HAT},      {"rider", 398, 84, A::HAT},     {"donkey", 272, 72, A::HAT},
    {"camel", 360, 84, A::ROBE},     {"dromedary", 280, 72, A::ROBE}, {"zebu", 292, 72, A::ROBE},
    {"lioness", 280, 60, A::ROBE},   {"sheep", 268, 60, A::ROBE},     {"bird", 56, 56, A::ROBE},
};

TEST(Animals, TriangleCountsNearAndFar) {
  // Only the lengths are compared. A kind added to ANIMAL_KINDS stops the test here until it has a
  // row.
  ASSERT_EQ(std::size(ANIMALS), A::ANIMAL_KINDS.size());
  for (const auto& c : ANIMALS) {
    auto near = A::animal(c.kind);
    auto far = A::far(c.kind);
    EXPECT_EQ(near->triangle_count(), c.triangles) << c.kind;
    EXPECT_EQ(far->triangle_count(), c.far_triangles) << c.kind;
    // The bird is left out because it has only 56 triangles, is centred on the origin instead of
    // standing at y = 0, and keeps its wing parts in the far mesh.
    if (std::string(c.kind) != "bird") {
      EXPECT_GE(near->triangle_count(), 236u) << c.kind;
      EXPECT_LE(near->triangle_count(), 398u) << c.kind;
      auto t = probe::triangles(*near);
      EXPECT_NEAR(probe::extent(t).lo.y, 0.0f, 1e-6f) << c.kind << ": hooves on the ground";
      // The body blob comes first and wears the coat.
      EXPECT_EQ(t[0].slot(), c.coat) << c.kind;
      for (const auto& tri : probe::triangles(*far)) EXPECT_EQ(tri.part(), A::BODY) << c.kind;
    }
  }
}

// Legs are grouped in diagonal pairs, so the sign of x * z tells the groups apart. Front left and
// back right both give a positive product, the other two corners a negative one.
TEST(Animals, StandOnFourLegsWithDiagonalParts) {
  for (auto kind : A::ANIMAL_KINDS) {
    if (kind == "bird") continue;
    auto t = probe::triangles(*A::animal(kind));
    std::string k(kind);
    auto a = probe::where(t, probe::part_is(A::LEG_A));
    auto b = probe::where(t, probe::part_is(A::LEG_B));
    // Two legs of 24 triangles, hooves included. Asserting the count also keeps the loops below
    // from passing on an empty selection.
    ASSERT_EQ(a.size(), 48u) << k;
    ASSERT_EQ(b.size(), 48u) << k;
    // LEG_A: front left (+x, +z) and back right (-x, -z).
    for (const auto& tri : a) EXPECT_GT(tri.centroid().x * tri.centroid().z, 0.0f) << k;
    for (const auto& tri : b) EXPECT_LT(tri.centroid().x * tri.centroid().z, 0.0f) << k;
    // The pivot's second number is the hinge's z. A triangle's centroid lies off the middle of its
    // leg, hence the wide 0.1.
    for (const auto& tri : a) EXPECT_NEAR(tri.pivot().y, tri.centroid().z, 0.1f) << k << ": hinge over the leg";
  }
}

TEST(Animals, HorseGeometry) {
  auto t = probe::triangles(*A::animal("horse"));
  auto e = probe::extent(t);
  EXPECT_NEAR(e.lo.z, -1.191f, 5e-4f);  // tail
  EXPECT_NEAR(e.hi.z, 1.548f, 5e-4f);   // muzzle
  EXPECT_NEAR(e.hi.y, 2.211f, 5e-4f);   // mane
  auto legs = probe::pivots(t, A::LEG_A);
  EXPECT_TRUE(has_pivot(legs, {0.961f, 0.792f}));
  EXPECT_TRUE(has_pivot(legs, {0.961f, -0.792f}));
  // The HEAD triangles carry two hinges, 0.0025 apart in height and 0.002 in z. probe::pivots
  // merges only below 1e-5, so both survive and the count is 2.
  auto head = probe::pivots(t, A::HEAD);
  EXPECT_TRUE(has_pivot(head, {1.3175f, 0.842f}, 1e-6f));
  EXPECT_TRUE(has_pivot(head, {1.32f, 0.84f}, 1e-6f));  // the mane's
  EXPECT_EQ(head.size(), 2u);
}

TEST(Animals, NeckRunsFromBaseToTip) {
  // The neck box is the first HEAD primitive; its long axis leans 28.61
  // degrees from the vertical toward +z, centred between base and tip.
  A b;
  b.quadruped(2.2f, 1.55f, 0.36f, A::HAT, 0.55f, 0.5f, 0.12f);
  auto neck = probe::where(probe::triangles(b), probe::part_is(A::HEAD));
  neck.resize(12);
  const vec3 nb(0, 1.3175f, 0.842f), nt(0, 1.8675f, 1.142f), m = (nb + nt) * 0.5f;
  // The tip lies 0.55 above and 0.3 ahead of the base, and atan(0.3 / 0.55) is 28.61 degrees.
  const float a = glm::radians(28.61f);
  const vec3 axis(0, std::cos(a), std::sin(a));
  const float half = glm::length(nt - nb) / 2.0f;
  // A box corner lies on one of the two end faces, so its distance from the middle along the axis
  // is half the length whatever the thickness: sqrt(0.3025 + 0.09) / 2, about 0.313.
  for (const auto& tri : neck)
    for (const auto& c : tri.v) EXPECT_NEAR(std::fabs(glm::dot(c.p - m, axis)), half, 1e-3f);
}

TEST(Animals, HumpsOfCamelAndDromedary) {
  struct Case {
    const char* name;
    int hump;
    std::vector<float> z;
  };
  const Case cases[] = {{"camel", 2, {0.325f, -0.325f}}, {"dromedary", 1, {0.0f}}};
  for (const auto& c : cases) {
    A b;
    b.quadruped(2.6f, 2.0f, 0.36f, A::ROBE, 0.5f, 0.55f, 0.12f, c.hump);
    auto t = probe::triangles(b);
    for (std::size_t i = 0; i < c.z.size(); ++i) {
      // Humps are built straight after the body, and a blob has 56 triangles. For i = 0 the slice
      // is triangles 56 to 111, for i = 1 it is 112 to 167. Building anything in between would
      // shift it.
      std::vector<probe::Tri> hump(t.begin() + 56 * (i + 1), t.begin() + 56 * (i + 2));
      auto e = probe::extent(hump);
      EXPECT_NEAR(e.mid().z, c.z[i], 1e-5f) << c.name << " hump " << i;
      EXPECT_NEAR(e.mid().y, 1.96f, 1e-5f) << c.name;
    }
  }
}

TEST(Animals, ExtrasMoveWithTheirParts) {
  struct Case {
    const char* kind;
    int part, slot;
    std::size_t triangles;
    vec2 pivot;
  };
  // The donkey's coat is HAT, the same slot as its ears, so its selection also takes in the neck's
  // 12 and the head's 36. In the other rows part and slot together single out the extra.
  const Case cases[] = {
      {"horse", A::HEAD, A::DARK, 12, {1.32f, 0.84f}},     // mane
      {"donkey", A::HEAD, A::HAT, 24 + 12 + 36, {0.98f, 0.59f}},  // ears beside neck and head
      {"zebu", A::HEAD, A::WOOL, 24, {1.23f, 0.77f}},      // horns
      {"rider", A::BODY, A::FELT, 36, {0, 0}},             // the rider's hat
  };
  for (const auto& c : cases) {
    auto t = probe::triangles(*A::animal(c.kind));
    auto sel = probe::where(t, [&](const probe::Tri& tri) { return tri.part() == c.part && tri.slot() == c.slot; });
    EXPECT_EQ(sel.size(), c.triangles) << c.kind;
    // One matching pivot in the selection is enough. The rider's hat has the unhinged (0, 0) of
    // BODY, while the mane, ears and horns belong to HEAD.
    EXPECT_TRUE(has_pivot(probe::pivots(sel, c.part), c.pivot, 1e-6f)) << c.kind;
  }
}

TEST(Animals, BirdHasWingsOnBothSides) {
  auto t = probe::triangles(*A::animal("bird"));
  ASSERT_EQ(t.size(), 56u);
  auto l = probe::where(t, probe::part_is(A::WING_L)), r = probe::where(t, probe::part_is(A::WING_R));
  ASSERT_EQ(l.size(), 4u);
  ASSERT_EQ(r.size(), 4u);
  EXPECT_NEAR(probe::extent(l).hi.x, 0.75f, 1e-6f);
  EXPECT_NEAR(probe::extent(r).lo.x, -0.75f, 1e-6f);
  // Comparing whole vectors also requires that the wing has a single hinge. Its second number
  // takes the sign of the wing's side.
  EXPECT_EQ(probe::pivots(l, A::WING_L), (std::vector<vec2>{{0, 0.05f}}));
  EXPECT_EQ(probe::pivots(r, A::WING_R), (std::vector<vec2>{{0, -0.05f}}));
  // One quad for each face: opposite normals.
  EXPECT_NEAR(glm::dot(l[0].n(), l[2].n()), -1.0f, 1e-6f);
  // The body is centred on the origin.
  auto body = probe::extent(probe::where(t, probe::part_is(A::BODY)));
  EXPECT_NEAR(body.mid().y, 0.0f, 1e-6f);
}

TEST(Animals, FarBirdIsTheNearBird) {
  auto near = A::animal("bird"), far = A::far("bird");
  ASSERT_EQ(far->surface_count(), 1u);
  EXPECT_EQ(far->surfaces[0].arrays.positions, near->surfaces[0].arrays.positions);
  EXPECT_EQ(far->surfaces[0].arrays.indices, near->surfaces[0].arrays.indices);
  EXPECT_EQ(far->surfaces[0].arrays.uv, near->surfaces[0].arrays.uv);
}

TEST(Animals, UnknownKindsAreEmpty) {
  // The names include a person, a vehicle and a near miss for lioness, since animal() knows only
  // its own kinds. An unknown one still yields a mesh that can be dereferenced, with no surface in
  // it.
  for (const char* kind : {"persian", "chariot", "lion", ""}) EXPECT_EQ(A::animal(kind)->surface_count(), 0u) << kind;
  for (const char* kind : {"horse", "wagon", ""}) EXPECT_EQ(A::vehicle(kind)->surface_count(), 0u) << kind;
}

TEST(Vehicles, TriangleCounts) {
  // Chariot: two horses 424, pole, yoke, car and rail 48, wheels 112,
  // driver 90, noble 106, parasol 42. Cart: two oxen 424, yoke, pole and
  // bed 36, sides with wheels 120, sacks 224, jars 126, driver 106.
  const std::pair<const char*, std::size_t> cases[] = {{"chariot", 822}, {"cart", 1036}};
  for (const auto& [kind, n] : cases) {
    EXPECT_EQ(A::vehicle(kind)->triangle_count(), n) << kind;
    EXPECT_EQ(A::far(kind)->triangle_count(), 168u) << kind;
  }
}

TEST(Vehicles, ChariotExtentAndHinges) {
  auto t = probe::triangles(*A::vehicle("chariot"));
  auto e = probe::extent(t);
  EXPECT_NEAR(e.lo.z, -1.204f, 5e-4f);
  // The horses stand 2.3 ahead of the chariot's origin. The single horse's muzzle at 1.548 becomes
  // 3.848, and its leg hinges at 0.792 and -0.792 become 3.092 and 1.508.
  EXPECT_NEAR(e.hi.z, 3.848f, 5e-4f);
  EXPECT_NEAR(e.hi.y, 3.15f, 1e-5f);
  EXPECT_NEAR(e.lo.y, 0.0f, 1e-6f);
  for (int part : {A::LEG_A, A::LEG_B}) {
    auto p = probe::pivots(t, part);
    // Pivots hold no x, so the two horses share their hinges: four legs in a part give only two
    // pivots.
    EXPECT_EQ(p.size(), 2u);
    EXPECT_TRUE(has_pivot(p, {0.961f, 3.092f})) << part;
    EXPECT_TRUE(has_pivot(p, {0.961f, 1.508f})) << part;
  }
  auto head = probe::pivots(t, A::HEAD);
  ASSERT_EQ(head.size(), 1u);
  EXPECT_NEAR(head[0].x, 1.3175f, 1e-5f);
  EXPECT_NEAR(head[0].y, 3.142f, 1e-5f);
  EXPECT_EQ(probe::pivots(t, A::WHEEL), (std::vector<vec2>{{0.6f, -0.1f}}));
  EXPECT_EQ(probe::pivots(t, A::BODY), (std::vector<vec2>{{0, 0}}));
  // Two horses side by side at x = +-0.5, two wheels at x = +-0.67.
  auto legs = probe::where(t, probe::part_is(A::LEG_A));
  EXPECT_EQ(legs.size(), 96u);
  auto wheels = probe::extent(probe::where(t, probe::part_is(A::WHEEL)));
  EXPECT_NEAR(wheels.hi.x, 0.72f, 1e-5f);  // the spokes are 0.1 wide
  EXPECT_NEAR(wheels.hi.y, 1.2f, 1e-5f);
  EXPECT_EQ(probe::where(t, probe::part_is(A::WHEEL)).size(), 112u);
}

TEST(Vehicles, DraughtAnimalsAreQuadrupedsMoved) {
  // Every vertex of the chariot's first horse is the quadruped's, moved by
  // (0.5, 0, 2.3), with the hinges of legs and head moved along.
  A horse;
  horse.quadruped(2.2f, 1.55f, 0.28f, A::HAT, 0.6f, 0.5f);
  auto ref = probe::triangles(horse);
  auto t = probe::triangles(*A::vehicle("chariot"));
  ASSERT_GE(t.size(), 2 * ref.size());
  for (std::size_t i = 0; i < ref.size(); ++i) {
    for (int k = 0; k < 3; ++k) {
      const auto& r = ref[i].v[k];
      const auto& c = t[i].v[k];
      // Exact equality works because the expected value makes one addition to a finished vertex. A
      // horse built in place could round differently and fail here.
      EXPECT_EQ(c.p, r.p + vec3(0.5f, 0, 2.3f));
      EXPECT_EQ(c.n, r.n);
      EXPECT_EQ(c.part, r.part);
      EXPECT_EQ(c.slot, r.slot);
      // The move has no y, so only the pivot's second number, z, shifts. BODY keeps (0, 0), which
      // is not a hinge.
      float dz = (r.part == A::LEG_A || r.part == A::LEG_B || r.part == A::HEAD) ? 2.3f : 0.0f;
      EXPECT_EQ(c.pivot, r.pivot + vec2(0, dz));
    }
  }
  // The second horse follows at x = -0.5.
  EXPECT_EQ(t[ref.size()].v[0].p, ref[0].v[0].p + vec3(-0.5f, 0, 2.3f));
}

TEST(Vehicles, CartHingesAndLoad) {
  auto t = probe::triangles(*A::vehicle("cart"));
  auto legs = probe::pivots(t, A::LEG_A);
  EXPECT_TRUE(has_pivot(legs, {0.868f, 3.12f}));
  EXPECT_TRUE(has_pivot(legs, {0.868f, 1.68f}));
  auto head = probe::pivots(t, A::HEAD);
  ASSERT_EQ(head.size(), 1u);
  EXPECT_TRUE(has_pivot(head, {1.19f, 3.17f}));
  EXPECT_EQ(probe::pivots(t, A::WHEEL), (std::vector<vec2>{{0.68f, -0.2f}}));
  EXPECT_EQ(probe::where(t, probe::part_is(A::WHEEL)).size(), 2u * (36 + 12));
  // Sacks: k = 0..3 at x = -0.35 for even k, +0.35 for odd, z = -0.6 then 0.
  auto sacks = probe::where(t, probe::slot_is(A::STRAW));
  // The slices below are cut by position. They rely on STRAW marking nothing but the sacks, and on
  // the four blobs being built in the order of k.
  ASSERT_EQ(sacks.size(), 4u * 56);
  const vec3 centres[4] = {{-0.35f, 1.25f, -0.6f}, {0.35f, 1.25f, -0.6f}, {-0.35f, 1.25f, 0.0f}, {0.35f, 1.25f, 0.0f}};
  for (int k = 0; k < 4; ++k) {
    std::vector<probe::Tri> sack(sacks.begin() + 56 * k, sacks.begin() + 56 * (k + 1));
    auto e = probe::extent(sack);
    // A ring starts on +x, so 7 points reach the full radius there but only cos(154.3 degrees),
    // about -0.90 of it, on the other side. That moves the middle by some 5 % of the radius. In z
    // the points mirror, so that check can be tight.
    EXPECT_NEAR(e.mid().x, centres[k].x, 0.02f) << k;  // 7 segments: x is a little lopsided
    EXPECT_NEAR(e.mid().y, centres[k].y, 1e-5f) << k;
    EXPECT_NEAR(e.mid().z, centres[k].z, 1e-5f) << k;
  }
}

TEST(Vehicles, FarVehiclesAreFourteenBoxes) {
  for (auto kind : A::VEHICLE_KINDS) {
    auto boxes = probe::boxes_of(probe::triangles(*A::far(kind)));
    // Five boxes for either animal, then four for the vehicle, so index 5 is the first box of the
    // second animal.
    ASSERT_EQ(boxes.size(), 14u);
    // Two box animals first, at x = +x0 then -x0.
    EXPECT_GT(boxes[0].ext.mid().x, 0.3f) << kind;
    EXPECT_LT(boxes[5].ext.mid().x, -0.3f) << kind;
    EXPECT_EQ(boxes[0].slot, A::HAT) << kind;
  }
  auto chariot = probe::extent(probe::triangles(*A::far("chariot")));
  EXPECT_NEAR(chariot.hi.y, 3.075f, 1e-5f);  // the parasol box
}

TEST(FarAnimals, BoxAnimalShape) {
  auto boxes = probe::boxes_of(probe::triangles(*A::far("horse")));
  ASSERT_EQ(boxes.size(), 5u);
  // Body, front legs, back legs, neck (turned), head.
  EXPECT_NEAR(boxes[0].ext.size().z, 2.2f, 1e-5f);
  EXPECT_NEAR(boxes[1].ext.mid().z, 0.792f, 1e-5f);
  EXPECT_NEAR(boxes[2].ext.mid().z, -0.792f, 1e-5f);
  EXPECT_FALSE(boxes[3].axis_aligned);
  // Turning a box about its middle keeps its extent centred there, so even the leaning neck has
  // its middle halfway from base to tip, at 0.992.
  EXPECT_NEAR(boxes[3].ext.mid().z, (0.842f + 1.142f) / 2, 1e-5f);
  EXPECT_NEAR(boxes[4].ext.mid().z, 1.142f + 0.2f, 1e-5f);
  EXPECT_NEAR(boxes[4].ext.size().z, 0.5f, 1e-5f);
}

}  // namespace
