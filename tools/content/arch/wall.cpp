/*
 * Builds walls, merlons, slabs, bands and parapets out of boxes. A wall is gridded along its
 * length and height, and each grid cell becomes one box, thinned or left out by the openings that
 * cover it. A rectangular parapet stands its merlon rows on its own four walls. Functions that
 * change the builder's transform or material put it back before returning, so the caller's state
 * survives.
 */
#include "tools/content/arch/wall.h"

#include <algorithm>
#include <cmath>

namespace content {

void build_wall(MeshBuilder& b, const glm::vec2& a, const glm::vec2& c, float thick, float z0, float z1,
                const std::vector<Opening>& ops) {
  glm::vec2 d = c - a;
  float len = glm::length(d);
  if (len < 1e-4f || z1 <= z0) return;
  glm::mat4 saved = b.transform();
  b.set_transform(saved * xf_translate({a.x, a.y, 0.0f}) * xf_rotate_z(std::atan2(d.y, d.x)));
  float ht = thick * 0.5f;
  // The wall is cut at its two ends and at the opening edges between them: a 10 m wall with a door
  // from 4 to 6 gives the spans 0-4, 4-6 and 6-10.
  std::vector<float> us{0.0f, len};
  for (const auto& o : ops) {
    if (o.s0 > 0.0f && o.s0 < len) us.push_back(o.s0);
    if (o.s1 > 0.0f && o.s1 < len) us.push_back(o.s1);
  }
  std::sort(us.begin(), us.end());
  us.erase(std::unique(us.begin(), us.end(), [](float x, float y) { return std::abs(x - y) < 1e-4f; }), us.end());
  for (std::size_t i = 0; i + 1 < us.size(); ++i) {
    float ua = us[i], ub = us[i + 1];
    // Opening edges fall only at span ends, so testing the midpoint settles the whole span.
    float um = 0.5f * (ua + ub);
    std::vector<const Opening*> cover;
    std::vector<float> zs{z0, z1};
    for (const auto& o : ops)
      if (o.s0 <= um && o.s1 >= um) {
        cover.push_back(&o);
        zs.push_back(std::clamp(o.z0, z0, z1));
        zs.push_back(std::clamp(o.z1, z0, z1));
      }
    std::sort(zs.begin(), zs.end());
    zs.erase(std::unique(zs.begin(), zs.end(), [](float x, float y) { return std::abs(x - y) < 1e-4f; }), zs.end());
    for (std::size_t k = 0; k + 1 < zs.size(); ++k) {
      float za = zs[k], zb = zs[k + 1], zm = 0.5f * (za + zb);
      // The box starts at full thickness and niches shave it from either face; where several
      // overlap, the deepest counts. A 1 m wall with a 0.3 m niche on the left runs from -0.5 to
      // 0.2.
      float vlo = -ht, vhi = ht;
      bool open = false;
      for (const Opening* o : cover) {
        if (o->z0 > zm || o->z1 < zm) continue;
        if (o->side == 0) open = true;
        else if (o->side > 0) vhi = std::min(vhi, ht - o->depth);
        else vlo = std::max(vlo, -ht + o->depth);
      }
      if (open || vhi - vlo < 1e-3f) continue;
      unsigned faces = FACES_ALL;
      // Only the band at the wall's foot loses its underside. The band above a door keeps it,
      // since it shows as the underside of the lintel.
      if (za <= z0 + 1e-4f) faces &= ~unsigned(FACE_ZN);
      if (ua <= 1e-4f && ops.empty()) faces |= FACE_XN;
      b.box({ua, vlo, za}, {ub, vhi, zb}, faces);
    }
  }
  b.set_transform(saved);
}

void build_merlon(MeshBuilder& b, float w, float d, float h, int steps) {
  float sh = h / float(steps);
  for (int k = 0; k < steps; ++k) {
    // Each step narrows by an equal share of the width: 1.2 m in three steps gives half widths of
    // 0.6, 0.4 and 0.2.
    float hw = w * 0.5f * (1.0f - float(k) / float(steps));
    b.box({-hw, -d * 0.5f, float(k) * sh}, {hw, d * 0.5f, float(k + 1) * sh}, k == 0 ? FACES_NO_BOTTOM : FACES_ALL & ~unsigned(FACE_ZN));
  }
}

void build_merlons(MeshBuilder& b, const glm::vec2& a, const glm::vec2& c, float z, float spacing, float w,
                   float d, float h, int steps) {
  glm::vec2 dd = c - a;
  float len = glm::length(dd);
  if (len < spacing * 0.5f) return;
  // The count rounds down and the step stretches to fill the line evenly: 10 m at a spacing of 1.5
  // gives 6 merlons 1.67 m apart, the first 0.83 m in.
  int n = std::max(1, int(std::floor(len / spacing)));
  float step = len / float(n);
  glm::mat4 saved = b.transform();
  float yaw = std::atan2(dd.y, dd.x);
  for (int i = 0; i < n; ++i) {
    glm::vec2 p = a + dd * ((float(i) + 0.5f) * step / len);
    b.set_transform(saved * xf_translate({p.x, p.y, z}) * xf_rotate_z(yaw));
    build_merlon(b, w, d, h, steps);
  }
  b.set_transform(saved);
}

void build_slab(MeshBuilder& b, const glm::vec2& lo, const glm::vec2& hi, float z0, float z1, const char* under,
                const char* sides, const char* top) {
  std::string saved = b.current_material();
  b.material(under);
  b.box({lo.x, lo.y, z0}, {hi.x, hi.y, z1}, FACE_ZN);
  b.material(sides);
  b.box({lo.x, lo.y, z0}, {hi.x, hi.y, z1}, FACES_SIDES);
  b.material(top);
  b.box({lo.x, lo.y, z0}, {hi.x, hi.y, z1}, FACE_ZP);
  b.material(saved);
}

void build_band(MeshBuilder& b, const glm::vec2& lo, const glm::vec2& hi, float z0, float z1, float out) {
  b.box({lo.x - out, lo.y - out, z0}, {hi.x + out, hi.y + out, z1}, FACES_SIDES);
  // The underside is only the ring that projects beyond the wall: a face
  // across the whole rectangle would be a false ceiling in the room inside.
  if (out <= 0.0f) return;
  // The first two strips include the corners and the other two fit between them, so no part of the
  // ring is covered twice.
  b.box({lo.x - out, lo.y - out, z0}, {hi.x + out, lo.y, z1}, FACE_ZN);
  b.box({lo.x - out, hi.y, z0}, {hi.x + out, hi.y + out, z1}, FACE_ZN);
  b.box({lo.x - out, lo.y, z0}, {lo.x, hi.y, z1}, FACE_ZN);
  b.box({hi.x, lo.y, z0}, {hi.x + out, hi.y, z1}, FACE_ZN);
}

void build_parapet_rect(MeshBuilder& b, const glm::vec2& lo, const glm::vec2& hi, float z, float thick, float h,
                        const char* wall_mat, const char* merlon_mat, float spacing, int steps) {
  std::string saved = b.current_material();
  b.material(wall_mat);
  b.box({lo.x, lo.y, z}, {hi.x, lo.y + thick, z + h}, FACES_NO_BOTTOM);
  b.box({lo.x, hi.y - thick, z}, {hi.x, hi.y, z + h}, FACES_NO_BOTTOM);
  // These two walls stop short by `thick` at both ends, leaving the corners to the first two.
  b.box({lo.x, lo.y + thick, z}, {lo.x + thick, hi.y - thick, z + h}, FACES_NO_BOTTOM);
  b.box({hi.x - thick, lo.y + thick, z}, {hi.x, hi.y - thick, z + h}, FACES_NO_BOTTOM);
  if (merlon_mat) {
    b.material(merlon_mat);
    float zt = z + h, mw = spacing * 0.8f, mh = spacing * 1.1f;
    float t = thick * 0.5f;
    // The four rows run counter-clockwise round the rectangle, which turns each merlon's front,
    // its -y side, outward.
    build_merlons(b, {lo.x, lo.y + t}, {hi.x, lo.y + t}, zt, spacing, mw, thick, mh, steps);
    build_merlons(b, {hi.x, hi.y - t}, {lo.x, hi.y - t}, zt, spacing, mw, thick, mh, steps);
    build_merlons(b, {lo.x + t, hi.y}, {lo.x + t, lo.y}, zt, spacing, mw, thick, mh, steps);
    build_merlons(b, {hi.x - t, lo.y}, {hi.x - t, hi.y}, zt, spacing, mw, thick, mh, steps);
  }
  b.material(saved);
}

}  // namespace content
