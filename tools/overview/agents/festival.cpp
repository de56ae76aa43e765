/*
 * Turns a festival description into baked agents and routes, with random draws seeded by part name
 * from one seed. bake_festival builds a Festival that refers to the caller's description, ground,
 * bake and statistics, feeds the site's passages, walls and columns to the walkability check, then
 * runs camp, processions and crowds over that same object. The parts meet in its shared state:
 * add_route tests walking routes before handing them to the bake, and in_reserved answers from the
 * strips that reserve has recorded so far. So the site rules come before any route, and a way must
 * be reserved before the queries that should respect it.
 */
#include "tools/overview/agents/festival.h"

#include <algorithm>
#include <cmath>

#include "tools/overview/agents/kinds.h"

namespace crowd {

glm::dvec2 to_point(const eng::Json& j) { return {eng::json_at(j, 0), eng::json_at(j, 1)}; }

std::vector<glm::dvec2> to_points(const eng::Json& j) {
  std::vector<glm::dvec2> out;
  if (j.is_array())
    for (const auto& p : j) out.push_back(to_point(p));
  return out;
}

double deg(double d) { return d * M_PI / 180.0; }

namespace {

std::uint64_t fnv1a(const std::string& s) {
  std::uint64_t h = 1469598103934665603ULL;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ULL;
  return h;
}

}  // namespace

Festival::Festival(const eng::Json& desc, const Ground& ground, Bake& bake, BakeStats& stats)
    : desc_(desc), ground_(ground), walk_(ground), bake_(bake), stats_(stats) {
  seed_ = std::uint64_t(eng::json_number(desc, "seed", 1.0));
}

// Each call starts a fresh generator, so asking twice for one name repeats the same draws; take it
// once per part and keep drawing from it.
eng::Rng Festival::rng(const std::string& name) const { return eng::Rng(seed_ ^ fnv1a(name)); }

std::string Festival::colour(eng::Rng& rng, const eng::Json& spec) const {
  const eng::Json* list = &spec;
  if (spec.is_string()) {
    const auto& pal = eng::json_member(eng::json_member(desc_, "palettes"), spec.get<std::string>());
    // A string that names no palette is taken as the colour itself, and nothing is drawn from rng.
    if (pal.is_array()) list = &pal;
    else return spec.get<std::string>();
  }
  if (!list->is_array() || list->empty()) return "ffffff";
  std::size_t i = std::size_t(rng.randi_range(0, std::int64_t(list->size()) - 1));
  const auto& c = (*list)[i];
  return c.is_string() ? c.get<std::string>() : "ffffff";
}

std::string Festival::kind(eng::Rng& rng, const eng::Json& weighted) {
  if (weighted.is_string()) return weighted.get<std::string>();
  double total = 0;
  for (const auto& e : weighted) total += eng::json_at(e, 1, 1.0);
  // Walks the weights until r drops below zero. With [["a", 3], ["b", 1]] and a draw of 0.8, r
  // starts at 3.2, falls to 0.2 after "a" and to -0.8 at "b", which is returned. The last entry
  // below catches a sum that rounding leaves at zero or above.
  double r = rng.randf() * total;
  for (const auto& e : weighted) {
    r -= eng::json_at(e, 1, 1.0);
    if (r < 0 && e.is_array() && !e.empty() && e[0].is_string()) return e[0].get<std::string>();
  }
  const auto& last = weighted.back();
  return last.is_array() && !last.empty() && last[0].is_string() ? last[0].get<std::string>() : "tunic";
}

int Festival::add_route(Keys keys, const std::string& what, double half_width, bool flying) {
  std::string err;
  std::size_t before = keys.size();
  // The walk check comes after fit and finish so that it judges the route as it will be stored. A
  // failed fit also returns -1 and counts as dropped, flying or not.
  if (!fit(keys, bake_.k(), 0.25, &err)) {
    err += " (" + std::to_string(before) + " key frames)";
    warn(what + ": " + err);
    ++stats_.dropped_routes;
    return -1;
  }
  finish(keys);
  if (!flying) {
    if (auto why = walk_.check_route(keys, half_width); !why.empty()) {
      warn(what + ": " + why);
      ++stats_.dropped_routes;
      return -1;
    }
  }
  return bake_.add_route(std::move(keys));
}

namespace {
constexpr double WAY_CELL = 16.0;
// The mask keeps a negative j out of the upper half: cell (1, -1) becomes 0x1ffffffff, where a
// sign-extended j would flip the bits of i.
std::int64_t way_key(std::int64_t i, std::int64_t j) { return (i << 32) ^ (j & 0xffffffffLL); }
// The widest margin asked about (a herd's half-width and more).
constexpr double WAY_REACH = 5.0;
}  // namespace

void Festival::reserve(const std::vector<glm::dvec2>& line, bool closed, double half_width, Way way) {
  auto& list = way == Way::DELEGATIONS ? reserved_ : streams_;
  std::uint32_t tag = way == Way::DELEGATIONS ? 0u : (1u << 31);
  auto add = [&](glm::dvec2 a, glm::dvec2 b) {
    auto n = std::uint32_t(list.size());
    list.push_back({a, b, half_width});
    // Each segment is filed under every cell its widened bounding box touches, so in_reserved
    // needs to look in one cell only. From (0, 0) to (20, 0) with half-width 1, m is 6 and the
    // cells are -1 to 1 in x and -1 to 0 in y. A query margin above WAY_REACH could miss a
    // segment.
    double m = half_width + WAY_REACH;
    for (auto j = std::int64_t(std::floor((std::min(a.y, b.y) - m) / WAY_CELL));
         j <= std::int64_t(std::floor((std::max(a.y, b.y) + m) / WAY_CELL)); ++j)
      for (auto i = std::int64_t(std::floor((std::min(a.x, b.x) - m) / WAY_CELL));
           i <= std::int64_t(std::floor((std::max(a.x, b.x) + m) / WAY_CELL)); ++i)
        way_cells_[way_key(i, j)].push_back(n | tag);
  };
  for (std::size_t i = 1; i < line.size(); ++i) add(line[i - 1], line[i]);
  if (closed && line.size() > 2) add(line.back(), line.front());
}

bool Festival::in_reserved(glm::dvec2 p, double margin, bool streams_too) const {
  auto it = way_cells_.find(way_key(std::int64_t(std::floor(p.x / WAY_CELL)), std::int64_t(std::floor(p.y / WAY_CELL))));
  if (it == way_cells_.end()) return false;
  for (std::uint32_t tag : it->second) {
    bool stream = (tag >> 31) != 0;
    if (stream && !streams_too) continue;
    const WallLine& w = (stream ? streams_ : reserved_)[tag & 0x7fffffffu];
    glm::dvec2 ab = w.b - w.a;
    double l2 = glm::dot(ab, ab);
    // A segment of zero length has no direction, so t stays 0 and the way becomes a disc around
    // its point.
    double t = l2 > 0 ? std::clamp(glm::dot(p - w.a, ab) / l2, 0.0, 1.0) : 0.0;
    if (glm::length(p - (w.a + ab * t)) < w.half + margin) return true;
  }
  return false;
}

void bake_site_rules(Festival& f) {
  const auto& site = eng::json_member(f.desc(), "site");
  for (const auto& b : eng::json_member(site, "passages"))
    f.walk().add_passage({eng::json_at(b, 0), eng::json_at(b, 1), eng::json_at(b, 2), eng::json_at(b, 3)});
  for (const auto& b : eng::json_member(site, "clear"))
    f.walk().add_clear({eng::json_at(b, 0), eng::json_at(b, 1), eng::json_at(b, 2), eng::json_at(b, 3)});
  for (const auto& c : eng::json_member(site, "columns")) {
    double r = eng::json_number(c, "r", 1.3);
    const auto& grid = eng::json_member(c, "grid");
    if (grid.is_array()) {  // [x0, y0, dx, dy, nx, ny]
      int nx = int(eng::json_at(grid, 4)), ny = int(eng::json_at(grid, 5));
      for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
          f.walk().add_solid({{eng::json_at(grid, 0) + i * eng::json_at(grid, 2),
                               eng::json_at(grid, 1) + j * eng::json_at(grid, 3)},
                              r});
    }
    for (const auto& p : eng::json_member(c, "points")) f.walk().add_solid({to_point(p), r});
  }
  for (const auto& w : eng::json_member(site, "walls")) {
    auto pts = to_points(eng::json_member(w, "line"));
    double half = eng::json_number(w, "thick", 1.0) / 2;
    // A line of n points gives n - 1 walls; "thick" is the full width, so 1.0 is stored as 0.5.
    for (std::size_t i = 1; i < pts.size(); ++i) f.walk().add_wall({pts[i - 1], pts[i], half});
  }
  for (const auto& b : eng::json_member(site, "blocks"))
    f.walk().add_solid_box({eng::json_at(b, 0), eng::json_at(b, 1), eng::json_at(b, 2), eng::json_at(b, 3)});
}

bool bake_festival(const eng::Json& desc, const Ground& ground, Bake& bake, BakeStats& stats, std::string* error) {
  if (!desc.is_object()) {
    if (error) *error = "the festival description is not a JSON object";
    return false;
  }
  Festival f(desc, ground, bake, stats);
  bake_site_rules(f);
  if (!bake_camp(f, error)) return false;
  if (!bake_processions(f, error)) return false;
  if (!bake_crowds(f, error)) return false;
  // Kind names come straight from the description, so they are checked once all parts have added
  // their agents. On failure the bake is already partly filled.
  for (const auto& a : bake.agents()) {
    if (!is_kind(a.kind)) {
      if (error) *error = "unknown figure kind \"" + a.kind + "\"";
      return false;
    }
  }
  return true;
}

}  // namespace crowd
