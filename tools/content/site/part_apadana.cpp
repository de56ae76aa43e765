// The Apadana: its platform, the hall's mud-brick walls on a stone socle
// ("apadana_walls"), door frames, the four corner towers, the storerooms of
// the south range, cedar ceilings and earth roofs of hall and porticoes,
// glazed bands, painted frieze, cornices and crenellations. Its 72 columns
// are in "columns", its two relief stairways in "stairs_m4".
#include "tools/content/arch/wall.h"
#include "tools/content/geom/shapes.h"
#include "tools/content/site/parts.h"
#include "tools/content/site/plan.h"

namespace content {

namespace {

constexpr float Z = plan::Z_APADANA;  // 14.61
constexpr float SOCLE = 16.2f;
constexpr float WALL_TOP = 36.6f;
constexpr float HALL_ROOF = 35.8f;
constexpr float PORTICO_ROOF = 35.3f;
constexpr float TOWER_TOP = 40.0f;

struct Door {
  float s, width, top;
};

std::vector<Opening> door_openings(const std::vector<Door>& doors) {
  std::vector<Opening> ops;
  for (const auto& d : doors) ops.push_back({d.s - d.width * 0.5f, d.s + d.width * 0.5f, Z, d.top, 0, 0});
  return ops;
}

// Dark stone frame round each door of a wall running from a to c.
void frames(MeshBuilder& b, glm::vec2 a, glm::vec2 c, float thick, const std::vector<Door>& doors) {
  glm::vec2 dir = glm::normalize(c - a);
  glm::mat4 saved = b.transform();
  b.set_transform(saved * xf_translate({a.x, a.y, 0}) * xf_rotate_z(std::atan2(dir.y, dir.x)));
  float ht = thick * 0.5f + 0.12f;
  for (const auto& d : doors) {
    float s0 = d.s - d.width * 0.5f, s1 = d.s + d.width * 0.5f;
    b.box({s0 - 0.6f, -ht, Z}, {s0, ht, d.top + 1.0f});
    b.box({s1, -ht, Z}, {s1 + 0.6f, ht, d.top + 1.0f});
    b.box({s0, -ht, d.top}, {s1, ht, d.top + 1.0f});
    // Cavetto cornice over the lintel.
    b.box({s0 - 0.9f, -ht - 0.25f, d.top + 1.0f}, {s1 + 0.9f, ht + 0.25f, d.top + 1.45f});
  }
  b.set_transform(saved);
}

// Folded-back door leaves against the inner face of a wall.
void leaves(MeshBuilder& b, glm::vec2 a, glm::vec2 c, float inner_offset, const std::vector<Door>& doors) {
  glm::vec2 dir = glm::normalize(c - a);
  glm::mat4 saved = b.transform();
  b.set_transform(saved * xf_translate({a.x, a.y, 0}) * xf_rotate_z(std::atan2(dir.y, dir.x)));
  for (const auto& d : doors) {
    float half = d.width * 0.5f;
    float v0 = std::min(inner_offset, inner_offset + (inner_offset > 0 ? 0.12f : -0.12f));
    float v1 = v0 + 0.12f;
    b.box({d.s - half - half - 0.6f, v0, Z}, {d.s - half - 0.6f, v1, d.top - 0.1f});
    b.box({d.s + half + 0.6f, v0, Z}, {d.s + half + half + 0.6f, v1, d.top - 0.1f});
  }
  b.set_transform(saved);
}

void ceiling(MeshBuilder& b, glm::vec2 lo, glm::vec2 hi, const std::vector<float>& beams_y,
             const std::vector<float>& beams_x, float z_beam, float z_board, float roof_top, bool along_x) {
  b.material("cedar");
  // Main beams on the column rows, crossbeams over them, joists, boards.
  for (float y : beams_y) b.box({lo.x, y - 0.45f, z_beam}, {hi.x, y + 0.45f, z_beam + 0.6f}, FACES_ALL & ~unsigned(FACE_ZP));
  for (float x : beams_x)
    b.box({x - 0.35f, lo.y, z_beam + 0.6f}, {x + 0.35f, hi.y, z_board}, FACES_ALL & ~unsigned(FACE_ZP));
  if (along_x)
    for (float y = lo.y + 1.2f; y < hi.y - 0.6f; y += 1.5f)
      b.box({lo.x, y, z_board - 0.25f}, {hi.x, y + 0.3f, z_board}, FACE_ZN | FACE_YN | FACE_YP);
  else
    for (float x = lo.x + 1.2f; x < hi.x - 0.6f; x += 1.5f)
      b.box({x, lo.y, z_board - 0.25f}, {x + 0.3f, hi.y, z_board}, FACE_ZN | FACE_XN | FACE_XP);
  b.box({lo.x, lo.y, z_board}, {hi.x, hi.y, z_board + 0.3f}, FACE_ZN);
  b.material("ov_roof");
  b.box({lo.x, lo.y, z_board + 0.3f}, {hi.x, hi.y, roof_top}, FACE_ZP | FACES_SIDES);
}

void tower(MeshBuilder& t, MeshBuilder& fr, glm::vec2 lo, glm::vec2 hi, int door_side) {
  const float th = 3.0f;
  // Walls: ashlar facing to 18.0, plaster above; a door to the portico and
  // windows with dark stone frames.
  glm::vec2 c[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
  for (int i = 0; i < 4; ++i) {
    glm::vec2 a = c[i], b = c[(i + 1) % 4];
    glm::vec2 dir = glm::normalize(b - a), in{-dir.y, dir.x};
    glm::vec2 a2 = a + in * (th * 0.5f), b2 = b + in * (th * 0.5f);
    float len = glm::length(b - a);
    std::vector<Opening> ops;
    if (i == door_side) ops.push_back({len * 0.5f - 1.5f, len * 0.5f + 1.5f, Z, 19.6f, 0, 0});
    std::vector<Opening> wins;
    for (float s = 5.0f; s < len - 4.0f; s += 6.5f)
      if (i != door_side || std::abs(s + 1.0f - len * 0.5f) > 3.5f) wins.push_back({s, s + 2.0f, 30.0f, 32.5f, 0, 0});
    t.material("ashlar");
    build_wall(t, a2, b2, th, Z, 18.0f, ops);
    t.material("plaster");
    std::vector<Opening> all = ops;
    all.insert(all.end(), wins.begin(), wins.end());
    build_wall(t, a2, b2, th, 18.0f, TOWER_TOP - 1.0f, all);
    // Window frames.
    glm::mat4 saved = fr.transform();
    fr.set_transform(xf_translate({a.x, a.y, 0}) * xf_rotate_z(std::atan2(dir.y, dir.x)));
    for (const auto& w : wins) {
      fr.box({w.s0 - 0.35f, -0.15f, w.z0 - 0.35f}, {w.s1 + 0.35f, 0.25f, w.z0});
      fr.box({w.s0 - 0.35f, -0.15f, w.z1}, {w.s1 + 0.35f, 0.25f, w.z1 + 0.5f});
      fr.box({w.s0 - 0.35f, -0.15f, w.z0}, {w.s0, 0.25f, w.z1});
      fr.box({w.s1, -0.15f, w.z0}, {w.s1 + 0.35f, 0.25f, w.z1});
    }
    fr.set_transform(saved);
  }
  t.material("cedar");
  t.box({lo.x + th, lo.y + th, 38.6f}, {hi.x - th, hi.y - th, 39.0f}, FACE_ZN);
  t.material("ov_roof");
  t.box({lo.x, lo.y, 39.0f}, {hi.x, hi.y, TOWER_TOP}, FACE_ZP | FACES_SIDES);
  t.material("ov_cornice");
  build_band(t, lo, hi, TOWER_TOP - 0.5f, TOWER_TOP, 0.4f);
  build_parapet_rect(t, lo, hi, TOWER_TOP, 0.8f, 0.5f, "ov_cornice", "ov_cornice", 1.4f, 4);
}

}  // namespace

void build_part_apadana(Model& m) {
  // Platform: stone retaining walls, floor on top.
  MeshBuilder& pf = m.node("apadana_platform");
  std::vector<glm::vec2> rect{{-189.6f, -2.0f}, {-71.4f, -2.0f}, {-71.4f, 116.6f}, {-189.6f, 116.6f}};
  pf.material("stone");
  pf.prism(rect, plan::Z_UNDER, Z, false, false, true);
  pf.material("floor");
  pf.prism(rect, plan::Z_UNDER, Z, true, false, false);
  pf.material("stone");
  build_band(pf, {-189.6f, -2.0f}, {-71.4f, 116.6f}, Z - 0.35f, Z, 0.12f);

  // Hall walls: 5.2 thick; central doors 5.0 x 10.5 and side doors 3.0 in
  // the north, west and east walls; two doors south to the storerooms.
  MeshBuilder& w = m.node("apadana_walls");
  MeshBuilder& fr = m.node("apadana_frames");
  MeshBuilder& dr = m.node("apadana_doors");
  fr.material("stone_dark");
  dr.material("ov_door");
  const float T = 5.2f;
  struct WallDef {
    glm::vec2 a, c;
    std::vector<Door> doors;
    float inner;  // side of the hall interior: +1 left of a->c, -1 right
  };
  const float cx = -130.6f, cy = 57.3f, bay = 17.32f;
  std::vector<WallDef> walls = {
      {{-166.2f, 90.7f}, {-94.8f, 90.7f}, {{cx + 166.2f - bay, 3.0f, 22.0f}, {cx + 166.2f, 5.0f, Z + 10.5f}, {cx + 166.2f + bay, 3.0f, 22.0f}}, -1},
      {{-163.6f, 21.9f}, {-163.6f, 93.3f}, {{cy - 21.9f - bay, 3.0f, 22.0f}, {cy - 21.9f, 5.0f, Z + 10.5f}, {cy - 21.9f + bay, 3.0f, 22.0f}}, -1},
      {{-97.4f, 21.9f}, {-97.4f, 93.3f}, {{cy - 21.9f - bay, 3.0f, 22.0f}, {cy - 21.9f, 5.0f, Z + 10.5f}, {cy - 21.9f + bay, 3.0f, 22.0f}}, 1},
      {{-166.2f, 24.5f}, {-94.8f, 24.5f}, {{cx + 166.2f - 8.66f, 3.0f, 21.5f}, {cx + 166.2f + 8.66f, 3.0f, 21.5f}}, 1},
  };
  for (const auto& wd : walls) {
    auto ops = door_openings(wd.doors);
    // High windows between the doors let light into the hall.
    float len = glm::length(wd.c - wd.a);
    std::vector<Opening> hi = ops;
    for (float s : {len * 0.5f - 26.0f, len * 0.5f - 8.66f, len * 0.5f + 8.66f, len * 0.5f + 26.0f})
      hi.push_back({s - 1.2f, s + 1.2f, 26.5f, 30.0f, 0, 0});
    w.material("stone");
    build_wall(w, wd.a, wd.c, T, Z, SOCLE, ops);
    w.material("plaster");
    build_wall(w, wd.a, wd.c, T, SOCLE, WALL_TOP, hi);
    frames(fr, wd.a, wd.c, T, wd.doors);
    leaves(dr, wd.a, wd.c, wd.inner * (T * 0.5f + 0.01f), wd.doors);
  }

  // Glazed band outside, painted frieze inside, cornice and crenellation.
  MeshBuilder& fz = m.node("apadana_friezes");
  glm::vec2 olo{-166.2f, 21.9f}, ohi{-94.8f, 93.3f}, ilo{-161.0f, 27.1f}, ihi{-100.0f, 88.1f};
  fz.material("glaze_blue");
  build_band(fz, olo, ohi, 31.5f, 33.5f, 0.05f);
  fz.material("glaze_white");
  build_band(fz, olo, ohi, 31.5f, 31.75f, 0.08f);
  build_band(fz, olo, ohi, 33.25f, 33.5f, 0.08f);
  fz.material("ov_frieze");
  fz.box({ilo.x, ilo.y, 30.5f}, {ihi.x, ilo.y + 0.05f, 31.5f}, FACE_YP | FACE_ZN | FACE_ZP);
  fz.box({ilo.x, ihi.y - 0.05f, 30.5f}, {ihi.x, ihi.y, 31.5f}, FACE_YN | FACE_ZN | FACE_ZP);
  fz.box({ilo.x, ilo.y, 30.5f}, {ilo.x + 0.05f, ihi.y, 31.5f}, FACE_XP | FACE_ZN | FACE_ZP);
  fz.box({ihi.x - 0.05f, ilo.y, 30.5f}, {ihi.x, ihi.y, 31.5f}, FACE_XN | FACE_ZN | FACE_ZP);
  fz.material("ov_cornice");
  build_band(fz, olo, ohi, WALL_TOP - 0.6f, WALL_TOP, 0.45f);
  build_parapet_rect(fz, olo, ohi, WALL_TOP, 0.9f, 0.4f, "ov_cornice", "ov_cornice", 1.5f, 4);

  // Hall ceiling and roof: beams on the column rows, 33.715..34.9, earth to 35.8.
  MeshBuilder& rf = m.node("apadana_roofs");
  std::vector<float> gy, gx;
  for (int i = 0; i < 6; ++i) {
    gy.push_back(35.65f + 8.66f * float(i));
    gx.push_back(-152.25f + 8.66f * float(i));
  }
  ceiling(rf, ilo, ihi, gy, gx, 33.715f, 34.6f, HALL_ROOF, true);
  rf.material("ov_roof");
  rf.box({olo.x, olo.y, 35.0f}, {ohi.x, ohi.y, HALL_ROOF}, FACE_ZP);
  // Porticoes: roofs to 35.3 over the column rows; painted beam ends.
  struct Portico {
    glm::vec2 lo, hi;
    std::vector<float> by, bx;
    bool along_x;
  };
  std::vector<Portico> porticos = {
      {{-189.6f, 27.4f}, {-166.2f, 87.2f}, {}, {-185.0f, -176.0f}, false},
      {{-94.8f, 27.4f}, {-71.4f, 87.2f}, {}, {-85.0f, -76.0f}, false},
      {{-160.5f, 93.3f}, {-100.7f, 116.6f}, {103.0f, 112.0f}, {}, true},
  };
  for (auto& p : porticos) {
    if (p.along_x) p.bx = gx;
    else p.by = gy;
    ceiling(rf, p.lo, p.hi, p.by, p.bx, 33.715f, 34.6f, PORTICO_ROOF, p.along_x);
    rf.material("ov_cornice");
    // A shallow cornice: the processions pass right under the front edge.
    build_band(rf, p.lo, p.hi, PORTICO_ROOF - 0.45f, PORTICO_ROOF, 0.12f);
    build_parapet_rect(rf, p.lo, p.hi, PORTICO_ROOF, 0.6f, 0.3f, "ov_cornice", "ov_cornice", 1.3f, 4);
    rf.material("cedar_paint");
    if (p.along_x)
      for (float x : p.bx) rf.box({x - 0.35f, p.hi.y, 34.3f}, {x + 0.35f, p.hi.y + 0.3f, 34.85f});
    else
      for (float y : p.by) {
        float xe = p.lo.x < -150.0f ? p.lo.x - 0.3f : p.hi.x;
        rf.box({xe, y - 0.45f, 33.9f}, {xe + 0.3f, y + 0.45f, 34.6f});
      }
  }

  // Corner towers: guard rooms with roof stairs, 40.0 high.
  MeshBuilder& tw = m.node("apadana_towers");
  MeshBuilder& twf = m.node("apadana_tower_frames");
  twf.material("stone_dark");
  tower(tw, twf, {-189.6f, 87.2f}, {-160.5f, 116.6f}, 1);
  tower(tw, twf, {-100.7f, 87.2f}, {-71.4f, 116.6f}, 3);
  tower(tw, twf, {-189.6f, -2.0f}, {-160.5f, 27.4f}, 2);
  tower(tw, twf, {-100.7f, -2.0f}, {-71.4f, 27.4f}, 2);

  // South range: two rows of storerooms under a roof at 35.8.
  MeshBuilder& sr = m.node("apadana_south_range");
  glm::vec2 slo{-160.5f, -2.0f}, shi{-100.7f, 21.9f};
  sr.material("ashlar");
  build_wall(sr, {slo.x, slo.y + 1.0f}, {shi.x, slo.y + 1.0f}, 2.0f, Z, 18.0f);
  sr.material("plaster");
  std::vector<Opening> sw;
  for (float s = 4.0f; s < 56.0f; s += 7.5f) sw.push_back({s, s + 1.6f, 27.0f, 29.5f, 0, 0});
  build_wall(sr, {slo.x, slo.y + 1.0f}, {shi.x, slo.y + 1.0f}, 2.0f, 18.0f, WALL_TOP - 1.0f, sw);
  build_wall(sr, {slo.x, 10.0f}, {shi.x, 10.0f}, 1.6f, Z, 34.6f);
  for (float x = slo.x + 7.5f; x < shi.x - 1.0f; x += 7.45f) {
    std::vector<Opening> door{{4.0f, 5.6f, Z, 18.5f, 0, 0}, {14.0f, 15.6f, Z, 18.5f, 0, 0}};
    build_wall(sr, {x, slo.y + 2.0f}, {x, 21.9f}, 1.4f, Z, 34.6f, door);
  }
  sr.material("cedar");
  sr.box({slo.x, slo.y, 34.3f}, {shi.x, 21.9f, 34.9f}, FACE_ZN);
  sr.material("ov_roof");
  sr.box({slo.x, slo.y, 34.9f}, {shi.x, 21.9f, HALL_ROOF}, FACE_ZP | FACES_SIDES);
  sr.material("ov_cornice");
  build_band(sr, slo, shi, HALL_ROOF - 0.5f, HALL_ROOF, 0.35f);
  build_parapet_rect(sr, slo, {shi.x, 21.9f}, HALL_ROOF, 0.7f, 0.35f, "ov_cornice", "ov_cornice", 1.4f, 4);
}

}  // namespace content
