/*
 * Computes plan polygons, frames and simple solids, with z as the up axis. The builders append to
 * the MeshBuilder they are given and set no material, so the caller's current one applies. Nothing
 * is kept between calls, and the roughness of rocks comes from a hash, so equal arguments give
 * equal shapes.
 */
#include "tools/content/geom/shapes.h"

#include <cmath>

namespace content {

namespace {
// Mixes two integers into a repeatable value from 0 to 1, both ends included, since the low 16
// bits are divided by 65535.
float hashf(unsigned a, unsigned b) {
  unsigned h = a * 0x9E3779B1u ^ (b + 0x7f4a7c15u) * 0x85ebca6bu;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  return float(h & 0xffffu) / 65535.0f;
}
}  // namespace

std::vector<glm::vec2> clip_polygon_rect(const std::vector<glm::vec2>& poly, float x0, float y0, float x1,
                                         float y1) {
  std::vector<glm::vec2> out = poly;
  // Clips against one edge of the rectangle, reading the result of the pass before. Each point
  // inside is kept, and a crossing is added wherever a side changes from inside to outside or
  // back; the modulo closes the polygon from last point to first.
  auto clip = [&](auto inside, auto cut) {
    std::vector<glm::vec2> in = out;
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
      glm::vec2 a = in[i], b = in[(i + 1) % in.size()];
      bool ia = inside(a), ib = inside(b);
      if (ia) out.push_back(a);
      if (ia != ib) out.push_back(cut(a, b));
    }
  };
  // Called only when a and b lie on different sides of the line, so b.x - a.x is not zero. Cutting
  // (-1,0) to (3,4) at x = 0 gives y = 0 + 4 * 1 / 4 = 1.
  auto lerp_x = [](glm::vec2 a, glm::vec2 b, float x) { return glm::vec2(x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)); };
  auto lerp_y = [](glm::vec2 a, glm::vec2 b, float y) { return glm::vec2(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y); };
  clip([&](glm::vec2 p) { return p.x >= x0; }, [&](glm::vec2 a, glm::vec2 b) { return lerp_x(a, b, x0); });
  clip([&](glm::vec2 p) { return p.x <= x1; }, [&](glm::vec2 a, glm::vec2 b) { return lerp_x(a, b, x1); });
  clip([&](glm::vec2 p) { return p.y >= y0; }, [&](glm::vec2 a, glm::vec2 b) { return lerp_y(a, b, y0); });
  clip([&](glm::vec2 p) { return p.y <= y1; }, [&](glm::vec2 a, glm::vec2 b) { return lerp_y(a, b, y1); });
  // Drop repeated points.
  std::vector<glm::vec2> clean;
  for (const auto& p : out)
    if (clean.empty() || glm::length(p - clean.back()) > 1e-4f) clean.push_back(p);
  // The loop above compares neighbours only, so the last point is checked against the first here.
  if (clean.size() > 1 && glm::length(clean.front() - clean.back()) < 1e-4f) clean.pop_back();
  return clean;
}

void build_ramp_wall(MeshBuilder& b, const glm::vec2& a, const glm::vec2& c, float thick, float zb_a, float zt_a,
                     float zb_c, float zt_c) {
  glm::vec2 d = c - a;
  float len = glm::length(d);
  // A wall this short has no usable direction, and dividing by its length would spoil every
  // corner.
  if (len < 1e-4f) return;
  // The normal points to the left of a -> c: for a wall along +x it is +y. The l and r corners
  // below follow from it, and no bottom face is built.
  glm::vec2 dir = d / len, nrm{-dir.y, dir.x};
  float ht = thick * 0.5f;
  glm::vec2 al = a + nrm * ht, ar = a - nrm * ht, cl = c + nrm * ht, cr = c - nrm * ht;
  auto P = [](glm::vec2 p, float z) { return glm::vec3(p.x, p.y, z); };
  b.quad(P(ar, zb_a), P(cr, zb_c), P(cr, zt_c), P(ar, zt_a));  // right face
  b.quad(P(cl, zb_c), P(al, zb_a), P(al, zt_a), P(cl, zt_c));  // left face
  b.quad(P(ar, zt_a), P(cr, zt_c), P(cl, zt_c), P(al, zt_a));  // top
  b.quad(P(al, zb_a), P(ar, zb_a), P(ar, zt_a), P(al, zt_a));  // start end
  b.quad(P(cr, zb_c), P(cl, zb_c), P(cl, zt_c), P(cr, zt_c));  // far end
}

// The axis should have unit length, as x and z take their scale from it. For s_axis (1,0) local z
// is (0,-1,0), to the right of the axis.
glm::mat4 facade_frame(const glm::vec2& s_axis, const glm::vec3& origin) {
  glm::vec3 x{s_axis.x, s_axis.y, 0.0f}, y{0, 0, 1}, z = glm::cross(x, y);
  glm::mat4 m(1.0f);
  m[0] = glm::vec4(x, 0);
  m[1] = glm::vec4(y, 0);
  m[2] = glm::vec4(z, 0);
  m[3] = glm::vec4(origin, 1);
  return m;
}

void build_rock(MeshBuilder& b, const glm::vec3& c, const glm::vec3& r, unsigned seed, float z0, int segs,
                int rings) {
  std::vector<std::uint32_t> ids;
  std::vector<glm::vec3> pts;
  for (int i = 0; i <= rings; ++i) {
    float th = float(M_PI) * float(i) / float(rings);
    for (int s = 0; s <= segs; ++s) {
      // The last column repeats the first position, here and in the hash, so the surface closes
      // while the seam has its own vertices.
      float a = 2.0f * float(M_PI) * float(s % segs) / float(segs);
      glm::vec3 d{std::sin(th) * std::cos(a), std::sin(th) * std::sin(a), -std::cos(th)};
      float k = 0.8f + 0.35f * hashf(seed, unsigned(i * 131 + (s % segs)));
      // At the poles the whole ring falls on one point, so the noise, 0.8 to 1.15 elsewhere, must
      // not spread it.
      if (i == 0 || i == rings) k = 1.0f;
      glm::vec3 p = c + d * r * k;
      p.z = std::max(p.z, z0);
      pts.push_back(p);
    }
  }
  for (int i = 0; i <= rings; ++i)
    for (int s = 0; s <= segs; ++s) {
      glm::vec3 p = pts[std::size_t(i * (segs + 1) + s)];
      // Dividing by the squared radii gives the normal direction of an ellipsoid, taken at the
      // displaced and flattened point.
      glm::vec3 n = glm::normalize((p - c) / (r * r));
      ids.push_back(b.vertex(p, n, b.auto_uv(p, n)));
    }
  for (int i = 0; i < rings; ++i)
    for (int s = 0; s < segs; ++s) {
      std::uint32_t a = ids[std::size_t(i * (segs + 1) + s)];
      std::uint32_t bb = ids[std::size_t(i * (segs + 1) + s + 1)];
      std::uint32_t cc = ids[std::size_t((i + 1) * (segs + 1) + s + 1)];
      std::uint32_t d = ids[std::size_t((i + 1) * (segs + 1) + s)];
      b.triangle(a, bb, cc);
      b.triangle(a, cc, d);
    }
}

void build_ground_strip(MeshBuilder& b, const std::vector<glm::vec2>& line, float width, float lift,
                        float (*height)(float, float), float step) {
  std::vector<glm::vec2> pts;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    glm::vec2 a = line[i], c = line[i + 1];
    float len = glm::length(c - a);
    // Rounds up so that no piece exceeds step: a length of 20 with step 8 gives 3 pieces of about
    // 6.67.
    int n = std::max(1, int(std::ceil(len / step)));
    // The end of each segment is left out because the next one starts there; the final point is
    // added after the loop.
    for (int k = 0; k < n; ++k) pts.push_back(a + (c - a) * (float(k) / float(n)));
  }
  pts.push_back(line.back());
  float hw = width * 0.5f;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    glm::vec2 a = pts[i], c = pts[i + 1];
    glm::vec2 d = glm::normalize(c - a), n{-d.y, d.x};
    // Samples the height at each corner, not on the centre line, so the strip also tilts with the
    // ground across its width.
    auto P = [&](glm::vec2 p) { return glm::vec3(p.x, p.y, height(p.x, p.y) + lift); };
    b.quad(P(a - n * hw), P(c - n * hw), P(c + n * hw), P(a + n * hw));
  }
}

}  // namespace content
