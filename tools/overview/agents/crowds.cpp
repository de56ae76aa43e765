// Everyone but the delegations: guards at their posts, streams of people on
// the roads and courts, strollers, herds with their herdsmen, and birds.
//
//  "stand"  one figure per post, standing, or pacing a few steps and back;
//  "loop"   a stream on a fixed line: figures of a lane share one route,
//           spaced in time so that none catches up with the one ahead
//           even where the line makes them halt;
//  "wander" each figure walks its own loop between random points of an
//           area, halting at each;
//  "herd"   a herdsman walks a smooth loop ahead of his animals, which
//           graze along it in lanes, never halting;
//  "furrows" lines of workers tending a field;
//  "birds"  flocks circling over a place.
#include <algorithm>
#include <cmath>

#include "tools/overview/agents/colours.h"
#include "tools/overview/agents/festival.h"
#include "tools/overview/agents/kinds.h"
#include "tools/overview/agents/planner.h"

namespace crowd {
namespace {

int action_of(const eng::Json& g) {
  std::string a = eng::json_string(g, "action");
  if (a == "bow") return BOW;
  if (a == "work") return WORK;
  if (a == "graze") return GRAZE;
  if (a == "talk") return TALK;
  return WALK;
}

double range(eng::Rng& rng, const eng::Json& r, double def) {
  if (r.is_number()) return r.get<double>();
  if (r.is_array() && r.size() >= 2) return rng.randf_range(eng::json_at(r, 0), eng::json_at(r, 1));
  return def;
}


void add_agent(Festival& f, eng::Rng& rng, const eng::Json& g, const std::string& kind, int row, double phase,
               double scale = 1.0) {
  AgentRow a;
  a.kind = kind;
  a.row = row;
  a.phase = phase;
  a.alpha = figure_scale(rng, kind, scale);
  colour_agent(f, rng, a, eng::json_member(g, "colours"));
  f.bake().add_agent(a);
}

std::string name_of(const eng::Json& g) { return eng::json_string(g, "name", eng::json_string(g, "type")); }

// A post: [x, y, yaw in degrees].
void bake_stand(Festival& f, const eng::Json& g) {
  auto rng = f.rng(name_of(g));
  std::vector<glm::dvec3> posts;
  for (const auto& p : eng::json_member(g, "posts")) posts.push_back({eng::json_at(p, 0), eng::json_at(p, 1), eng::json_at(p, 2)});
  for (const auto& l : eng::json_member(g, "lines")) {
    // {"from": [x, y], "to": [x, y], "count": n, "yaw": d}
    glm::dvec2 a = to_point(eng::json_member(l, "from")), b = to_point(eng::json_member(l, "to"));
    int n = eng::json_int(l, "count", 2);
    for (int k = 0; k < n; ++k) {
      glm::dvec2 p = n == 1 ? (a + b) * 0.5 : a + (b - a) * (double(k) / (n - 1));
      posts.push_back({p.x, p.y, eng::json_number(l, "yaw")});
    }
  }
  double pace = eng::json_number(g, "pace");
  for (std::size_t i = 0; i < posts.size(); ++i) {
    glm::dvec2 at(posts[i]);
    double yaw = deg(posts[i].z);
    std::string kind = Festival::kind(rng, eng::json_member(g, "kinds"));
    double period = range(rng, eng::json_member(g, "period"), 60.0);
    if (f.in_reserved(at, footprint(kind).half_width)) {
      f.warn(name_of(g) + " post " + std::to_string(i) + " stands in the delegations' way");
      continue;
    }
    Keys keys;
    if (pace <= 0.0) {
      Key k;
      k.p = {at.x, at.y, 0};
      k.has_face = true, k.yaw = yaw, k.locked = true;
      k.action = action_of(g);
      keys = {k, k};
      keys[1].t = period;
      drape(keys, f.ground());
    } else {
      // Steps across the way the guard faces and back, facing out at both ends.
      glm::dvec2 fwd(std::sin(yaw), -std::cos(yaw)), side(-fwd.y, fwd.x);
      Path path({at, at + side * pace}, true);
      double half = std::max(period - 2 * pace / 0.8, 4.0) / 2;
      std::vector<Stop> stops{{0.0, half, WALK, true, yaw}, {pace, half, WALK, true, yaw}};
      Schedule sc = Schedule::walk(path.length(), {{0.0, 0.8}}, stops);
      keys = follow(path, path.vertices(), sc, 0.0);
      drape(keys, f.ground());
    }
    int row = f.add_route(std::move(keys), name_of(g) + " post " + std::to_string(i), footprint(kind).half_width);
    if (row < 0) continue;
    add_agent(f, rng, g, kind, row, rng.randf_range(0.0, period));
  }
}

std::vector<Stop> stops_of(const eng::Json& g, const Path& path, int vertex_count) {
  std::vector<Stop> stops;
  for (const auto& s : eng::json_member(g, "stops")) {
    int at = eng::json_int(s, "at");
    if (at < 0 || at >= vertex_count) continue;
    Stop st;
    st.s = path.vertex_s()[at];
    st.seconds = eng::json_number(s, "seconds");
    st.action = action_of(s);
    if (s.contains("face")) st.has_face = true, st.face_yaw = deg(eng::json_number(s, "face"));
    stops.push_back(st);
  }
  return stops;
}

void bake_loop(Festival& f, const eng::Json& g) {
  auto rng = f.rng(name_of(g));
  auto pts = to_points(eng::json_member(g, "path"));
  bool closed = eng::json_bool(g, "closed", true);
  double half = eng::json_number(g, "half_width", 1.2);
  double narrow = 1.0;  // the stream's width, as a share of the authored one
  if (!closed && eng::json_bool(g, "plan", true)) {
    // Round whatever stands on the authored line (a tree, a well, a
    // stall), with room for both ways and the widest figure; where even a
    // detour finds none, the stream narrows.
    double widest_kind = 0.3, lane_reach = 0.0;
    for (const auto& k : eng::json_member(g, "kinds")) widest_kind = std::max(widest_kind, footprint(k[0].get<std::string>()).half_width);
    for (const auto& l : eng::json_member(g, "lanes")) lane_reach = std::max(lane_reach, std::fabs(l.get<double>()));
    std::vector<glm::dvec2> planned;
    for (double share : {1.0, 0.7, 0.45}) {
      double room = (half + lane_reach) * share + widest_kind + 0.1;
      auto free = [&](glm::dvec2 p) { return f.walk().blocked(p, room).empty() && !f.in_reserved(p, room); };
      auto clear = [&](glm::dvec2 a, glm::dvec2 b) {
        double len = glm::length(b - a);
        for (double s = 0; s <= len; s += 0.5)
          if (!free(a + (b - a) * (len > 0 ? s / len : 0.0))) return false;
        return free(b);
      };
      planned.clear();
      for (std::size_t i = 1; i < pts.size(); ++i) {
        auto leg = plan_walk(pts[i - 1], pts[i], eng::json_number(g, "detour", 12.0), free, clear);
        if (leg.empty()) {
          planned.clear();
          break;
        }
        planned.insert(planned.end(), leg.begin() + (planned.empty() ? 0 : 1), leg.end());
      }
      if (!planned.empty()) {
        narrow = share;
        break;
      }
    }
    if (planned.empty()) {
      f.warn(name_of(g) + ": no way along it");
      return;
    }
    pts = planned;
    half *= narrow;
  }
  Path path = closed ? Path(pts, true) : Path::out_and_back(pts, half);
  if (path.length() <= 0) return;
  std::vector<Stop> stops = closed ? stops_of(g, path, int(pts.size())) : std::vector<Stop>{};
  double longest_stop = 0;
  for (const auto& s : stops) longest_stop = std::max(longest_stop, s.seconds);
  const auto& kinds = eng::json_member(g, "kinds");
  double longest_body = 0.0, widest = 0.3;
  for (const auto& k : kinds) {
    Footprint fp = footprint(k[0].get<std::string>());
    longest_body = std::max(longest_body, fp.ahead + fp.behind);
    widest = std::max(widest, fp.half_width);
  }
  std::vector<double> lanes;
  for (const auto& l : eng::json_member(g, "lanes")) lanes.push_back(l.get<double>() * narrow);
  if (lanes.empty()) lanes.push_back(0.0);
  double spacing = std::max(eng::json_number(g, "spacing", 6.0), longest_body + 0.6);
  int li = 0;
  for (double lane : lanes) {
    double speed = range(rng, eng::json_member(g, "speed"), 1.1);
    auto lv = path.lane(lane);
    bool crosses = false;
    for (double s = 0; s < path.length() && !crosses; s += 1.0) crosses = f.in_reserved(path.at(s, lv), widest);
    if (crosses) {
      f.warn(name_of(g) + " lane " + std::to_string(li++) + " crosses the delegations' way");
      continue;
    }
    Schedule sc = Schedule::walk(path.length(), {{0.0, speed}}, stops);
    Keys keys = follow(path, lv, sc, 0.0);
    drape(keys, f.ground());
    int row = f.add_route(std::move(keys), name_of(g) + " lane " + std::to_string(li), widest);
    ++li;
    if (row < 0) continue;
    double period = sc.period();
    // Time between figures: their spacing at walking pace, and never less
    // than the longest halt plus the time to clear a body length.
    double gap = std::max(spacing / speed, longest_stop + (longest_body + 0.6) / speed);
    int n = std::max(1, int(std::floor(period / gap)));
    if (eng::json_member(g, "max_per_lane").is_number()) n = std::min(n, eng::json_int(g, "max_per_lane"));
    double dt = period / n, offset = rng.randf_range(0.0, dt);
    for (int k = 0; k < n; ++k) {
      std::string kind = Festival::kind(rng, kinds);
      add_agent(f, rng, g, kind, row, offset + k * dt);
    }
  }
}

bool in_area(const eng::Json& g, glm::dvec2 p) {
  const auto& a = eng::json_member(g, "area");
  return p.x >= eng::json_at(a, 0) && p.x <= eng::json_at(a, 2) && p.y >= eng::json_at(a, 1) && p.y <= eng::json_at(a, 3);
}

glm::dvec2 random_in(eng::Rng& rng, const eng::Json& g) {
  const auto& a = eng::json_member(g, "area");
  return {rng.randf_range(eng::json_at(a, 0), eng::json_at(a, 2)), rng.randf_range(eng::json_at(a, 1), eng::json_at(a, 3))};
}

bool out_of_bounds(const eng::Json& g, glm::dvec2 p) {
  for (const auto& b : eng::json_member(g, "keep_out"))
    if (p.x > eng::json_at(b, 0) && p.x < eng::json_at(b, 2) && p.y > eng::json_at(b, 1) && p.y < eng::json_at(b, 3))
      return true;
  return !in_area(g, p);
}

bool segment_ok(Festival& f, const eng::Json& g, glm::dvec2 a, glm::dvec2 b, double hw) {
  int n = std::max(1, int(glm::length(b - a) / 1.0));
  for (int i = 0; i <= n; ++i) {
    glm::dvec2 p = a + (b - a) * (double(i) / n);
    if (out_of_bounds(g, p) || f.in_reserved(p, hw)) return false;
  }
  return f.walk().check_walk(a, b, hw).empty();
}

double segment_gap(glm::dvec2 a, glm::dvec2 b, glm::dvec2 c, glm::dvec2 d) {
  auto point_seg = [](glm::dvec2 p, glm::dvec2 u, glm::dvec2 v) {
    glm::dvec2 uv = v - u;
    double l2 = glm::dot(uv, uv);
    double t = l2 > 0 ? std::clamp(glm::dot(p - u, uv) / l2, 0.0, 1.0) : 0.0;
    return glm::length(p - (u + uv * t));
  };
  auto cross = [](glm::dvec2 o, glm::dvec2 p, glm::dvec2 q) { return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x); };
  bool crossing = (cross(a, b, c) > 0) != (cross(a, b, d) > 0) && (cross(c, d, a) > 0) != (cross(c, d, b) > 0);
  if (crossing) return 0.0;
  return std::min({point_seg(a, c, d), point_seg(b, c, d), point_seg(c, a, b), point_seg(d, a, b)});
}

// Figures that share a loop meet nobody if the loop never comes back near
// itself: legs that do not touch keep 3 m apart.
bool simple_loop(const std::vector<glm::dvec2>& pts, double room = 3.0) {
  std::size_t n = pts.size();
  if (n < 3) return true;
  // No stop beside a leg that passes it...
  for (std::size_t v = 0; v < n; ++v)
    for (std::size_t i = 0; i < n; ++i) {
      if (i == v || (i + 1) % n == v) continue;
      if (segment_gap(pts[v], pts[v], pts[i], pts[(i + 1) % n]) < room) return false;
    }
  // ...and no two legs near each other.
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours across the loop's start
      if (segment_gap(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n]) < room) return false;
    }
  return true;
}

// A closed loop of `m` points in the area, each leg walkable; empty when
// none was found.
std::vector<glm::dvec2> random_loop(Festival& f, eng::Rng& rng, const eng::Json& g, int m, double hw, double step,
                                    double max_turn) {
  double reach = eng::json_number(g, "reach", 0.0);
  for (int attempt = 0; attempt < 150; ++attempt) {
    // The points first, each where a figure may stand...
    std::vector<glm::dvec2> pts;
    glm::dvec2 p = random_in(rng, g);
    if (out_of_bounds(g, p) || !f.walk().blocked(p, hw).empty()) continue;
    if (step > 0) {
      // A herd's walk: round a jittered ellipse, so that every turn is gentle.
      double r = m * step / (2 * M_PI), squash = rng.randf_range(0.5, 1.0), tilt = rng.randf_range(0, M_PI);
      bool clear = true;
      for (int i = 0; i < m && clear; ++i) {
        double a = 2 * M_PI * i / m, j = rng.randf_range(0.85, 1.15);
        glm::dvec2 e(std::cos(a) * r * j, std::sin(a) * r * squash * j);
        glm::dvec2 q = p + glm::dvec2(e.x * std::cos(tilt) - e.y * std::sin(tilt), e.x * std::sin(tilt) + e.y * std::cos(tilt));
        clear = !out_of_bounds(g, q) && f.walk().blocked(q, hw).empty();
        pts.push_back(q);
      }
      if (!clear) continue;
    } else {
      pts.push_back(p);
    }
    double heading = rng.randf_range(-M_PI, M_PI);
    for (int i = int(pts.size()); i < m; ++i) {
      glm::dvec2 q;
      bool found = false;
      for (int t = 0; t < 12 && !found; ++t) {
        double h = heading + rng.randf_range(-max_turn, max_turn);
        if (step > 0) {
          q = pts.back() + glm::dvec2(std::cos(h), std::sin(h)) * step;
        } else if (reach > 0) {
          // strollers keep to their own corner of a large area
          double a = rng.randf_range(-M_PI, M_PI), r = reach * std::sqrt(rng.randf());
          q = pts.front() + glm::dvec2(std::cos(a), std::sin(a)) * r;
        } else {
          q = random_in(rng, g);
        }
        if (glm::length(q - pts.back()) < 3.0 || out_of_bounds(g, q) || !f.walk().blocked(q, hw).empty()) continue;
        if (step > 0) heading = h;
        found = true;
      }
      if (!found) break;
      pts.push_back(q);
    }
    if (int(pts.size()) < std::max(m, 2)) continue;
    if (step <= 0) {
      // Round the points in order of their bearing from the middle: a loop
      // without knots.
      glm::dvec2 mid(0.0);
      for (const auto& q : pts) mid += q / double(pts.size());
      std::sort(pts.begin(), pts.end(), [&](glm::dvec2 a, glm::dvec2 b) {
        return std::atan2(a.y - mid.y, a.x - mid.x) < std::atan2(b.y - mid.y, b.x - mid.x);
      });
    }
    // ...a loop that never comes back near itself (figures sharing it, or
    // walking abreast in lanes, would meet)...
    if (!simple_loop(pts, 3.0 + 2.0 * std::max(0.0, hw - 0.3))) continue;
    if (step > 0) {
      // Lanes abreast turn through every corner together, closing ones
      // included: none sharper than a right angle.
      bool gentle = true;
      std::size_t n = pts.size();
      for (std::size_t i = 0; i < n && gentle; ++i) {
        glm::dvec2 in = pts[i] - pts[(i + n - 1) % n], out = pts[(i + 1) % n] - pts[i];
        gentle = glm::dot(glm::normalize(in), glm::normalize(out)) > 0.0;
      }
      if (!gentle) continue;
    }
    // ...and only then the walks between them.
    bool ok = true;
    for (std::size_t i = 0; i < pts.size() && ok; ++i) ok = segment_ok(f, g, pts[i], pts[(i + 1) % pts.size()], hw);
    if (ok) return pts;
  }
  return {};
}

void bake_wander(Festival& f, const eng::Json& g) {
  auto rng = f.rng(name_of(g));
  int count = eng::json_int(g, "count");
  int share = std::max(1, eng::json_int(g, "share", 1));
  const auto& kinds = eng::json_member(g, "kinds");
  int made = 0;
  for (int tries = 0; made < count && tries < count * 8; ++tries) {
    int m = int(std::round(range(rng, eng::json_member(g, "points"), 4)));
    std::string first_kind = Festival::kind(rng, kinds);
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
    n = std::max(1, std::min(n, int(period / (longest + 4.0 / speed))));
    double dt = period / n, offset = rng.randf_range(0.0, period);
    for (int k = 0; k < n; ++k) {
      std::string kind = k == 0 ? first_kind : Festival::kind(rng, kinds);
      if (footprint(kind).half_width > hw) kind = first_kind;
      add_agent(f, rng, g, kind, row, offset + k * dt);
      ++made;
    }
  }
  if (made < count) f.warn(name_of(g) + ": " + std::to_string(made) + " of " + std::to_string(count) + " walkers");
}

void bake_herd(Festival& f, const eng::Json& g) {
  auto rng = f.rng(name_of(g));
  int herds = eng::json_int(g, "count", 1);
  std::string animal = eng::json_string(g, "animal", "sheep");
  int lanes = std::max(1, eng::json_int(g, "lanes", 3)), per_lane = std::max(1, eng::json_int(g, "per_lane", 5));
  Footprint fp = footprint(animal);
  double lane_gap = eng::json_number(g, "lane_gap", 2 * fp.half_width + 0.5);
  double spacing = eng::json_number(g, "spacing", fp.ahead + fp.behind + 0.6);
  double half = lane_gap * (lanes - 1) / 2;
  for (int h = 0; h < herds; ++h) {
    std::string leader = eng::json_string(g, "leader", "shepherd");
    // A smooth pasture walk, wide enough for the whole herd abreast.
    auto pts = random_loop(f, rng, g, int(std::round(range(rng, eng::json_member(g, "points"), 8))), half + 1.0,
                           eng::json_number(g, "step", 30.0), deg(eng::json_number(g, "turn", 35.0)));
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
    double lead = spacing * per_lane + 2.0;  // the herdsman walks ahead of them
    Keys keys = follow(path, path.vertices(), sc, 0.0);
    drape(keys, f.ground());
    int row = f.add_route(std::move(keys), name_of(g) + " herdsman " + std::to_string(h), 0.35);
    if (row >= 0) add_agent(f, rng, g, leader, row, phase + lead / speed);
    for (int l = 0; l < lanes; ++l) {
      double offset = -half + l * lane_gap;
      Keys lk = follow(path, path.lane(offset), sc, 0.0);
      drape(lk, f.ground());
      for (auto& k : lk) k.action = GRAZE;
      int lrow = f.add_route(std::move(lk), name_of(g) + " herd " + std::to_string(h), fp.half_width);
      if (lrow < 0) continue;
      double stagger = (l % 2) * spacing * 0.5;
      for (int k = 0; k < per_lane; ++k) {
        double back = stagger + k * spacing + rng.randf_range(0.0, 0.3);
        double scale = rng.randf() < eng::json_number(g, "young", 0.0) ? 0.65 : 1.0;
        add_agent(f, rng, g, animal, lrow, phase - back / speed, scale);
      }
    }
  }
}

// Lines of workers tending a field: each walks slowly up its furrow and
// back down the next, working as it goes.
void bake_furrows(Festival& f, const eng::Json& g) {
  auto rng = f.rng(name_of(g));
  int lines = eng::json_int(g, "count", 1), per_line = std::max(1, eng::json_int(g, "per_line", 6));
  double len = eng::json_number(g, "length", 40.0);
  const auto& kinds = eng::json_member(g, "kinds");
  int made = 0;
  for (int tries = 0; made < lines && tries < lines * 20; ++tries) {
    glm::dvec2 a = random_in(rng, g);
    double h = rng.randf_range(0, M_PI);
    glm::dvec2 b = a + glm::dvec2(std::cos(h), std::sin(h)) * len;
    glm::dvec2 side(-std::sin(h), std::cos(h));
    if (!segment_ok(f, g, a - side * 1.2, b - side * 1.2, 0.5) || !segment_ok(f, g, a + side * 1.2, b + side * 1.2, 0.5))
      continue;
    Path path = Path::out_and_back({a, b}, 0.9);
    double speed = range(rng, eng::json_member(g, "speed"), 0.2);
    Schedule sc = Schedule::walk(path.length(), {{0.0, speed}}, {});
    Keys keys = follow(path, path.vertices(), sc, 0.0);
    drape(keys, f.ground());
    for (auto& k : keys) k.action = WORK;
    int row = f.add_route(std::move(keys), name_of(g) + " line " + std::to_string(made), 0.35);
    if (row < 0) continue;
    ++made;
    double dt = sc.period() / per_line;
    for (int k = 0; k < per_line; ++k) add_agent(f, rng, g, Festival::kind(rng, kinds), row, k * dt + rng.randf_range(0, dt * 0.2));
  }
  if (made < lines) f.warn(name_of(g) + ": " + std::to_string(made) + " of " + std::to_string(lines) + " lines");
}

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
      if (rng.randf() < 0.5) std::reverse(pts.begin(), pts.end());
      Path path(pts, true);
      Schedule sc = Schedule::walk(path.length(), {{0.0, speed}}, {});
      Keys keys = follow(path, path.vertices(), sc, 0.0);
      for (auto& k : keys) {
        k.p.z = alt + 2.0 * std::sin(k.t * 0.05 + r);
        k.action = FLY;
      }
      lift_over(keys, f.ground());
      int row = f.add_route(std::move(keys), name_of(g) + " flock " + std::to_string(fl), 0.5, true);
      if (row < 0) continue;
      int n = eng::json_int(g, "per_row", 8);
      double dt = sc.period() / n, offset = rng.randf_range(0, dt);
      for (int k = 0; k < n; ++k) add_agent(f, rng, g, "bird", row, offset + k * dt + rng.randf_range(0, dt * 0.3));
    }
  }
}

}  // namespace

bool bake_crowds(Festival& f, std::string* error) {
  for (const auto& g : eng::json_member(f.desc(), "crowds")) {
    std::string type = eng::json_string(g, "type");
    if (type == "stand") bake_stand(f, g);
    else if (type == "loop") bake_loop(f, g);
    else if (type == "wander") bake_wander(f, g);
    else if (type == "herd") bake_herd(f, g);
    else if (type == "furrows") bake_furrows(f, g);
    else if (type == "birds") bake_birds(f, g);
    else {
      if (error) *error = "crowds: \"" + name_of(g) + "\" has an unknown type \"" + type + "\"";
      return false;
    }
  }
  return true;
}

}  // namespace crowd
