// Cutting a mesh into cells of the ground plane: every triangle lands in the
// cell of its centroid exactly once, with its own vertices and attributes,
// and each surface keeps its material.
#include <gtest/gtest.h>

#include <set>

#include "engine/mesh/mesh_cells.h"

namespace {

// A grid of 1 m quads over x 0..n, z 0..n at height y, uv = (x, z).
eng::SurfaceArrays grid(int n, float y) {
  eng::SurfaceArrays a;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      a.positions.push_back({float(i), y, float(j)});
      a.normals.push_back({0, 1, 0});
      a.uv.push_back({float(i), float(j)});
    }
  auto id = [&](int i, int j) { return std::uint32_t(j * (n + 1) + i); };
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) a.indices.insert(a.indices.end(), {id(i, j), id(i, j + 1), id(i + 1, j), id(i + 1, j), id(i, j + 1), id(i + 1, j + 1)});
  return a;
}

TEST(MeshCells, EveryTriangleInTheCellOfItsCentroid) {
  eng::Mesh mesh;
  mesh.name = "land";
  auto stone = std::make_shared<eng::StandardMaterial>();
  auto grass = std::make_shared<eng::StandardMaterial>();
  mesh.add_surface(grid(4, 0.0f), stone, "stone");
  mesh.add_surface(grid(2, 1.0f), grass, "grass");  // only in the first cell
  auto cells = eng::split_mesh_into_cells(mesh, 2.0f);
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(cells[0]->name, "land_0_0");
  std::size_t tris = 0;
  std::set<std::string> names;
  for (const auto& c : cells) {
    names.insert(c->name);
    tris += c->triangle_count();
    const eng::Surface& s = c->surfaces[0];
    EXPECT_EQ(s.material, stone);
    EXPECT_EQ(s.arrays.triangle_count(), 8u) << c->name;
    EXPECT_EQ(s.arrays.vertex_count(), 9u) << "only the vertices the cell's triangles use";
    EXPECT_EQ(s.arrays.normals.size(), 9u);
    // Attributes travel with their vertices.
    for (std::size_t v = 0; v < s.arrays.vertex_count(); ++v) {
      EXPECT_EQ(s.arrays.uv[v].x, s.arrays.positions[v].x);
      EXPECT_EQ(s.arrays.uv[v].y, s.arrays.positions[v].z);
    }
    for (std::size_t t = 0; t < s.arrays.indices.size(); t += 3) {
      glm::vec3 centre = (s.arrays.positions[s.arrays.indices[t]] + s.arrays.positions[s.arrays.indices[t + 1]] +
                          s.arrays.positions[s.arrays.indices[t + 2]]) / 3.0f;
      EXPECT_EQ(c->name, "land_" + std::to_string(int(centre.x / 2)) + "_" + std::to_string(int(centre.z / 2)));
    }
  }
  EXPECT_EQ(names.size(), 4u);
  EXPECT_EQ(tris, mesh.triangle_count());
  ASSERT_EQ(cells[0]->surfaces.size(), 2u);
  EXPECT_EQ(cells[0]->surfaces[1].material, grass);
  EXPECT_EQ(cells[0]->surfaces[1].name, "grass");
  for (std::size_t i = 1; i < cells.size(); ++i) EXPECT_EQ(cells[i]->surfaces.size(), 1u);
}

TEST(MeshCells, NegativeCellsAndBadInput) {
  eng::Mesh mesh;
  eng::SurfaceArrays a;
  a.positions = {{-3, 0, -3}, {-3, 0, -1}, {-1, 0, -3}, {5, 0, 5}};
  a.indices = {0, 1, 2, 0, 1, 9};  // the second triangle names a missing vertex
  mesh.add_surface(std::move(a));
  auto cells = eng::split_mesh_into_cells(mesh, 2.0f);
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0]->name, "_-2_-2");
  EXPECT_EQ(cells[0]->triangle_count(), 1u);
  EXPECT_TRUE(eng::split_mesh_into_cells(mesh, 0.0f).empty());
}

}  // namespace
