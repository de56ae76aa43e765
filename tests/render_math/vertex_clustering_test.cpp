// Levels of detail of meshes whose faces share no corners: clustered
// levels index the mesh's own vertices, say honestly how far corners moved,
// and keep differently facing faces apart.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/mesh_lod.h"
#include "engine/render/vertex_clustering.h"
#include "tests/support/test_meshes.h"

namespace {

using namespace eng;

// Flat-shaded boxes (centre, size) in one surface, each with its own corners.
SurfaceArrays boxes(const std::vector<std::pair<glm::vec3, glm::vec3>>& list) {
  SurfaceArrays out;
  for (const auto& [c, s] : list) {
    const auto mesh = test::box_mesh(s);
    const SurfaceArrays& b = mesh->surfaces[0].arrays;
    const auto base = std::uint32_t(out.positions.size());
    for (const auto& p : b.positions) out.positions.push_back(p + c);
    out.normals.insert(out.normals.end(), b.normals.begin(), b.normals.end());
    for (auto i : b.indices) out.indices.push_back(base + i);
  }
  return out;
}

// The farthest any corner of the full mesh lies from the nearest corner a
// level still uses: a level cannot claim a smaller error than that.
float farthest_from_level(const SurfaceArrays& a, const std::vector<std::uint32_t>& level) {
  float worst = 0.0f;
  for (auto v : a.indices) {
    float best = 1e30f;
    for (auto k : level) best = std::min(best, glm::length(a.positions[v] - a.positions[k]));
    worst = std::max(worst, best);
  }
  return worst;
}

float extent_of(const SurfaceArrays& a) {
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (const auto& p : a.positions) lo = glm::min(lo, p), hi = glm::max(hi, p);
  return std::max(hi.x - lo.x, std::max(hi.y - lo.y, hi.z - lo.z));
}

struct Case {
  const char* name;
  SurfaceArrays mesh;
  bool expect_levels;
};

std::vector<Case> cases() {
  std::vector<Case> out;
  // A standing figure: legs, body, head, hat, a staff.
  out.push_back({"figure",
                 boxes({{{0, 0.45f, 0}, {0.34f, 0.9f, 0.26f}},
                        {{0, 1.2f, 0}, {0.44f, 0.6f, 0.3f}},
                        {{0, 1.6f, 0}, {0.2f, 0.24f, 0.22f}},
                        {{0, 1.8f, 0}, {0.22f, 0.16f, 0.24f}},
                        {{0.3f, 1.15f, 0.12f}, {0.05f, 2.3f, 0.05f}}}),
                 true});
  // A long, narrow strip of flat slabs (a channel's water): collapsing its
  // width must count as the distance its corners move, not as nothing.
  std::vector<std::pair<glm::vec3, glm::vec3>> strip;
  for (int i = 0; i < 40; ++i) strip.push_back({{float(i) * 25.0f, 0, 0}, {25.0f, 0.05f, 2.0f}});
  out.push_back({"strip", boxes(strip), true});
  // A crown of many small leaf boxes.
  std::vector<std::pair<glm::vec3, glm::vec3>> crown;
  for (int i = 0; i < 30; ++i) {
    float a = float(i) * 2.4f, r = 1.0f + 0.03f * float(i);
    crown.push_back({{r * std::cos(a), 4.0f + 0.05f * float(i), r * std::sin(a)}, glm::vec3(0.6f)});
  }
  out.push_back({"crown", boxes(crown), true});
  // One box is as simple as it gets.
  out.push_back({"box", boxes({{{0, 0, 0}, {1, 1, 1}}}), false});
  return out;
}

TEST(VertexClustering, LevelsOfFlatShadedMeshes) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const SurfaceArrays& a = c.mesh;
    auto lods = build_surface_lods(a.positions, a.indices, a.normals);
    if (!c.expect_levels) {
      EXPECT_TRUE(lods.empty());
      continue;
    }
    ASSERT_FALSE(lods.empty());
    const float extent = extent_of(a);
    std::size_t prev = a.indices.size();
    float prev_err = 0.0f;
    for (std::size_t l = 0; l < lods.size(); ++l) {
      SCOPED_TRACE("level " + std::to_string(l));
      const auto& idx = lods[l].indices;
      ASSERT_EQ(idx.size() % 3, 0u);
      EXPECT_LT(idx.size(), prev);
      EXPECT_GE(lods[l].error, prev_err);
      for (auto v : idx) ASSERT_LT(v, a.positions.size());
      EXPECT_LE(farthest_from_level(a, idx), lods[l].error * extent * 1.001f + 1e-4f);
      prev = idx.size();
      prev_err = lods[l].error;
    }
  }
}

TEST(VertexClustering, FacesThatLookDifferentWaysStayApart) {
  const Case figure = cases()[0];
  const SurfaceArrays& a = figure.mesh;
  for (float cell : {0.1f, 0.2f, 0.5f}) {
    SCOPED_TRACE(cell);
    ClusteredLevel with = cluster_vertices(a.positions, a.normals, a.indices, cell);
    ASSERT_FALSE(with.indices.empty());
    EXPECT_LT(with.indices.size(), a.indices.size());
    // Each triangle kept has the corners of one facing: the shading of a
    // box's top never takes a side's normal.
    for (std::size_t t = 0; t < with.indices.size(); t += 3) {
      const glm::vec3 n = a.normals[with.indices[t]];
      EXPECT_EQ(a.normals[with.indices[t + 1]], n);
      EXPECT_EQ(a.normals[with.indices[t + 2]], n);
    }
    // The error is at least how far the surface left the farthest corner.
    EXPECT_LE(farthest_from_level(a, with.indices), with.error + 1e-5f);
    EXPECT_GT(with.error, 0.0f);
  }
  // Without normals the corners of all faces merge, and some triangles
  // take corners of faces that look different ways.
  ClusteredLevel without = cluster_vertices(a.positions, {}, a.indices, 0.5f);
  int mixed = 0;
  for (std::size_t t = 0; t < without.indices.size(); t += 3)
    mixed += a.normals[without.indices[t]] != a.normals[without.indices[t + 1]] ||
             a.normals[without.indices[t]] != a.normals[without.indices[t + 2]];
  EXPECT_GT(mixed, 0);
}

TEST(VertexClustering, TargetsAreMetOrRefused) {
  const SurfaceArrays a = cases()[0].mesh;
  const std::size_t full = a.indices.size() / 3;
  for (std::size_t target : {full / 2, full / 4, std::size_t(12)}) {
    SCOPED_TRACE(target);
    float cell = 0.0f;
    ClusteredLevel l = cluster_to_target(a.positions, a.normals, a.indices, target, &cell);
    ASSERT_FALSE(l.indices.empty());
    EXPECT_LE(l.indices.size() / 3, target);
    EXPECT_GT(cell, 0.0f);
  }
  // No triangles at all can be left: nothing to return.
  EXPECT_TRUE(cluster_to_target(a.positions, a.normals, a.indices, 0).indices.empty());
  EXPECT_TRUE(cluster_vertices(a.positions, a.normals, {}, 1.0f).indices.empty());
  EXPECT_TRUE(cluster_vertices({}, {}, a.indices, 1.0f).indices.empty());
}

// A mesh of a few pixels takes the coarsest level that strays less than
// half its size; larger ones keep to a pixel of error.
TEST(VertexClustering, SmallMeshesTakeCoarseLevelsThatKeepTheirShape) {
  const float errs[] = {0.0f, 0.05f, 0.3f, 0.9f};
  const float ppm = 600.0f;
  struct Row {
    float extent, distance, bias;
    int level;
  } rows[] = {
      {2.0f, 100.0f, 1.0f, 1},   // 12 px: level 1 strays 0.6 px, level 2 3.6 px
      {2.0f, 400.0f, 1.0f, 2},   // 3 px: level 2 (0.3) keeps the shape, level 3 (0.9) would not
      {2.0f, 5000.0f, 1.0f, 3},  // 0.24 px: even level 3 strays under a pixel
      {2.0f, 500.0f, 0.5f, 2},   // 2.4 px at a bias of 0.5 (small under 8 px)
      {2.0f, 250.0f, 1.0f, 1},   // 4.8 px is not small: one pixel of error
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.distance);
    EXPECT_EQ(select_lod(errs, 4, r.extent, r.distance, ppm, r.bias), r.level);
  }
}

}  // namespace
