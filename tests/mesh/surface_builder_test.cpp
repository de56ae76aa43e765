/*
 * Feeds small hand-made triangles to a SurfaceBuilder and checks the arrays and meshes it gives
 * back. The two helpers set the current normal, uv and uv2 and then add a vertex, so a case can
 * vary one attribute at a time. The builder is read with arrays() before or after index(), or
 * turned into a mesh with commit(). The expected counts follow from how many corners differ and
 * how many were added.
 */
#include "engine/mesh/surface_builder.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/test_support.h"

namespace {

using eng::SurfaceBuilder;

// The setters come before add_vertex because a vertex takes the attributes that are current when
// it is added. Colour is left alone here, so a test can set it once for a whole square or leave
// its array empty.
void add(SurfaceBuilder& b, glm::vec3 p, glm::vec3 n = {0, 0, 1}, glm::vec2 uv = {}, glm::vec2 uv2 = {}) {
  b.set_normal(n);
  b.set_uv(uv);
  b.set_uv2(uv2);
  b.add_vertex(p);
}

// Two triangles of one square face: six vertices, four distinct.
void square(SurfaceBuilder& b, glm::vec3 n = {0, 0, 1}) {
  add(b, {0, 0, 0}, n), add(b, {1, 1, 0}, n), add(b, {1, 0, 0}, n);
  add(b, {0, 0, 0}, n), add(b, {0, 1, 0}, n), add(b, {1, 1, 0}, n);
}

TEST(SurfaceBuilder, KeepsVerticesInOrderWithoutIndex) {
  SurfaceBuilder b;
  square(b);
  auto a = b.arrays();
  EXPECT_EQ(a.positions.size(), 6u);
  EXPECT_TRUE(a.indices.empty());
  EXPECT_EQ(a.triangle_count(), 2u);
  EXPECT_EQ(a.positions[4], glm::vec3(0, 1, 0));
  ASSERT_EQ(a.normals.size(), 6u);
  ASSERT_EQ(a.uv.size(), 6u);
  ASSERT_EQ(a.uv2.size(), 6u);
  EXPECT_TRUE(a.colors.empty());  // never set: no array
}

TEST(SurfaceBuilder, IndexMergesOnlyVerticesEqualInEveryAttribute) {
  struct Case {
    const char* name;
    std::function<void(SurfaceBuilder&)> build;
    std::size_t vertices, indices;
  };
  const Case cases[] = {
      {"one face", [](SurfaceBuilder& b) { square(b); }, 4, 6},
      {"same corners, other normal", [](SurfaceBuilder& b) { square(b), square(b, {0, 0, -1}); }, 8, 12},
      {"same corners, other uv",
       [](SurfaceBuilder& b) {
         // Only the first corner of the extra triangle has a new uv, so the vertices go from 4 to
         // 5, while its three corners raise the indices from 6 to 9.
         square(b);
         add(b, {0, 0, 0}, {0, 0, 1}, {5, 0}), add(b, {1, 1, 0}, {0, 0, 1}), add(b, {1, 0, 0}, {0, 0, 1});
       },
       5, 9},
      {"same corners, other uv2",
       [](SurfaceBuilder& b) {
         square(b);
         add(b, {0, 0, 0}, {0, 0, 1}, {}, {0, 1}), add(b, {1, 1, 0}), add(b, {1, 0, 0});
       },
       5, 9},
      {"minus zero equals zero",
       [](SurfaceBuilder& b) {
         // The two zeros compare equal but differ in their bits. Merging by raw bytes would give 5
         // vertices here instead of 4.
         square(b);
         add(b, {-0.0f, 0, -0.0f}), add(b, {1, 1, 0}), add(b, {1, 0, 0});
       },
       4, 9},
  };
  for (const auto& c : cases) {
    SurfaceBuilder b;
    c.build(b);
    b.index();
    auto a = b.arrays();
    EXPECT_EQ(a.positions.size(), c.vertices) << c.name;
    EXPECT_EQ(a.indices.size(), c.indices) << c.name;
    EXPECT_EQ(a.normals.size(), c.vertices) << c.name;
  }
}

TEST(SurfaceBuilder, IndexKeepsTrianglesAndFirstAppearanceOrder) {
  SurfaceBuilder b;
  square(b);
  auto before = b.arrays();
  b.index();
  auto after = b.arrays();
  ASSERT_EQ(after.indices.size(), before.positions.size());
  for (std::size_t i = 0; i < after.indices.size(); ++i)
    EXPECT_EQ(after.positions[after.indices[i]], before.positions[i]) << i;
  // The corners arrive as (0,0), (1,1), (1,0), (0,0), (0,1), (1,1). Each new one takes the next
  // number and a repeated one reuses its own, which gives 0, 1, 2, 0, 3, 1.
  EXPECT_EQ((std::vector<std::uint32_t>{0, 1, 2, 0, 3, 1}), after.indices);
  // Vertices added after an index step are merged by the next one.
  square(b);
  b.index();
  EXPECT_EQ(b.arrays().positions.size(), 4u);
  // Twelve corners went in, so there are 12 / 3 = 4 triangles on the same four vertices.
  EXPECT_EQ(b.triangle_count(), 4u);
}

TEST(SurfaceBuilder, CommitAddsOneSurfaceWithMaterial) {
  SurfaceBuilder b;
  square(b);
  b.index();
  auto mat = std::make_shared<eng::StandardMaterial>();
  auto mesh = b.commit(mat);
  ASSERT_EQ(mesh->surface_count(), 1u);
  EXPECT_EQ(mesh->surfaces[0].material, mat);
  EXPECT_EQ(mesh->triangle_count(), 2u);
  EXPECT_FLOAT_EQ(mesh->aabb().size.x, 1.0f);
  // Into an existing mesh: a second surface.
  b.commit(nullptr, mesh);
  // The second commit works because the first one left the builder's vertices in place.
  EXPECT_EQ(mesh->surface_count(), 2u);
}

TEST(SurfaceBuilder, EmptyBuilderCommitsNoSurface) {
  SurfaceBuilder b;
  auto mesh = b.commit();
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->surface_count(), 0u);
  b.index();
  EXPECT_EQ(b.commit()->surface_count(), 0u);
}

TEST(SurfaceBuilder, UnfinishedTriangleIsLeftOutWithAWarning) {
  test::LogCapture log;
  SurfaceBuilder b;
  square(b);
  // A seventh vertex: two whole triangles use six, and the one left over must not reach the
  // arrays.
  add(b, {5, 5, 5});
  auto a = b.arrays();
  EXPECT_EQ(a.positions.size(), 6u);
  EXPECT_TRUE(log.contains("unfinished triangle"));
}

TEST(SurfaceBuilder, ReadArraysGivesBackWhatWasCommitted) {
  SurfaceBuilder b;
  b.set_color({1, 0, 0, 1});
  square(b);
  auto mesh = b.commit();
  auto a = SurfaceBuilder::read_arrays(*mesh);
  ASSERT_EQ(a.positions.size(), 6u);
  EXPECT_EQ(a.colors[5], glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(a.normals[0], glm::vec3(0, 0, 1));
  // The mesh has one surface, so index 3 is out of range and must give empty arrays.
  EXPECT_TRUE(SurfaceBuilder::read_arrays(*mesh, 3).positions.empty());
}

TEST(SurfaceBuilder, ClearForgetsVerticesAndAttributes) {
  SurfaceBuilder b;
  square(b);
  b.index();
  b.clear();
  EXPECT_EQ(b.vertex_count(), 0u);
  EXPECT_FALSE(b.indexed());
  // add_vertex is called directly because add() would set the normal and uv again and hide whether
  // clear() had dropped them.
  b.add_vertex({0, 0, 0}), b.add_vertex({1, 0, 0}), b.add_vertex({0, 1, 0});
  auto a = b.arrays();
  EXPECT_TRUE(a.normals.empty());
  EXPECT_TRUE(a.uv.empty());
}

}  // namespace
