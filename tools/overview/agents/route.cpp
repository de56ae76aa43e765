/*
 * Turns a group's schedule into timed positions for one figure, refines them and looks them up
 * again. The follow step sets plan positions at height zero, drape or lift_over gives them
 * heights, and finish derives heading, distance and speed from the keys as they then stand, so
 * moving keys afterwards leaves those values stale. Lookups by time use a binary search, which
 * needs the keys in order of time.
 */
#include "tools/overview/agents/route.h"

#include <algorithm>
#include <cmath>

namespace crowd {

double yaw_of(glm::dvec2 d) {
  // Scene direction (dx, dz) = (d.x, -d.y); the figure's +z turned by yaw
  // about up is (sin yaw, cos yaw).
  return std::atan2(d.x, -d.y);
}

Keys follow(const Path& path, const std::vector<glm::dvec2>& lane, const Schedule& sc, double back) {
  const auto& br = sc.breaks();
  std::vector<double> times;
  for (const auto& b : br) times.push_back(b.t);
  // The times at which this figure passes a vertex of its path.
  double s0 = br.front().s, s1 = br.back().s, len = path.length();
  // The head is `back` metres further on when this figure passes a vertex, which may put it in a
  // neighbouring loop. On a 100 m loop with `back` 5, the vertex at 98 gives 103, outside the
  // schedule, but m = -1 gives 3, which is kept.
  for (double vs : path.vertex_s()) {
    for (int m = -1; m <= 1; ++m) {
      double target = vs + back + m * len;
      if (target > s0 && target < s1) times.push_back(sc.t_at(target));
    }
  }
  std::sort(times.begin(), times.end());
  // A vertex passed just as a stop begins gives two nearly equal times; keeping both would leave a
  // span of almost no length.
  times.erase(std::unique(times.begin(), times.end(), [](double a, double b) { return std::fabs(a - b) < 1e-6; }),
              times.end());
  Keys keys;
  for (double t : times) {
    Key k;
    k.t = t;
    glm::dvec2 q = path.at(sc.s_at(t) - back, lane);
    k.p = {q.x, q.y, 0.0};
    int span = sc.span_at(t);
    const auto& b = br[span];
    bool at_break = std::fabs(b.t - t) < 1e-6;
    // Two successive breaks at one arc length enclose a stop; the last break has no successor, so
    // it counts as walking.
    bool standing = span + 1 < int(br.size()) && br[span + 1].s == b.s;
    k.action = standing ? b.action : WALK;
    k.has_face = standing && b.has_face;
    if (k.has_face) k.yaw = b.face_yaw;
    k.locked = at_break;
    keys.push_back(k);
  }
  return keys;
}

namespace {

void drape_span(const Key& a, const Key& b, const Ground& g, double lift, double tol, int depth, Keys& out) {
  double len = glm::length(glm::dvec2(b.p - a.p));
  if (len < 1.0 || depth > 12) return;
  // The worst of three probes decides where the span is split.
  int worst = -1;
  // Starting from the tolerance means a probe within it cannot win, so worst stays -1 and the span
  // is left whole.
  double worst_err = tol;
  for (int q = 1; q <= 3; ++q) {
    double f = q / 4.0;
    glm::dvec3 m = a.p + (b.p - a.p) * f;
    double err = std::fabs(g.height(m.x, m.y) + lift - m.z);
    if (err > worst_err) worst_err = err, worst = q;
  }
  if (worst < 0) return;
  double f = worst / 4.0;
  Key m = a;
  m.p = a.p + (b.p - a.p) * f;
  m.p.z = g.height(m.p.x, m.p.y) + lift;
  // Time is split in the same ratio as the way, so the pace in plan is unchanged: a split at the
  // first probe of a span from 10 s to 14 s falls at 11 s.
  m.t = a.t + (b.t - a.t) * f;
  m.locked = false;
  m.has_face = false;
  drape_span(a, m, g, lift, tol, depth + 1, out);
  out.push_back(m);
  drape_span(m, b, g, lift, tol, depth + 1, out);
}

}  // namespace

void drape(Keys& keys, const Ground& g, double lift, double tol) {
  for (auto& k : keys) k.p.z = g.height(k.p.x, k.p.y) + lift;
  Keys out;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i > 0) drape_span(keys[i - 1], keys[i], g, lift, tol, 0, out);
    out.push_back(keys[i]);
  }
  keys.swap(out);
}

void lift_over(Keys& keys, const Ground& g) {
  for (auto& k : keys) k.p.z += g.height(k.p.x, k.p.y);
}

void finish(Keys& keys) {
  if (keys.empty()) return;
  // Heading: the way to the next key frame that lies elsewhere; a standing
  // figure keeps the heading it came with unless its stop sets one.
  double dist = 0.0;
  double last_yaw = 0.0;
  bool have_yaw = false;
  // A figure that stands first has no earlier heading to keep, so it takes that of the first later
  // move.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    for (std::size_t j = i + 1; j < keys.size() && !have_yaw; ++j) {
      glm::dvec2 d(keys[j].p - keys[i].p);
      if (glm::length(d) > 1e-4) last_yaw = yaw_of(d), have_yaw = true;
    }
    if (have_yaw) break;
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    Key& k = keys[i];
    k.dist = dist;
    k.speed = 0.0;
    if (i + 1 < keys.size()) {
      glm::dvec3 d = keys[i + 1].p - k.p;
      double len = glm::length(d), dt = keys[i + 1].t - k.t;
      if (glm::length(glm::dvec2(d)) > 1e-4) last_yaw = yaw_of(glm::dvec2(d));
      if (dt > 1e-6) k.speed = len / dt;
      dist += len;
    }
    if (!k.has_face) k.yaw = last_yaw;
  }
}

glm::dvec3 position_at(const Keys& keys, double tau) {
  int a = key_at(keys, tau);
  int b = std::min<int>(a + 1, int(keys.size()) - 1);
  double dt = std::max(keys[b].t - keys[a].t, 0.0001);
  double f = std::clamp((tau - keys[a].t) / dt, 0.0, 1.0);
  return keys[a].p + (keys[b].p - keys[a].p) * f;
}

int key_at(const Keys& keys, double tau) {
  int lo = 0, hi = int(keys.size()) - 1;
  while (lo < hi) {
    // Rounding up matters: with lo 0 and hi 1, rounding down would give mid 0 and never end once
    // lo = mid.
    int mid = (lo + hi + 1) / 2;
    if (keys[mid].t <= tau) lo = mid;
    else hi = mid - 1;
  }
  return lo;
}

bool fit(Keys& keys, int k, double max_error, std::string* error) {
  if (keys.empty()) {
    if (error) *error = "a route without key frames";
    return false;
  }
  double worst = 0.0;
  auto cost = [&](std::size_t i) {
    const Key &a = keys[i - 1], &m = keys[i], &b = keys[i + 1];
    double dt = b.t - a.t;
    double f = dt > 1e-9 ? (m.t - a.t) / dt : 0.5;
    glm::dvec3 q = a.p + (b.p - a.p) * f;
    return glm::length(q - m.p);
  };
  while (int(keys.size()) > k) {
    std::size_t best = 0;
    double best_cost = 1e300;
    // The first and last keys are never candidates, so the loop keeps its ends and index 0 can
    // mean that nothing may be dropped.
    for (std::size_t i = 1; i + 1 < keys.size(); ++i) {
      if (keys[i].locked) continue;
      double c = cost(i);
      if (c < best_cost) best_cost = c, best = i;
    }
    if (best == 0) {
      if (error) *error = "route needs " + std::to_string(keys.size()) + " fixed key frames, more than " + std::to_string(k);
      return false;
    }
    worst = std::max(worst, best_cost);
    if (worst > max_error) {
      if (error) *error = "route cannot be cut to " + std::to_string(k) + " key frames within " + std::to_string(max_error) + " m";
      return false;
    }
    keys.erase(keys.begin() + long(best));
  }
  while (int(keys.size()) < k) {
    Key last = keys.back();
    last.locked = false;
    keys.push_back(last);
  }
  return true;
}

}  // namespace crowd
