#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/io/content_root.h"
#include "scripts/overview/star_texture.h"
#include "scripts/overview/terrace_floor.h"
#include "scripts/overview/terrain_tiles.h"
#include "tests/support/test_support.h"

namespace {

// A quad grid over x, z in [0, 6] with one triangle pair per unit cell.
std::shared_ptr<eng::Mesh> grid_mesh(int cells) {
  eng::SurfaceArrays a;
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x) {
      a.positions.push_back({float(x), float(x + z), float(z)});
      a.uv.push_back({float(x), float(z)});
    }
  auto id = [&](int x, int z) { return std::uint32_t(z * (cells + 1) + x); };
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      a.indices.insert(a.indices.end(), {id(x, z), id(x + 1, z), id(x, z + 1)});
      a.indices.insert(a.indices.end(), {id(x + 1, z), id(x + 1, z + 1), id(x, z + 1)});
    }
  auto m = std::make_shared<eng::Mesh>();
  m->add_surface(std::move(a), std::make_shared<eng::StandardMaterial>());
  return m;
}

TEST(TerrainTiles, SplitsByCentroidAndRemapsVertices) {
  auto mesh = grid_mesh(12);
  auto tiles = ov::split_into_tiles(*mesh, 6);
  ASSERT_EQ(tiles.size(), 36u);
  std::size_t tris = 0;
  for (auto& t : tiles) {
    tris += t->triangle_count();
    EXPECT_EQ(t->surfaces[0].material, mesh->surfaces[0].material);
    EXPECT_EQ(t->surfaces[0].arrays.uv.size(), t->surfaces[0].arrays.positions.size());
  }
  EXPECT_EQ(tris, mesh->triangle_count());
  // The first tile met is the first triangle's; its new vertex 0 is the
  // first vertex that triangle names.
  const auto& first = tiles[0]->surfaces[0].arrays;
  EXPECT_EQ(first.indices[0], 0u);
  EXPECT_EQ(first.positions[0], mesh->surfaces[0].arrays.positions[mesh->surfaces[0].arrays.indices[0]]);
  // Every tile lies within one sixth of the box (plus the triangles' reach).
  for (auto& t : tiles) EXPECT_LE(t->aabb().size.x, 12.0f / 6 + 1.0f + 1e-4);
}

TEST(TerrainTiles, EdgeCentroidsAreClamped) {
  // One triangle whose centroid lies on the far x edge of the box, one
  // outside it on the low side (the box is of the vertices, so use a
  // degenerate far vertex to stretch it).
  eng::SurfaceArrays a;
  a.positions = {{6, 0, 0}, {6, 0, 1}, {6, 0, 2},     // centroid x = 6 = far edge
                 {0, 0, 0}, {0, 0, 1}, {0, 0, 2}};    // centroid x = 0 = low edge
  a.indices = {0, 1, 2, 3, 4, 5};
  eng::Mesh m;
  m.add_surface(a);
  auto tiles = ov::split_into_tiles(m, 6);
  ASSERT_EQ(tiles.size(), 2u);
  EXPECT_EQ(tiles[0]->name.substr(tiles[0]->name.find("_tile")), "_tile" + std::to_string(5 * 6 + 3));
  EXPECT_EQ(tiles[1]->name.substr(tiles[1]->name.find("_tile")), "_tile" + std::to_string(0 * 6 + 3));
  // Several surfaces or no index: not tiled.
  eng::Mesh two;
  two.add_surface(a);
  two.add_surface(a);
  EXPECT_TRUE(ov::split_into_tiles(two, 6).empty());
  eng::Mesh flat;
  a.indices.clear();
  flat.add_surface(a);
  EXPECT_TRUE(ov::split_into_tiles(flat, 6).empty());
}

class FloorGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test::temp_dir("floor");
    std::filesystem::create_directories(dir + "/data/overview");
    saved = eng::ContentRoot::dir();
    eng::ContentRoot::set_dir(dir);
  }
  void TearDown() override { eng::ContentRoot::set_dir(saved); }
  void write(const std::string& json, const std::vector<float>& vals) {
    std::ofstream(dir + "/data/overview/terrace_floor.json") << json;
    std::ofstream bin(dir + "/data/overview/terrace_floor.bin", std::ios::binary);
    bin.write(reinterpret_cast<const char*>(vals.data()), std::streamsize(vals.size() * 4));
  }
  std::string dir, saved;
};

TEST_F(FloorGrid, LooksUpCellsWithTruncation) {
  // 3 x 2 cells of 2 m from site (10, 20): value of cell (i, j) = 10 j + i.
  write(R"({"nx": 3, "ny": 2, "res": 2.0, "box": [10, 20, 16, 24]})", {0, 1, 2, 10, 11, 12});
  ov::TerraceFloor f;
  std::string err;
  ASSERT_TRUE(f.load("data/overview/terrace_floor.json", "data/overview/terrace_floor.bin", &err)) << err;
  struct Case {
    float site_x, site_y;
    bool on;
    float h;
  } cases[] = {{10.5f, 20.5f, true, 0},  {15.9f, 23.9f, true, 12}, {12.0f, 22.0f, true, 11},
               {9.5f, 20.5f, true, 0},   // less than a cell west: truncates to column 0
               {10.5f, 19.0f, true, 0},  // less than a cell south: row 0
               {7.5f, 20.5f, false, 0},  {16.0f, 21.0f, false, 0}, {11.0f, 24.0f, false, 0}};
  for (auto c : cases) {
    float h = -1;
    EXPECT_EQ(f.height_at(c.site_x, -c.site_y, &h), c.on) << c.site_x << "," << c.site_y;
    if (c.on) {
      EXPECT_EQ(h, c.h);
    }
  }
}

TEST_F(FloorGrid, BadFilesAreReported) {
  write(R"({"nx": 3, "ny": 2, "res": 2.0, "box": [0, 0, 6, 4]})", {1, 2, 3});
  ov::TerraceFloor f;
  std::string err;
  EXPECT_FALSE(f.load("data/overview/terrace_floor.json", "data/overview/terrace_floor.bin", &err));
  EXPECT_NE(err.find("terrace_floor.bin: holds 12 bytes, the grid needs 24"), std::string::npos) << err;
  write(R"({"nx": 3, "ny": 2, "res": 2.0, "box": [0, 0, 6, 4]})", {});
  EXPECT_TRUE(f.load("data/overview/terrace_floor.json", "data/overview/terrace_floor.bin", &err));
  EXPECT_FALSE(f.has_values());  // an empty .bin: no values, the ray alone decides
  write(R"({"nx": 0, "res": 2.0})", {});
  EXPECT_FALSE(f.load("data/overview/terrace_floor.json", "data/overview/terrace_floor.bin", &err));
  EXPECT_NE(err.find("terrace_floor.json"), std::string::npos);
}

TEST(StarTexture, SkyAboveTheHorizonOnly) {
  auto img = ov::make_star_image();
  ASSERT_EQ(img->width(), 2048);
  ASSERT_EQ(img->height(), 1024);
  int bright_upper = 0, bright_lower = 0, band = 0;
  for (int y = 0; y < 1024; ++y)
    for (int x = 0; x < 2048; x += 2) {
      glm::vec4 c = img->get_pixel(x, y);
      bool lit = c.r > 0.03f;
      (y <= 512 ? bright_upper : bright_lower) += lit;
      if (y >= 102 && y <= 348 && c.b > 0.02f) ++band;
    }
  EXPECT_GT(bright_upper, 1500);
  EXPECT_EQ(bright_lower, 0);  // nothing below row 512
  EXPECT_GT(band, 3000);       // the Milky Way points
  // The same seed gives the same sky.
  EXPECT_EQ(ov::make_star_image()->data(), img->data());
}

}  // namespace
