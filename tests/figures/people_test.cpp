// People: the near figures of every kind and the far box figures.
#include <gtest/gtest.h>

#include <algorithm>

#include "figure_probe.h"

namespace {

using A = AgentMeshes;
using glm::vec2;
using glm::vec3;

struct PersonCase {
  const char* kind;
  // The sum of a figure's pieces, listed below. The woman, for example, is 258 + dress 64 + veil
  // 54 = 376.
  std::size_t triangles;
  float top;  // the highest point: hat, spear point, basket rim or crown
};
// Counts by the construction: legs, torso, belt, arms, head and hair make
// 258 triangles; beard 12; long robe 66, dress 64, tunic 48, kilt and sash
// 44; hats fluted 48, cap 68, pointed 54, wrap 42, band 16, veil 54; spear
// 63, quiver 24, shield 12, cape 12, vessel 56, basket 28, tool 24.
const PersonCase PEOPLE[] = {
    {"persian", 384, 1.88f}, {"immortal", 439, 2.57f},   {"mede", 398, 1.83f}, {"mede_guard", 461, 2.57f},
    {"tunic", 360, 1.75f},   {"worker", 372, 1.75f},     {"porter", 346, 1.96f}, {"shepherd", 410, 1.83f},
    {"woman", 376, 1.77f},   {"saka", 372, 2.02f},       {"gift", 434, 1.75f}, {"bare", 374, 1.72f},
};

TEST(People, TriangleCountsAndHeights) {
  ASSERT_EQ(std::size(PEOPLE), A::PERSON_KINDS.size());
  for (const auto& c : PEOPLE) {
    auto mesh = A::person(c.kind);
    // The whole figure is a single surface. An unknown kind would have none and stops the test
    // here.
    ASSERT_EQ(mesh->surface_count(), 1u) << c.kind;
    EXPECT_EQ(mesh->triangle_count(), c.triangles) << c.kind;
    // The limits are the table's own extremes, the porter's 346 and the guard's 461, so a new row
    // beyond them needs the limits moved too.
    EXPECT_GE(mesh->triangle_count(), 346u) << c.kind;
    EXPECT_LE(mesh->triangle_count(), 461u) << c.kind;
    auto e = probe::extent(probe::triangles(*mesh));
    EXPECT_NEAR(e.hi.y, c.top, 1e-5f) << c.kind;
    EXPECT_NEAR(e.lo.y, 0.0f, 1e-6f) << c.kind << ": feet on the ground";
  }
}

TEST(People, EveryPartCarriesItsHinge) {
  for (auto kind : A::PERSON_KINDS) {
    auto t = probe::triangles(*A::person(kind));
    std::string k(kind);
    for (const auto& tri : t) {
      // A person's hinges are (height, z) with z = 0: legs at 0.9, arms at 1.4, head at 1.47. The
      // skirt hangs from 0.95 or 0.97, depending on the garment.
      vec2 pv = tri.pivot();
      switch (tri.part()) {
        case A::LEG_A:
        case A::LEG_B: EXPECT_EQ(pv, vec2(0.9f, 0)) << k; break;
        case A::ARM_L:
        case A::ARM_R: EXPECT_EQ(pv, vec2(1.4f, 0)) << k; break;
        case A::HEAD: EXPECT_EQ(pv, vec2(1.47f, 0)) << k; break;
        case A::SKIRT: EXPECT_TRUE(pv == vec2(0.95f, 0) || pv == vec2(0.97f, 0)) << k; break;
        // BODY normally has no hinge. The raised arms of the vessel bearers are the exception:
        // they count as BODY but keep the shoulder's 1.4.
        case A::BODY: EXPECT_TRUE(pv == vec2(0, 0) || pv == vec2(1.4f, 0)) << k; break;
        default: ADD_FAILURE() << k << ": unexpected part " << tri.part();
      }
    }
    // Left leg on +x, right leg on -x.
    EXPECT_GT(probe::extent(probe::where(t, probe::part_is(A::LEG_A))).lo.x, 0.0f) << k;
    EXPECT_LT(probe::extent(probe::where(t, probe::part_is(A::LEG_B))).hi.x, 0.0f) << k;
  }
}

TEST(People, SkirtHingeByGarment) {
  const std::pair<const char*, vec2> cases[] = {
      {"persian", {0.95f, 0}}, {"woman", {0.95f, 0}}, {"tunic", {0.97f, 0}}, {"bare", {0.97f, 0}}};
  for (const auto& [kind, pivot] : cases) {
    auto p = probe::pivots(probe::triangles(*A::person(kind)), A::SKIRT);
    // A single pivot means that the skirt and any hem on it swing as one piece.
    ASSERT_EQ(p.size(), 1u) << kind;
    EXPECT_EQ(p[0], pivot) << kind;
  }
}

TEST(People, ToolSwingsWithTheRightArm) {
  for (const char* kind : {"worker", "shepherd"}) {
    auto t = probe::triangles(*A::person(kind));
    auto e = probe::extent(t);
    EXPECT_NEAR(e.hi.z, 0.86f, 1e-5f) << kind;
    // For these kinds, whatever lies this far in front must be ARM_R, or a piece of the tool would
    // stay behind when the arm swings. The check for an empty selection keeps the loop from
    // passing on nothing.
    auto front = probe::where(t, [](const probe::Tri& tri) { return tri.centroid().z > 0.5f; });
    ASSERT_FALSE(front.empty());
    for (const auto& tri : front) EXPECT_EQ(tri.part(), A::ARM_R) << kind;
    EXPECT_FALSE(probe::where(t, [](const probe::Tri& tri) {
                   return tri.part() == A::ARM_R && tri.slot() == A::BRONZE;
                 }).empty());
  }
}

TEST(People, VesselBearersHoldTheirArmsRigid) {
  for (const char* kind : {"gift", "bare"}) {
    auto t = probe::triangles(*A::person(kind));
    // The arms are built as BODY, so they cannot swing away from the vessel they hold.
    EXPECT_TRUE(probe::where(t, probe::part_is(A::ARM_L)).empty()) << kind;
    EXPECT_TRUE(probe::where(t, probe::part_is(A::ARM_R)).empty()) << kind;
    // The raised arms keep the shoulder pivot and reach forward to the vessel.
    auto arms = probe::where(t, [](const probe::Tri& tri) { return tri.part() == A::BODY && tri.pivot() == vec2(1.4f, 0); });
    // Two arms of 24 triangles, the same size as the persian's swinging ARM_L below.
    EXPECT_EQ(arms.size(), 48u) << kind;
    EXPECT_GT(probe::extent(arms).hi.z, 0.5f) << kind;
    auto vessel = probe::where(t, probe::slot_is(A::GOLD));
    EXPECT_NEAR(probe::extent(vessel).lo.y, 0.96f, 1e-5f) << kind;
  }
  // Others swing their arms.
  EXPECT_EQ(probe::where(probe::triangles(*A::person("persian")), probe::part_is(A::ARM_L)).size(), 24u);
}

TEST(People, WomanHasDressHemAndVeil) {
  auto t = probe::triangles(*A::person("woman"));
  // Hair is DARK and part of HEAD too, so only triangles in front of z = 0 count as a beard.
  auto beard_like = probe::where(t, [](const probe::Tri& tri) {
    return tri.part() == A::HEAD && tri.slot() == A::DARK && tri.centroid().z > 0.0f;
  });
  EXPECT_TRUE(beard_like.empty()) << "no beard";
  auto hem = probe::where(t, [](const probe::Tri& tri) { return tri.part() == A::SKIRT && tri.slot() == A::TRIM; });
  EXPECT_EQ(hem.size(), 16u);
  auto drape = probe::where(t, [](const probe::Tri& tri) { return tri.part() == A::BODY && tri.slot() == A::HAT; });
  // The veil's 54 triangles are split between two parts: 12 hang from BODY and do not follow the
  // head, while 42 form the cap and turn with HEAD.
  EXPECT_EQ(drape.size(), 12u);
  for (const auto& tri : drape) EXPECT_EQ(tri.pivot(), vec2(0, 0));
  auto cap = probe::where(t, [](const probe::Tri& tri) { return tri.part() == A::HEAD && tri.slot() == A::HAT; });
  EXPECT_EQ(cap.size(), 42u);
  EXPECT_NEAR(probe::extent(cap).hi.y, 1.77f, 1e-5f);
}

TEST(People, HumanWithNoOptionsIsBeardedInALongRobe) {
  A b;
  // An empty object brings out the defaults: 258 for the basic figure, beard 12 and long robe 66,
  // 336 in all. The cases of the next test are changes to this figure.
  b.human(eng::Json::object());
  auto t = probe::triangles(b);
  EXPECT_EQ(t.size(), 258u + 12 + 66);
  EXPECT_FALSE(probe::where(t, [](const probe::Tri& tri) {
                 return tri.part() == A::HEAD && tri.slot() == A::DARK && tri.centroid().z > 0.05f;
               }).empty()) << "beard";
  EXPECT_TRUE(probe::where(t, probe::slot_is(A::HAT)).empty()) << "hatless";
  EXPECT_TRUE(probe::where(t, probe::slot_is(A::GOLD)).empty()) << "trim belt";
  EXPECT_EQ(probe::where(t, [](const probe::Tri& tri) { return tri.part() == A::BODY && tri.slot() == A::TRIM; }).size(),
            16u);
  auto legs = probe::where(t, [](const probe::Tri& tri) { return tri.part() == A::LEG_A && tri.slot() == A::SKIN; });
  EXPECT_NEAR(probe::extent(legs).hi.y, 0.4f, 1e-6f) << "bare shins";
  EXPECT_NEAR(probe::extent(probe::where(t, probe::part_is(A::SKIRT))).hi.x, 0.33f, 1e-6f);
}

TEST(People, OptionsChangeTheFigure) {
  struct Case {
    const char* name;
    eng::Json options;
    std::size_t triangles;
    int slot;             // a slot that must be present
    std::size_t in_slot;  // triangles of that slot
  };
  // A gold belt only moves 16 triangles to another slot, so the total stays 336, while a shield
  // adds 12. Naming a robe replaces the long one's 66: tunic 336 - 66 + 48 = 318, kilt 336 - 66 +
  // 44 = 314, an unknown name 336 - 66 = 270. A value of the wrong type counts as absent, so the
  // string "no" does not remove the beard.
  const Case cases[] = {
      {"gold belt", {{"gold_belt", true}}, 336, A::GOLD, 16},
      {"trousers", {{"robe", "tunic"}, {"legs", "trousers"}}, 318, A::TRIM, 24 + 16},
      {"kilt: bare torso and leather feet", {{"robe", "kilt"}}, 314, A::LEATHER, 24},
      {"unknown robe: full legs, no garment", {{"robe", "sarong"}}, 270, A::SKIN, 24 + 24 + 70},
      {"shield", {{"shield", true}}, 348, A::STRAW, 12},
      {"quiver", {{"quiver", true}}, 360, A::LEATHER, 12},
      {"cape", {{"cape", true}}, 348, A::TRIM, 16 + 12 + 12},
      {"mistyped option takes its default", {{"beard", "no"}, {"hat", 3}}, 336, A::DARK, 24 + 24},
  };
  for (const auto& c : cases) {
    A b;
    b.human(c.options);
    auto t = probe::triangles(b);
    EXPECT_EQ(t.size(), c.triangles) << c.name;
    EXPECT_EQ(probe::where(t, probe::slot_is(c.slot)).size(), c.in_slot) << c.name;
  }
}

TEST(People, UnknownKindIsEmpty) {
  // Names must match exactly, capitals included, and an animal's name means nothing to person().
  for (const char* kind : {"horse", "", "Persian", "king"}) EXPECT_EQ(A::person(kind)->surface_count(), 0u) << kind;
}

struct FarCase {
  const char* kind;
  std::size_t boxes;
  // Kept apart from the near heights because the two differ: the persian is 1.88 near but 1.98
  // far, the immortal 2.57 near but 2.3 far.
  float top;
};
const FarCase FAR_PEOPLE[] = {
    {"persian", 4, 1.98f}, {"immortal", 5, 2.3f},  {"mede", 5, 1.84f},   {"mede_guard", 6, 2.3f},
    {"tunic", 5, 1.78f},   {"worker", 5, 1.78f},   {"porter", 5, 2.0f},  {"shepherd", 5, 1.84f},
    {"woman", 4, 1.88f},   {"saka", 5, 2.02f},     {"gift", 5, 1.78f},   {"bare", 5, 1.74f},
};

TEST(FarPeople, BoxCountsAndHeights) {
  for (const auto& c : FAR_PEOPLE) {
    auto mesh = A::far(c.kind);
    auto t = probe::triangles(*mesh);
    EXPECT_EQ(t.size(), 12 * c.boxes) << c.kind;
    // 72 triangles are six boxes, which only the mede_guard uses.
    EXPECT_LE(t.size(), 72u) << c.kind;
    auto e = probe::extent(t);
    EXPECT_NEAR(e.hi.y, c.top, 1e-5f) << c.kind;
    EXPECT_NEAR(e.lo.y, 0.0f, 1e-6f) << c.kind;
    for (const auto& tri : t) {
      // With BODY and a zero pivot throughout, a far person has no limb that could swing.
      EXPECT_EQ(tri.part(), A::BODY) << c.kind;
      EXPECT_EQ(tri.pivot(), vec2(0, 0)) << c.kind;
    }
  }
}

TEST(FarPeople, PorterCarriesABasketCube) {
  auto t = probe::triangles(*A::far("porter"));
  auto basket = probe::where(t, probe::slot_is(A::STRAW));
  auto e = probe::extent(basket);
  // The basket starts at 1.7, just 0.02 above the top of the head at 1.68, so the two boxes do not
  // overlap.
  EXPECT_NEAR(e.lo.y, 1.7f, 1e-5f);
  EXPECT_NEAR(e.hi.y, 2.0f, 1e-5f);
  // SKIN can mark bare legs as well, so the height limit is what picks out the head.
  auto head = probe::where(t, [](const probe::Tri& tri) { return tri.slot() == A::SKIN && tri.centroid().y > 1.3f; });
  EXPECT_NEAR(probe::extent(head).hi.y, 1.68f, 1e-5f);
}

TEST(FarPeople, LowerBodyByGroup) {
  const std::pair<const char*, int> cases[] = {{"saka", A::TRIM}, {"worker", A::SKIN}, {"woman", A::ROBE}};
  for (const auto& [kind, slot] : cases) {
    auto boxes = probe::boxes_of(probe::triangles(*A::far(kind)));
    // The lower body has to be the first box built, since it is found by index. Its slot tells the
    // groups apart: TRIM, bare SKIN or ROBE.
    EXPECT_EQ(boxes[0].slot, slot) << kind;
    EXPECT_NEAR(boxes[0].ext.lo.y, 0.0f, 1e-6f) << kind;
  }
  // Spears stand on the figure's left.
  auto spear = probe::where(probe::triangles(*A::far("mede_guard")), probe::slot_is(A::WOOD));
  // Left is +x, as with LEG_A on the near figures.
  EXPECT_NEAR(probe::extent(spear).mid().x, 0.3f, 1e-6f);
}

TEST(FarPeople, UnknownKindIsAHatlessRobedBoxPerson) {
  auto t = probe::triangles(*A::far("stranger"));
  // far() answers an unknown name with a person of three boxes, whereas person() gives an empty
  // mesh. A misspelt kind therefore still shows up at a distance.
  EXPECT_EQ(t.size(), 36u);
  EXPECT_NEAR(probe::extent(t).hi.y, 1.68f, 1e-5f);
  EXPECT_TRUE(probe::where(t, probe::slot_is(A::HAT)).empty());
  EXPECT_EQ(probe::boxes_of(t)[0].slot, A::ROBE);
  // The same as the builder step itself.
  A b;
  // Calling the step directly must give the same positions in the same order, so far() neither
  // moves nor adds vertices for this kind.
  b.human_far("persian");
  auto direct = b.commit();
  EXPECT_EQ(A::far("persian")->surfaces[0].arrays.positions, direct->surfaces[0].arrays.positions);
}

}  // namespace
