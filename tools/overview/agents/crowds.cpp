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
//  "gatherings" knots of people standing and talking;
//  "birds"  flocks circling over a place.
#include <algorithm>
#include <cmath>

#include "tools/overview/agents/crowd_groups.h"
#include "tools/overview/agents/festival.h"
#include "tools/overview/agents/kinds.h"
#include "tools/overview/agents/planner.h"

namespace crowd {
namespace {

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
    f.reserve({at, at + glm::dvec2(std::sin(yaw), -std::cos(yaw)) * 0.01}, false, std::max(pace, 0.0) + 0.5,
              Festival::Way::STREAM);
    add_agent(f, rng, g, kind, row, rng.randf_range(0.0, period));
  }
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
      auto free = [&](glm::dvec2 p) { return f.walk().free_at(p, room) && !f.in_reserved(p, room); };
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
    f.reserve(lv, true, widest + 0.2, Festival::Way::STREAM);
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

}  // namespace

bool bake_crowds(Festival& f, std::string* error) {
  const auto& groups = eng::json_member(f.desc(), "crowds");
  for (const auto& g : groups) {
    std::string type = eng::json_string(g, "type");
    if (type != "stand" && type != "loop" && type != "wander" && type != "herd" && type != "furrows" && type != "birds" &&
        type != "gatherings") {
      if (error) *error = "crowds: \"" + name_of(g) + "\" has an unknown type \"" + type + "\"";
      return false;
    }
  }
  // Posts, streams and knots of talkers first: they keep their places and
  // their ways, which the groups that roam then leave free.
  for (const auto& g : groups) {
    std::string type = eng::json_string(g, "type");
    if (type == "stand") bake_stand(f, g);
    else if (type == "loop") bake_loop(f, g);
    else if (type == "gatherings") bake_gatherings(f, g);
  }
  for (const auto& g : groups) {
    std::string type = eng::json_string(g, "type");
    if (type == "wander") bake_wander(f, g);
    else if (type == "herd") bake_herd(f, g);
    else if (type == "furrows") bake_furrows(f, g);
    else if (type == "birds") bake_birds(f, g);
  }
  return true;
}

}  // namespace crowd
