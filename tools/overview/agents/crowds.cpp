// Everyone but the delegations: guards at their posts, streams of people on
// the roads and courts, strollers, herds with their herdsmen, and birds.
//
//  "stand"  one figure per post, standing, or pacing a few steps and back;
//  "loop"   a stream on a fixed line: figures of a lane share one route,
//           spaced in time so that none catches up with the one ahead
//           even where the line makes them halt;
//  "wander" each figure walks its own loop between random points of an
//           area, halting at each;
//  "herd"   a herdsman walks a smooth loop and his animals follow in a
//           loose cloud, keeping their places when he halts;
//  "birds"  flocks circling over a place.
#include <algorithm>
#include <cmath>

#include "tools/overview/agents/colours.h"
#include "tools/overview/agents/festival.h"
#include "tools/overview/agents/kinds.h"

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
  for (const auto& l : eng::json_member(g, "lanes")) lanes.push_back(l.get<double>());
  if (lanes.empty()) lanes.push_back(0.0);
  double spacing = std::max(eng::json_number(g, "spacing", 6.0), longest_body + 0.6);
  int li = 0;
  for (double lane : lanes) {
    double speed = range(rng, eng::json_member(g, "speed"), 1.1);
    Schedule sc = Schedule::walk(path.length(), {{0.0, speed}}, stops);
    Keys keys = follow(path, path.lane(lane), sc, 0.0);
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
  int n = std::max(1, int(glm::length(b - a) / 2.0));
  for (int i = 0; i <= n; ++i)
    if (out_of_bounds(g, a + (b - a) * (double(i) / n))) return false;
  return f.walk().check_walk(a, b, hw).empty();
}

// A closed loop of `m` points in the area, each leg walkable; empty when
// none was found.
std::vector<glm::dvec2> random_loop(Festival& f, eng::Rng& rng, const eng::Json& g, int m, double hw, double step,
                                    double max_turn) {
  for (int attempt = 0; attempt < 40; ++attempt) {
    std::vector<glm::dvec2> pts;
    glm::dvec2 p = random_in(rng, g);
    if (out_of_bounds(g, p) || !f.walk().blocked(p, hw).empty()) continue;
    pts.push_back(p);
    double heading = rng.randf_range(-M_PI, M_PI);
    bool ok = true;
    for (int i = 1; i < m && ok; ++i) {
      ok = false;
      for (int t = 0; t < 30 && !ok; ++t) {
        double h = step > 0 ? heading + rng.randf_range(-max_turn, max_turn) : 0.0;
        glm::dvec2 q = step > 0 ? pts.back() + glm::dvec2(std::cos(h), std::sin(h)) * step : random_in(rng, g);
        if (glm::length(q - pts.back()) < 3.0) continue;
        if (!segment_ok(f, g, pts.back(), q, hw)) continue;
        pts.push_back(q);
        heading = h;
        ok = true;
      }
    }
    if (!ok || pts.size() < 2) continue;
    if (!segment_ok(f, g, pts.back(), pts.front(), hw)) continue;
    return pts;
  }
  return {};
}

void bake_wander(Festival& f, const eng::Json& g) {
  auto rng = f.rng(name_of(g));
  int count = eng::json_int(g, "count");
  int share = std::max(1, eng::json_int(g, "share", 1));
  const auto& kinds = eng::json_member(g, "kinds");
  int made = 0;
  for (int tries = 0; made < count && tries < count * 3; ++tries) {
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
  const auto& animals = eng::json_member(g, "animals");
  double spread_back = eng::json_number(g, "spread_back", 10.0), spread_side = eng::json_number(g, "spread_side", 3.0);
  for (int h = 0; h < herds; ++h) {
    std::string leader = eng::json_string(g, "leader", "shepherd");
    double hw = spread_side + 0.6;
    auto pts = random_loop(f, rng, g, int(std::round(range(rng, eng::json_member(g, "points"), 8))), hw,
                           eng::json_number(g, "step", 30.0), deg(eng::json_number(g, "turn", 40.0)));
    if (pts.empty()) {
      f.warn(name_of(g) + ": no pasture found for herd " + std::to_string(h));
      continue;
    }
    Path path(pts, true);
    std::vector<Stop> stops;
    for (std::size_t i = 0; i + 1 < path.vertex_s().size(); ++i)
      stops.push_back({path.vertex_s()[i], range(rng, eng::json_member(g, "pause"), 20.0), GRAZE, false, 0.0});
    double speed = range(rng, eng::json_member(g, "speed"), 0.6);
    Schedule sc = Schedule::walk(path.length(), {{0.0, speed}}, stops);
    double phase = rng.randf_range(0.0, sc.period());
    // Places in the herd: the herdsman at the head, the animals behind him
    // at distinct places along and across his way.
    struct Place {
      double d, lane;
      std::string kind;
      double scale;
    };
    std::vector<Place> places{{0.0, 0.0, leader, 1.0}};
    for (const auto& a : animals) {
      std::string kind = a[0].get<std::string>();
      int n = int(eng::json_at(a, 1, 1.0));
      for (int k = 0; k < n; ++k) {
        double scale = rng.randf() < eng::json_number(g, "young", 0.0) ? 0.6 : 1.0;
        Footprint fp = footprint(kind, scale);
        for (int t = 0; t < 200; ++t) {
          Place p{rng.randf_range(fp.ahead + 1.0, spread_back), rng.randf_range(-spread_side, spread_side), kind, scale};
          bool clear = true;
          for (const auto& q : places) {
            Footprint fq = footprint(q.kind, q.scale);
            bool along = std::fabs(p.d - q.d) < (p.d > q.d ? fp.ahead + fq.behind : fq.ahead + fp.behind) + 0.3;
            bool side = std::fabs(p.lane - q.lane) < fp.half_width + fq.half_width + 0.3;
            clear = clear && !(along && side);
          }
          if (!clear) continue;
          places.push_back(p);
          break;
        }
      }
    }
    for (std::size_t i = 0; i < places.size(); ++i) {
      const auto& p = places[i];
      Keys keys = follow(path, path.lane(p.lane), sc, p.d);
      drape(keys, f.ground());
      if (i == 0)  // the herdsman stands and watches while the animals graze
        for (auto& k : keys) k.action = WALK;
      int row = f.add_route(std::move(keys), name_of(g) + " herd " + std::to_string(h), footprint(p.kind, p.scale).half_width);
      if (row < 0) continue;
      add_agent(f, rng, g, p.kind, row, phase, p.scale);
    }
  }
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
    else if (type == "birds") bake_birds(f, g);
    else {
      if (error) *error = "crowds: \"" + name_of(g) + "\" has an unknown type \"" + type + "\"";
      return false;
    }
  }
  return true;
}

}  // namespace crowd
