// Figures that roam rather than keep to a line: strollers between random
// points of an area, herds grazing round their pastures, birds circling.
#include <algorithm>
#include <cmath>

#include "tools/overview/agents/crowd_groups.h"
#include "tools/overview/agents/kinds.h"

namespace crowd {

// Each try builds one closed route and puts up to "share" figures on it, so "count" is a number of
// figures, not of routes. Tries end at eight times the count, and a shortfall gives a warning
// rather than an error.
void bake_wander(Festival& f, const eng::Json& g) {
  auto rng = f.rng(name_of(g));
  int count = eng::json_int(g, "count");
  int share = std::max(1, eng::json_int(g, "share", 1));
  const auto& kinds = eng::json_member(g, "kinds");
  int made = 0;
  for (int tries = 0; made < count && tries < count * 8; ++tries) {
    int m = int(std::round(range(rng, eng::json_member(g, "points"), 4)));
    std::string first_kind = Festival::kind(rng, kinds);
    // The loop is cleared for this half width alone, so whoever joins the route later must be no
    // wider.
    double hw = std::max(0.3, footprint(first_kind).half_width);
    auto pts = random_loop(f, rng, g, std::max(m, 2), hw, 0.0, 0.0);
    if (pts.empty()) continue;
    Path path(pts, true);
    std::vector<Stop> stops;
    double longest = 0;
    for (std::size_t i = 0; i + 1 < path.vertex_s().size(); ++i) {
      Stop st;
      st.s = path.vertex_s()[i];
      st.seconds = range(rng, eng::json_member(g, "pause"), 10.0);
      // A halt that misses the chance still lasts its full pause, but with the WALK action instead
      // of the group's own.
      st.action = rng.randf() < eng::json_number(g, "act_chance", 0.5) ? action_of(g) : WALK;
      longest = std::max(longest, st.seconds);
      stops.push_back(st);
    }
    double speed = range(rng, eng::json_member(g, "speed"), 1.0);
    Schedule sc = Schedule::walk(path.length(), {{0.0, speed}}, stops);
    Keys keys = follow(path, path.vertices(), sc, 0.0);
    drape(keys, f.ground());
    int row = f.add_route(std::move(keys), name_of(g) + " walker " + std::to_string(made), hw);
    if (row < 0) continue;
    // Figures sharing a route follow one another at a distance in time that
    // no halt can close.
    double period = sc.period();
    int n = std::min(share, count - made);
    // With a period of 100 s, a longest halt of 10 s and a speed of 1 m/s, each figure needs 14 s,
    // so at most 7 fit and a share of 10 is cut to 7. A loop too short for one such gap gives 0,
    // raised to 1.
    n = std::max(1, std::min(n, int(period / (longest + 4.0 / speed))));
    double dt = period / n, offset = rng.randf_range(0.0, period);
    for (int k = 0; k < n; ++k) {
      std::string kind = k == 0 ? first_kind : Festival::kind(rng, kinds);
      // A wider kind would brush against things the route was cleared past, so the kind that sized
      // the route takes its place.
      if (footprint(kind).half_width > hw) kind = first_kind;
      add_agent(f, rng, g, kind, row, offset + k * dt);
      ++made;
    }
  }
  if (made < count) f.warn(name_of(g) + ": " + std::to_string(made) + " of " + std::to_string(count) + " walkers");
}

// One centre path and one schedule serve the whole herd: the herdsman follows the path itself, and
// the animals follow lanes offset from it. Places along the route are set by phase alone, a larger
// phase being further ahead.
void bake_herd(Festival& f, const eng::Json& g) {
  auto rng = f.rng(name_of(g));
  int herds = eng::json_int(g, "count", 1);
  std::string animal = eng::json_string(g, "animal", "sheep");
  int lanes = std::max(1, eng::json_int(g, "lanes", 3)), per_lane = std::max(1, eng::json_int(g, "per_lane", 5));
  Footprint fp = footprint(animal);
  double lane_gap = eng::json_number(g, "lane_gap", 2 * fp.half_width + 0.5);
  double spacing = eng::json_number(g, "spacing", fp.ahead + fp.behind + 0.6);
  // Distance from the centre path to the outermost lane: 3 lanes 1.5 m apart give 1.5, and offsets
  // of -1.5, 0 and 1.5. The loop search adds 1 m for the bodies and some room.
  double half = lane_gap * (lanes - 1) / 2;
  for (int h = 0; h < herds; ++h) {
    std::string leader = eng::json_string(g, "leader", "shepherd");
    // A smooth pasture walk, wide enough for the whole herd abreast.
    auto pts = random_loop(f, rng, g, int(std::round(range(rng, eng::json_member(g, "points"), 8))), half + 1.0,
                           eng::json_number(g, "step", 30.0), deg(eng::json_number(g, "turn", 35.0)));
    // random_loop has already made its own attempts, so this herd is given up and the next one
    // still gets its turn.
    if (pts.empty()) {
      f.warn(name_of(g) + ": no pasture found for herd " + std::to_string(h));
      continue;
    }
    Path path(pts, true);
    // The herd grazes as it goes, never halting: so the animals of one
    // lane share its route, each a little later than the one before.
    double speed = range(rng, eng::json_member(g, "speed"), 0.35);
    Schedule sc = Schedule::walk(path.length(), {{0.0, speed}}, {});
    double period = sc.period();
    double phase = rng.randf_range(0.0, period);
    // Longer than a whole lane of animals: 5 at 2 m spacing give 12 m, while the last one trails
    // about 8 m behind the herd's phase.
    double lead = spacing * per_lane + 2.0;  // the herdsman walks ahead of them
    Keys keys = follow(path, path.vertices(), sc, 0.0);
    drape(keys, f.ground());
    int row = f.add_route(std::move(keys), name_of(g) + " herdsman " + std::to_string(h), 0.35);
    if (row >= 0) add_agent(f, rng, g, leader, row, phase + lead / speed);
    for (int l = 0; l < lanes; ++l) {
      double offset = -half + l * lane_gap;
      // Reusing the centre path's schedule keeps the lanes abreast through the turns; a schedule
      // made from each lane's own length would let them drift apart.
      Keys lk = follow(path, path.lane(offset), sc, 0.0);
      drape(lk, f.ground());
      for (auto& k : lk) k.action = GRAZE;
      int lrow = f.add_route(std::move(lk), name_of(g) + " herd " + std::to_string(h), fp.half_width);
      if (lrow < 0) continue;
      // Odd lanes start half a spacing back, so neighbours in adjoining lanes do not walk flank to
      // flank.
      double stagger = (l % 2) * spacing * 0.5;
      for (int k = 0; k < per_lane; ++k) {
        // The jitter of up to 0.3 m can eat into the gap ahead; the default spacing leaves 0.6 m
        // between bodies, so about 0.3 m remains.
        double back = stagger + k * spacing + rng.randf_range(0.0, 0.3);
        double scale = rng.randf() < eng::json_number(g, "young", 0.0) ? 0.65 : 1.0;
        add_agent(f, rng, g, animal, lrow, phase - back / speed, scale);
      }
    }
  }
}

// Each row of a flock flies its own tilted ellipse near a shared centre. The centre comes from
// random_in, which looks at "area" but not at "keep_out", and no walking obstacles are consulted
// here.
void bake_birds(Festival& f, const eng::Json& g) {
  auto rng = f.rng(name_of(g));
  int flocks = eng::json_int(g, "flocks", 1);
  for (int fl = 0; fl < flocks; ++fl) {
    glm::dvec2 centre = random_in(rng, g);
    double radius = range(rng, eng::json_member(g, "radius"), 40.0);
    int rows = eng::json_int(g, "rows", 3);
    double speed = range(rng, eng::json_member(g, "speed"), 9.0);
    for (int r = 0; r < rows; ++r) {
      double rx = radius * rng.randf_range(0.8, 1.2), ry = radius * rng.randf_range(0.6, 1.0);
      double tilt = rng.randf_range(0, M_PI), alt = range(rng, eng::json_member(g, "alt"), 25.0);
      glm::dvec2 c = centre + glm::dvec2(rng.randf_range(-6, 6), rng.randf_range(-6, 6));
      std::vector<glm::dvec2> pts;
      const int seg = 20;
      for (int k = 0; k < seg; ++k) {
        double a = 2 * M_PI * k / seg;
        glm::dvec2 e(std::cos(a) * rx, std::sin(a) * ry);
        pts.push_back(c + glm::dvec2(e.x * std::cos(tilt) - e.y * std::sin(tilt), e.x * std::sin(tilt) + e.y * std::cos(tilt)));
      }
      // About half of the rows circle the other way round.
      if (rng.randf() < 0.5) std::reverse(pts.begin(), pts.end());
      Path path(pts, true);
      Schedule sc = Schedule::walk(path.length(), {{0.0, speed}}, {});
      Keys keys = follow(path, path.vertices(), sc, 0.0);
      for (auto& k : keys) {
        // A slow swell of 2 m either way, one turn in about 126 s, shifted by one radian per row
        // so that the rows do not rise together.
        k.p.z = alt + 2.0 * std::sin(k.t * 0.05 + r);
        k.action = FLY;
      }
      lift_over(keys, f.ground());
      int row = f.add_route(std::move(keys), name_of(g) + " flock " + std::to_string(fl), 0.5, true);
      if (row < 0) continue;
      int n = eng::json_int(g, "per_row", 8);
      double dt = sc.period() / n, offset = rng.randf_range(0, dt);
      // The jitter stays below a third of the interval, so birds keep their order and at least 0.7
      // of the interval between neighbours.
      for (int k = 0; k < n; ++k) add_agent(f, rng, g, "bird", row, offset + k * dt + rng.randf_range(0, dt * 0.3));
    }
  }
}

// Knots of people standing together and talking, each facing the middle
// of its ring; the spots they take are kept from the strollers.
namespace {

// A point beside one of the group's "along" ways (polylines, chosen by
// length), "offset" metres to either side of it; or anywhere in the area
// when the group names no ways.
glm::dvec2 gathering_place(eng::Rng& rng, const eng::Json& g) {
  const auto& ways = eng::json_member(g, "along");
  std::vector<std::pair<glm::dvec2, glm::dvec2>> legs;
  double total = 0.0;
  for (const auto& w : ways)
    for (std::size_t i = 0; w.is_array() && i + 1 < w.size(); ++i) {
      glm::dvec2 a{eng::json_at(w[i], 0), eng::json_at(w[i], 1)}, b{eng::json_at(w[i + 1], 0), eng::json_at(w[i + 1], 1)};
      // Repeated points are dropped because the leg's length is a divisor below.
      if (glm::length(b - a) < 1e-6) continue;
      legs.push_back({a, b});
      total += glm::length(b - a);
    }
  if (legs.empty()) return random_in(rng, g);
  double at = rng.randf_range(0.0, total);
  for (const auto& [a, b] : legs) {
    double len = glm::length(b - a);
    // With legs of 10 m and 30 m, a draw of 25 passes the first and lands 15 m along the second,
    // so longer legs get more knots.
    if (at > len) {
      at -= len;
      continue;
    }
    glm::dvec2 d = (b - a) / len, side(-d.y, d.x);
    double off = range(rng, eng::json_member(g, "offset"), 4.0) * (rng.randf() < 0.5 ? -1.0 : 1.0);
    return a + d * at + side * off;
  }
  // Reached when rounding in the subtractions leaves a remainder just past the last leg.
  return legs.back().second;
}

}  // namespace

// Knots of people standing and talking. Knots come in clusters of
// "cluster" knots (1 unless given) a few metres apart within
// "cluster_radius"; clusters keep "spacing" from each other and stand
// beside the group's "along" ways when it names them, where people meet.
void bake_gatherings(Festival& f, const eng::Json& g) {
  auto rng = f.rng(name_of(g));
  int count = eng::json_int(g, "count", 1);
  double spacing = eng::json_number(g, "spacing", 6.0);
  double cluster_radius = eng::json_number(g, "cluster_radius", 5.0);
  const auto& kinds = eng::json_member(g, "kinds");
  struct Knot {
    glm::dvec2 c;
    double r;
    int cluster;
  };
  std::vector<Knot> knots;
  int made = 0, cluster = -1, left_in_cluster = 0, misses = 0;
  glm::dvec2 seed(0.0);
  for (int tries = 0; made < count && tries < count * 40; ++tries) {
    // After eight misses in a row a crowded cluster is abandoned, and tries stay fresh until a
    // knot is placed, which resets the count.
    const bool fresh = left_in_cluster <= 0 || misses >= 8;
    glm::dvec2 c;
    if (fresh) {
      c = gathering_place(rng, g);
    } else {
      // The floor of 1.6 keeps the range from turning inside out when the cluster radius is small.
      double a = rng.randf_range(0, 2 * M_PI), d = rng.randf_range(1.5, std::max(1.6, cluster_radius));
      c = seed + glm::dvec2(std::cos(a), std::sin(a)) * d;
    }
    int n = int(std::round(range(rng, eng::json_member(g, "size"), 3)));
    // The ring widens with its people: 3 stand on a radius of 0.99 m.
    double r = 0.45 + 0.18 * n;
    bool near = out_of_bounds(g, c) || f.in_reserved(c, r + 0.5, true);
    for (const auto& q : knots) {
      const bool same = !fresh && q.cluster == cluster;
      // Two knots of 3 in one cluster may stand 2.68 m apart, centre to centre; a fresh one must
      // keep the full spacing from every knot so far.
      near = near || glm::length(q.c - c) < (same ? q.r + r + 0.7 : spacing);
    }
    if (near || !f.walk().free_at(c, r + 0.4)) {
      ++misses;
      continue;
    }
    double turn = rng.randf_range(0, 2 * M_PI);
    int placed = 0;
    for (int k = 0; k < n; ++k) {
      double a = turn + 2 * M_PI * k / n;
      glm::dvec2 at = c + glm::dvec2(std::cos(a), std::sin(a)) * r;
      Key key;
      key.p = {at.x, at.y, 0};
      key.has_face = true, key.locked = true;
      key.yaw = yaw_of(c - at);
      key.action = rng.randf() < 0.7 ? TALK : WALK;
      // Two equal keys a period apart make a route that stands still.
      Keys keys{key, key};
      double period = range(rng, eng::json_member(g, "period"), 60.0);
      keys[1].t = period;
      drape(keys, f.ground());
      int row = f.add_route(std::move(keys), name_of(g) + " knot " + std::to_string(made), 0.3);
      // A refused figure leaves a gap in the ring; the knot counts as long as one person was
      // placed.
      if (row < 0) continue;
      add_agent(f, rng, g, Festival::kind(rng, kinds), row, rng.randf_range(0.0, period));
      ++placed;
    }
    if (!placed) {
      ++misses;
      continue;
    }
    if (fresh) {
      ++cluster;
      seed = c;
      // The seed knot is part of this number: a draw of 3 leaves 2 more to place round it after
      // the decrement below.
      left_in_cluster = int(std::round(range(rng, eng::json_member(g, "cluster"), 1)));
    }
    --left_in_cluster;
    misses = 0;
    knots.push_back({c, r, cluster});
    f.reserve({c, c + glm::dvec2(0.01, 0)}, false, r + 0.4, Festival::Way::STREAM);
    ++made;
  }
  if (made < count) f.warn(name_of(g) + ": " + std::to_string(made) + " of " + std::to_string(count) + " knots");
}

}  // namespace crowd
