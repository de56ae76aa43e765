#pragma once
// A rigid-plus-scale transform: a 3x3 basis and an origin, as scene nodes use.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace eng {

struct Transform3D {
  glm::mat3 basis{1.0f};
  glm::vec3 origin{0.0f};

  Transform3D() = default;
  Transform3D(const glm::mat3& b, const glm::vec3& o) : basis(b), origin(o) {}
  explicit Transform3D(const glm::mat4& m) : basis(glm::mat3(m)), origin(glm::vec3(m[3])) {}

  static Transform3D translated(const glm::vec3& t) { return {glm::mat3(1.0f), t}; }
  // Rotation about an axis by an angle in radians (right-handed).
  static Transform3D rotated(const glm::vec3& axis, float angle) {
    return {glm::mat3(glm::rotate(glm::mat4(1.0f), angle, axis)), glm::vec3(0.0f)};
  }
  static Transform3D scaled(const glm::vec3& s) {
    return {glm::mat3(glm::scale(glm::mat4(1.0f), s)), glm::vec3(0.0f)};
  }
  // A transform at `eye` whose -z axis looks toward `target`.
  static Transform3D looking_at(const glm::vec3& eye, const glm::vec3& target,
                                const glm::vec3& up = {0, 1, 0});

  glm::vec3 xform(const glm::vec3& p) const { return basis * p + origin; }
  glm::vec3 xform_dir(const glm::vec3& d) const { return basis * d; }
  Transform3D inverse() const {
    glm::mat3 inv = glm::inverse(basis);
    return {inv, -(inv * origin)};
  }
  Transform3D operator*(const Transform3D& o) const { return {basis * o.basis, basis * o.origin + origin}; }
  bool operator==(const Transform3D& o) const { return basis == o.basis && origin == o.origin; }
  glm::mat4 to_mat4() const {
    glm::mat4 m(basis);
    m[3] = glm::vec4(origin, 1.0f);
    return m;
  }
};

inline Transform3D Transform3D::looking_at(const glm::vec3& eye, const glm::vec3& target,
                                           const glm::vec3& up) {
  glm::vec3 z = glm::normalize(eye - target);
  glm::vec3 x = glm::cross(up, z);
  if (glm::dot(x, x) < 1e-12f) x = glm::cross(glm::vec3(0, 0, 1), z);
  x = glm::normalize(x);
  glm::vec3 y = glm::cross(z, x);
  return {glm::mat3(x, y, z), eye};
}

// Axis-aligned box: a low corner and a size, as culling and bounds use.
struct Aabb {
  glm::vec3 position{0.0f};
  glm::vec3 size{0.0f};
  glm::vec3 end() const { return position + size; }
  glm::vec3 center() const { return position + size * 0.5f; }
  bool empty() const { return size.x <= 0 && size.y <= 0 && size.z <= 0; }
  Aabb merged(const Aabb& o) const {
    glm::vec3 lo = glm::min(position, o.position), hi = glm::max(end(), o.end());
    return {lo, hi - lo};
  }
  void expand(const glm::vec3& p) {
    glm::vec3 lo = glm::min(position, p), hi = glm::max(end(), p);
    position = lo;
    size = hi - lo;
  }
  // The box that holds this box after transforming it.
  Aabb transformed(const Transform3D& t) const;
};

inline Aabb Aabb::transformed(const Transform3D& t) const {
  glm::vec3 c = t.xform(center());
  glm::mat3 a = glm::mat3(glm::abs(t.basis[0]), glm::abs(t.basis[1]), glm::abs(t.basis[2]));
  glm::vec3 half = a * (size * 0.5f);
  return {c - half, half * 2.0f};
}

}  // namespace eng
