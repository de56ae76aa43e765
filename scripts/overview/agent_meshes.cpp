// The figure builder's vertex encoding and its six primitives, `commit`, and
// the box lists. The catalogues live in agent_meshes_people.cpp,
// agent_meshes_animals.cpp and agent_meshes_props.cpp.
#include "scripts/overview/agent_meshes.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace {

constexpr double PI = 3.14159265358979323846;

// Turns p about the line through pr parallel to x by rx degrees (+y toward
// +z), then about the vertical through pr by ry degrees (+z toward +x).
glm::vec3 turned(const glm::vec3& p, const glm::vec3& pr, float rx, float ry) {
  glm::dvec3 d = glm::dvec3(p) - glm::dvec3(pr);
  if (rx != 0.0f) {
    double a = double(rx) * PI / 180.0, c = std::cos(a), s = std::sin(a);
    d = {d.x, d.y * c - d.z * s, d.y * s + d.z * c};
  }
  if (ry != 0.0f) {
    double a = double(ry) * PI / 180.0, c = std::cos(a), s = std::sin(a);
    d = {d.x * c + d.z * s, d.y, -d.x * s + d.z * c};
  }
  return glm::vec3(d + glm::dvec3(pr));
}

}  // namespace

void AgentMeshes::_v(const glm::vec3& p, const glm::vec3& n, int part, int slot, const glm::vec2& pivot) {
  st.set_normal(n);
  st.set_uv(glm::vec2(float(part), float(slot)));
  st.set_uv2(pivot);
  st.add_vertex(p);
}

void AgentMeshes::tri(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, int part, int slot,
                      const glm::vec2& pivot) {
  glm::dvec3 n = glm::cross(glm::dvec3(b) - glm::dvec3(a), glm::dvec3(c) - glm::dvec3(a));
  double len2 = glm::dot(n, n);
  // Below about 1e-10 m² a triangle has no area worth a direction (the
  // collapsed rings at a blob's poles).
  glm::vec3 nf = len2 > 1e-20 ? glm::vec3(n / std::sqrt(len2)) : glm::vec3(0.0f);
  // a, c, b: clockwise seen from the normal's side, the renderer's front.
  _v(a, nf, part, slot, pivot);
  _v(c, nf, part, slot, pivot);
  _v(b, nf, part, slot, pivot);
}

void AgentMeshes::quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                       int part, int slot, const glm::vec2& pivot) {
  tri(a, b, c, part, slot, pivot);
  tri(a, c, d, part, slot, pivot);
}

void AgentMeshes::box(const glm::vec3& c, const glm::vec3& s, int part, int slot, const glm::vec2& pivot,
                      float rx, const glm::vec3& pr, float ry) {
  // A negative size is taken as its magnitude, so the faces still point out.
  glm::vec3 h = glm::abs(s) * 0.5f;
  glm::vec3 k[8];
  for (int i = 0; i < 8; ++i) {
    glm::vec3 p = c + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    k[i] = (rx != 0.0f || ry != 0.0f) ? turned(p, pr, rx, ry) : p;
  }
  quad(k[0], k[4], k[6], k[2], part, slot, pivot);  // -x
  quad(k[1], k[3], k[7], k[5], part, slot, pivot);  // +x
  quad(k[0], k[1], k[5], k[4], part, slot, pivot);  // -y
  quad(k[2], k[6], k[7], k[3], part, slot, pivot);  // +y
  quad(k[0], k[2], k[3], k[1], part, slot, pivot);  // -z
  quad(k[4], k[5], k[7], k[6], part, slot, pivot);  // +z
}

void AgentMeshes::lathe(const glm::vec3& c, const std::vector<glm::vec2>& prof, int seg, int part, int slot,
                        const glm::vec2& pivot, float sx, float sz, bool cap_top, bool cap_bottom) {
  if (prof.empty() || seg < 1) return;
  std::vector<std::vector<glm::vec3>> rings(prof.size());
  for (std::size_t k = 0; k < prof.size(); ++k) {
    rings[k].resize(std::size_t(seg));
    for (int i = 0; i < seg; ++i) {
      double a = 2.0 * PI * i / seg;
      double r = prof[k].x;
      rings[k][std::size_t(i)] =
          c + glm::vec3(float(std::cos(a) * r * sx), prof[k].y, float(std::sin(a) * r * sz));
    }
  }
  for (std::size_t k = 0; k + 1 < prof.size(); ++k) {
    const auto& A = rings[k];
    const auto& B = rings[k + 1];
    for (int i = 0; i < seg; ++i) {
      std::size_t a = std::size_t(i), b = std::size_t((i + 1) % seg);
      quad(A[a], A[b], B[b], B[a], part, slot, pivot);
    }
  }
  if (cap_bottom && prof.front().x > 0.001f) {
    glm::vec3 cb = c + glm::vec3(0.0f, prof.front().y, 0.0f);
    const auto& R = rings.front();
    for (int i = 0; i < seg; ++i) tri(cb, R[std::size_t((i + 1) % seg)], R[std::size_t(i)], part, slot, pivot);
  }
  if (cap_top && prof.back().x > 0.001f) {
    glm::vec3 ct = c + glm::vec3(0.0f, prof.back().y, 0.0f);
    const auto& R = rings.back();
    for (int i = 0; i < seg; ++i) tri(ct, R[std::size_t(i)], R[std::size_t((i + 1) % seg)], part, slot, pivot);
  }
}

void AgentMeshes::blob(const glm::vec3& c, const glm::vec3& r, int part, int slot, const glm::vec2& pivot,
                       int seg, int rings) {
  if (rings < 1) return;
  std::vector<glm::vec2> prof;
  prof.reserve(std::size_t(rings) + 1);
  for (int k = 0; k <= rings; ++k) {
    double a = PI * (double(k) / rings - 0.5);
    prof.emplace_back(float(std::cos(a)), float(std::sin(a) * r.y));
  }
  lathe(c, prof, seg, part, slot, pivot, r.x, r.z, false, false);
}

void AgentMeshes::disc_x(const glm::vec3& c, float r, float w, int part, int slot, const glm::vec2& pivot,
                         int seg) {
  glm::vec3 L(-w / 2.0f, 0.0f, 0.0f), R(w / 2.0f, 0.0f, 0.0f);
  for (int i = 0; i < seg; ++i) {
    // The last rim point is the first one again, so the rim closes exactly.
    double a0 = 2.0 * PI * i / seg, a1 = 2.0 * PI * ((i + 1) % seg) / seg;
    glm::vec3 p0(0.0f, float(std::sin(a0) * r), float(std::cos(a0) * r));
    glm::vec3 p1(0.0f, float(std::sin(a1) * r), float(std::cos(a1) * r));
    quad(c + L + p0, c + R + p0, c + R + p1, c + L + p1, part, slot, pivot);
    tri(c + R, c + R + p1, c + R + p0, part, slot, pivot);
    tri(c + L, c + L + p0, c + L + p1, part, slot, pivot);
  }
}

AgentMeshes::Mesh AgentMeshes::commit() {
  st.index();
  return st.commit();
}

AgentMeshes::Mesh AgentMeshes::boxes(const eng::Json& list) {
  AgentMeshes b;
  if (!list.is_array()) {
    if (!list.is_null()) eng::log_warning("agent_meshes: a box list must be an array of rows");
    return b.commit();
  }
  for (std::size_t r = 0; r < list.size(); ++r) {
    const eng::Json& e = list[r];
    bool ok = e.is_array() && e.size() >= 7;
    for (std::size_t i = 0; ok && i < 7; ++i) ok = e[i].is_number();
    if (!ok) {
      eng::log_warning("agent_meshes: box list row " + std::to_string(r) +
                       " needs six corner numbers and a slot; skipped");
      continue;
    }
    auto n = [&](std::size_t i) { return float(e[i].get<double>()); };
    // site (x, y, z) -> scene (x, z, -y): corners (x0, y1, z0) and (x1, y0, z1).
    glm::vec3 A(n(0), n(2), -n(4)), C(n(3), n(5), -n(1));
    glm::vec3 m = (A + C) * 0.5f;
    float yaw = e.size() > 7 && e[7].is_number() ? n(7) : 0.0f;
    double slot = e[6].get<double>();  // a whole number; kept within int
    slot = slot < -1e6 ? -1e6 : slot > 1e6 ? 1e6 : slot;
    b.box(m, glm::abs(C - A), BODY, int(slot), {}, 0.0f, m, yaw);
  }
  return b.commit();
}
