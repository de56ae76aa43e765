// The figure builder: vertex encoding, the six primitives' geometry and
// winding, and the de-duplication of `commit`.
#include <gtest/gtest.h>

#include <cmath>

#include "figure_probe.h"

namespace {

using A = AgentMeshes;
using glm::vec2;
using glm::vec3;

// Checks the components separately, so a failure shows the axis and, through `what`, the table
// row.
void expect_near(vec3 a, vec3 b, float tol = 1e-5f, const std::string& what = {}) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

TEST(FigureBuilder, VertexEncodingCarriesPartSlotAndPivot) {
  A b;
  b._v({1, 2, 3}, {0, 1, 0}, A::HEAD, A::GOLD, {1.47f, 0.5f});
  b._v({0, 0, 0}, {0, 1, 0}, A::BODY, A::ROBE);
  b._v({0, 0, 1}, {0, 1, 0}, A::BODY, A::ROBE);
  auto a = b.st.arrays();
  ASSERT_EQ(a.positions.size(), 3u);
  EXPECT_EQ(a.uv2[1], vec2(0, 0));  // the default pivot
  EXPECT_EQ(a.positions[0], vec3(1, 2, 3));
  EXPECT_EQ(a.normals[0], vec3(0, 1, 0));
  // The uv holds (part, slot) and uv2 the pivot. The literal 10 and 4 pin the values of HEAD and
  // GOLD, so renumbering them fails here although the names still compile.
  EXPECT_EQ(a.uv[0], vec2(10, 4));
  EXPECT_EQ(a.uv2[0], vec2(1.47f, 0.5f));
}

TEST(FigureBuilder, TriAppendsACBWithTheFaceNormal) {
  A b;
  // The corners run counter-clockwise seen from +z, and cross(b - a, c - a) gives the normal +z.
  // They are stored as a, c, b, so the cross product of the stored order points to -z and
  // winding() returns -1.
  b.tri({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, A::LEG_A, A::SKIN, {0.9f, 0});
  auto a = b.st.arrays();
  ASSERT_EQ(a.positions.size(), 3u);
  EXPECT_EQ(a.positions[0], vec3(0, 0, 0));
  EXPECT_EQ(a.positions[1], vec3(0, 1, 0));
  EXPECT_EQ(a.positions[2], vec3(1, 0, 0));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(a.normals[i], vec3(0, 0, 1));
    EXPECT_EQ(a.uv[i], vec2(A::LEG_A, A::SKIN));
    EXPECT_EQ(a.uv2[i], vec2(0.9f, 0));
  }
  // Clockwise seen from the normal's side: the renderer's front face.
  EXPECT_LT(probe::winding(probe::triangles(b)[0]), 0.0f);
}

TEST(FigureBuilder, TriOfZeroAreaHasZeroNormal) {
  A b;
  // Three points on a line and two equal points both give a zero cross product. Normalising that
  // would give NaN, which equals nothing, so the exact comparison rules NaN out as well.
  b.tri({0, 0, 0}, {1, 1, 1}, {2, 2, 2}, A::BODY, A::ROBE);
  b.tri({1, 0, 0}, {1, 0, 0}, {0, 1, 0}, A::BODY, A::ROBE);
  for (const auto& t : probe::triangles(b)) EXPECT_EQ(t.n(), vec3(0.0f));
}

TEST(FigureBuilder, QuadIsTwoTrianglesABCAndACD) {
  A b;
  // With corners stored as a, c, b, the triangle ABC reads back as A, C, B and ACD as A, D, C.
  // Both contain the diagonal from A to C.
  b.quad({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, A::BODY, A::ROBE);
  auto t = probe::triangles(b);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].v[0].p, vec3(0, 0, 0));
  EXPECT_EQ(t[0].v[1].p, vec3(1, 1, 0));
  EXPECT_EQ(t[0].v[2].p, vec3(1, 0, 0));
  EXPECT_EQ(t[1].v[1].p, vec3(0, 1, 0));
  EXPECT_EQ(t[1].v[2].p, vec3(1, 1, 0));
  EXPECT_EQ(t[1].n(), vec3(0, 0, 1));
}

TEST(FigureBuilder, BoxHasTwelveOutwardTrianglesAndTwentyFourVertices) {
  A b;
  b.box({0, 0, 0}, {1, 2, 3}, A::BODY, A::ROBE);
  auto t = probe::triangles(b);
  ASSERT_EQ(t.size(), 12u);
  for (const auto& tri : t) {
    for (const auto& c : tri.v) {
      EXPECT_FLOAT_EQ(std::fabs(c.p.x), 0.5f);
      EXPECT_FLOAT_EQ(std::fabs(c.p.y), 1.0f);
      EXPECT_FLOAT_EQ(std::fabs(c.p.z), 1.5f);
    }
    // This works without subtracting a centre only because the box is centred on the origin.
    EXPECT_GT(glm::dot(tri.n(), tri.centroid()), 0.0f);  // away from the centre
    EXPECT_NEAR(glm::length(tri.n()), 1.0f, 1e-6f);
    EXPECT_LT(probe::winding(tri), 0.0f);
  }
  // Face order: -x, +x, -y, +y, -z, +z.
  const vec3 faces[6] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
  for (int f = 0; f < 6; ++f) {
    EXPECT_EQ(t[2 * f].n(), faces[f]);
    EXPECT_EQ(t[2 * f + 1].n(), faces[f]);
  }
  auto mesh = b.commit();
  ASSERT_EQ(mesh->surface_count(), 1u);
  // Three faces with different normals meet at a corner, so it cannot be merged across them: 6
  // faces * 4 corners = 24 vertices, and 12 triangles * 3 = 36 indices.
  EXPECT_EQ(mesh->surfaces[0].arrays.positions.size(), 24u);
  EXPECT_EQ(mesh->surfaces[0].arrays.indices.size(), 36u);
}

TEST(FigureBuilder, BoxTurnsAboutItsPivotPoint) {
  struct Case {
    const char* name;
    vec3 c;
    float rx;
    vec3 pr;
    float ry;
    vec3 centre, size;
  };
  // The third row fixes the order of the turns: rx takes (0, 1, 0) to (0, 0, 1), then ry takes
  // that to (1, 0, 0). With ry first it would end at (0, 0, 1). The last row turns only the offset
  // from pr, (0, 1, 0), and adds pr back.
  const Case cases[] = {
      {"rx +90 carries +y to +z", {0, 1, 0}, 90, {0, 0, 0}, 0, {0, 0, 1}, {1, 1, 1}},
      {"ry +90 carries +z to +x", {0, 0, 1}, 0, {0, 0, 0}, 90, {1, 0, 0}, {1, 1, 1}},
      {"rx then ry", {0, 1, 0}, 90, {0, 0, 0}, 90, {1, 0, 0}, {1, 1, 1}},
      {"about another point", {0, 2, 0}, 90, {0, 1, 0}, 0, {0, 1, 1}, {1, 1, 1}},
  };
  for (const auto& c : cases) {
    A b;
    b.box(c.c, {0.1f, 0.1f, 0.1f}, A::BODY, A::ROBE, {}, c.rx, c.pr, c.ry);
    auto e = probe::extent(probe::triangles(b));
    expect_near(e.mid(), c.centre, 1e-5f, c.name);
  }
}

TEST(FigureBuilder, BoxTurnedAboutItsCentreSwapsExtents) {
  A b;
  // The turning point equals the centre, so the box stays in place and a quarter turn about y
  // swaps its x and z sizes, 1 and 3.
  b.box({1, 0, 2}, {1, 2, 3}, A::BODY, A::ROBE, {}, 0.0f, {1, 0, 2}, 90.0f);
  auto e = probe::extent(probe::triangles(b));
  expect_near(e.size(), {3, 2, 1});
  expect_near(e.mid(), {1, 0, 2});
  for (const auto& t : probe::triangles(b)) EXPECT_GT(glm::dot(t.n(), t.centroid() - vec3(1, 0, 2)), 0.0f);
}

TEST(FigureBuilder, ArmTurnedAboutTheShoulderSwingsForward) {
  // An upper arm hanging from a shoulder at (0.27, 1.4, 0), turned -60 degrees.
  const vec3 q(0.27f, 1.4f, 0.0f);
  A b;
  // The centre hangs 0.27 below the shoulder. Turned by -60 degrees, 0.27 * cos 60 = 0.135 of that
  // remains as drop and 0.27 * sin 60 = 0.234 goes to +z. A positive angle would swing the arm
  // backward.
  b.box(q + vec3(0, -0.27f, 0), {0.15f, 0.55f, 0.165f}, A::BODY, A::ROBE, {1.4f, 0}, -60.0f, q);
  auto e = probe::extent(probe::triangles(b));
  expect_near(e.mid(), {0.27f, 1.4f - 0.27f * 0.5f, 0.27f * std::sqrt(3.0f) / 2.0f}, 1e-5f);
  EXPECT_GT(e.hi.z, 0.5f);
}

TEST(FigureBuilder, LatheCountsAndCaps) {
  struct Case {
    const char* name;
    std::vector<vec2> prof;
    int seg;
    bool top, bottom;
    std::size_t tris;
    // Mind the order: the flags passed in are top then bottom, but the expected results are bottom
    // then top.
    bool has_bottom_cap, has_top_cap;
  };
  // A band between two profile points costs 2 * seg triangles and a cap costs seg. The cone gives
  // 2 * 5 + 5 = 15: the band keeps the triangles that collapse at the tip, and radius 0 gets no
  // cap even with its flag on. Three points and 9 segments give 2 * 9 * 2 + 9 + 9 = 54.
  const Case cases[] = {
      {"cone: bottom cap only", {{0.04f, 0.0f}, {0.0f, 0.22f}}, 5, true, true, 15, true, false},
      {"three points, both caps", {{0.5f, 0.0f}, {0.6f, 1.0f}, {0.4f, 2.0f}}, 9, true, true, 54, true, true},
      {"radius 0.001 gets no cap", {{0.001f, 0.0f}, {0.3f, 1.0f}, {0.001f, 2.0f}}, 8, true, true, 32, false, false},
      {"caps switched off", {{0.2f, 0.0f}, {0.2f, 1.0f}}, 8, false, false, 16, false, false},
      {"top cap only", {{0.2f, 0.0f}, {0.2f, 1.0f}}, 6, true, false, 18, false, true},
  };
  for (const auto& c : cases) {
    A b;
    b.lathe({0, 0, 0}, c.prof, c.seg, A::BODY, A::ROBE, {}, 1.0f, 1.0f, c.top, c.bottom);
    auto t = probe::triangles(b);
    EXPECT_EQ(t.size(), c.tris) << c.name;
    EXPECT_EQ(t.size(), std::size_t(2 * c.seg * (c.prof.size() - 1) + (c.has_top_cap ? c.seg : 0) +
                                    (c.has_bottom_cap ? c.seg : 0)))
        << c.name;
    // In these profiles only a cap has a normal exactly along y, so finding one shows that the cap
    // was built.
    bool bottom = false, top = false;
    for (const auto& tri : t) {
      if (tri.n() == vec3(0, 1, 0)) bottom = true;  // the bottom cap faces up, into the solid
      if (tri.n() == vec3(0, -1, 0)) top = true;
    }
    EXPECT_EQ(bottom, c.has_bottom_cap) << c.name;
    EXPECT_EQ(top, c.has_top_cap) << c.name;
  }
}

TEST(FigureBuilder, LatheNormalsPointIntoTheSolid) {
  // A convex solid of revolution: an inward normal points toward its axis point.
  const vec3 c(1, 2, 3);
  A b;
  b.lathe(c, {{0.5f, 0.0f}, {0.6f, 1.0f}, {0.4f, 2.0f}}, 9, A::BODY, A::ROBE);
  auto t = probe::triangles(b);
  ASSERT_EQ(t.size(), 54u);
  for (const auto& tri : t) {
    // The reference point is on the axis at half the height of 2. It lies inside the solid, so a
    // positive product means an inward normal on whichever face is tested.
    EXPECT_GT(glm::dot(tri.n(), c + vec3(0, 1, 0) - tri.centroid()), 0.0f);
    EXPECT_LT(probe::winding(tri), 0.0f);
  }
}

TEST(FigureBuilder, LatheRingStartsOnPlusXRunsTowardPlusZAndSquashes) {
  A b;
  // Four segments put the ring points on the axes, so the factors 0.5 in x and 2 in z can be read
  // straight off the coordinates. With both caps off, only the 2 * 4 side triangles remain.
  b.lathe({0, 0, 0}, {{1.0f, 0.0f}, {1.0f, 1.0f}}, 4, A::BODY, A::ROBE, {}, 0.5f, 2.0f, false, false);
  auto t = probe::triangles(b);
  ASSERT_EQ(t.size(), 8u);
  // First quad: A[0] = (0.5, 0, 0), A[1] = (0, 0, 2), B[1], B[0].
  expect_near(t[0].v[0].p, {0.5f, 0, 0});
  expect_near(t[0].v[2].p, {0, 0, 2});
  expect_near(t[0].v[1].p, {0, 1, 2});
  auto e = probe::extent(t);
  expect_near(e.lo, {-0.5f, 0, -2});
  expect_near(e.hi, {0.5f, 1, 2});
}

TEST(FigureBuilder, BlobIsAClosedEllipsoidOfLatheRings) {
  A b;
  b.blob({0, 1, 0}, {0.3f, 0.2f, 0.5f}, A::HEAD, A::SKIN, {1.47f, 0});
  auto t = probe::triangles(b);
  // The defaults are 7 segments and 4 bands from pole to pole. The poles have radius 0 and so add
  // no caps.
  EXPECT_EQ(t.size(), 2u * 7 * 4);
  auto e = probe::extent(t);
  EXPECT_NEAR(e.lo.y, 0.8f, 1e-6f);  // the poles
  EXPECT_NEAR(e.hi.y, 1.2f, 1e-6f);
  EXPECT_NEAR(e.hi.x, 0.3f, 1e-6f);  // point 0 of the equator ring
  // Seven points starting on +x miss +z. The nearest, at 102.9 degrees, reaches 0.975 * 0.5, about
  // 0.487, so only an upper bound is tested.
  EXPECT_LE(e.hi.z, 0.5f);
  A small;
  small.blob({0, 0, 0}, {0.1f, 0.1f, 0.1f}, A::BODY, A::GOLD, {}, 6, 3);
  EXPECT_EQ(probe::triangles(small).size(), 36u);
}

TEST(FigureBuilder, DiscXIsAnOutwardWheelAlongX) {
  const vec3 c(0.67f, 0.6f, -0.1f);
  A b;
  b.disc_x(c, 0.6f, 0.08f, A::WHEEL, A::WOOD, {0.6f, -0.1f}, 8);
  auto t = probe::triangles(b);
  // A segment has 2 rim triangles and one on either face, so 8 segments make 32.
  ASSERT_EQ(t.size(), 32u);
  for (const auto& tri : t) {
    EXPECT_GT(glm::dot(tri.n(), tri.centroid() - c), 0.0f);
    EXPECT_LT(probe::winding(tri), 0.0f);
    EXPECT_EQ(tri.part(), A::WHEEL);
    EXPECT_EQ(tri.pivot(), vec2(0.6f, -0.1f));
  }
  // Per segment: rim quad, then the +x face, then the -x face.
  EXPECT_EQ(t[2].n(), vec3(1, 0, 0));
  EXPECT_EQ(t[3].n(), vec3(-1, 0, 0));
  auto e = probe::extent(t);
  EXPECT_NEAR(e.size().x, 0.08f, 1e-6f);
  EXPECT_NEAR(e.hi.y, 0.6f + 0.6f, 1e-6f);
  EXPECT_NEAR(e.hi.z, -0.1f + 0.6f, 1e-6f);
}

TEST(FigureBuilder, CommitMergesOnlyIdenticalVertices) {
  struct Case {
    const char* name;
    std::function<void(A&)> build;
    std::size_t vertices, triangles;
  };
  // Vertices merge only where position, normal, slot and pivot agree. Triangles are not dropped:
  // the box built twice keeps 24 of them on 24 vertices. Touching boxes save 4 side faces * 2
  // corners, so 48 - 8 = 40. The wheel's 8 flat rim quads keep 4 vertices each, and either face
  // has 8 on the rim and 1 at the centre: 32 + 18 = 50.
  const Case cases[] = {
      {"box", [](A& b) { b.box({0, 0, 0}, {1, 2, 3}, A::BODY, A::ROBE); }, 24, 12},
      {"quad", [](A& b) { b.quad({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, A::BODY, A::ROBE); }, 4, 2},
      {"two boxes, other slot",
       [](A& b) {
         b.box({0, 0, 0}, {1, 1, 1}, A::BODY, A::ROBE);
         b.box({0, 0, 0}, {1, 1, 1}, A::BODY, A::TRIM);
       },
       48, 24},
      {"two boxes, other pivot",
       [](A& b) {
         b.box({0, 0, 0}, {1, 1, 1}, A::LEG_A, A::ROBE, {0.9f, 0});
         b.box({0, 0, 0}, {1, 1, 1}, A::LEG_A, A::ROBE, {0.9f, 0.1f});
       },
       48, 24},
      {"the same box twice", [](A& b) { for (int i = 0; i < 2; ++i) b.box({0, 0, 0}, {1, 1, 1}, A::BODY, A::ROBE); },
       24, 24},
      // The touching faces differ in normal; the four coplanar side faces
      // share their two common corners each.
      {"touching boxes",
       [](A& b) {
         b.box({0, 0, 0}, {1, 1, 1}, A::BODY, A::ROBE);
         b.box({1, 0, 0}, {1, 1, 1}, A::BODY, A::ROBE);
       },
       40, 24},
      {"wheel", [](A& b) { b.disc_x({0, 0, 0}, 1.0f, 0.1f, A::WHEEL, A::WOOD, {}, 8); }, 8 * 4 + 2 * (8 + 1), 32},
  };
  for (const auto& c : cases) {
    A b;
    c.build(b);
    auto mesh = b.commit();
    ASSERT_EQ(mesh->surface_count(), 1u) << c.name;
    EXPECT_EQ(mesh->surfaces[0].arrays.positions.size(), c.vertices) << c.name;
    EXPECT_EQ(mesh->triangle_count(), c.triangles) << c.name;
  }
}

TEST(FigureBuilder, EmptyBuilderCommitsAMeshWithoutSurface) {
  A b;
  // A builder without triangles still returns a mesh, so the pointer says nothing about content.
  // Check surface_count() before reading surfaces[0].
  auto mesh = b.commit();
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->surface_count(), 0u);
  EXPECT_EQ(mesh->triangle_count(), 0u);
}

}  // namespace
