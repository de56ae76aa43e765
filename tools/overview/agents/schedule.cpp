/*
 * Builds a group's timetable as a list of breaks, points in time and arc length joined by straight
 * lines, and converts between the two. Neither value ever falls along the list; a stop is a pair
 * of breaks at one arc length, which the lookups must treat apart from walking.
 */
#include "tools/overview/agents/schedule.h"

#include <algorithm>

namespace crowd {

int action_named(const std::string& a) {
  if (a == "bow") return BOW;
  if (a == "work") return WORK;
  if (a == "graze") return GRAZE;
  if (a == "talk") return TALK;
  return WALK;
}

Schedule Schedule::walk(double length, std::vector<SpeedMark> speeds, std::vector<Stop> stops, double tail) {
  Schedule sc;
  std::sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) { return a.s < b.s; });
  std::sort(speeds.begin(), speeds.end(), [](const SpeedMark& a, const SpeedMark& b) { return a.s < b.s; });
  // The loop below starts at mark 1, so mark 0 must give the speed from the start.
  if (speeds.empty() || speeds.front().s > 0.0) speeds.insert(speeds.begin(), SpeedMark{0.0, 1.0});
  // Events along the path: speed changes and stops, in order of s.
  double t = 0.0, s = 0.0;
  std::size_t next_stop = 0, next_speed = 1;
  double speed = std::max(speeds.front().speed, 0.05);
  auto push = [&](int action, bool has_face, double face) {
    // An event at the same moment and place replaces the break, so a stop overwrites the walk
    // pushed on arrival instead of leaving an empty span.
    if (!sc.breaks_.empty() && sc.breaks_.back().t == t && sc.breaks_.back().s == s) {
      sc.breaks_.back().action = action;
      sc.breaks_.back().has_face = has_face;
      sc.breaks_.back().face_yaw = face;
      return;
    }
    sc.breaks_.push_back({t, s, action, has_face, face});
  };
  push(WALK, false, 0.0);
  while (true) {
    double stop_s = next_stop < stops.size() ? std::clamp(stops[next_stop].s, 0.0, length) : 1e300;
    double speed_s = next_speed < speeds.size() ? std::clamp(speeds[next_speed].s, 0.0, length) : 1e300;
    double target = std::min({stop_s, speed_s, length});
    if (target > s) {
      t += (target - s) / speed;
      s = target;
      push(WALK, false, 0.0);
    }
    // With length 10, speed 2 and a 3 s stop at 4, the breaks fall at (0 s, 0 m), (2, 4), (5, 4)
    // and (8, 10).
    if (stop_s <= s && next_stop < stops.size()) {
      const Stop& st = stops[next_stop++];
      if (st.seconds > 0) {
        push(st.action, st.has_face, st.face_yaw);
        t += st.seconds;
        push(WALK, false, 0.0);
      }
      continue;
    }
    if (speed_s <= s && next_speed < speeds.size()) {
      speed = std::max(speeds[next_speed++].speed, 0.05);
      continue;
    }
    if (s >= length) break;
  }
  if (tail > 0) {
    sc.breaks_.back().action = WALK;
    t += tail;
    push(WALK, false, 0.0);
  }
  return sc;
}

Schedule Schedule::stand(double period, int action) {
  Schedule sc;
  sc.breaks_.push_back({0.0, 0.0, action, false, 0.0});
  sc.breaks_.push_back({std::max(period, 0.01), 0.0, action, false, 0.0});
  return sc;
}

// A time exactly on a break belongs to the span that begins there; the last break's index is
// returned at the end, though no span follows it.
int Schedule::span_at(double t) const {
  int lo = 0, hi = int(breaks_.size()) - 1;
  while (lo < hi) {
    int mid = (lo + hi + 1) / 2;
    if (breaks_[mid].t <= t) lo = mid;
    else hi = mid - 1;
  }
  return lo;
}

double Schedule::s_at(double t) const {
  if (breaks_.empty()) return 0.0;
  if (t <= breaks_.front().t) return breaks_.front().s;
  if (t >= breaks_.back().t) return breaks_.back().s;
  int k = span_at(t);
  const Break &a = breaks_[k], &b = breaks_[std::min<std::size_t>(k + 1, breaks_.size() - 1)];
  if (b.t <= a.t) return a.s;
  return a.s + (b.s - a.s) * (t - a.t) / (b.t - a.t);
}

double Schedule::t_at(double s) const {
  if (breaks_.empty()) return 0.0;
  for (std::size_t k = 0; k + 1 < breaks_.size(); ++k) {
    const Break &a = breaks_[k], &b = breaks_[k + 1];
    // The walk leading to a stop matches before the stop itself, so the answer is the arrival: in
    // a timetable with a stop at 4 m from 2 s to 5 s, t_at(4) gives 2.
    if (s >= a.s && s <= b.s && b.s > a.s) return a.t + (b.t - a.t) * (s - a.s) / (b.s - a.s);
    if (s == a.s) return a.t;
  }
  return s <= breaks_.front().s ? breaks_.front().t : breaks_.back().t;
}

}  // namespace crowd
