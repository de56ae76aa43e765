/*
 * Turns plain rectangles into walls, roofs, platforms and room dividers by writing boxes, bands
 * and wall runs into mesh builders the caller owns. A building is made side by side,
 * counter-clockwise, each side's first corner being the zero point for its door and window
 * positions; the roof follows after the four walls. Materials set here stay on the builders
 * afterwards, while the frame builder's transform is put back after each side.
 */
#include "tools/content/arch/building.h"

#include <cmath>

#include "tools/content/arch/wall.h"

namespace content {

void side_line(const glm::vec2& lo, const glm::vec2& hi, int side, glm::vec2* a, glm::vec2* c) {
  // The mask wraps the index, so side 3 runs from {lo.x, hi.y} back to the first corner. This
  // order keeps the interior on the left of the line from a to c.
  glm::vec2 k[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
  *a = k[side & 3];
  *c = k[(side + 1) & 3];
}

void build_building(const BuildingMeshes& out, const Building& b) {
  MeshBuilder& w = *out.walls;
  const float z0 = b.floor, ztop = b.floor + b.wall_top;
  for (int side = 0; side < 4; ++side) {
    glm::vec2 a, c;
    side_line(b.lo, b.hi, side, &a, &c);
    // A left turn of dir points into the building: on the south side dir is (1, 0) and in is (0,
    // 1). Needs hi above lo on both axes, or there is no direction to normalize.
    glm::vec2 dir = glm::normalize(c - a), in{-dir.y, dir.x};
    // The wall's centre line, inside the outer face; east and west walls
    // stop at the south and north walls.
    float ht = b.thick * 0.5f;
    glm::vec2 a2 = a + in * ht, c2 = c + in * ht;
    std::vector<Opening> ops;
    for (const auto& d : b.doors)
      if (d.side == side) ops.push_back({d.s - d.width * 0.5f, d.s + d.width * 0.5f, z0, z0 + d.height, 0, 0});
    // Windows go only into this second list, so one reaching below the socle's top cuts no hole in
    // the socle. Doors are in both lists because they pass through both layers.
    std::vector<Opening> hi_ops = ops;
    for (const auto& wn : b.windows)
      if (wn.side == side)
        hi_ops.push_back({wn.s - wn.width * 0.5f, wn.s + wn.width * 0.5f, z0 + wn.z0, z0 + wn.z1, wn.niche ? -1 : 0,
                          std::min(0.6f, b.thick * 0.5f)});
    float zs = b.socle ? z0 + b.socle_h : z0;
    if (b.socle) {
      w.material(b.socle);
      build_wall(w, a2, c2, b.thick, z0, zs, ops);
    }
    w.material(b.wall);
    build_wall(w, a2, c2, b.thick, zs, ztop, hi_ops);
    // Stone frames round doors and windows.
    if (b.frame && out.frames) {
      MeshBuilder& f = *out.frames;
      f.material(b.frame);
      glm::mat4 saved = f.transform();
      // Frame coordinates: x runs along the side from corner a, y inward from the outer face. With
      // a 1.5 thick wall a door frame spans y from -0.12 to 1.62, standing proud of both faces.
      f.set_transform(saved * xf_translate({a.x, a.y, 0}) * xf_rotate_z(std::atan2(dir.y, dir.x)));
      float v0 = -0.12f, v1 = b.thick + 0.12f;
      for (const auto& d : b.doors) {
        if (d.side != side) continue;
        float s0 = d.s - d.width * 0.5f, s1 = d.s + d.width * 0.5f, zt = z0 + d.height;
        f.box({s0 - 0.45f, v0, z0}, {s0, v1, zt + 0.6f});
        f.box({s1, v0, z0}, {s1 + 0.45f, v1, zt + 0.6f});
        f.box({s0, v0, zt}, {s1, v1, zt + 0.6f});
        f.box({s0 - 0.7f, v0 - 0.2f, zt + 0.6f}, {s1 + 0.7f, v1 + 0.2f, zt + 0.95f});
      }
      for (const auto& wn : b.windows) {
        if (wn.side != side) continue;
        float s0 = wn.s - wn.width * 0.5f, s1 = wn.s + wn.width * 0.5f;
        float za = z0 + wn.z0, zb = z0 + wn.z1;
        f.box({s0 - 0.3f, v0, za - 0.3f}, {s1 + 0.3f, 0.4f, za});
        f.box({s0 - 0.3f, v0, zb}, {s1 + 0.3f, 0.4f, zb + 0.45f});
        f.box({s0 - 0.3f, v0, za}, {s0, 0.4f, zb});
        f.box({s1, v0, za}, {s1 + 0.3f, 0.4f, zb});
      }
      f.set_transform(saved);
    }
  }
  if (b.roof > 0.0f && out.roof) {
    MeshBuilder& r = *out.roof;
    glm::vec2 ilo = b.lo + glm::vec2(b.thick), ihi = b.hi - glm::vec2(b.thick);
    float zr = b.floor + b.roof;
    r.material("cedar");
    r.box({ilo.x, ilo.y, zr - 0.9f}, {ihi.x, ihi.y, zr - 0.6f}, FACE_ZN);
    float span_x = ihi.x - ilo.x, span_y = ihi.y - ilo.y;
    // Beams cross the shorter span. An inner length of 6 gets them at 1.0, 3.2 and 5.4; the 0.3
    // limit keeps one from starting right at the far wall.
    if (span_x < span_y)
      for (float y = ilo.y + 1.0f; y < ihi.y - 0.3f; y += 2.2f)
        r.box({ilo.x, y, zr - 1.3f}, {ihi.x, y + 0.35f, zr - 0.9f}, FACE_ZN | FACE_YN | FACE_YP);
    else
      for (float x = ilo.x + 1.0f; x < ihi.x - 0.3f; x += 2.2f)
        r.box({x, ilo.y, zr - 1.3f}, {x + 0.35f, ihi.y, zr - 0.9f}, FACE_ZN | FACE_XN | FACE_XP);
    r.material("ov_roof");
    r.box({b.lo.x, b.lo.y, zr - 0.6f}, {b.hi.x, b.hi.y, zr}, FACE_ZP);
    // Both heights include the floor, so only wall_top against roof counts: the defaults 8.0 and
    // 7.6 give a parapet, equal heights just a cornice at the roof's edge.
    if (ztop > zr + 0.2f) {
      // Walls rise above the roof as a parapet.
      r.material("ov_cornice");
      build_band(r, b.lo, b.hi, ztop - 0.35f, ztop, 0.25f);
      if (b.crenels) build_merlons(r, {b.lo.x, b.lo.y + 0.4f}, {b.hi.x, b.lo.y + 0.4f}, ztop, 1.3f, 1.0f, 0.6f, 1.1f, 3);
      if (b.crenels) build_merlons(r, {b.hi.x, b.hi.y - 0.4f}, {b.lo.x, b.hi.y - 0.4f}, ztop, 1.3f, 1.0f, 0.6f, 1.1f, 3);
      if (b.crenels) build_merlons(r, {b.lo.x + 0.4f, b.hi.y}, {b.lo.x + 0.4f, b.lo.y}, ztop, 1.3f, 1.0f, 0.6f, 1.1f, 3);
      if (b.crenels) build_merlons(r, {b.hi.x - 0.4f, b.lo.y}, {b.hi.x - 0.4f, b.hi.y}, ztop, 1.3f, 1.0f, 0.6f, 1.1f, 3);
    } else {
      r.material("ov_cornice");
      build_band(r, b.lo, b.hi, zr - 0.4f, zr + 0.05f, 0.3f);
    }
  }
}

void build_platform(MeshBuilder& b, const glm::vec2& lo, const glm::vec2& hi, float base, float top,
                    const char* floor) {
  b.material("stone");
  b.box({lo.x, lo.y, base}, {hi.x, hi.y, top}, FACES_SIDES);
  b.material(floor);
  b.box({lo.x, lo.y, base}, {hi.x, hi.y, top}, FACE_ZP);
}

void build_rooms(MeshBuilder& b, const glm::vec2& lo, const glm::vec2& hi, int nx, int ny, float thick, float floor,
                 float top, float door_w, float door_h) {
  float dx = (hi.x - lo.x) / float(nx), dy = (hi.y - lo.y) / float(ny);
  // Starts at 1 because the outer walls are not built here: 12 across with nx 3 gives walls 4 and
  // 8 in from lo, and nx 1 gives none.
  for (int i = 1; i < nx; ++i) {
    float x = lo.x + dx * float(i);
    for (int j = 0; j < ny; ++j) {
      float y0 = lo.y + dy * float(j), y1 = y0 + dy;
      float mid = (y1 - y0) * 0.5f;
      // The door's offset counts from the start of this segment, not from lo, as each dividing
      // wall is split per room.
      build_wall(b, {x, y0}, {x, y1}, thick, floor, top, {{mid - door_w * 0.5f, mid + door_w * 0.5f, floor, floor + door_h, 0, 0}});
    }
  }
  for (int j = 1; j < ny; ++j) {
    float y = lo.y + dy * float(j);
    for (int i = 0; i < nx; ++i) {
      float x0 = lo.x + dx * float(i), x1 = x0 + dx;
      float mid = (x1 - x0) * 0.5f;
      build_wall(b, {x0, y}, {x1, y}, thick, floor, top, {{mid - door_w * 0.5f, mid + door_w * 0.5f, floor, floor + door_h, 0, 0}});
    }
  }
}

}  // namespace content
