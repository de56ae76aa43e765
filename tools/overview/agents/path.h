#pragma once
// A walking line in the site plane (x grid east, y grid north), measured by
// arc length, and lanes parallel to it.
#include <vector>

#include <glm/glm.hpp>

namespace crowd {

class Path {
 public:
  Path() = default;
  // A closed path returns from its last point to its first; arc length
  // then wraps.
  Path(std::vector<glm::dvec2> points, bool closed);
  // A closed loop along an open line: out on one side, back on the other,
  // `half_width` from the line, so that two-way traffic keeps apart.
  static Path out_and_back(const std::vector<glm::dvec2>& points, double half_width);

  bool closed() const { return closed_; }
  double length() const { return s_.empty() ? 0.0 : s_.back(); }
  // Vertices, with the first repeated at the end of a closed path.
  const std::vector<glm::dvec2>& vertices() const { return v_; }
  // Arc length at each vertex.
  const std::vector<double>& vertex_s() const { return s_; }

  // Vertices of the lane `offset` metres to the left of the direction of
  // travel (mitred corners), one per vertex of the path.
  std::vector<glm::dvec2> lane(double offset) const;
  // The point at arc length s of the path, or of one of its lanes (wrapped
  // on a closed path, clamped on an open one).
  glm::dvec2 at(double s) const { return at(s, v_); }
  glm::dvec2 at(double s, const std::vector<glm::dvec2>& lane_vertices) const;
  // Unit direction of travel at arc length s.
  glm::dvec2 direction(double s) const;
  double wrap(double s) const;

 private:
  int segment(double s) const;
  std::vector<glm::dvec2> v_;
  std::vector<double> s_;
  bool closed_ = false;
};

}  // namespace crowd
