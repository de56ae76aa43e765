/*
 * Answers what the ground is at a plan position: terrace floor, terrain height, built height and
 * placed models in the way. Ground::load reads whichever height grids, placements and models
 * exist, and complete_from_site_plan then fills in missing grids from the site plan. Height
 * queries try the floor grid first, then the terrain mesh, then the planned terrain. Triangles and
 * footprints are sorted into plan cells at load time, so a point query tests only those nearby.
 * Loading follows a fixed order, because the obstacle raster is built by asking the floor and
 * terrain already loaded.
 */
#include "tools/overview/agents/ground.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/gltf/gltf_loader.h"
#include "engine/io/content_root.h"
#include "engine/io/json.h"
#include "engine/scene3d/mesh_instance_3d.h"
#include "tools/overview/agents/site_plan.h"

namespace crowd {

bool HeightGrid::cell(double x, double y, int& i, int& j) const {
  if (!valid()) return false;
  // Floor, not a cast, keeps points just below the corner outside: with x0 = 10 and res = 0.5, x =
  // 9.9 gives -1, where truncation would give cell 0. The range test runs on doubles, so a far-off
  // point is rejected before the conversion to int could overflow.
  double fi = std::floor((x - x0) / res), fj = std::floor((y - y0) / res);
  if (fi < 0 || fj < 0 || fi >= nx || fj >= ny) return false;
  i = int(fi);
  j = int(fj);
  return true;
}

// Keeps triangles whose three indices are in range and files them by plan bin for height(). tris_
// holds three vertex indices per triangle, and a triangle is named elsewhere by the offset of its
// first index, a multiple of three.
void TerrainMesh::build(const std::vector<glm::dvec3>& positions, const std::vector<std::uint32_t>& indices) {
  pos_ = positions;
  tris_.clear();
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    if (indices[t] >= pos_.size() || indices[t + 1] >= pos_.size() || indices[t + 2] >= pos_.size()) continue;
    tris_.insert(tris_.end(), {indices[t], indices[t + 1], indices[t + 2]});
  }
  // The bins are left as they were here; height() tests tris_ before it reads them.
  if (tris_.empty()) return;
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (auto idx : tris_) {
    x0 = std::min(x0, pos_[idx].x), x1 = std::max(x1, pos_[idx].x);
    y0 = std::min(y0, pos_[idx].y), y1 = std::max(y1, pos_[idx].y);
  }
  bx0_ = x0, by0_ = y0;
  // The extra bin holds vertices exactly on the high edge: an extent of four bins puts x1 at index
  // 4, which needs five.
  bnx_ = std::max(1, int(std::ceil((x1 - x0) / bin_)) + 1);
  bny_ = std::max(1, int(std::ceil((y1 - y0) / bin_)) + 1);
  // Two passes (count, then fill) keep the bins in one flat array.
  std::vector<std::uint32_t> count(std::size_t(bnx_) * bny_ + 1, 0);
  // Gives the bins under the triangle's bounding box, which can include bins the triangle itself
  // misses; in_triangle settles that later. Both passes must use this same span, or the fill would
  // run past the room counted for a bin.
  auto span = [&](std::size_t t, int& i0, int& i1, int& j0, int& j1) {
    double ax = 1e300, ay = 1e300, bx = -1e300, by = -1e300;
    for (int k = 0; k < 3; ++k) {
      const auto& p = pos_[tris_[t + k]];
      ax = std::min(ax, p.x), bx = std::max(bx, p.x), ay = std::min(ay, p.y), by = std::max(by, p.y);
    }
    i0 = std::clamp(int((ax - bx0_) / bin_), 0, bnx_ - 1), i1 = std::clamp(int((bx - bx0_) / bin_), 0, bnx_ - 1);
    j0 = std::clamp(int((ay - by0_) / bin_), 0, bny_ - 1), j1 = std::clamp(int((by - by0_) / bin_), 0, bny_ - 1);
  };
  for (std::size_t t = 0; t < tris_.size(); t += 3) {
    int i0, i1, j0, j1;
    span(t, i0, i1, j0, j1);
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i) ++count[std::size_t(j) * bnx_ + i + 1];
  }
  // Counts were stored one place up, so the running sum turns them into start offsets. Bins with
  // 2, 0 and 3 triangles are held as 0, 2, 0, 3 and become 0, 2, 2, 5: bin 2 owns entries 2 to 4,
  // and bin 1 is empty because its start equals the next.
  for (std::size_t b = 1; b < count.size(); ++b) count[b] += count[b - 1];
  bin_start_ = count;
  bin_tris_.assign(count.back(), 0);
  // Write positions that advance as each bin fills, while bin_start_ keeps the untouched starts.
  std::vector<std::uint32_t> fill(count.begin(), count.end() - 1);
  for (std::size_t t = 0; t < tris_.size(); t += 3) {
    int i0, i1, j0, j1;
    span(t, i0, i1, j0, j1);
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i) bin_tris_[fill[std::size_t(j) * bnx_ + i]++] = std::uint32_t(t);
  }
}

bool TerrainMesh::in_triangle(std::uint32_t t, double x, double y, double& z) const {
  const glm::dvec3 &a = pos_[tris_[t]], &p1 = pos_[tris_[t + 1]], &p2 = pos_[tris_[t + 2]];
  double d = (p1.y - p2.y) * (a.x - p2.x) + (p2.x - p1.x) * (a.y - p2.y);
  // A triangle seen edge-on has no area in plan and so no single height at a point.
  if (std::fabs(d) < 1e-12) return false;
  double l0 = ((p1.y - p2.y) * (x - p2.x) + (p2.x - p1.x) * (y - p2.y)) / d;
  double l1 = ((p2.y - a.y) * (x - p2.x) + (a.x - p2.x) * (y - p2.y)) / d;
  double l2 = 1.0 - l0 - l1;
  // The small tolerance keeps a point on a shared edge from being rejected by both triangles
  // through rounding.
  const double e = -1e-9;
  if (l0 < e || l1 < e || l2 < e) return false;
  z = l0 * a.z + l1 * p1.z + l2 * p2.z;
  return true;
}

std::optional<double> TerrainMesh::height(double x, double y) const {
  if (tris_.empty()) return std::nullopt;
  // The terrain is one sheet: a point lies in one triangle (or on the
  // edge of two, with one height), so the first found is the answer.
  double z;
  // Tries the triangle that answered last, since successive queries often lie close together. The
  // bound check covers a mesh rebuilt with fewer triangles.
  if (last_ + 2 < tris_.size() && in_triangle(last_, x, y, z)) return z;
  int i = int(std::floor((x - bx0_) / bin_)), j = int(std::floor((y - by0_) / bin_));
  if (i < 0 || j < 0 || i >= bnx_ || j >= bny_) return std::nullopt;
  std::size_t b = std::size_t(j) * bnx_ + i;
  for (std::uint32_t k = bin_start_[b]; k < bin_start_[b + 1]; ++k) {
    std::uint32_t t = bin_tris_[k];
    if (in_triangle(t, x, y, z)) {
      last_ = t;
      return z;
    }
  }
  return std::nullopt;
}

bool read_height_grid(const std::string& json_path, const std::string& bin_path, HeightGrid& out,
                      std::string* error) {
  auto j = eng::load_json_file(json_path, error);
  if (!j) return false;
  // Filled locally and moved to out at the end, so a failed read leaves the caller's grid
  // unchanged.
  HeightGrid g;
  g.nx = eng::json_int(*j, "nx");
  g.ny = eng::json_int(*j, "ny");
  g.res = eng::json_number(*j, "res", 0.0);
  const auto& box = eng::json_member(*j, "box");
  if (box.is_array() && box.size() >= 2) {
    g.x0 = eng::json_at(box, 0);
    g.y0 = eng::json_at(box, 1);
  }
  if (g.nx <= 0 || g.ny <= 0 || g.res <= 0.0) {
    if (error) *error = json_path + ": nx, ny and res must be positive";
    return false;
  }
  auto bytes = eng::read_binary_file(bin_path, error);
  if (!bytes) return false;
  std::size_t n = std::size_t(g.nx) * g.ny;
  // The file must match the declared size exactly: 300 x 200 cells need 60000 floats, or 240000
  // bytes. The memcpy below relies on this.
  if (bytes->size() != n * 4) {
    if (error)
      *error = bin_path + ": holds " + std::to_string(bytes->size()) + " bytes, expected " + std::to_string(n * 4) +
               " (" + std::to_string(g.nx) + " x " + std::to_string(g.ny) + " floats)";
    return false;
  }
  g.v.resize(n);
  std::memcpy(g.v.data(), bytes->data(), n * 4);  // little-endian hosts only, as the files are
  out = std::move(g);
  return true;
}

namespace {

// Every triangle of a model in the site frame.
void model_triangles(const eng::GltfModel& model, std::vector<glm::dvec3>& pos, std::vector<std::uint32_t>& idx) {
  for (auto* mi : model.root().find_children_of<eng::MeshInstance3D>()) {
    if (!mi->mesh()) continue;
    // The terrain is written untransformed in the scene frame; its node
    // transforms are applied all the same.
    eng::Transform3D xf;
    // Goes from the mesh up through its parents, putting each transform on the left so the
    // outermost applies last. The loop stops before the model's root, whose own transform is not
    // applied.
    for (const eng::Node* n = mi; n && n != &model.root(); n = n->parent())
      if (auto* n3 = dynamic_cast<const eng::Node3D*>(n)) xf = n3->transform() * xf;
    for (const auto& s : mi->mesh()->surfaces) {
      // A surface's indices count from its own first vertex, so they are shifted by what earlier
      // surfaces have added.
      auto base = std::uint32_t(pos.size());
      for (const auto& p : s.arrays.positions) {
        glm::vec3 q = xf.xform(p);
        // Turns the scene's y-up axes into the plan's z-up ones: (3, 5, -7) becomes (3, 7, 5).
        pos.emplace_back(q.x, -q.z, q.y);
      }
      if (s.arrays.indices.empty()) {
        for (std::uint32_t k = 0; k < s.arrays.positions.size(); ++k) idx.push_back(base + k);
      } else {
        for (auto k : s.arrays.indices) idx.push_back(base + k);
      }
    }
  }
}

bool load_terrain_model(TerrainMesh& mesh, std::string* error) {
  const std::string rel = "assets/models/site/ov_terrain.glb";
  // No terrain model is not an error: the mesh stays empty and Ground::terrain answers from the
  // site plan.
  if (!eng::ContentRoot::exists(rel)) return true;
  auto model = eng::load_gltf(rel, error);
  if (!model) return false;
  std::vector<glm::dvec3> pos;
  std::vector<std::uint32_t> idx;
  model_triangles(*model, pos, idx);
  mesh.build(pos, idx);
  return true;
}

}  // namespace

// Turns the offset into the footprint's own axes and compares it with the half extents, each
// widened by the margin. With hx = 4, hy = 3 and a yaw of 90 degrees, an offset of (0, 3.5) is
// inside and (3.5, 0) is outside. Round footprints use hx as the radius and ignore yaw and hy.
bool Footprint2::contains(glm::dvec2 p, double margin) const {
  glm::dvec2 d = p - c;
  if (round) return glm::length(d) < hx + margin;
  double cs = std::cos(yaw), sn = std::sin(yaw);
  // The model's x axis lies along (cos, sin) in the plan, its z axis along
  // (sin, -cos) (its front).
  double u = d.x * cs + d.y * sn, v = d.x * sn - d.y * cs;
  return std::fabs(u) < hx + margin && std::fabs(v) < hy + margin;
}

namespace {

// Plans of the kit models that stand in the way: width (x) and depth (z)
// in metres, or a radius for round ones (trunks, shrubs, column bases).
struct KitPlan {
  const char* key;
  double w, d;
  bool round;
};
// Placed models are looked up by these keys, so a kit model missing from the table, other than the
// columns handled separately, leaves no footprint.
const KitPlan KIT_PLANS[] = {
    {"ov_house_a", 8, 6, false}, {"ov_house_b", 10, 10, false}, {"ov_house_c", 12, 8, false},
    {"ov_house_d", 6, 5, false}, {"ov_villa", 22, 16, false},    {"ov_stall", 3, 2.5, false},
    {"ov_tree", 0.5, 0, true},   {"ov_blossom", 0.4, 0, true},   {"ov_pomegranate", 0.4, 0, true},
    {"ov_plane", 0.8, 0, true},  {"ov_poplar", 0.4, 0, true},    {"ov_cypress", 0.5, 0, true},
    {"ov_shrub", 0.9, 0, true},
};

bool load_footprints(const std::string& path, std::vector<Footprint2>& out, std::string* error) {
  auto j = eng::load_json_file(path, error);
  if (!j) return false;
  const auto& inst = eng::json_member(*j, "instances");
  for (const auto& kp : KIT_PLANS) {
    for (const auto& row : eng::json_member(inst, kp.key)) {
      if (!row.is_array() || row.size() < 4) continue;
      double scale = row.size() > 4 ? eng::json_at(row, 4, 1.0) : 1.0;
      Footprint2 f;
      f.c = {eng::json_at(row, 0), eng::json_at(row, 1)};
      f.yaw = eng::json_at(row, 3) * M_PI / 180.0;
      f.round = kp.round;
      // Box plans are halved but round ones already give a radius: an 8 x 6 house at scale 1.5
      // gets hx = 6 and hy = 4.5, while a 0.5 trunk gets 0.75.
      f.hx = (kp.round ? kp.w : kp.w / 2) * scale;
      f.hy = kp.d / 2 * scale;
      out.push_back(f);
    }
  }
  // Wooden and stone columns of the palaces: [x, y, z, h, d, type].
  for (const auto& row : eng::json_member(inst, "ov_columns")) {
    Footprint2 f;
    f.c = {eng::json_at(row, 0), eng::json_at(row, 1)};
    f.round = true;
    f.hx = 0.8 * eng::json_at(row, 4, 1.0);
    out.push_back(f);
  }
  return true;
}

std::int64_t cell_key(std::int64_t i, std::int64_t j) { return (i << 32) ^ (j & 0xffffffffLL); }
constexpr double FOOTPRINT_CELL = 16.0;

}  // namespace

// Files each footprint under the cells its bounding circle touches, which covers a box at any yaw.
// A box with half extents 4 and 3 has r = 5, so at (14, 8) it spans x from 9 to 19 and lands in
// cells 0 and 1. The cells hold positions in footprints_, so they must be rebuilt when that list
// changes.
void Ground::index_footprints() {
  footprint_cells_.clear();
  for (std::uint32_t n = 0; n < footprints_.size(); ++n) {
    const auto& f = footprints_[n];
    double r = f.round ? f.hx : std::hypot(f.hx, f.hy);
    auto i0 = std::int64_t(std::floor((f.c.x - r) / FOOTPRINT_CELL)), i1 = std::int64_t(std::floor((f.c.x + r) / FOOTPRINT_CELL));
    auto j0 = std::int64_t(std::floor((f.c.y - r) / FOOTPRINT_CELL)), j1 = std::int64_t(std::floor((f.c.y + r) / FOOTPRINT_CELL));
    for (auto j = j0; j <= j1; ++j)
      for (auto i = i0; i <= i1; ++i) footprint_cells_[cell_key(i, j)].push_back(n);
  }
}

bool Ground::in_footprint(glm::dvec2 p, double margin) const {
  if (footprints_.empty()) return false;
  // Margins stay under a cell, so the point's own cell and its neighbours hold every candidate.
  auto i = std::int64_t(std::floor(p.x / FOOTPRINT_CELL)), j = std::int64_t(std::floor(p.y / FOOTPRINT_CELL));
  // Margins were not counted when the cells were filled: a box ending at x = 15.5 is within a
  // margin of 2 from x = 17, yet may be listed only in the neighbouring cell.
  for (auto dj = -1; dj <= 1; ++dj)
    for (auto di = -1; di <= 1; ++di) {
      auto it = footprint_cells_.find(cell_key(i + di, j + dj));
      if (it == footprint_cells_.end()) continue;
      for (auto n : it->second)
        if (footprints_[n].contains(p, margin)) return true;
    }
  return false;
}

// Absent files are passed over, while one that is present but unreadable fails the load. A grid
// counts as present only with both its .json and its .bin.
bool Ground::load(const std::string& content_dir, std::string* error) {
  namespace fs = std::filesystem;
  const std::string ov = content_dir + "/data/overview/";
  if (fs::exists(ov + "terrace_floor.json") && fs::exists(ov + "terrace_floor.bin")) {
    if (!read_height_grid(ov + "terrace_floor.json", ov + "terrace_floor.bin", floor_, error)) return false;
  }
  if (fs::exists(ov + "terrace_hm.json") && fs::exists(ov + "terrace_hm.bin")) {
    if (!read_height_grid(ov + "terrace_hm.json", ov + "terrace_hm.bin", hm_, error)) return false;
    // The height map shares the floor grid's low corner.
    hm_.x0 = floor_.x0;
    // Replaces any corner read from terrace_hm.json, so the floor grid has to be read first.
    hm_.y0 = floor_.y0;
  }
  if (fs::exists(ov + "instances.json")) {
    if (!load_footprints(ov + "instances.json", footprints_, error)) return false;
    index_footprints();
  }
  // The model paths that follow are relative to the content root, so it must be set before them.
  eng::ContentRoot::set_dir(content_dir);
  if (!load_terrain_model(terrain_, error)) return false;
  // Comes last because each obstacle triangle is judged against floor_ and terrain_.
  return load_site_obstacles(*this, obstacles_, error);
}

bool load_site_obstacles(const Ground& ground, ObstacleRaster& raster, std::string* error) {
  const std::string dir = "assets/models/site/";
  // Uses the raw cell value instead of the smoothed floor(), and reports through the flag whether
  // the height came from the terrace.
  auto ground_fn = [&ground](double x, double y, bool* terrace) {
    auto f = ground.floor_cell(x, y);
    *terrace = f.has_value();
    return f ? *f : ground.terrain(x, y);
  };
  for (const auto& name : eng::ContentRoot::list_dir(dir)) {
    // The length test comes first because size() - 4 would wrap around for a shorter name and make
    // compare throw. The terrain model is left out since it is the ground itself.
    if (name.size() < 5 || name.compare(name.size() - 4, 4, ".glb") != 0 || name == "ov_terrain.glb") continue;
    auto model = eng::load_gltf(dir + name, error);
    if (!model) return false;
    std::vector<glm::dvec3> pos;
    std::vector<std::uint32_t> idx;
    model_triangles(*model, pos, idx);
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3)
      raster.add_triangle(pos[idx[t]], pos[idx[t + 1]], pos[idx[t + 2]], ground_fn);
  }
  eng::clear_gltf_cache();
  return true;
}

void Ground::complete_from_site_plan() {
  if (!floor_.valid()) {
    floor_ = plan_floor_grid();
    floor_planned_ = true;
  }
  // The planned height map is derived from floor_, so the floor must be completed first.
  if (!hm_.valid()) {
    hm_ = plan_height_map(floor_);
    hm_planned_ = true;
  }
  // Only a flag is needed, as terrain() already falls back to the plan for each query on an empty
  // mesh.
  if (terrain_.empty()) terrain_planned_ = true;
}

std::string Ground::describe() const {
  // "generated" stands for data read from files, "site plan" for data filled in by
  // complete_from_site_plan.
  auto src = [](bool valid, bool planned) { return !valid ? "none" : planned ? "site plan" : "generated"; };
  return std::string("floor grid: ") + src(floor_.valid(), floor_planned_) +
         ", built obstacles: " + (obstacles_.empty() ? "none" : std::to_string(obstacles_.blocked_cells()) + " cells") +
         ", placed models: " + std::to_string(footprints_.size()) +
         ", height map: " + src(hm_.valid(), hm_planned_) +
         ", terrain: " + (terrain_.empty() ? (terrain_planned_ ? "site plan" : "none") : "generated");
}

std::optional<double> Ground::floor_cell(double x, double y) const {
  int i, j;
  if (!floor_.cell(x, y, i, j)) return std::nullopt;
  float v = floor_.at(i, j);
  // Written as a negated comparison so that a NaN cell also counts as off the terrace.
  if (!(v > OFF_TERRACE)) return std::nullopt;
  return v;
}

std::optional<double> Ground::floor(double x, double y) const {
  auto here = floor_cell(x, y);
  if (!here) return std::nullopt;
  // Bilinear between cell centres where the four cells lie on one run of
  // steps (within a riser or two), so that stairs read as slopes.
  double fx = (x - floor_.x0) / floor_.res - 0.5, fy = (y - floor_.y0) / floor_.res - 0.5;
  // Positions are measured from cell centres: with x0 = 0 and res = 0.5, x = 0.9 gives fx = 1.3,
  // so cells 1 and 2 are mixed 0.7 to 0.3.
  int i0 = int(std::floor(fx)), j0 = int(std::floor(fy));
  double tx = fx - i0, ty = fy - j0;
  // The outer half cell of the grid lacks a full set of four neighbours and keeps its plain value.
  if (i0 < 0 || j0 < 0 || i0 + 1 >= floor_.nx || j0 + 1 >= floor_.ny) return here;
  float c[4] = {floor_.at(i0, j0), floor_.at(i0 + 1, j0), floor_.at(i0, j0 + 1), floor_.at(i0 + 1, j0 + 1)};
  float lo = c[0], hi = c[0];
  for (float v : c) {
    if (!(v > OFF_TERRACE)) return here;
    lo = std::min(lo, v), hi = std::max(hi, v);
  }
  // A larger spread means a wall or a terrace edge. Blending cells at 10 and 12 would invent a
  // ramp through 11, so the point keeps its own cell's height.
  if (hi - lo > 0.6f) return here;
  return (c[0] * (1 - tx) + c[1] * tx) * (1 - ty) + (c[2] * (1 - tx) + c[3] * tx) * ty;
}

double Ground::terrain(double x, double y) const {
  if (!terrain_.empty()) {
    // A point outside the mesh or over a hole in it falls through to the plan too.
    if (auto h = terrain_.height(x, y)) return *h;
  }
  return plan_terrain(x, y);
}

double Ground::height(double x, double y) const {
  if (auto f = floor(x, y)) return *f;
  return terrain(x, y);
}

// Empty only outside the grid; within it the stored value is returned as it is, without the
// OFF_TERRACE test that floor_cell makes.
std::optional<double> Ground::built(double x, double y) const {
  int i, j;
  if (!hm_.cell(x, y, i, j)) return std::nullopt;
  return hm_.at(i, j);
}

}  // namespace crowd
