// The Gate of All Nations: a square hall with mud-brick walls on a stone
// socle, three doors between stone piers (bulls to the west, lamassu to
// the east), a stone bench, cedar ceiling, earth roof with cornice and
// crenellation, bronze-sheathed doors. Its four columns are in "columns".
#include "scripts/site_facts.h"
#include "tools/content/arch/guardian.h"
#include "tools/content/arch/wall.h"
#include "tools/content/geom/shapes.h"
#include "tools/content/site/parts.h"
#include "tools/content/site/plan.h"

namespace content {

namespace {

constexpr float Z0 = plan::Z_NORTH;         // 11.74
constexpr float DOOR_TOP = 22.24f;          // 10.5 m openings
constexpr float PIER_STONE_TOP = 23.6f;
constexpr float UPPER_TOP = 28.6f;
constexpr float CEIL = 28.4f;
constexpr float ROOF = 30.0f;

// Piers and lintel of an east or west door: piers x0..x1 in y 180.25..182.85
// and 186.65..189.25.
void door_piers_ew(MeshBuilder& b, float x0, float x1) {
  b.material("stone");
  b.box({x0, 180.25f, Z0}, {x1, 182.85f, PIER_STONE_TOP}, FACES_NO_BOTTOM);
  b.box({x0, 186.65f, Z0}, {x1, 189.25f, PIER_STONE_TOP}, FACES_NO_BOTTOM);
  b.material("stone_dark");
  b.box({x0, 182.85f, DOOR_TOP}, {x1, 186.65f, 24.0f});
  b.box({x0, 180.25f, PIER_STONE_TOP}, {x1, 189.25f, UPPER_TOP}, FACES_ALL & ~unsigned(FACE_ZN));
  b.box({x0, 182.85f, 24.0f}, {x1, 186.65f, PIER_STONE_TOP + 0.01f});
  // Trilingual inscription panels above the guardians.
  bool west = x0 < -150.0f;
  float face = west ? x0 - 0.04f : x1;
  for (float y0 : {180.45f, 186.85f}) b.box({face, y0, 19.6f}, {face + 0.04f, y0 + 2.2f, 21.9f});
}

}  // namespace

void build_part_gate(Model& m) {
  MeshBuilder& w = m.node("gate_walls");
  // Walls: 2.2 thick; x -160.8..-131.8, y 170.3..199.2; inner faces at
  // -158.6, -134.0, 172.5, 197.0. Stone socle to 13.0, mud brick above.
  struct Seg {
    glm::vec2 a, c;
    std::vector<Opening> ops;
  };
  const float socle = 13.0f;
  std::vector<Seg> segs = {
      // North wall, blind niches on its outer face.
      {{-160.8f, 198.1f}, {-131.8f, 198.1f}, {}},
      // West wall: the west door's piers take y 180.25..189.25.
      {{-159.7f, 170.3f}, {-159.7f, 180.25f}, {}},
      {{-159.7f, 189.25f}, {-159.7f, 199.2f}, {}},
      {{-132.9f, 170.3f}, {-132.9f, 180.25f}, {}},
      {{-132.9f, 189.25f}, {-132.9f, 199.2f}, {}},
      // South wall: the south door's piers take x -151.6..-141.0.
      {{-160.8f, 171.4f}, {-151.6f, 171.4f}, {}},
      {{-141.0f, 171.4f}, {-131.8f, 171.4f}, {}},
  };
  for (float s = 3.0f; s + 2.0f < 27.0f; s += 4.2f) segs[0].ops.push_back({s, s + 1.8f, 14.5f, 25.5f, -1, 0.35f});
  for (auto& sg : segs) {
    w.material("ashlar");
    build_wall(w, sg.a, sg.c, 2.2f, Z0, socle);
    w.material("plaster");
    std::vector<Opening> ops;
    for (auto o : sg.ops) ops.push_back(o);
    build_wall(w, sg.a, sg.c, 2.2f, socle, ROOF, ops);
  }
  // Mud brick above the piers, up to the roof.
  w.material("plaster");
  w.box({-160.8f, 180.25f, UPPER_TOP}, {-158.6f, 189.25f, ROOF});
  w.box({-134.0f, 180.25f, UPPER_TOP}, {-131.8f, 189.25f, ROOF});
  w.box({-151.6f, 170.3f, 24.0f}, {-141.0f, 172.5f, ROOF});
  // Friezes and glazed band high on the outer faces.
  w.material("ov_frieze");
  build_band(w, {-160.8f, 170.3f}, {-131.8f, 199.2f}, 25.8f, 26.8f, 0.06f);
  w.material("glaze_blue");
  build_band(w, {-160.8f, 170.3f}, {-131.8f, 199.2f}, 26.8f, 27.6f, 0.06f);
  w.material("glaze_white");
  build_band(w, {-160.8f, 170.3f}, {-131.8f, 199.2f}, 27.6f, 27.8f, 0.07f);

  MeshBuilder& p = m.node("gate_piers");
  door_piers_ew(p, -164.0f, -157.6f);
  door_piers_ew(p, -134.8f, -129.3f);
  // South door: opening 4.6, piers y 168.0..172.5, 9.2 m high.
  p.material("stone");
  p.box({-151.6f, 168.0f, Z0}, {-148.6f, 172.5f, 21.0f}, FACES_NO_BOTTOM);
  p.box({-144.0f, 168.0f, Z0}, {-141.0f, 172.5f, 21.0f}, FACES_NO_BOTTOM);
  p.material("stone_dark");
  p.box({-148.6f, 168.0f, 20.9f}, {-144.0f, 172.5f, 22.6f});
  p.box({-151.6f, 168.0f, 21.0f}, {-141.0f, 172.5f, 24.0f}, FACES_ALL & ~unsigned(FACE_ZN));
  // Pedestals of the guardians, 1.6 high, along the passages.
  p.material("stone");
  for (float y : {182.85f - 0.6f, 186.65f - 0.6f}) {
    p.box({-163.9f, y, Z0}, {-158.6f, y + 1.2f, Z0 + 1.6f}, FACES_NO_BOTTOM);
    p.box({-134.0f, y, Z0}, {-129.4f, y + 1.2f, Z0 + 1.6f}, FACES_NO_BOTTOM);
  }
  // The stone bench along the inner walls.
  p.box({-158.6f, 172.5f, Z0}, {-158.0f, 182.85f, Z0 + 0.55f}, FACES_NO_BOTTOM);
  p.box({-158.6f, 186.65f, Z0}, {-158.0f, 197.0f, Z0 + 0.55f}, FACES_NO_BOTTOM);
  p.box({-134.6f, 172.5f, Z0}, {-134.0f, 182.85f, Z0 + 0.55f}, FACES_NO_BOTTOM);
  p.box({-134.6f, 186.65f, Z0}, {-134.0f, 197.0f, Z0 + 0.55f}, FACES_NO_BOTTOM);
  p.box({-158.0f, 196.4f, Z0}, {-134.6f, 197.0f, Z0 + 0.55f}, FACES_NO_BOTTOM);
  p.box({-158.0f, 172.5f, Z0}, {-148.6f, 173.1f, Z0 + 0.55f}, FACES_NO_BOTTOM);
  p.box({-144.0f, 172.5f, Z0}, {-134.6f, 173.1f, Z0 + 0.55f}, FACES_NO_BOTTOM);

  // Guardians: bulls facing west, lamassu facing east, breast 0.2 inside
  // the piers' outer faces, flanks half out of the pier faces.
  MeshBuilder& gw = m.node("guardian_bulls_w");
  MeshBuilder& ge = m.node("guardian_lamassu_e");
  for (float y : {182.85f - 0.05f, 186.65f + 0.05f}) {
    gw.set_transform(xf_translate({-163.8f, y, Z0 + 1.6f}) * xf_rotate_z(float(M_PI)));
    build_guardian(gw, false, site::GUARDIAN, site::GUARDIAN_LOST);
    ge.set_transform(xf_translate({-129.5f, y, Z0 + 1.6f}));
    build_guardian(ge, true);
  }
  gw.reset_transform();
  ge.reset_transform();

  // Ceiling: cedar beams 28.40..29.40 over the hall and boards; earth roof
  // to 30.0; parapet with cornice and crenellation to 31.4.
  MeshBuilder& r = m.node("gate_roof");
  r.material("cedar");
  r.box({-158.6f, 172.5f, 29.2f}, {-134.0f, 197.0f, 29.4f}, FACE_ZN);
  for (float y : {180.5f, 189.0f}) r.box({-158.6f, y - 0.5f, CEIL}, {-134.0f, y + 0.5f, 29.2f}, FACES_ALL & ~unsigned(FACE_ZP));
  for (float x = -157.6f; x < -134.5f; x += 1.6f) r.box({x, 172.5f, 28.8f}, {x + 0.5f, 197.0f, 29.2f}, FACES_ALL & ~unsigned(FACE_ZP));
  r.material("cedar_paint");
  for (float y : {180.5f, 189.0f}) {
    r.box({-159.0f, y - 0.5f, CEIL}, {-158.6f, y + 0.5f, 29.2f}, FACES_ALL & ~unsigned(FACE_ZP));
    r.box({-134.0f, y - 0.5f, CEIL}, {-133.6f, y + 0.5f, 29.2f}, FACES_ALL & ~unsigned(FACE_ZP));
  }
  r.material("ov_roof");
  r.box({-160.8f, 170.3f, 29.4f}, {-131.8f, 199.2f, ROOF}, FACE_ZP);
  r.material("ov_cornice");
  build_band(r, {-160.8f, 170.3f}, {-131.8f, 199.2f}, ROOF - 0.35f, ROOF + 0.1f, 0.35f);
  build_parapet_rect(r, {-160.8f, 170.3f}, {-131.8f, 199.2f}, ROOF, 0.6f, 0.35f, "ov_cornice", "ov_cornice", 1.2f, 4);

  // Bronze-sheathed cedar doors, their leaves folded back in the passages.
  MeshBuilder& d = m.node("gate_doors");
  d.material("ov_door");
  for (float x : {-158.0f, -134.6f}) {
    float x1 = x < -150.0f ? x + 0.15f : x, x0 = x1 - 0.15f;
    d.box({x0, 182.85f - 1.9f, Z0 + 0.55f}, {x1, 182.85f, DOOR_TOP});
    d.box({x0, 186.65f, Z0 + 0.55f}, {x1, 186.65f + 1.9f, DOOR_TOP});
  }
  d.box({-150.9f, 173.1f, Z0 + 0.55f}, {-148.6f, 173.25f, 20.9f});
  d.box({-144.0f, 173.1f, Z0 + 0.55f}, {-141.7f, 173.25f, 20.9f});
}

}  // namespace content
