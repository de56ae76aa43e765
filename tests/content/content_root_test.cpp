// The generated content root as the scenes read it: files parse, binary
// sizes match their headers, models load, rows have their arity, keys have
// models, and the naming conventions give what the scenes expect.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/gltf/gltf_loader.h"
#include "engine/io/content_root.h"
#include "engine/io/json.h"
#include "engine/resource/image.h"
#include "engine/resource/material_file.h"
#include "engine/resource/texture_cache.h"
#include "engine/scene3d/mesh_instance_3d.h"
#include "scripts/site_facts.h"

namespace {

using eng::ContentRoot;
using eng::Json;

// A file that does not load is recorded as a failure with the loader's message, and the caller
// goes on with a default Json. ASSERT cannot be used here, as it needs a function that returns
// void.
Json load(const std::string& rel) {
  std::string err;
  auto j = eng::load_json(rel, &err);
  EXPECT_TRUE(j.has_value()) << err;
  return j ? *j : Json();
}

// Gives null after recording the failure, so callers check the pointer before they use the model.
std::shared_ptr<const eng::GltfModel> model(const std::string& rel) {
  std::string err;
  auto m = eng::load_gltf(rel, &err);
  EXPECT_TRUE(m) << rel << ": " << err;
  return m;
}

// The pointers belong to the model: keep it alive for as long as the list is used.
std::vector<const eng::MeshInstance3D*> mesh_nodes(const eng::GltfModel& m) {
  std::vector<const eng::MeshInstance3D*> out;
  for (auto* n : m.root().find_children_of<eng::MeshInstance3D>()) out.push_back(n);
  return out;
}

// Reads a raw file as little-endian 32-bit floats. A missing file gives an empty vector, which the
// callers catch by comparing its size with the header's; up to three odd bytes at the end are
// dropped.
std::vector<float> read_floats(const std::string& rel) {
  auto bytes = ContentRoot::read_bytes(rel);
  std::vector<float> v;
  if (!bytes) return v;
  v.resize(bytes->size() / 4);
  for (std::size_t i = 0; i < v.size(); ++i) {
    std::uint32_t u = std::uint32_t((*bytes)[i * 4]) | std::uint32_t((*bytes)[i * 4 + 1]) << 8 |
                      std::uint32_t((*bytes)[i * 4 + 2]) << 16 | std::uint32_t((*bytes)[i * 4 + 3]) << 24;
    // Copies the bit pattern, where a cast would convert the integer's value: the bytes 00 00 80
    // 3F become 1.0.
    std::memcpy(&v[i], &u, 4);
  }
  return v;
}

// The overview's column-centre search on a mesh node: cluster the first
// surface's vertices along the row where gaps exceed 1.5.
std::vector<glm::vec2> column_axes(const eng::MeshInstance3D& n) {
  eng::Aabb box = n.aabb();
  const auto& pos = n.mesh()->surfaces[0].arrays.positions;
  // The row is taken to run along the longer side of the box; across the row, each centre gets the
  // middle of the box.
  bool along_x = box.size.x >= box.size.z;
  std::vector<float> v;
  for (const auto& p : pos) v.push_back(along_x ? p.x : p.z);
  std::sort(v.begin(), v.end());
  std::vector<glm::vec2> out;
  if (v.empty()) return out;
  float lo = v[0], prev = v[0];
  auto emit = [&](float a) { out.push_back(along_x ? glm::vec2(a, box.center().z) : glm::vec2(box.center().x, a)); };
  for (float x : v) {
    // The values are sorted, so a wide step means the next column has begun. With 0, 0.5, 1, 8, 9
    // the step from 1 to 8 closes the first cluster at centre 0.5, and the second ends at 8.5.
    if (x - prev > 1.5f) {
      emit(0.5f * (lo + prev));
      lo = x;
    }
    prev = x;
  }
  // No gap follows the last cluster, so it is closed after the loop.
  emit(0.5f * (lo + prev));
  return out;
}

// Even-odd test: a ray from p toward +x flips the answer at each edge it crosses. In the square
// 0..2 the point (1, 1) crosses just the right side and is inside. An edge with both ends on the
// same side of p.y is skipped, which also keeps level edges out of the division. The last point
// joins the first, so the outline need not repeat it.
bool point_in(const std::vector<glm::vec2>& poly, glm::vec2 p) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
        p.x < poly[i].x + (p.y - poly[i].y) * (poly[j].x - poly[i].x) / (poly[j].y - poly[i].y))
      in = !in;
  return in;
}

// Distance from p to the nearest edge, whether p lies inside or outside. Clamping t keeps the foot
// on the segment: for the edge (0, 0) to (4, 0) and p = (6, 0), t = 1.5 becomes 1 and the distance
// is 2, measured to the corner.
float edge_distance(const std::vector<glm::vec2>& poly, glm::vec2 p) {
  float best = 1e9f;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    glm::vec2 a = poly[j], ab = poly[i] - a;
    float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    best = std::min(best, glm::length(p - (a + ab * t)));
  }
  return best;
}

// The terrace outline in site coordinates (x east, y north). Scene points need their z negated
// before they are compared with it.
std::vector<glm::vec2> outline() {
  std::vector<glm::vec2> v;
  Json site = load("data/site.json");
  for (const auto& r : site["terrace"]["outline_site_xy"]["v"]) v.push_back({r[0].get<float>(), r[1].get<float>()});
  return v;
}

}  // namespace

TEST(ContentRoot, SiteModelsLoadWithIdentityNodesAndStayInBudget) {
  std::size_t total = 0;
  for (const char* p : site::PARTS) {
    std::string rel = std::string("assets/models/site/") + p + ".glb";
    ASSERT_TRUE(ContentRoot::exists(rel)) << rel;
    auto m = model(rel);
    ASSERT_TRUE(m);
    auto nodes = mesh_nodes(*m);
    EXPECT_FALSE(nodes.empty()) << p;
    for (auto* n : nodes) {
      // With identity nodes the vertices already stand in the model's own frame. The tests below
      // read positions straight from the meshes and apply no node transform, so they depend on
      // this.
      EXPECT_EQ(n->transform(), eng::Transform3D()) << p << "/" << n->name();
      total += n->mesh()->triangle_count();
    }
  }
  // The limits hold for the sum over the parts; the lower one catches parts that load but are
  // nearly empty.
  EXPECT_LE(total, 3100000u);
  EXPECT_GE(total, 300000u);
}

TEST(ContentRoot, TerrainIsOneIndexedSurfaceCoveringTheCameraRange) {
  auto m = model("assets/models/site/ov_terrain.glb");
  ASSERT_TRUE(m);
  auto nodes = mesh_nodes(*m);
  // One node with one surface is also what the floor test below takes for granted when it reads
  // the first surface of the first node.
  ASSERT_EQ(nodes.size(), 1u);
  const auto& mesh = *nodes[0]->mesh();
  ASSERT_EQ(mesh.surface_count(), 1u);
  EXPECT_FALSE(mesh.surfaces[0].arrays.indices.empty());
  EXPECT_LE(mesh.triangle_count(), 600000u);
  // The material is the terrain's (shared shader material or its placeholder).
  const std::string& mat = mesh.surfaces[0].material->name;
  EXPECT_TRUE(mat == "ov_terrain" || mat == "M_ov_terrain") << mat;
  // Camera target clamp x -4500..2000, y -2600..2600 (scene z = -y), and beyond.
  eng::Aabb b = mesh.aabb();
  // The ground must reach more than 1000 beyond the clamp on each side. Negating y swaps the two z
  // limits, but as they are symmetric the numbers stay the same.
  EXPECT_LT(b.position.x, -4500.0f - 1000.0f);
  EXPECT_GT(b.end().x, 2000.0f + 1000.0f);
  EXPECT_LT(b.position.z, -2600.0f - 1000.0f);
  EXPECT_GT(b.end().z, 2600.0f + 1000.0f);
}

TEST(ContentRoot, PartsCarryTheNamesTheScenesLookFor) {
  auto names_of = [](const char* part) {
    std::set<std::string> nodes, mats;
    // Loads without recording a failure: a part that does not load gives empty sets, and the name
    // checks below then fail for it. The names are copied out, so the model can go when the lambda
    // returns.
    auto m = eng::load_gltf(std::string("assets/models/site/") + part + ".glb", nullptr);
    if (m)
      for (auto* n : m->root().find_children_of<eng::MeshInstance3D>()) {
        nodes.insert(n->name());
        for (const auto& s : n->mesh()->surfaces) mats.insert(s.material->name);
      }
    return std::make_pair(nodes, mats);
  };
  auto [apadana_nodes, apadana_mats] = names_of("apadana");
  EXPECT_TRUE(apadana_nodes.count("apadana_walls"));
  for (const char* m : {"plaster", "stone", "cedar", "ov_roof", "ov_door", "floor", "glaze_blue", "glaze_white", "ov_frieze",
                        "ov_cornice", "stone_dark", "ashlar", "cedar_paint"})
    EXPECT_TRUE(apadana_mats.count(m)) << m;
  auto [gate_nodes, gate_mats] = names_of("gate");
  // rfind with position 0 can match only at the start, so this asks for a prefix. The canal check
  // below uses find instead, because "nocol" may stand anywhere in the name.
  EXPECT_TRUE(std::any_of(gate_nodes.begin(), gate_nodes.end(), [](const std::string& n) { return n.rfind("guardian", 0) == 0; }));
  EXPECT_TRUE(gate_mats.count("guardian_lamassu"));
  auto [pal_nodes, pal_mats] = names_of("ov_palaces");
  EXPECT_TRUE(std::any_of(pal_nodes.begin(), pal_nodes.end(), [](const std::string& n) { return n.rfind("ov_harem_main", 0) == 0; }));
  EXPECT_TRUE(pal_mats.count("ov_wall"));
  auto [canal_nodes, canal_mats] = names_of("ov_canals");
  EXPECT_TRUE(std::any_of(canal_nodes.begin(), canal_nodes.end(), [](const std::string& n) { return n.find("nocol") != std::string::npos; }));
  // Everything in the then-only parts vanishes as a whole today; nothing in
  // them is the stone that stays.
  for (const char* p : {"ov_garden", "ov_canals", "ov_fort", "ov_ajori"}) EXPECT_FALSE(names_of(p).first.empty()) << p;
}

TEST(ContentRoot, ColumnRowsGiveOneCentrePerColumn) {
  auto m = model("assets/models/site/columns.glb");
  ASSERT_TRUE(m);
  Json slice = load("data/layout/slice.json");
  const Json& layout = slice["instances"];
  // Column positions the layout gives for the walk-through's colliders.
  std::vector<glm::vec2> planned;
  for (const char* key : {"column_apadana_hall", "column_apadana_portico", "column_gate"})
    for (const auto& r : layout[key]) planned.push_back({r[0].get<float>(), r[1].get<float>()});
  std::map<std::string, int> per_kind;
  std::size_t apadana_and_gate = 0;
  for (auto* n : mesh_nodes(*m)) {
    const std::string& name = n->name();
    ASSERT_EQ(name.rfind("column_", 0), 0u) << name;
    // The kind is what follows the last underscore, so a row's name may hold underscores of its
    // own.
    std::string kind = name.substr(name.rfind('_') + 1);
    ASSERT_TRUE(kind == "base" || kind == "shaft" || kind == "capital") << name;
    ASSERT_EQ(n->mesh()->surface_count(), 1u) << name;
    auto centres = column_axes(*n);
    EXPECT_LE(centres.size(), 8u) << name;
    EXPECT_GE(centres.size(), 2u) << name;
    // Columns are counted by their centres, not by nodes, since one node holds a whole row of two
    // to eight.
    per_kind[kind] += int(centres.size());
    // The column_throne rows count toward the totals by kind, but they are not compared with the
    // planned positions, which were read from the Apadana and Gate keys alone.
    if (name.rfind("column_throne", 0) == 0) continue;
    // Every centre of the Apadana and the Gate stands on a planned column.
    for (const auto& c : centres) {
      // A centre is a scene (x, z) pair; negating z gives the site position: (10, -40) becomes
      // (10, 40).
      glm::vec2 site{c.x, -c.y};
      float best = 1e9f;
      for (const auto& p : planned) best = std::min(best, glm::length(site - p));
      EXPECT_LT(best, 0.3f) << name << " centre " << site.x << ", " << site.y;
    }
    if (kind == "shaft") apadana_and_gate += centres.size();
  }
  // The distance check alone would not notice a missing column, so the counts are fixed too: 76
  // shafts for the Apadana and the Gate, and 192 with the 116 of the throne rows.
  EXPECT_EQ(apadana_and_gate, 72u + 4u);
  EXPECT_EQ(per_kind["shaft"], 72 + 4 + 116);
  EXPECT_EQ(per_kind["base"], per_kind["shaft"]);
  EXPECT_EQ(per_kind["capital"], per_kind["shaft"]);
}

TEST(ContentRoot, StandingColumnsOfTodayFallOnHallColumns) {
  // Site coordinates, x east and y north, as the shafts gathered below.
  const glm::vec2 standing[] = {{-176, 53.0f},    {-176, 61.6f},   {-185, 44.3f},   {-185, 70.3f},  {-117.6f, 78.9f},
                                {-109.0f, 78.9f}, {-109.0f, 70.3f}, {-143.6f, 35.7f}, {-76, 61.6f},  {-85, 70.3f},
                                {-85, 78.9f},     {-85, 53.0f},    {-117.6f, 112},  {-109.0f, 112}};
  auto m = model("assets/models/site/columns.glb");
  ASSERT_TRUE(m);
  std::vector<glm::vec2> shafts;
  const eng::MeshInstance3D* r189 = nullptr;
  for (auto* n : mesh_nodes(*m)) {
    const std::string& name = n->name();
    // The length is checked first: for a shorter name size() - 6 would wrap round and substr would
    // throw.
    if (name.size() < 6 || name.substr(name.size() - 6) != "_shaft") continue;
    if (name.rfind("column_gate", 0) == 0) {
      // Gate shafts stay out of the hall's list; the one row with "r189" in its name is kept for
      // the check at the end. The pointer stays good because the model lives to the end of the
      // test.
      if (name.find("r189") != std::string::npos) r189 = n;
      continue;
    }
    for (const auto& c : column_axes(*n)) shafts.push_back({c.x, -c.y});
  }
  int stand = 0;
  for (const auto& c : shafts) {
    bool s = false;
    // The match is tested both ways. With this wide radius exactly 14 shafts may be near a listed
    // point, so a point that caught two neighbours would push the count up; the loop after it then
    // asks for a shaft within 0.1 of each point.
    for (const auto& p : standing) s |= glm::length(c - p) < 2.5f;
    stand += s;
  }
  EXPECT_EQ(stand, 14);
  for (const auto& p : standing) {
    float best = 1e9f;
    for (const auto& c : shafts) best = std::min(best, glm::length(c - p));
    EXPECT_LT(best, 0.1f) << p.x << ", " << p.y;
  }
  // The Gate's north row: one column east of the row's centre breaks today.
  ASSERT_TRUE(r189);
  auto gc = column_axes(*r189);
  ASSERT_EQ(gc.size(), 2u);
  float mid = r189->aabb().center().x;
  // Of the two centres exactly one may lie east of the middle, so the choice of the column that
  // breaks is never ambiguous.
  EXPECT_EQ(std::count_if(gc.begin(), gc.end(), [&](glm::vec2 c) { return c.x > mid; }), 1);
}

TEST(ContentRoot, FloorGridAndHeightMapMatchTheirHeadersAndTheTerrace) {
  Json fj = load("data/overview/terrace_floor.json");
  int nx = fj["nx"].get<int>(), ny = fj["ny"].get<int>();
  float res = fj["res"].get<float>();
  ASSERT_EQ(fj["box"].size(), 4u);
  float x0 = fj["box"][0].get<float>(), y0 = fj["box"][1].get<float>();
  auto floor = read_floats("data/overview/terrace_floor.bin");
  // One float for each cell, stored row by row: cell (i, j) is at j * nx + i.
  ASSERT_EQ(floor.size(), std::size_t(nx) * std::size_t(ny));
  Json hj = load("data/overview/terrace_hm.json");
  int hx = hj["nx"].get<int>(), hy = hj["ny"].get<int>();
  float hres = hj["res"].get<float>();
  auto hm = read_floats("data/overview/terrace_hm.bin");
  ASSERT_EQ(hm.size(), std::size_t(hx) * std::size_t(hy));
  // The number of height-map cells along one side of a floor cell. It must be whole, or the blocks
  // compared at the end would not line up: a floor step of 1 over a map step of 0.5 would give 2.
  int k = int(std::lround(res / hres));
  ASSERT_NEAR(res / hres, float(k), 1e-4);
  // The block lookup at the end reaches column nx * k - 1 and row ny * k - 1, so the map must be
  // at least that large.
  EXPECT_GE(hx, nx * k);
  EXPECT_GE(hy, ny * k);
  // The grid covers the whole outline.
  auto ol = outline();
  for (const auto& p : ol) {
    EXPECT_GE(p.x, x0);
    EXPECT_GE(p.y, y0);
    EXPECT_LE(p.x, x0 + float(nx) * res);
    EXPECT_LE(p.y, y0 + float(ny) * res);
  }
  // Terrain heights under the cell centres, from the terrain model.
  auto tm = model("assets/models/site/ov_terrain.glb");
  ASSERT_TRUE(tm);
  const auto& arr = mesh_nodes(*tm)[0]->mesh()->surfaces[0].arrays;
  // Cells that no triangle covers keep this very low height and so cannot fail the comparison with
  // the floor.
  std::vector<float> ground(floor.size(), -1e9f);
  for (std::size_t t = 0; t + 2 < arr.indices.size(); t += 3) {
    glm::vec3 a = arr.positions[arr.indices[t]], b = arr.positions[arr.indices[t + 1]], c = arr.positions[arr.indices[t + 2]];
    // Scene (x, y, z) -> site plan (x, -z), height y.
    glm::vec2 pa{a.x, -a.z}, pb{b.x, -b.z}, pc{c.x, -c.z};
    float minx = std::min({pa.x, pb.x, pc.x}), maxx = std::max({pa.x, pb.x, pc.x});
    float miny = std::min({pa.y, pb.y, pc.y}), maxy = std::max({pa.y, pb.y, pc.y});
    // Triangles wholly outside the floor grid are passed over before the work on cells.
    if (maxx < x0 || maxy < y0 || minx > x0 + float(nx) * res || miny > y0 + float(ny) * res) continue;
    // Twice the signed area of the triangle in plan. The weights below are divided by it, so their
    // signs come out the same for either winding.
    float d = (pb.x - pa.x) * (pc.y - pa.y) - (pc.x - pa.x) * (pb.y - pa.y);
    // The cells under the triangle's bounding box, one more on each side because int() cuts the
    // fraction off, and held to the grid so that the index stays in range.
    for (int j = std::max(0, int((miny - y0) / res) - 1); j <= std::min(ny - 1, int((maxy - y0) / res) + 1); ++j)
      for (int i = std::max(0, int((minx - x0) / res) - 1); i <= std::min(nx - 1, int((maxx - x0) / res) + 1); ++i) {
        // Heights are sampled at cell centres, hence the half: with x0 = 0 and res = 2, cell 3 is
        // sampled at 7.
        glm::vec2 p{x0 + (float(i) + 0.5f) * res, y0 + (float(j) + 0.5f) * res};
        // w1 is the weight of corner b and w2 that of corner c; corner a takes the rest. At b
        // itself they are 1 and 0.
        float w1 = ((p.x - pa.x) * (pc.y - pa.y) - (pc.x - pa.x) * (p.y - pa.y)) / d;
        float w2 = ((pb.x - pa.x) * (p.y - pa.y) - (p.x - pa.x) * (pb.y - pa.y)) / d;
        // The small tolerance keeps a centre that lies on an edge shared by two triangles from
        // being missed by both through rounding.
        if (w1 < -1e-4f || w2 < -1e-4f || w1 + w2 > 1.0001f) continue;
        // Where more than one triangle covers a centre, the last one sets the height.
        ground[std::size_t(j * nx + i)] = (1 - w1 - w2) * a.y + w1 * b.y + w2 * c.y;
      }
  }
  int inside = 0, bad_cover = 0, under_ground = 0, outside_set = 0, hm_low = 0;
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      glm::vec2 p{x0 + (float(i) + 0.5f) * res, y0 + (float(j) + 0.5f) * res};
      float f = floor[std::size_t(j * nx + i)];
      bool in = point_in(ol, p);
      float edge = edge_distance(ol, p);
      if (edge < 1.0f) continue;  // cells the outline cuts
      if (!in) {
        // A cell at or below -999 counts as having no floor. Outside the outline no cell may hold
        // a height, and inside none may lack one; each comparison adds 0 or 1 to its counter.
        outside_set += f > -999.0f;
        continue;
      }
      ++inside;
      bad_cover += f <= -999.0f;
      // Away from the retaining walls, the floor stands on or above the terrain.
      if (edge > 8.0f && f < ground[std::size_t(j * nx + i)] - 0.05f) {
        // The first five places are reported in full; the rest are just counted, so that a bad
        // grid does not flood the output.
        if (under_ground < 5) ADD_FAILURE() << "floor " << f << " under the terrain " << ground[std::size_t(j * nx + i)] << " at " << p.x << ", " << p.y;
        ++under_ground;
      }
      // No height-map cell of the block over this floor cell may lie below the floor. With k = 2,
      // floor cell i = 3, j = 1 covers map columns 6 and 7 in rows 2 and 3.
      for (int dj = 0; dj < k; ++dj)
        for (int di = 0; di < k; ++di) hm_low += hm[std::size_t((j * k + dj) * hx + i * k + di)] < f - 1e-4f;
    }
  // The zero counts below would also hold if no cell were tested, so a large number of inside
  // cells is required first.
  EXPECT_GT(inside, 100000);
  EXPECT_EQ(bad_cover, 0);
  EXPECT_EQ(outside_set, 0);
  EXPECT_EQ(under_ground, 0);
  EXPECT_EQ(hm_low, 0);
}

TEST(ContentRoot, PavingMapMatchesItsSize) {
  Json pj = load("data/overview/paving.json");
  auto bytes = ContentRoot::read_bytes("data/overview/paving.bin");
  ASSERT_TRUE(bytes);
  // Two bytes for each cell. The loop below steps by two and checks the first of each pair, the
  // kind.
  EXPECT_EQ(bytes->size(), std::size_t(pj["nx"].get<int>()) * std::size_t(pj["ny"].get<int>()) * 2u);
  EXPECT_EQ(pj["box"].size(), 4u);
  // Kinds are the six the court shader knows.
  for (std::size_t i = 0; i < bytes->size(); i += 2) ASSERT_LE((*bytes)[i], 5);
}

TEST(ContentRoot, LayoutRowsHaveTheirArityAndKeysHaveModels) {
  Json slice = load("data/layout/slice.json");
  ASSERT_TRUE(slice["instances"].is_object());
  for (auto& [key, rows] : slice["instances"].items()) {
    EXPECT_TRUE(ContentRoot::exists("assets/models/kit/" + key + ".glb")) << key;
    for (const auto& r : rows) {
      // The shape that row_transform reads: x, y, z and yaw in degrees, with the scale as an
      // optional fifth number.
      ASSERT_TRUE(r.is_array() && r.size() >= 4 && r.size() <= 5) << key << " " << r.dump();
      for (const auto& v : r) EXPECT_TRUE(v.is_number()) << key;
    }
  }
  for (const auto& r : slice["roofed"]) {
    ASSERT_EQ(r.size(), 7u);
    // Elements 0 and 2, 1 and 3, and 4 and 5 are pairs of a lower and an upper bound; equal bounds
    // fail too.
    EXPECT_LT(r[0].get<double>(), r[2].get<double>());
    EXPECT_LT(r[1].get<double>(), r[3].get<double>());
    EXPECT_LT(r[4].get<double>(), r[5].get<double>());
  }
  for (const auto& r : slice["column_bodies"]) {
    ASSERT_EQ(r.size(), 4u);
    EXPECT_GT(r[3].get<double>(), 0.0);
  }
  Json ov = load("data/overview/instances.json");
  ASSERT_TRUE(ov["instances"].is_object());
  std::size_t houses = 0;
  for (auto& [key, rows] : ov["instances"].items()) {
    // This key is the exception: its rows have six elements of their own layout, and its model is
    // named ov_column, without the s. It must be dealt with before the general check, which would
    // look for ov_columns.glb.
    if (key == "ov_columns") {
      EXPECT_TRUE(ContentRoot::exists("assets/models/kit/ov_column.glb"));
      for (const auto& r : rows) {
        ASSERT_EQ(r.size(), 6u);
        EXPECT_GT(r[3].get<double>(), 0.0);
      }
      continue;
    }
    EXPECT_TRUE(ContentRoot::exists("assets/models/kit/" + key + ".glb")) << key;
    // Collects the row lengths found under one key. Rows of both five and six elements leave two
    // entries and a key without rows leaves none, and either fails the check for exactly one.
    std::set<std::size_t> sizes;
    for (const auto& r : rows) {
      ASSERT_TRUE(r.is_array() && (r.size() == 5 || r.size() == 6)) << key << " " << r.dump();
      sizes.insert(r.size());
      if (r.size() == 6) {
        EXPECT_TRUE(r[5].is_number_integer()) << key;
      }
    }
    EXPECT_EQ(sizes.size(), 1u) << key << ": colour indices on some rows only";
    // Houses are counted over all the keys with this prefix, so the limits hold for their sum and
    // not for one model.
    if (key.rfind("ov_house", 0) == 0) houses += rows.size();
  }
  EXPECT_GE(houses, 650u);
  EXPECT_LE(houses, 800u);
  EXPECT_EQ(ov["instances"]["ov_window"].size(), 41u);
  EXPECT_TRUE(ContentRoot::exists("assets/models/kit/column_apadana_hall.glb"));
}

TEST(ContentRoot, KitModelsLoadSmallAndCarryTheirSharedMaterials) {
  for (const auto& name : ContentRoot::list_dir("assets/models/kit")) {
    // The directory may hold other files; names too short for the extension are dropped before
    // substr counts back from the end.
    if (name.size() < 4 || name.substr(name.size() - 4) != ".glb") continue;
    auto m = model("assets/models/kit/" + name);
    ASSERT_TRUE(m);
    std::size_t tris = 0;
    for (auto* n : mesh_nodes(*m)) {
      tris += n->mesh()->triangle_count();
      for (const auto& s : n->mesh()->surfaces) {
        const std::string& mat = s.material->name;
        // A name without this prefix is no placeholder and needs no shared file. For one with it,
        // dropping the two characters gives the file: "M_x" is looked up as assets/materials/x.
        if (mat.rfind("M_", 0) != 0) continue;
        // A placeholder left by the import must be one whose shared file
        // exists but cannot be made yet (its shader program is missing).
        std::string path = "assets/materials/" + mat.substr(2);
        ASSERT_TRUE(ContentRoot::exists(path)) << name << ": " << mat << " has no shared material";
        std::string err;
        // The load is expected to fail here. If it succeeds, the material could have been made and
        // the placeholder should not be in the model.
        EXPECT_FALSE(eng::load_material_file(path, &err)) << name << ": " << mat << " was not replaced";
      }
    }
    bool house = name.rfind("ov_house", 0) == 0;
    bool tree = name == "ov_tree.glb" || name == "ov_plane.glb" || name == "ov_poplar.glb" || name == "ov_cypress.glb" ||
                name == "ov_blossom.glb" || name == "ov_pomegranate.glb";
    if (house) {
      EXPECT_LT(tris, 2000u) << name;
    }
    if (tree) {
      EXPECT_LT(tris, 1500u) << name;
    }
    // This limit holds for the whole kit; houses and trees have met their tighter ones above. The
    // count is per model, summed over its nodes.
    EXPECT_LT(tris, 20000u) << name;
  }
}

TEST(ContentRoot, TexturesDecodeAndEveryReliefHasItsPaintedImage) {
  for (const char* t : {"assets/textures/court_albedo.png", "assets/textures/stone_albedo.png",
                        "assets/textures/guardian_lamassu_painted.png"}) {
    auto bytes = ContentRoot::read_bytes(t);
    // The bytes are dereferenced next, so a missing file has to end the test here, while a picture
    // that does not decode lets the others still be tried.
    ASSERT_TRUE(bytes) << t;
    std::string err;
    EXPECT_TRUE(eng::Image::decode(bytes->data(), bytes->size(), &err)) << t << ": " << err;
  }
  std::set<std::string> reliefs;
  for (const auto& name : ContentRoot::list_dir("assets/materials"))
    if (name.rfind("relief_", 0) == 0) reliefs.insert(name);
  // An exact count: adding or removing a relief material means changing this number as well.
  EXPECT_EQ(reliefs.size(), 8u);
  for (const auto& r : reliefs) {
    // Material files carry no extension, so the listed name goes straight into the name of the
    // texture.
    auto bytes = ContentRoot::read_bytes("assets/textures/" + r + "_painted.jpg");
    ASSERT_TRUE(bytes) << r;
    std::string err;
    auto img = eng::Image::decode(bytes->data(), bytes->size(), &err);
    ASSERT_TRUE(img) << r << ": " << err;
    EXPECT_GE(img->width(), 512);
  }
}

namespace {

// The facts of the site that the scene relies on name what the content
// holds: a renamed model or material breaks this test, not the ruins.
TEST(ContentRoot, SiteFactsNameWhatTheContentHolds) {
  for (const char* key : site::THEN_ONLY_KEYS)
    EXPECT_TRUE(ContentRoot::exists(std::string("assets/models/kit/") + key + ".glb")) << key;
  // Names are gathered from all the parts before they are checked, since a material may occur in
  // just one of them.
  std::set<std::string> materials;
  bool museum = false, cut_stone = false;
  for (const char* p : site::PARTS) {
    auto m = model(std::string("assets/models/site/") + p + ".glb");
    ASSERT_TRUE(m) << p;
    for (auto* n : mesh_nodes(*m)) {
      // Once found, a flag stays set. The museum node is matched by prefix, as its message below
      // says.
      museum = museum || n->name().rfind(site::MUSEUM_NODE, 0) == 0;
      for (const auto& s : n->mesh()->surfaces) {
        if (!s.material) continue;
        materials.insert(s.material->name);
        // Node and material must match in full and on the same surface; the two names found in
        // different places do not count.
        cut_stone = cut_stone || (n->name() == site::CUT_STONE_NODE && s.material->name == site::CUT_STONE);
      }
    }
  }
  for (const auto& r : site::PAINT_ROLES) EXPECT_TRUE(materials.count(r.name)) << r.name << " is no material of the parts";
  // The reliefs come with the kit.
  bool relief = false;
  // A name that does not end in ".glb" gives null instead of a load, so other files in the
  // directory are skipped without a failure.
  for (const auto& f : ContentRoot::list_dir("assets/models/kit"))
    if (auto m = f.size() > 4 && f.substr(f.size() - 4) == ".glb" ? model("assets/models/kit/" + f) : nullptr)
      for (auto* n : mesh_nodes(*m))
        for (const auto& s : n->mesh()->surfaces)
          relief = relief || (s.material && site::paint_role(s.material->name) == site::PaintRole::Relief);
  EXPECT_TRUE(relief) << "no kit model has a material named " << site::RELIEF_PREFIX << "*";
  for (const char* name : site::RUIN_HIDE) EXPECT_TRUE(materials.count(name)) << name << " is no material of the parts";
  EXPECT_TRUE(materials.count(site::CUT_WALL)) << site::CUT_WALL;
  EXPECT_TRUE(cut_stone) << site::CUT_STONE_NODE << " has no " << site::CUT_STONE << " surface";
  EXPECT_TRUE(museum) << "no node begins " << site::MUSEUM_NODE;
}

}  // namespace

namespace {

// Takes one channel from 0 to 1, not 0 to 255: 0.5 gives about 0.214.
float srgb_to_linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

// Red is in the top byte of the 24 bits: 0xFF8000 gives about (1, 0.216, 0).
glm::vec3 hex_linear(unsigned rgb) {
  return {srgb_to_linear(float((rgb >> 16) & 255u) / 255.0f), srgb_to_linear(float((rgb >> 8) & 255u) / 255.0f),
          srgb_to_linear(float(rgb & 255u) / 255.0f)};
}

// The mean colour a standard material shows (linear): its base colour times
// the mean of its texture, texels decoded from sRGB.
glm::vec3 shown_colour(const eng::StandardMaterial& m) {
  glm::vec3 c(m.albedo);
  // Without a decoded image the base colour alone is the answer.
  if (!m.albedo_texture || !m.albedo_texture->image()) return c;
  const eng::Image& img = *m.albedo_texture->image();
  glm::dvec3 sum(0.0);
  int n = 0;
  // Every third texel in both directions, about a ninth of the image, is enough for a mean and
  // keeps the test quick.
  for (int y = 0; y < img.height(); y += 3)
    for (int x = 0; x < img.width(); x += 3, ++n) {
      glm::vec4 p = img.get_pixel(x, y);
      // Texels are decoded before they are added up. Half black and half white must average 0.5 in
      // linear light; averaging the stored values first and decoding after would give 0.214.
      sum += glm::dvec3(srgb_to_linear(p.r), srgb_to_linear(p.g), srgb_to_linear(p.b));
    }
  // The divisor is at least 1, so an image without texels gives black and not a division by zero.
  return c * glm::vec3(sum / double(std::max(n, 1)));
}

// The first standard material of a name in a model.
const eng::StandardMaterial* find_material(const eng::GltfModel& m, const std::string& name) {
  // Gives null when nothing matches. The kind is tested before the cast, which is what makes the
  // cast valid, and the result belongs to the model, which must outlive it.
  for (auto* n : mesh_nodes(m))
    for (const auto& s : n->mesh()->surfaces)
      if (s.material && s.material->name == name && s.material->kind() == eng::Material::Kind::Standard)
        return static_cast<const eng::StandardMaterial*>(s.material.get());
  return nullptr;
}

}  // namespace

TEST(ContentRoot, StoneIsOneLimestoneAndFramesArePolishedDark) {
  // The grain texture must not tint the stone colour nor darken it much.
  {
    auto tex = eng::load_texture("assets/textures/stone_albedo.png");
    ASSERT_TRUE(tex);
    eng::StandardMaterial white;
    white.albedo_texture = tex;
    glm::vec3 g = shown_colour(white);
    EXPECT_GT(g.g, 0.55f) << "the stone grain darkens every stone";
    // Red and blue are compared because a warm or cold tint pulls them apart.
    EXPECT_LT(std::abs(g.r - g.b), 0.02f) << "the stone grain tints every stone";
  }
  // Every stone material, in the parts and the kits, shows one limestone
  // (grain included, within a few per cent); the frames its polished form.
  struct Case {
    const char* model;
    const char* material;
    unsigned srgb;
  };
  const Case cases[] = {
      {"assets/models/site/terrace.glb", "stone", site::LIMESTONE_SRGB},
      {"assets/models/site/stairway.glb", "stone", site::LIMESTONE_SRGB},
      {"assets/models/site/gate.glb", "stone", site::LIMESTONE_SRGB},
      {"assets/models/site/apadana.glb", "ashlar", site::LIMESTONE_SRGB},
      {"assets/models/site/stairs_m4.glb", "stone", site::LIMESTONE_SRGB},
      {"assets/models/kit/merlon.glb", "stone", site::LIMESTONE_SRGB},
      {"assets/models/site/ov_palaces.glb", site::POLISHED_STONE, site::POLISHED_STONE_SRGB},
      {"assets/models/kit/ov_window.glb", site::POLISHED_STONE, site::POLISHED_STONE_SRGB},
  };
  // A negative value marks the reference as not yet set; the first case, the terrace, sets it.
  glm::vec3 reference(-1.0f);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.material);
    auto m = model(c.model);
    ASSERT_TRUE(m);
    const eng::StandardMaterial* mat = find_material(*m, c.material);
    ASSERT_TRUE(mat) << "no such standard material";
    glm::vec3 shown = shown_colour(*mat);
    glm::vec3 want = hex_linear(c.srgb);
    // Dividing by the wanted colour leaves the effect of the grain alone: 1 means unchanged. Equal
    // ratios in the three channels mean darker or lighter without a tint. The floor of 1e-4 avoids
    // dividing by a black channel.
    glm::vec3 ratio = shown / glm::max(want, glm::vec3(1e-4f));
    // The grain darkens a little, the same for every stone.
    EXPECT_GT(ratio.g, 0.7f);
    EXPECT_LT(ratio.g, 1.05f);
    EXPECT_LT(std::abs(ratio.r - ratio.g), 0.03f);
    EXPECT_LT(std::abs(ratio.b - ratio.g), 0.03f);
    if (reference.x < 0.0f) reference = ratio;
    // The ratio is compared, not the colour, so the polished stone can be held to the same
    // reference although it is much darker.
    EXPECT_LT(std::abs(ratio.g - reference.g), 0.03f) << "stone shown lighter or darker than the terrace's";
  }
  // Compares the two constants themselves: in linear green the polished stone must be less than
  // half as bright as the limestone.
  EXPECT_LT(hex_linear(site::POLISHED_STONE_SRGB).g * 2.0f, hex_linear(site::LIMESTONE_SRGB).g);
}

TEST(ContentRoot, GuardiansAreBareStoneWithPaintedDetails) {
  // The painted atlas differs from the plain one on the details only.
  auto plain = eng::load_texture("assets/textures/guardian_lamassu.png");
  auto painted = eng::load_texture("assets/textures/guardian_lamassu_painted.png");
  ASSERT_TRUE(plain && painted && plain->image() && painted->image());
  const eng::Image &a = *plain->image(), &b = *painted->image();
  // Texels are compared at the same coordinates, so the two images must have the same size.
  ASSERT_EQ(a.width(), b.width());
  ASSERT_EQ(a.height(), b.height());
  int same = 0, n = 0;
  for (int y = 0; y < a.height(); y += 2)
    for (int x = 0; x < a.width(); x += 2, ++n) {
      glm::vec4 d = glm::abs(a.get_pixel(x, y) - b.get_pixel(x, y));
      // A difference of one 8-bit step in a channel still counts as the same.
      if (std::max({d.r, d.g, d.b}) < 2.0f / 255.0f) ++same;
    }
  // The share of sampled texels that the paint leaves alone. It is bounded on both sides: near 1
  // would mean that nothing is painted.
  const float bare = float(same) / float(n);
  EXPECT_GT(bare, 0.6f) << "paint covers the figures' bodies";
  EXPECT_LT(bare, 0.99f) << "no painted details";
}

TEST(ContentRoot, MerlonsCrownTheWholeOfEveryReliefWing) {
  // Wings of the Apadana's stairways: 16.8..40.5 from the facade's centre
  // on either side; the merlons on the wing parapets stand at 16.16.
  struct Wing {
    const char* name;
    glm::vec2 centre, along;
  };
  const Wing stairs[] = {{"north", {-130.6f, 116.6f}, {1.0f, 0.0f}}, {"east", {-71.4f, 57.3f}, {0.0f, 1.0f}}};
  Json slice = load("data/layout/slice.json");
  const Json& merlons = slice["instances"]["merlon"];
  ASSERT_TRUE(merlons.is_array());
  for (const auto& st : stairs)
    for (float side : {-1.0f, 1.0f}) {
      SCOPED_TRACE(std::string(st.name) + (side < 0 ? " low wing" : " high wing"));
      std::vector<float> s;
      for (const auto& r : merlons) {
        glm::vec2 p{r[0].get<float>(), r[1].get<float>()};
        // Merlons elsewhere stand at other heights; this keeps those on the wing parapets.
        if (std::abs(r[2].get<float>() - 16.16f) > 0.05f) continue;
        glm::vec2 d = p - st.centre;
        // Multiplying by side mirrors the low wing onto the high one, so both are measured as
        // positive distances. For the north stairs a merlon at (-160.6, 116.6) is 30 west of the
        // centre: side -1 gives 30 and side 1 gives -30, which the range below drops.
        float along = glm::dot(d, st.along) * side;
        // The distance from the facade line, taken along its normal in plan.
        float across = std::abs(glm::dot(d, glm::vec2(st.along.y, -st.along.x)));
        if (across < 1.0f && along > 16.0f && along < 41.0f) s.push_back(along);
      }
      // front() and back() need at least one entry and the gap check needs a pair.
      ASSERT_GE(s.size(), 2u);
      std::sort(s.begin(), s.end());
      EXPECT_LT(s.front(), 17.8f);
      EXPECT_GT(s.back(), 39.5f) << "the merlons stop short of the wing's end";
      // Depends on the sort above, which makes neighbours in the list neighbours on the wall.
      for (std::size_t i = 1; i < s.size(); ++i) EXPECT_LT(s[i] - s[i - 1], 1.5f) << "a gap at " << s[i - 1];
    }
}

TEST(ContentRoot, ReliefRegistersShowDifferentSlabs) {
  // A relief material whose images hold several slabs: the images divide
  // into them evenly, and no two slabs of a register are one image.
  int registers = 0;
  for (const auto& name : ContentRoot::list_dir("assets/materials")) {
    if (name.rfind("relief_", 0) != 0) continue;
    SCOPED_TRACE(name);
    Json mat = load("assets/materials/" + name);
    // A material without the setting holds one slab; the pair loops below then have nothing to
    // compare.
    int variants = mat["params"].contains("variants") ? int(mat["params"]["variants"].get<double>()) : 1;
    auto tex = eng::load_texture("assets/textures/" + name + ".png");
    ASSERT_TRUE(tex && tex->image());
    const eng::Image& img = *tex->image();
    // Has to end the test before the next lines, which divide by the number of slabs.
    ASSERT_GE(variants, 1);
    EXPECT_EQ(img.height() % variants, 0);
    const int h = img.height() / variants;
    if (name.rfind("relief_deleg_", 0) == 0 || name == "relief_nobles") {
      ++registers;
      EXPECT_GE(variants, 3) << "a register of one slab repeated";
    }
    for (int a = 0; a < variants; ++a)
      for (int b = a + 1; b < variants; ++b) {
        double diff = 0.0;
        int n = 0;
        for (int y = 0; y < h; y += 2)
          for (int x = 0; x < img.width(); x += 2, ++n) {
            // Slabs are stacked from the top down, so slab a begins at row a * h: with three slabs
            // in 1536 rows h is 512 and the last begins at row 1024. The same spot is compared in
            // both.
            glm::vec4 d = img.get_pixel(x, a * h + y) - img.get_pixel(x, b * h + y);
            diff += std::abs(d.r) + std::abs(d.g) + std::abs(d.b);
          }
        // The mean over the sampled texels of the three channel differences added together, so it
        // can range from 0 to 3.
        EXPECT_GT(diff / n, 0.02) << "slabs " << a << " and " << b << " are alike";
      }
  }
  // Guards the naming test above: if the register files were renamed, the check for three slabs
  // would no longer be reached.
  EXPECT_EQ(registers, 4);
}
