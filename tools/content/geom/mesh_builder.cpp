/*
 * Collects vertices and triangles into one list per material, then converts them to an engine
 * mesh. The shape methods compute corners and normals in local coordinates and hand them to
 * vertex(), which applies the current transform and colour, and to triangle(), which stores
 * indices; both write to the surface that cur() finds for the current material. Material, colour,
 * transform and uv scale are therefore state to set before the shape they should affect. Vertex
 * indices count within one surface, so the material must not change between making vertices and
 * joining them. build() reads the result without altering it.
 */
#include "tools/content/geom/mesh_builder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "tools/content/geom/materials.h"

namespace content {

glm::mat4 xf_translate(const glm::vec3& t) { return glm::translate(glm::mat4(1.0f), t); }
glm::mat4 xf_rotate_z(float a) { return glm::rotate(glm::mat4(1.0f), a, glm::vec3(0, 0, 1)); }
glm::mat4 xf_scale(const glm::vec3& s) { return glm::scale(glm::mat4(1.0f), s); }

// Just records the name and drops the cached index. cur() looks the surface up at the next vertex,
// so naming a material without drawing creates no surface.
void MeshBuilder::material(const std::string& name) {
  if (name == current_ && current_index_ >= 0) return;
  current_ = name;
  current_index_ = -1;
}

// Finds the surface or appends a new one. Appending can move the whole vector, so a reference from
// an earlier call must not be kept across a call that may add a surface.
SurfaceData& MeshBuilder::surface(const std::string& name) {
  for (auto& s : surfaces_)
    if (s.material == name) return s;
  surfaces_.push_back(SurfaceData{});
  surfaces_.back().material = name;
  return surfaces_.back();
}

// Caches an index, not a pointer, because the index stays valid when surfaces_ grows.
SurfaceData& MeshBuilder::cur() {
  if (current_index_ < 0) {
    surface(current_);
    for (std::size_t i = 0; i < surfaces_.size(); ++i)
      if (surfaces_[i].material == current_) current_index_ = int(i);
  }
  return surfaces_[std::size_t(current_index_)];
}

void MeshBuilder::set_transform(const glm::mat4& m) {
  xf_ = m;
  // The inverse transpose keeps normals perpendicular under uneven scaling: with a scale of (2, 1,
  // 1), the direction (1, 1, 0) becomes (0.5, 1, 0), leaning away from the stretched axis. The
  // matrix must be invertible, so no scale factor may be zero.
  nxf_ = glm::transpose(glm::inverse(glm::mat3(m)));
  identity_ = (m == glm::mat4(1.0f));
}

std::uint32_t MeshBuilder::vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
  SurfaceData& s = cur();
  glm::vec3 wp = identity_ ? p : glm::vec3(xf_ * glm::vec4(p, 1.0f));
  glm::vec3 wn = identity_ ? n : nxf_ * n;
  float len = glm::length(wn);
  // Scaling changes a normal's length, so it is normalised again here. One of almost no length
  // becomes straight up, which avoids a division by zero.
  wn = len > 1e-12f ? wn / len : glm::vec3(0, 0, 1);
  s.positions.push_back(wp);
  s.normals.push_back(wn);
  s.uv.push_back(uv);
  s.colors.push_back(color_);
  // One coloured vertex is enough to make build() export the colours of the whole surface.
  if (color_ != glm::vec4(1.0f)) s.has_color = true;
  return std::uint32_t(s.positions.size() - 1);
}

void MeshBuilder::set_uv2(std::uint32_t v, const glm::vec2& uv2) {
  SurfaceData& s = cur();
  // The second set is grown on demand with zeros, covering vertices that were added before the
  // first call. An index beyond the surface is ignored.
  if (s.uv2.size() < s.positions.size()) s.uv2.resize(s.positions.size(), glm::vec2(0.0f));
  if (v < s.uv2.size()) s.uv2[v] = uv2;
}

void MeshBuilder::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  SurfaceData& s = cur();
  s.indices.push_back(a);
  s.indices.push_back(b);
  s.indices.push_back(c);
}

glm::vec2 MeshBuilder::auto_uv(const glm::vec3& p, const glm::vec3& n) const {
  glm::vec3 a = glm::abs(n);
  glm::vec2 uv;
  // Picks the axis where the normal is largest; ties go to z, then x. The signs on walls make u
  // run to the right as seen from outside, so images are not mirrored. A +x wall point (0, 8, 2)
  // at scale 0.25 gives (2, -0.5).
  if (a.z >= a.x && a.z >= a.y) uv = {p.x, p.y};
  else if (a.x >= a.y) uv = {n.x > 0 ? p.y : -p.y, p.z};
  else uv = {n.y > 0 ? -p.x : p.x, p.z};
  // v grows downward in texture space.
  return {uv.x * uv_scale_, -uv.y * uv_scale_};
}

void MeshBuilder::tri(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  glm::vec3 n = glm::cross(b - a, c - a);
  // The squared cross product is near zero for a sliver or repeated corners; normalising it would
  // give a meaningless normal, so nothing is drawn.
  if (glm::dot(n, n) < 1e-20f) return;
  n = glm::normalize(n);
  // Texture coordinates come from the transformed position so that separately placed pieces line
  // up. vertex() still receives the local point, since it applies the transform itself.
  auto w = [&](const glm::vec3& p) { return identity_ ? p : glm::vec3(xf_ * glm::vec4(p, 1.0f)); };
  glm::vec3 wn = glm::normalize(identity_ ? n : nxf_ * n);
  std::uint32_t i0 = vertex(a, n, auto_uv(w(a), wn));
  std::uint32_t i1 = vertex(b, n, auto_uv(w(b), wn));
  std::uint32_t i2 = vertex(c, n, auto_uv(w(c), wn));
  triangle(i0, i1, i2);
}

void MeshBuilder::quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
  // Crossing the diagonals gives one normal for all four corners, even when two neighbouring
  // corners coincide. The face is split along a to c.
  glm::vec3 n = glm::cross(c - a, d - b);
  if (glm::dot(n, n) < 1e-20f) return;
  n = glm::normalize(n);
  auto w = [&](const glm::vec3& p) { return identity_ ? p : glm::vec3(xf_ * glm::vec4(p, 1.0f)); };
  glm::vec3 wn = glm::normalize(identity_ ? n : nxf_ * n);
  std::uint32_t i0 = vertex(a, n, auto_uv(w(a), wn));
  std::uint32_t i1 = vertex(b, n, auto_uv(w(b), wn));
  std::uint32_t i2 = vertex(c, n, auto_uv(w(c), wn));
  std::uint32_t i3 = vertex(d, n, auto_uv(w(d), wn));
  triangle(i0, i1, i2);
  triangle(i0, i2, i3);
}

namespace {
// Twice the signed area of o, a, b: positive when the path turns left, zero when the points lie on
// a line.
double cross2(const glm::dvec2& o, const glm::dvec2& a, const glm::dvec2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
// Expects a, b, c counter-clockwise. Points on an edge count as inside.
bool inside_tri(const glm::dvec2& p, const glm::dvec2& a, const glm::dvec2& b, const glm::dvec2& c) {
  return cross2(a, b, p) >= 0 && cross2(b, c, p) >= 0 && cross2(c, a, p) >= 0;
}
}  // namespace

// Repeatedly cuts off a convex corner whose triangle holds no other vertex. Fewer than three
// points give an empty result, and the indices refer to the input order whatever its winding.
std::vector<std::uint32_t> triangulate(const std::vector<glm::vec2>& poly_in) {
  std::vector<std::uint32_t> out;
  std::size_t n = poly_in.size();
  if (n < 3) return out;
  std::vector<glm::dvec2> poly(poly_in.begin(), poly_in.end());
  double area = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const auto& a = poly[i];
    const auto& b = poly[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  std::vector<std::uint32_t> idx(n);
  // A clockwise outline is walked backwards, so four points become 3, 2, 1, 0 and the left-turn
  // tests below hold for both windings.
  for (std::size_t i = 0; i < n; ++i) idx[i] = std::uint32_t(area >= 0 ? i : n - 1 - i);
  std::size_t guard = 0;
  // Each pass removes one index, by a cut or by the fallback, so the loop ends after n - 3 passes;
  // the guard is a further bound.
  while (idx.size() > 3 && guard < n * n + 10) {
    ++guard;
    bool cut = false;
    std::size_t m = idx.size();
    for (std::size_t i = 0; i < m; ++i) {
      std::uint32_t ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
      const auto &a = poly[ia], &b = poly[ib], &c = poly[ic];
      if (cross2(a, b, c) <= 1e-12) continue;  // reflex or degenerate
      bool blocked = false;
      for (std::size_t j = 0; j < m && !blocked; ++j) {
        std::uint32_t k = idx[j];
        if (k == ia || k == ib || k == ic) continue;
        // Vertices at the same position as a corner, as where an outline touches itself, would
        // count as inside and block a valid ear.
        if (poly[k] == a || poly[k] == b || poly[k] == c) continue;
        blocked = inside_tri(poly[k], a, b, c);
      }
      if (blocked) continue;
      out.insert(out.end(), {ia, ib, ic});
      idx.erase(idx.begin() + std::ptrdiff_t(i));
      cut = true;
      break;
    }
    if (!cut) {
      // Degenerate remainder (collinear points): drop the flattest vertex.
      std::size_t best = 0;
      double best_v = 1e300;
      for (std::size_t i = 0; i < m; ++i) {
        double v = std::abs(cross2(poly[idx[(i + m - 1) % m]], poly[idx[i]], poly[idx[(i + 1) % m]]));
        if (v < best_v) best_v = v, best = i;
      }
      // Removed without emitting a triangle, so the result can hold fewer than n - 2 triangles.
      idx.erase(idx.begin() + std::ptrdiff_t(best));
    }
  }
  if (idx.size() == 3 && cross2(poly[idx[0]], poly[idx[1]], poly[idx[2]]) > 1e-12)
    out.insert(out.end(), {idx[0], idx[1], idx[2]});
  return out;
}

void MeshBuilder::polygon(const std::vector<glm::vec3>& pts) {
  if (pts.size() < 3) return;
  // Newell normal, then project onto the plane.
  glm::vec3 n(0.0f);
  // Summing over all edges gives the facing of the whole outline, where the cross product at a
  // single reflex corner would point the wrong way.
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const auto& a = pts[i];
    const auto& b = pts[(i + 1) % pts.size()];
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  if (glm::dot(n, n) < 1e-20f) return;
  n = glm::normalize(n);
  glm::vec3 u = std::abs(n.z) < 0.9f ? glm::normalize(glm::cross(glm::vec3(0, 0, 1), n))
                                     : glm::normalize(glm::cross(glm::vec3(0, 1, 0), n));
  // Near-horizontal faces use the x axis directly. For a downward face u is flipped, which keeps
  // u, v and n right-handed, so an outline counter-clockwise about n stays counter-clockwise in
  // 2D.
  if (std::abs(n.z) >= 0.9f) u = glm::vec3(1, 0, 0) * (n.z > 0 ? 1.0f : -1.0f);
  glm::vec3 v = glm::cross(n, u);
  std::vector<glm::vec2> flat;
  flat.reserve(pts.size());
  for (const auto& p : pts) flat.push_back({glm::dot(p, u), glm::dot(p, v)});
  auto tris = triangulate(flat);
  glm::vec3 wn = glm::normalize(identity_ ? n : nxf_ * n);
  std::vector<std::uint32_t> ids;
  ids.reserve(pts.size());
  // Every input point gets a vertex, including those the triangulation dropped, so that ids can be
  // indexed by its results.
  for (const auto& p : pts) {
    glm::vec3 wp = identity_ ? p : glm::vec3(xf_ * glm::vec4(p, 1.0f));
    ids.push_back(vertex(p, n, auto_uv(wp, wn)));
  }
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) triangle(ids[tris[i]], ids[tris[i + 1]], ids[tris[i + 2]]);
}

void MeshBuilder::polygon_facing(std::vector<glm::vec3> pts, const glm::vec3& facing) {
  glm::vec3 n(0.0f);
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const auto& a = pts[i];
    const auto& b = pts[(i + 1) % pts.size()];
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  // Works on its own copy of the points. If the normal is perpendicular to the wanted direction,
  // the given order stays.
  if (glm::dot(n, facing) < 0.0f) std::reverse(pts.begin(), pts.end());
  polygon(pts);
}

void MeshBuilder::box(const glm::vec3& lo, const glm::vec3& hi, unsigned f) {
  float x0 = lo.x, y0 = lo.y, z0 = lo.z, x1 = hi.x, y1 = hi.y, z1 = hi.z;
  // The corners must be ordered: a box with zero or negative size along any axis draws nothing.
  if (x1 - x0 <= 0 || y1 - y0 <= 0 || z1 - z0 <= 0) return;
  if (f & FACE_ZP) quad({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1});
  if (f & FACE_ZN) quad({x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0});
  if (f & FACE_XP) quad({x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1});
  if (f & FACE_XN) quad({x0, y1, z0}, {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1});
  if (f & FACE_YP) quad({x1, y1, z0}, {x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1});
  if (f & FACE_YN) quad({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1});
}

void MeshBuilder::box_yaw(const glm::vec2& c, const glm::vec2& half, float z0, float z1, float yaw,
                          unsigned faces) {
  glm::mat4 saved = xf_;
  // Read from right to left: the box is turned about its own centre, moved to c, then placed by
  // the caller's transform.
  set_transform(saved * xf_translate({c.x, c.y, 0}) * xf_rotate_z(yaw));
  box({-half.x, -half.y, z0}, {half.x, half.y, z1}, faces);
  // Restored through set_transform, because the normal matrix and the identity flag must follow
  // the matrix.
  set_transform(saved);
}

void MeshBuilder::prism(const std::vector<glm::vec2>& poly_in, float z0, float z1, bool top, bool bottom,
                        bool sides) {
  std::size_t n = poly_in.size();
  if (n < 3) return;
  std::vector<glm::vec2> poly = poly_in;
  double area = 0;
  for (std::size_t i = 0; i < n; ++i) area += poly[i].x * poly[(i + 1) % n].y - poly[(i + 1) % n].x * poly[i].y;
  // The copy is made counter-clockwise so that the side quads face outwards and the top faces up.
  if (area < 0) std::reverse(poly.begin(), poly.end());
  if (sides)
    for (std::size_t i = 0; i < n; ++i) {
      const auto& a = poly[i];
      const auto& b = poly[(i + 1) % n];
      quad({a.x, a.y, z0}, {b.x, b.y, z0}, {b.x, b.y, z1}, {a.x, a.y, z1});
    }
  if (top) {
    std::vector<glm::vec3> p;
    for (auto& v : poly) p.push_back({v.x, v.y, z1});
    polygon(p);
  }
  if (bottom) {
    std::vector<glm::vec3> p;
    // Walked in reverse so that this cap faces down.
    for (auto it = poly.rbegin(); it != poly.rend(); ++it) p.push_back({it->x, it->y, z0});
    polygon(p);
  }
}

void MeshBuilder::lathe(const glm::vec2& c, const std::vector<glm::vec2>& profile, int segs, int flutes,
                        float depth, float phase) {
  if (profile.size() < 2 || segs < 3) return;
  std::size_t rings = profile.size();
  // Radius factor around the circle: concave channels between sharp arrises.
  auto radial = [&](float a) {
    if (flutes <= 0) return 1.0f;
    // t runs from 0 to 1 across one flute: the factor is 1 at the edges and 1 - depth in the
    // middle. With 4 flutes, an angle of 45 degrees gives t = 0.5. If segs equals flutes, every
    // sample falls at the same t and the channels disappear, so use several segments per flute.
    float t = std::fmod(a * float(flutes) / (2.0f * float(M_PI)), 1.0f);
    if (t < 0) t += 1.0f;
    float s = std::sin(t * float(M_PI));
    return 1.0f - depth * s;
  };
  // Each ring has segs + 1 points; the last repeats the first, so that u can reach its end value
  // instead of jumping back across the last segment.
  std::vector<glm::vec3> pts(rings * std::size_t(segs + 1));
  for (std::size_t r = 0; r < rings; ++r)
    for (int s = 0; s <= segs; ++s) {
      float a = phase + 2.0f * float(M_PI) * float(s) / float(segs);
      float rad = profile[r].x * radial(a);
      pts[r * std::size_t(segs + 1) + std::size_t(s)] = {c.x + rad * std::cos(a), c.y + rad * std::sin(a), profile[r].y};
    }
  // Perimeter length per ring for texture u.
  std::vector<std::uint32_t> ids(pts.size());
  for (std::size_t r = 0; r < rings; ++r) {
    for (int s = 0; s <= segs; ++s) {
      std::size_t i = r * std::size_t(segs + 1) + std::size_t(s);
      // Neighbours wrap past the duplicated seam point, so both copies get the same normal and no
      // crease shows.
      int sp = s == 0 ? segs - 1 : s - 1, sn = s == segs ? 1 : s + 1;
      glm::vec3 du = pts[r * std::size_t(segs + 1) + std::size_t(sn)] - pts[r * std::size_t(segs + 1) + std::size_t(sp)];
      // The end rings use a one-sided slope. Repeating a profile point makes a hard edge: the
      // first copy sees just the slope below it, the second just the one above.
      std::size_t rp = r == 0 ? 0 : r - 1, rn = r + 1 == rings ? r : r + 1;
      glm::vec3 dv = pts[rn * std::size_t(segs + 1) + std::size_t(s)] - pts[rp * std::size_t(segs + 1) + std::size_t(s)];
      glm::vec3 n = glm::cross(du, dv);
      // On the axis a ring shrinks to a point and has no tangent. The normal then falls back to
      // radial, or to straight down or up when the radius is almost zero.
      if (glm::dot(n, n) < 1e-16f) {
        float a = phase + 2.0f * float(M_PI) * float(s) / float(segs);
        n = {std::cos(a), std::sin(a), 0.0f};
        if (profile[r].x < 1e-4f) n = {0, 0, r == 0 ? -1.0f : 1.0f};
      }
      // The radius is floored at 0.3 for the texture. At scale 0.25, radius 1 spans about 1.57 in
      // u, while radius 0.1 is treated as 0.3 and spans about 0.47.
      float u = float(s) / float(segs) * 2.0f * float(M_PI) * std::max(0.3f, profile[r].x) * uv_scale_;
      ids[i] = vertex(pts[i], glm::normalize(n), {u, -profile[r].y * uv_scale_});
    }
  }
  for (std::size_t r = 0; r + 1 < rings; ++r) {
    // The band between two copies of a profile point has no height, so it gets no triangles.
    if (profile[r] == profile[r + 1]) continue;
    for (int s = 0; s < segs; ++s) {
      std::uint32_t a = ids[r * std::size_t(segs + 1) + std::size_t(s)];
      std::uint32_t b = ids[r * std::size_t(segs + 1) + std::size_t(s + 1)];
      std::uint32_t cc = ids[(r + 1) * std::size_t(segs + 1) + std::size_t(s + 1)];
      std::uint32_t d = ids[(r + 1) * std::size_t(segs + 1) + std::size_t(s)];
      // At a tip two corners of the band's quad coincide, so just one of its two triangles is
      // drawn.
      if (profile[r].x > 1e-5f) triangle(a, b, cc);
      if (profile[r + 1].x > 1e-5f) triangle(a, cc, d);
    }
  }
}

void MeshBuilder::disc(const glm::vec2& c, float r, float z, int segs, bool up, float phase) {
  glm::vec3 n(0, 0, up ? 1.0f : -1.0f);
  auto w = [&](const glm::vec3& p) { return identity_ ? p : glm::vec3(xf_ * glm::vec4(p, 1.0f)); };
  glm::vec3 wn = glm::normalize(identity_ ? n : nxf_ * n);
  glm::vec3 cp{c.x, c.y, z};
  std::uint32_t ci = vertex(cp, n, auto_uv(w(cp), wn));
  std::vector<std::uint32_t> rim;
  for (int s = 0; s < segs; ++s) {
    float a = phase + 2.0f * float(M_PI) * float(s) / float(segs);
    glm::vec3 p{c.x + r * std::cos(a), c.y + r * std::sin(a), z};
    rim.push_back(vertex(p, n, auto_uv(w(p), wn)));
  }
  for (int s = 0; s < segs; ++s) {
    // The rim has no duplicate point, since its texture coordinates come from position; the modulo
    // closes the fan.
    std::uint32_t a = rim[std::size_t(s)], b = rim[std::size_t((s + 1) % segs)];
    if (up) triangle(ci, a, b);
    else triangle(ci, b, a);
  }
}

void MeshBuilder::cylinder(const glm::vec2& c, float r0, float r1, float z0, float z1, int segs, bool top,
                           bool bottom, float phase) {
  // The caps use the same segment count and phase, so their rims meet the side exactly, but they
  // have vertices of their own, which keeps the edge sharp. A zero radius gets no cap.
  lathe(c, {{r0, z0}, {r1, z1}}, segs, 0, 0.0f, phase);
  if (top && r1 > 0) disc(c, r1, z1, segs, true, phase);
  if (bottom && r0 > 0) disc(c, r0, z0, segs, false, phase);
}

void MeshBuilder::tube(const std::vector<glm::vec3>& path, const std::vector<float>& radii, int segs) {
  // A path with fewer than two points, or a radius count that differs from it, draws nothing.
  if (path.size() < 2 || radii.size() != path.size()) return;
  std::size_t n = path.size();
  std::vector<std::uint32_t> ids;
  for (std::size_t i = 0; i < n; ++i) {
    // The direction at a point runs from its previous to its next neighbour, so the rings tilt
    // evenly through bends; the ends use their one segment. The two points compared must differ.
    glm::vec3 t = glm::normalize(path[std::min(i + 1, n - 1)] - path[i == 0 ? 0 : i - 1]);
    // A nearly vertical direction uses x as reference, because a cross product with a parallel
    // vector vanishes.
    glm::vec3 ref = std::abs(t.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    glm::vec3 u = glm::normalize(glm::cross(ref, t));
    glm::vec3 v = glm::cross(t, u);
    for (int s = 0; s <= segs; ++s) {
      float a = 2.0f * float(M_PI) * float(s) / float(segs);
      glm::vec3 d = u * std::cos(a) + v * std::sin(a);
      // The normal is purely radial and ignores taper. v advances 0.5 per path point, whatever the
      // distance between points.
      ids.push_back(vertex(path[i] + d * radii[i], d, {float(s) / float(segs), float(i) * 0.5f}));
    }
  }
  for (std::size_t i = 0; i + 1 < n; ++i)
    for (int s = 0; s < segs; ++s) {
      std::uint32_t a = ids[i * std::size_t(segs + 1) + std::size_t(s)];
      std::uint32_t b = ids[i * std::size_t(segs + 1) + std::size_t(s + 1)];
      std::uint32_t c = ids[(i + 1) * std::size_t(segs + 1) + std::size_t(s + 1)];
      std::uint32_t d = ids[(i + 1) * std::size_t(segs + 1) + std::size_t(s)];
      // u x v = t: counter-clockwise seen from outside when walking +a.
      triangle(a, b, c);
      triangle(a, c, d);
    }
}

void MeshBuilder::ellipsoid(const glm::vec3& c, const glm::vec3& r, int segs, int rings) {
  std::vector<std::uint32_t> ids;
  for (int i = 0; i <= rings; ++i) {
    float th = float(M_PI) * float(i) / float(rings);  // from the bottom
    float z = -std::cos(th), rr = std::sin(th);
    for (int s = 0; s <= segs; ++s) {
      float a = 2.0f * float(M_PI) * float(s) / float(segs);
      glm::vec3 d{rr * std::cos(a), rr * std::sin(a), z};
      glm::vec3 p = c + d * r;
      // Dividing by the radii gives the true ellipsoid normal: for radii (2, 1, 1), the diagonal
      // direction (1, 1, 0) leans to (0.5, 1, 0). No radius may be zero.
      glm::vec3 n = glm::normalize(d / r);
      ids.push_back(vertex(p, n, {float(s) / float(segs), float(i) / float(rings)}));
    }
  }
  for (int i = 0; i < rings; ++i)
    for (int s = 0; s < segs; ++s) {
      std::uint32_t a = ids[std::size_t(i * (segs + 1) + s)];
      std::uint32_t b = ids[std::size_t(i * (segs + 1) + s + 1)];
      std::uint32_t cc = ids[std::size_t((i + 1) * (segs + 1) + s + 1)];
      std::uint32_t d = ids[std::size_t((i + 1) * (segs + 1) + s)];
      // The first and last bands touch a pole, where one triangle of each quad would collapse, so
      // it is left out.
      if (i > 0) triangle(a, b, cc);
      if (i + 1 < rings) triangle(a, cc, d);
    }
}

void MeshBuilder::append(const MeshBuilder& other) {
  glm::vec4 saved_color = color_;
  std::string saved_mat = current_;
  for (const auto& s : other.surfaces_) {
    material(s.material);
    // Taken before copying, as the surface may already hold vertices: with 24 present, index 3 of
    // the other builder becomes 27.
    std::uint32_t base = std::uint32_t(cur().positions.size());
    for (std::size_t i = 0; i < s.positions.size(); ++i) {
      color_ = s.colors[i];
      // Going through vertex() applies the current transform on top of whatever the other builder
      // had already applied to its stored positions.
      vertex(s.positions[i], s.normals[i], s.uv[i]);
    }
    SurfaceData& d = cur();
    for (auto idx : s.indices) d.indices.push_back(base + idx);
  }
  color_ = saved_color;
  material(saved_mat);
}

std::size_t MeshBuilder::triangle_count() const {
  std::size_t n = 0;
  for (const auto& s : surfaces_) n += s.indices.size() / 3;
  return n;
}

std::shared_ptr<eng::Mesh> MeshBuilder::build(const std::string& name) const {
  auto mesh = std::make_shared<eng::Mesh>();
  mesh->name = name;
  for (const auto& s : surfaces_) {
    // A surface can exist without triangles, for example when requested through surface(); it is
    // left out of the mesh.
    if (s.indices.empty()) continue;
    eng::SurfaceArrays a;
    a.positions.reserve(s.positions.size());
    // to_scene is a pure rotation, so it serves normals as well as points and leaves the triangle
    // winding unchanged.
    for (const auto& p : s.positions) a.positions.push_back(to_scene(p));
    for (const auto& n : s.normals) a.normals.push_back(to_scene(n));
    a.uv = s.uv;
    if (s.has_color) a.colors = s.colors;
    if (!s.uv2.empty()) {
      a.uv2 = s.uv2;
      // Vertices added after the last set_uv2 call have no entry yet; padding with zeros makes the
      // array match the positions.
      a.uv2.resize(a.positions.size(), glm::vec2(0.0f));
    }
    a.indices = s.indices;
    mesh->add_surface(std::move(a), material_for(s.material), s.material);
  }
  return mesh;
}

}  // namespace content
