#include "tools/overview/agents/crowd_groups.h"

#include <algorithm>
#include <cmath>

#include "tools/overview/agents/colours.h"

namespace crowd {

int action_of(const eng::Json& g) { return action_named(eng::json_string(g, "action")); }

double range(eng::Rng& rng, const eng::Json& r, double def) {
  if (r.is_number()) return r.get<double>();
  if (r.is_array() && r.size() >= 2) return rng.randf_range(eng::json_at(r, 0), eng::json_at(r, 1));
  return def;
}

void add_agent(Festival& f, eng::Rng& rng, const eng::Json& g, const std::string& kind, int row, double phase,
               double scale) {
  AgentRow a;
  a.kind = kind;
  a.row = row;
  a.phase = phase;
  a.alpha = figure_scale(rng, kind, scale);
  colour_agent(f, rng, a, eng::json_member(g, "colours"));
  f.bake().add_agent(a);
}

std::string name_of(const eng::Json& g) { return eng::json_string(g, "name", eng::json_string(g, "type")); }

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
    if (out_of_bounds(g, p) || f.in_reserved(p, hw, true)) return false;
  }
  return f.walk().check_walk(a, b, hw).empty();
}

namespace {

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

}  // namespace

// Figures that share a loop meet nobody if the loop never comes back near
// itself: legs that do not touch keep 3 m apart.
bool simple_loop(const std::vector<glm::dvec2>& pts, double room) {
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
    if (out_of_bounds(g, p) || !f.walk().free_at(p, hw)) continue;
    if (step > 0) {
      // A herd's walk: round a jittered ellipse, so that every turn is gentle.
      double r = m * step / (2 * M_PI), squash = rng.randf_range(0.5, 1.0), tilt = rng.randf_range(0, M_PI);
      bool clear = true;
      for (int i = 0; i < m && clear; ++i) {
        double a = 2 * M_PI * i / m, j = rng.randf_range(0.85, 1.15);
        glm::dvec2 e(std::cos(a) * r * j, std::sin(a) * r * squash * j);
        glm::dvec2 q = p + glm::dvec2(e.x * std::cos(tilt) - e.y * std::sin(tilt), e.x * std::sin(tilt) + e.y * std::cos(tilt));
        clear = !out_of_bounds(g, q) && f.walk().free_at(q, hw);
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
        if (glm::length(q - pts.back()) < 3.0 || out_of_bounds(g, q) || !f.walk().free_at(q, hw)) continue;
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

}  // namespace crowd
