// The content generator's geometry: frames, winding, closed solids,
// openings, stairs, the terrain's stitched grids and the column rows.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "tools/content/arch/column.h"
#include "tools/content/arch/stairs.h"
#include "tools/content/arch/wall.h"
#include "tools/content/geom/mesh_builder.h"
#include "tools/content/geom/shapes.h"
#include "tools/content/site/plan.h"
#include "tools/content/site/terrain.h"

using namespace content;

namespace {

// Every triangle's normal points away from the solid's centre.
void expect_outward(const MeshBuilder& b, glm::vec3 centre) {
  for (const auto& s : b.surfaces())
    for (std::size_t t = 0; t + 2 < s.indices.size(); t += 3) {
      glm::vec3 a = s.positions[s.indices[t]], p = s.positions[s.indices[t + 1]], c = s.positions[s.indices[t + 2]];
      glm::vec3 n = glm::cross(p - a, c - a);
      glm::vec3 mid = (a + p + c) / 3.0f;
      EXPECT_GT(glm::dot(n, mid - centre), 0.0f) << "triangle " << t / 3 << " of " << s.material << " faces inward";
    }
}

// Edges used by a number of triangles other than two (cracks or overlaps).
std::size_t open_edges(const SurfaceData& s, std::size_t* boundary_out = nullptr) {
  std::map<std::pair<std::uint32_t, std::uint32_t>, int> count;
  for (std::size_t t = 0; t + 2 < s.indices.size(); t += 3)
    for (int e = 0; e < 3; ++e) {
      std::uint32_t a = s.indices[t + std::size_t(e)], b = s.indices[t + std::size_t((e + 1) % 3)];
      count[{std::min(a, b), std::max(a, b)}]++;
    }
  std::size_t bad = 0, boundary = 0;
  for (auto& [e, n] : count) {
    if (n == 1) ++boundary;
    else if (n != 2) ++bad;
  }
  if (boundary_out) *boundary_out = boundary;
  return bad;
}

// Does a segment cross any triangle of the builder?
bool segment_hits(const MeshBuilder& b, glm::vec3 p, glm::vec3 q) {
  for (const auto& s : b.surfaces())
    for (std::size_t t = 0; t + 2 < s.indices.size(); t += 3) {
      glm::vec3 a = s.positions[s.indices[t]], e1 = s.positions[s.indices[t + 1]] - a, e2 = s.positions[s.indices[t + 2]] - a;
      glm::vec3 d = q - p, h = glm::cross(d, e2);
      float det = glm::dot(e1, h);
      if (std::abs(det) < 1e-9f) continue;
      float inv = 1.0f / det;
      glm::vec3 sv = p - a;
      float u = glm::dot(sv, h) * inv;
      if (u < 0 || u > 1) continue;
      glm::vec3 qv = glm::cross(sv, e1);
      float v = glm::dot(d, qv) * inv;
      if (v < 0 || u + v > 1) continue;
      float k = glm::dot(e2, qv) * inv;
      if (k >= 0 && k <= 1) return true;
    }
  return false;
}

}  // namespace

TEST(MeshBuilder, BoxIsClosedOutwardAndConvertedToTheSceneFrame) {
  MeshBuilder b;
  b.material("stone");
  b.box({1, 2, 3}, {3, 6, 4});
  ASSERT_EQ(b.triangle_count(), 12u);
  expect_outward(b, {2, 4, 3.5f});
  EXPECT_EQ(open_edges(b.surfaces()[0]), 0u);
  auto mesh = b.build("box");
  ASSERT_EQ(mesh->surface_count(), 1u);
  EXPECT_EQ(mesh->surfaces[0].name, "stone");
  // Site (x, y, z) lands at scene (x, z, -y).
  eng::Aabb box = mesh->aabb();
  EXPECT_FLOAT_EQ(box.position.x, 1.0f);
  EXPECT_FLOAT_EQ(box.position.y, 3.0f);
  EXPECT_FLOAT_EQ(box.position.z, -6.0f);
  EXPECT_FLOAT_EQ(box.end().z, -2.0f);
  // Normals too: the site's up face points along scene +y.
  bool up = false;
  for (const auto& n : mesh->surfaces[0].arrays.normals) up |= n.y > 0.99f;
  EXPECT_TRUE(up);
}

TEST(MeshBuilder, SurfacesFollowMaterialsInOrderOfFirstUse) {
  MeshBuilder b;
  b.material("plaster");
  b.box({0, 0, 0}, {1, 1, 1}, FACE_ZP);
  b.material("stone");
  b.box({0, 0, 0}, {1, 1, 1}, FACE_ZN);
  b.material("plaster");
  b.box({2, 0, 0}, {3, 1, 1}, FACE_ZP);
  auto mesh = b.build("m");
  ASSERT_EQ(mesh->surface_count(), 2u);
  EXPECT_EQ(mesh->surfaces[0].name, "plaster");
  EXPECT_EQ(mesh->surfaces[0].arrays.triangle_count(), 4u);
  EXPECT_EQ(mesh->surfaces[1].name, "stone");
}

TEST(MeshBuilder, TransformAppliesToPositionsAndNormals) {
  MeshBuilder b;
  b.set_transform(xf_translate({10, 0, 0}) * xf_rotate_z(float(M_PI) * 0.5f));
  b.box({0, -1, 0}, {2, 1, 1});
  // Turned a quarter about z: the box now runs along +y from x = 10.
  eng::Aabb box = b.build("t")->aabb();
  EXPECT_NEAR(box.position.x, 9.0f, 1e-4);
  EXPECT_NEAR(box.end().x, 11.0f, 1e-4);
  EXPECT_NEAR(-box.end().z, 0.0f, 1e-4);   // site y from 0
  EXPECT_NEAR(-box.position.z, 2.0f, 1e-4);  // to 2
  expect_outward(b, {10, 1, 0.5f});
}

TEST(Triangulate, ConcavePolygonKeepsItsArea) {
  // An L shape, given clockwise, triangulates to its full area.
  std::vector<glm::vec2> l{{0, 0}, {0, 4}, {1, 4}, {1, 1}, {3, 1}, {3, 0}};
  auto idx = triangulate(l);
  ASSERT_EQ(idx.size(), 12u);
  float area = 0;
  for (std::size_t i = 0; i < idx.size(); i += 3) {
    glm::vec2 a = l[idx[i]], b = l[idx[i + 1]], c = l[idx[i + 2]];
    float ar = 0.5f * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    EXPECT_GT(ar, 0.0f);  // counter-clockwise
    area += ar;
  }
  EXPECT_NEAR(area, 6.0f, 1e-4);
}

TEST(Walls, DoorsAreOpenAndNichesAreBlind) {
  MeshBuilder b;
  // A wall along x, 1 thick, 5 high; a door at s 2..4 up to 3; a niche in
  // the left (north) face at s 6..7, 1..2 high.
  build_wall(b, {0, 0}, {10, 0}, 1.0f, 0.0f, 5.0f, {{2, 4, 0, 3, 0, 0}, {6, 7, 1, 2, 1, 0.3f}});
  EXPECT_FALSE(segment_hits(b, {3, -2, 1.5f}, {3, 2, 1.5f}));  // through the door
  EXPECT_TRUE(segment_hits(b, {3, -2, 4.0f}, {3, 2, 4.0f}));   // the lintel above it
  EXPECT_TRUE(segment_hits(b, {6.5f, -2, 1.5f}, {6.5f, 2, 1.5f}));   // the niche's back
  EXPECT_FALSE(segment_hits(b, {6.5f, 2, 1.5f}, {6.5f, 0.3f, 1.5f}));  // its open front
  EXPECT_TRUE(segment_hits(b, {8, -2, 2.5f}, {8, 2, 2.5f}));
}

TEST(Walls, BandsAreOpenInsideTheirRectangle) {
  // A cornice 0.5 m proud of a 10 x 10 m room at z 4..5: a ray up through
  // the room passes; one through the projecting ring meets its underside.
  MeshBuilder b;
  build_band(b, {0, 0}, {10, 10}, 4.0f, 5.0f, 0.5f);
  EXPECT_FALSE(segment_hits(b, {5, 5, 3}, {5, 5, 6}));
  EXPECT_FALSE(segment_hits(b, {0.2f, 9.8f, 3}, {0.2f, 9.8f, 6}));
  for (glm::vec2 p : {glm::vec2{-0.25f, 5}, {10.25f, 5}, {5, -0.25f}, {5, 10.25f}, {-0.25f, -0.25f}})
    EXPECT_TRUE(segment_hits(b, {p.x, p.y, 3}, {p.x, p.y, 4.5f})) << p.x << ", " << p.y;
  EXPECT_TRUE(segment_hits(b, {-2, 5, 4.5f}, {5, 5, 4.5f}));  // its outer face
}

TEST(Stairs, TreadsStandAtTheirHeights) {
  Flight f;
  f.start = {0, 0};
  f.dir = {0, 1};
  f.width = 2;
  f.risers = 10;
  f.rise = 0.15f;
  f.tread = 0.4f;
  f.z0 = 1.0f;
  f.zbase = 0.0f;
  struct Case {
    glm::vec2 p;
    float z;
  };
  for (const Case& c : {Case{{0, 0.2f}, 1.15f}, Case{{0.5f, 1.3f}, 1.6f}, Case{{-0.9f, 3.9f}, 2.5f}})
    EXPECT_FLOAT_EQ(flight_height(f, c.p), c.z);
  EXPECT_LT(flight_height(f, {0, -0.1f}), -1e8f);
  EXPECT_LT(flight_height(f, {1.2f, 1.0f}), -1e8f);
  MeshBuilder b;
  build_flight(b, f);
  // A vertical probe in the middle of each tread meets the step's top
  // exactly at its height.
  for (int k = 0; k < f.risers; ++k) {
    float y = (float(k) + 0.5f) * f.tread, z = f.z0 + float(k + 1) * f.rise;
    EXPECT_TRUE(segment_hits(b, {0, y, z + 0.01f}, {0, y, z - 0.01f})) << "step " << k;
    EXPECT_FALSE(segment_hits(b, {0, y, z + 0.02f}, {0, y, z + 3.0f})) << "step " << k;
  }
}

TEST(Plan, FloorFollowsZonesStairsAndOutline) {
  struct Case {
    glm::vec2 p;
    float z;
  };
  const Case cases[] = {
      {{-130.0f, 50.0f}, plan::Z_APADANA},   // Apadana hall
      {{-146.0f, 185.0f}, plan::Z_NORTH},    // the Gate
      {{-150.0f, -20.0f}, 16.80f},           // Tachara
      {{-80.0f, -110.0f}, 18.10f},           // Hadish
      {{-213.5f, 185.0f}, plan::Z_PAVEMENT},  // the foot pavement
      {{-200.0f, 217.0f}, 6.793f},           // a landing of the stairway
      {{-300.0f, 185.0f}, plan::FLOOR_NONE},  // the plain
      {{0.0f, 0.0f}, plan::Z_NORTH},
  };
  for (const auto& c : cases) EXPECT_NEAR(plan::floor_height(c.p), c.z, 1e-4) << c.p.x << ", " << c.p.y;
  // Up the lower north flight of the stairway, step by step.
  float prev = plan::floor_height({-213.5f, 190.1f});
  for (float y = 190.5f; y < 213.9f; y += 0.38f) {
    float z = plan::floor_height({-213.5f, y});
    EXPECT_GT(z, prev);
    prev = z;
  }
  EXPECT_NEAR(prev, 6.793f, 0.01f);
}

TEST(Terrain, NestedGridsAreStitchedWithoutCracks) {
  Model m("ov_terrain");
  build_terrain(m);
  ASSERT_EQ(m.node_count(), 1u);
  const auto& surfaces = m.node_mesh(0).surfaces();
  ASSERT_EQ(surfaces.size(), 1u);
  // Field edges double their vertices (each field keeps its colour), so
  // count edges by position: every inner edge is shared by two triangles.
  SurfaceData welded = surfaces[0];
  std::map<std::tuple<long, long>, std::uint32_t> first;
  for (std::size_t i = 0; i < welded.positions.size(); ++i) {
    auto key = std::make_tuple(std::lround(welded.positions[i].x * 100.0), std::lround(welded.positions[i].y * 100.0));
    first.emplace(key, std::uint32_t(i));
  }
  for (auto& idx : welded.indices) {
    const auto& p = welded.positions[idx];
    idx = first[std::make_tuple(std::lround(p.x * 100.0), std::lround(p.y * 100.0))];
  }
  std::size_t boundary = 0;
  EXPECT_EQ(open_edges(welded, &boundary), 0u);
  EXPECT_GT(welded.positions.size(), first.size());  // fields have their own vertices
  // Only the outer rim is open: 240 + 240 cells of 50 m, twice.
  EXPECT_EQ(boundary, std::size_t(2 * (240 + 240)));
  EXPECT_LE(m.triangle_count(), 600000u);
}

TEST(Terrain, TerraceStandsAboveTheGroundAndTheMountainRisesEast) {
  // Under the terrace the terrain keeps below the floors; the plain is near
  // zero at the stairway's foot; the mountain climbs to its ridge.
  for (glm::vec2 p : {glm::vec2{-150, 100}, {-50, -100}, {0, 150}, {-100, -190}})
    EXPECT_LT(terrain_height(p.x, p.y), plan::floor_height(p));
  EXPECT_NEAR(terrain_height(-230.0f, 184.75f), 0.0f, 0.6f);
  EXPECT_GT(natural_height(300.0f, 0.0f), 100.0f);
  EXPECT_GT(natural_height(1300.0f, 0.0f), 350.0f);
  EXPECT_LT(natural_height(-1100.0f, -250.0f), 0.0f);  // the town, lower
}

TEST(Columns, ARowOfShaftsClustersIntoItsColumns) {
  // The clustering the overview applies to a row: sort the coordinates
  // along the row, split where the gap exceeds 1.5.
  MeshBuilder shaft;
  ColumnStyle st;
  std::vector<glm::vec2> centres = plan::apadana_hall_columns();
  centres.resize(6);
  for (const auto& c : centres) build_column(st, c, plan::Z_APADANA, nullptr, &shaft, nullptr);
  std::vector<float> xs;
  for (const auto& p : shaft.surfaces()[0].positions) xs.push_back(p.x);
  std::sort(xs.begin(), xs.end());
  std::vector<float> found;
  float lo = xs[0], prev = xs[0];
  for (float v : xs) {
    if (v - prev > 1.5f) {
      found.push_back(0.5f * (lo + prev));
      lo = v;
    }
    prev = v;
  }
  found.push_back(0.5f * (lo + prev));
  ASSERT_EQ(found.size(), centres.size());
  for (std::size_t i = 0; i < found.size(); ++i) EXPECT_NEAR(found[i], centres[i].x, 0.05f);
}

TEST(Columns, ProfileHeightsMatchTheHalls) {
  struct Case {
    float vscale;
    float top;
  };
  for (const Case& c : {Case{1.0f, 19.105f}, Case{16.66f / 19.105f, 16.66f}, Case{12.96f / 19.105f, 12.96f}}) {
    MeshBuilder base, shaft, cap;
    ColumnStyle st;
    st.vscale = c.vscale;
    build_column(st, {0, 0}, 0.0f, &base, &shaft, &cap);
    eng::Aabb b = cap.build("c")->aabb();
    EXPECT_NEAR(b.end().y, c.top, 0.01f);
    eng::Aabb sb = shaft.build("s")->aabb();
    EXPECT_NEAR(sb.position.y, 1.40f * c.vscale, 0.01f);
    EXPECT_NEAR(sb.size.x, 1.62f, 0.02f);
  }
}
