/*
 * Stores a line as vertices with the arc length at each, and answers positions by finding the
 * segment that holds a given length. Lanes have one vertex per path vertex, so the path's own arc
 * lengths serve them too.
 */
#include "tools/overview/agents/path.h"

#include <algorithm>
#include <cmath>

namespace crowd {

Path::Path(std::vector<glm::dvec2> points, bool closed) : closed_(closed) {
  // Repeated points would give segments without a direction.
  for (const auto& p : points)
    if (v_.empty() || glm::length(p - v_.back()) > 1e-6) v_.push_back(p);
  if (closed_ && v_.size() > 1 && glm::length(v_.front() - v_.back()) <= 1e-6) v_.pop_back();
  // The closing segment becomes an ordinary one: a 10 m square has five vertices, at 0, 10, 20, 30
  // and 40.
  if (closed_ && v_.size() > 1) v_.push_back(v_.front());
  s_.assign(v_.size(), 0.0);
  for (std::size_t i = 1; i < v_.size(); ++i) s_[i] = s_[i - 1] + glm::length(v_[i] - v_[i - 1]);
}

Path Path::out_and_back(const std::vector<glm::dvec2>& points, double half_width) {
  Path line(points, false);
  // Negative offsets lie to the right. A line from (0, 0) to (10, 0) with half width 1 goes out
  // along y = -1 and back along y = 1, a loop of 24 m.
  auto right = line.lane(-half_width), left = line.lane(half_width);
  std::vector<glm::dvec2> loop(right.begin(), right.end());
  loop.insert(loop.end(), left.rbegin(), left.rend());
  return Path(loop, true);
}

double Path::wrap(double s) const {
  double len = length();
  if (len <= 0) return 0;
  if (closed_) {
    s = std::fmod(s, len);
    // fmod keeps the sign: -5 on a 40 m loop becomes 35.
    if (s < 0) s += len;
    return s;
  }
  return std::clamp(s, 0.0, len);
}

int Path::segment(double s) const {
  if (v_.size() < 2) return 0;
  // A length exactly at a vertex belongs to the segment starting there; the clamp keeps the path's
  // end in the last segment.
  auto it = std::upper_bound(s_.begin(), s_.end(), s);
  int k = int(it - s_.begin()) - 1;
  return std::clamp(k, 0, int(v_.size()) - 2);
}

glm::dvec2 Path::at(double s, const std::vector<glm::dvec2>& lv) const {
  if (v_.empty()) return {0, 0};
  if (v_.size() == 1) return lv[0];
  s = wrap(s);
  int k = segment(s);
  double len = s_[k + 1] - s_[k];
  // The fraction is taken on the path itself, so walkers at the same s stay abreast in every lane.
  double f = len > 0 ? (s - s_[k]) / len : 0.0;
  return lv[k] + (lv[k + 1] - lv[k]) * f;
}

glm::dvec2 Path::direction(double s) const {
  if (v_.size() < 2) return {0, 1};
  int k = segment(wrap(s));
  return glm::normalize(v_[k + 1] - v_[k]);
}

std::vector<glm::dvec2> Path::lane(double offset) const {
  std::size_t n = v_.size();
  std::vector<glm::dvec2> out(n);
  if (n < 2 || offset == 0.0) return v_;
  auto normal = [&](std::size_t a) {  // left normal of segment a -> a+1
    glm::dvec2 d = glm::normalize(v_[a + 1] - v_[a]);
    return glm::dvec2(-d.y, d.x);
  };
  for (std::size_t i = 0; i < n; ++i) {
    bool has_in = i > 0 || closed_, has_out = i + 1 < n || closed_;
    // On a closed path the first and last vertices are the same corner, so both use the last and
    // first segments and the lane closes too.
    std::size_t in_seg = i > 0 ? i - 1 : n - 2, out_seg = i + 1 < n ? i : 0;
    glm::dvec2 n1 = has_in ? normal(in_seg) : normal(out_seg);
    glm::dvec2 n2 = has_out ? normal(out_seg) : n1;
    double c = glm::dot(n1, n2);
    // Mitre: the offset point where the two offset segments meet, kept
    // within three offsets at sharp turns.
    double k = std::min(1.0 / std::max(0.5 * (1.0 + c), 1e-9), 9.0);
    // The mean normal is shorter than 1 at a bend. At a right angle it is (0.5, 0.5) and k is 2,
    // giving (1, 1), one offset from both segments.
    glm::dvec2 m = (n1 + n2) * 0.5;
    if (glm::length(m) < 1e-9) m = n1;
    out[i] = v_[i] + m * (offset * k);
  }
  return out;
}

}  // namespace crowd
