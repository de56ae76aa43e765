// The other palaces of the terrace: the Hundred Columns hall (all but its
// columns), the Tripylon, the Tachara, the Hadish, Palaces G and H, the
// Harem with the rebuilt museum ("ov_harem_main..." nodes), the Treasury.
// Their wooden and smaller stone columns are kit instances (ov_columns);
// the window frames of the Tachara and the Hadish are kit instances too.
#include "tools/content/arch/building.h"
#include "tools/content/arch/guardian.h"
#include "tools/content/arch/stairs.h"
#include "tools/content/arch/wall.h"
#include "tools/content/geom/shapes.h"
#include "tools/content/site/parts.h"
#include "tools/content/site/plan.h"

namespace content {

namespace {

BuildingMeshes meshes(Model& m, const std::string& prefix) {
  return {&m.node(prefix + "_walls"), &m.node(prefix + "_roof"), &m.node(prefix + "_frames")};
}

void hundred_columns(Model& m) {
  const float z = plan::Z_HUNDRED;
  MeshBuilder& pf = m.node("hundred_columns_platform");
  build_platform(pf, {-27.5f, 57.5f}, {47.5f, 148.5f}, plan::Z_NORTH - 0.3f, z);
  // Hall walls 3.25 thick to 27.8 over a stone socle; two doorways per wall
  // at +-15.75 from the middle; jambs "stone" to 19.7, upper jambs and
  // lintels "stone_dark" to 24.7; niches between the doors.
  Building b;
  b.lo = {-27.5f, 57.5f};
  b.hi = {47.5f, 132.5f};
  b.floor = z;
  b.thick = 3.25f;
  b.wall_top = 27.8f - z;
  b.roof = 0.0f;
  b.socle = "ashlar";
  b.socle_h = 1.2f;
  b.frame = nullptr;
  const float mid = 37.5f, dh = 22.0f - z;
  for (int side = 0; side < 4; ++side)
    for (float d : {-15.75f, 15.75f}) b.doors.push_back({side, mid + d, 3.6f, dh});
  for (int side = 0; side < 4; ++side)
    for (float s : {7.0f, 30.0f, 45.0f, 68.0f}) b.windows.push_back({side, s, 2.6f, 1.4f, 7.4f, true});
  build_building({&m.node("hundred_columns_walls"), nullptr, nullptr}, b);
  MeshBuilder& j = m.node("hundred_columns_jambs");
  for (int side = 0; side < 4; ++side) {
    glm::vec2 a, c;
    side_line(b.lo, b.hi, side, &a, &c);
    glm::vec2 dir = glm::normalize(c - a);
    j.set_transform(xf_translate({a.x, a.y, 0}) * xf_rotate_z(std::atan2(dir.y, dir.x)));
    for (float d : {-15.75f, 15.75f}) {
      float s0 = mid + d - 1.8f, s1 = mid + d + 1.8f;
      j.material("stone");
      j.box({s0 - 0.5f, -0.1f, z}, {s0, 3.35f, 19.7f});
      j.box({s1, -0.1f, z}, {s1 + 0.5f, 3.35f, 19.7f});
      j.material("stone_dark");
      j.box({s0 - 0.5f, -0.1f, 19.7f}, {s0, 3.35f, 24.7f});
      j.box({s1, -0.1f, 19.7f}, {s1 + 0.5f, 3.35f, 24.7f});
      j.box({s0, -0.1f, 22.0f}, {s1, 3.35f, 24.7f});
    }
  }
  j.reset_transform();
  // Ceiling on the columns (capital tops at 25.16), earth roof to 27.0.
  MeshBuilder& r = m.node("hundred_columns_roof");
  glm::vec2 ilo{-24.25f, 60.75f}, ihi{44.25f, 129.25f};
  r.material("cedar");
  for (int i = 0; i < 10; ++i) {
    float y = 66.65f + 6.3f * float(i);
    r.box({ilo.x, y - 0.4f, 25.16f}, {ihi.x, y + 0.4f, 25.7f}, FACES_ALL & ~unsigned(FACE_ZP));
  }
  for (float x = ilo.x + 0.8f; x < ihi.x; x += 1.6f) r.box({x, ilo.y, 25.7f}, {x + 0.35f, ihi.y, 26.0f}, FACE_ZN | FACE_XN | FACE_XP);
  r.box({ilo.x, ilo.y, 26.0f}, {ihi.x, ihi.y, 26.2f}, FACE_ZN);
  r.material("ov_roof");
  r.box({b.lo.x, b.lo.y, 26.2f}, {b.hi.x, b.hi.y, 27.0f}, FACE_ZP);
  r.material("ov_cornice");
  build_band(r, b.lo, b.hi, 27.4f, 27.8f, 0.3f);
  build_merlons(r, {b.lo.x, b.lo.y + 0.5f}, {b.hi.x, b.lo.y + 0.5f}, 27.8f, 1.4f, 1.1f, 0.7f, 1.2f, 3);
  build_merlons(r, {b.hi.x, b.hi.y - 0.5f}, {b.lo.x, b.hi.y - 0.5f}, 27.8f, 1.4f, 1.1f, 0.7f, 1.2f, 3);
  build_merlons(r, {b.lo.x + 0.5f, b.hi.y}, {b.lo.x + 0.5f, b.lo.y}, 27.8f, 1.4f, 1.1f, 0.7f, 1.2f, 3);
  build_merlons(r, {b.hi.x - 0.5f, b.lo.y}, {b.hi.x - 0.5f, b.hi.y}, 27.8f, 1.4f, 1.1f, 0.7f, 1.2f, 3);
  // North portico roof between the end towers.
  glm::vec2 plo{-18.5f, 132.5f}, phi{38.5f, 148.5f};
  r.material("cedar");
  for (float y : {137.0f, 144.0f}) r.box({plo.x, y - 0.4f, 25.16f}, {phi.x, y + 0.4f, 25.7f}, FACES_ALL & ~unsigned(FACE_ZP));
  r.box({plo.x, plo.y, 25.7f}, {phi.x, phi.y, 26.0f}, FACE_ZN);
  r.material("ov_roof");
  r.box({plo.x, plo.y, 26.0f}, {phi.x, phi.y, 26.8f}, FACE_ZP | FACE_YP);
  r.material("ov_cornice");
  r.box({plo.x, phi.y - 0.3f, 26.3f}, {phi.x, phi.y + 0.3f, 27.0f});
  // End towers with colossal bulls on their fronts, facing north.
  Building t;
  t.floor = z;
  t.thick = 2.0f;
  t.wall_top = 29.0f - z;
  t.roof = 28.4f - z;
  t.socle = "ashlar";
  t.frame = nullptr;
  for (float x0 : {-27.5f, 38.5f}) {
    t.lo = {x0, 132.5f};
    t.hi = {x0 + 9.0f, 148.5f};
    build_building({&m.node("hundred_columns_towers"), &m.node("hundred_columns_towers"), nullptr}, t);
  }
  MeshBuilder& g = m.node("guardian_hundred_columns");
  for (float x : {-23.0f, 43.0f}) {
    g.set_transform(xf_translate({x, 150.0f, z}) * xf_rotate_z(float(M_PI) * 0.5f) * xf_scale({1.1f, 1.1f, 1.1f}));
    build_guardian(g, false);
  }
  g.reset_transform();
}

void tripylon(Model& m) {
  const float z = 14.34f;
  MeshBuilder& pf = m.node("tripylon_platform");
  build_platform(pf, {-52.0f, 0.0f}, {-24.0f, 36.0f}, plan::Z_NORTH - 0.3f, z);
  Building h;
  h.lo = {-47.3f, 8.9f};
  h.hi = {-28.7f, 27.6f};
  h.floor = z;
  h.thick = 1.6f;
  h.wall_top = 25.9f - z;
  h.roof = 25.4f - z;
  h.doors = {{0, 9.3f, 2.4f, 5.2f}, {2, 9.3f, 2.4f, 5.2f}, {1, 9.35f, 2.0f, 4.6f}, {3, 9.35f, 2.0f, 4.6f}};
  h.socle = "ashlar";
  h.socle_h = 1.3f;
  build_building(meshes(m, "tripylon"), h);
  // Porticoes: roofs on the columns, north and south.
  MeshBuilder& r = m.node("tripylon_roof");
  for (auto [y0, y1] : {std::pair{27.6f, 36.0f}, std::pair{2.0f, 8.9f}}) {
    r.material("cedar");
    r.box({-46.0f, y0, 23.3f}, {-30.0f, y1, 23.8f}, FACE_ZN | FACES_SIDES);
    r.material("ov_roof");
    r.box({-46.0f, y0, 23.8f}, {-30.0f, y1, 24.8f}, FACE_ZP | FACES_SIDES);
  }
  // North stairway from the court below, with its parapets.
  MeshBuilder& s = m.node("tripylon_stairs");
  s.material("stone");
  Flight f = plan::flights()[plan::FLIGHT_TRIPYLON];
  f.zbase = plan::Z_NORTH - 0.3f;
  build_flight(s, f);
  for (float x : {-47.5f, -28.5f})
    build_ramp_wall(s, {x, 43.0f}, {x, 36.0f}, 1.0f, plan::Z_NORTH - 0.3f, plan::Z_NORTH + 1.0f, plan::Z_NORTH - 0.3f,
                    z + 1.0f);
}

void tachara(Model& m) {
  const float z = 16.80f;
  MeshBuilder& pf = m.node("tachara_platform");
  build_platform(pf, {-165.0f, -48.0f}, {-135.0f, -8.0f}, plan::Z_APADANA - 0.3f, z);
  // Main block: walls 1.7 thick round the hall and the north rooms; window
  // openings where the frames stand.
  Building h;
  h.lo = {-159.3f, -38.7f};
  h.hi = {-140.7f, -8.5f};
  h.floor = z;
  h.thick = 1.7f;
  h.wall_top = 27.5f - z;
  h.roof = 27.0f - z;
  h.frame = site::POLISHED_STONE;
  h.socle = nullptr;
  h.doors = {{0, 9.3f, 2.2f, 5.4f}, {2, 9.3f, 1.8f, 4.0f}};
  // Openings for the frames (the frames themselves are kits).
  for (const auto& w : plan::window_frames()) {
    if (w.p.x > -135.0f || w.p.y > -8.0f) continue;
    glm::vec2 p{w.p.x, w.p.y};
    int side = -1;
    float s = 0.0f;
    if (std::abs(p.y - (h.lo.y + 0.85f)) < 1.0f) side = 0, s = p.x - h.lo.x;
    else if (std::abs(p.x - (h.hi.x - 0.85f)) < 1.0f) side = 1, s = p.y - h.lo.y;
    else if (std::abs(p.y - (h.hi.y - 0.85f)) < 1.0f) side = 2, s = h.hi.x - p.x;
    else if (std::abs(p.x - (h.lo.x + 0.85f)) < 1.0f) side = 3, s = h.hi.y - p.y;
    if (side >= 0) h.windows.push_back({side, s, 2.65f, w.p.z - z, w.p.z - z + 2.65f, false});
  }
  h.frame = nullptr;
  build_building(meshes(m, "tachara"), h);
  MeshBuilder& w = m.node("tachara_walls");
  w.material("plaster");
  // Wall between the hall and the north rooms, with a door and two niches.
  build_wall(w, {-157.6f, -20.75f}, {-142.4f, -20.75f}, 1.7f, z, 27.0f - 0.9f,
             {{6.5f, 8.7f, z, z + 4.6f, 0, 0}, {1.475f, 4.125f, z + 1.2f, z + 3.85f, 1, 0.6f},
              {11.075f, 13.725f, z + 1.2f, z + 3.85f, 1, 0.6f}});
  // Door frames of three monoliths each: the south and north doors.
  MeshBuilder& f = m.node("tachara_frames");
  f.material(site::POLISHED_STONE);
  for (auto [y, hgt] : {std::pair{-38.7f, 5.4f}, std::pair{-10.2f, 4.0f}}) {
    float x0 = -150.0f - 1.1f, x1 = -150.0f + 1.1f;
    f.box({x0 - 0.7f, y - 0.2f, z}, {x0, y + 1.9f, z + hgt + 0.8f});
    f.box({x1, y - 0.2f, z}, {x1 + 0.7f, y + 1.9f, z + hgt + 0.8f});
    f.box({x0 - 1.0f, y - 0.45f, z + hgt + 0.8f}, {x1 + 1.0f, y + 2.15f, z + hgt + 1.5f});
  }
  // Side rooms along the hall.
  Building sr;
  sr.floor = z;
  sr.thick = 1.0f;
  sr.wall_top = 24.6f - z;
  sr.roof = 24.2f - z;
  sr.socle = nullptr;
  sr.frame = nullptr;
  for (auto [x0, x1] : {std::pair{-165.0f, -159.3f}, std::pair{-140.7f, -135.0f}}) {
    sr.lo = {x0, -38.7f};
    sr.hi = {x1, -8.5f};
    sr.doors = {{x0 < -150.0f ? 1 : 3, 15.1f, 1.4f, 2.8f}};
    build_building({&m.node("tachara_walls"), &m.node("tachara_roof"), nullptr}, sr);
  }
  // Portico roof on its eight columns (8.6 m).
  MeshBuilder& r = m.node("tachara_roof");
  r.material("cedar");
  r.box({-159.3f, -47.6f, 25.4f}, {-140.7f, -38.7f, 25.9f}, FACE_ZN | FACES_SIDES);
  r.material("ov_roof");
  r.box({-159.3f, -47.6f, 25.9f}, {-140.7f, -38.7f, 26.8f}, FACE_ZP | FACES_SIDES);
  r.material("cedar_paint");
  for (float x : {-155.7f, -151.9f, -148.1f, -144.3f}) r.box({x - 0.3f, -47.9f, 25.5f}, {x + 0.3f, -47.6f, 25.9f});
  // The south double stair: two flights climbing toward each other along
  // the front to a landing before the portico; in front of them the stair's
  // carved face, stepped parapets following the flights, and the central
  // panel under the landing.
  MeshBuilder& s = m.node("tachara_stairs");
  s.material("stone");
  const float zb = plan::Z_APADANA - 0.3f, parapet = 1.0f;
  for (std::size_t i = 0; i < 2; ++i) {
    Flight fl = plan::flights()[plan::FLIGHT_TACHARA + i];
    fl.zbase = zb;
    build_flight(s, fl);
  }
  s.box({-152.65f, -52.0f, zb}, {-147.35f, -48.0f, z}, FACES_NO_BOTTOM);  // the landing
  // The front wall along y -52..-55: rising with each flight, level under
  // the landing, where the central panel stands a parapet's height higher.
  for (auto [x0, x1] : {std::pair{-160.0f, -152.65f}, std::pair{-140.0f, -147.35f}})
    build_ramp_wall(s, {x0, -53.5f}, {x1, -53.5f}, 3.0f, zb, plan::Z_APADANA + parapet, zb, z + parapet);
  s.box({-152.65f, -55.0f, zb}, {-147.35f, -52.0f, z + parapet + 0.6f}, FACES_NO_BOTTOM);
}

void hadish(Model& m) {
  const float z = 18.10f;
  MeshBuilder& pf = m.node("hadish_platform");
  build_platform(pf, {-118.0f, -146.0f}, {-42.0f, -79.25f}, plan::Z_APADANA - 0.3f, z);
  Building h;
  h.lo = {-100.75f, -132.75f};
  h.hi = {-59.25f, -91.25f};
  h.floor = z;
  h.thick = 2.5f;
  h.wall_top = 30.8f - z;
  h.roof = 30.3f - z;
  h.socle = "ashlar";
  h.socle_h = 0.8f;
  h.frame = site::POLISHED_STONE;
  h.doors = {{2, 20.75f, 3.2f, 6.5f}, {0, 20.75f, 2.6f, 5.0f}, {1, 20.75f, 2.2f, 4.5f}, {3, 20.75f, 2.2f, 4.5f}};
  for (const auto& w : plan::window_frames()) {
    if (w.p.x < -118.0f || w.p.x > -42.0f || w.p.y > -79.0f) continue;
    glm::vec2 p{w.p.x, w.p.y};
    int side = -1;
    float s = 0.0f;
    if (std::abs(p.y - (h.lo.y + 1.25f)) < 1.0f) side = 0, s = p.x - h.lo.x;
    else if (std::abs(p.x - (h.hi.x - 1.25f)) < 1.0f) side = 1, s = p.y - h.lo.y;
    else if (std::abs(p.y - (h.hi.y - 1.25f)) < 1.0f) side = 2, s = h.hi.x - p.x;
    else if (std::abs(p.x - (h.lo.x + 1.25f)) < 1.0f) side = 3, s = h.hi.y - p.y;
    if (side >= 0) h.windows.push_back({side, s, 2.65f, w.p.z - z, w.p.z - z + 2.65f, false});
  }
  h.frame = nullptr;
  build_building(meshes(m, "hadish"), h);
  // North portico roof, side apartments, the south balcony.
  MeshBuilder& r = m.node("hadish_roof");
  r.material("cedar");
  r.box({-98.5f, -91.25f, 28.5f}, {-61.5f, -79.25f, 29.1f}, FACE_ZN | FACES_SIDES);
  r.material("ov_roof");
  r.box({-98.5f, -91.25f, 29.1f}, {-61.5f, -79.25f, 30.0f}, FACE_ZP | FACES_SIDES);
  Building a;
  a.floor = z;
  a.thick = 2.0f;
  a.wall_top = 27.4f - z;
  a.roof = 27.0f - z;
  a.socle = "ashlar";
  a.socle_h = 0.8f;
  a.frame = nullptr;
  for (auto [x0, x1, door_side] : {std::tuple{-118.0f, -100.75f, 1}, std::tuple{-59.25f, -42.0f, 3}}) {
    a.lo = {x0, -132.75f};
    a.hi = {x1, -91.25f};
    a.doors = {{door_side, 20.0f, 1.8f, 3.2f}, {2, 8.6f, 1.6f, 3.0f}};
    a.windows.clear();
    for (const auto& w : plan::window_frames())
      if (w.p.x > x0 - 1.0f && w.p.x < x1 + 1.0f && w.p.y > -132.0f && w.p.y < -92.0f &&
          (std::abs(w.p.x - (x0 + 1.0f)) < 0.5f || std::abs(w.p.x - (x1 - 1.0f)) < 0.5f)) {
        int side = std::abs(w.p.x - (x0 + 1.0f)) < 0.5f ? 3 : 1;
        float s = side == 1 ? w.p.y - a.lo.y : a.hi.y - w.p.y;
        a.windows.push_back({side, s, 2.65f, w.p.z - z, w.p.z - z + 2.65f, false});
      }
    build_building({&m.node("hadish_walls"), &m.node("hadish_roof"), nullptr}, a);
    build_rooms(m.node("hadish_walls"), a.lo + glm::vec2(2.0f), a.hi - glm::vec2(2.0f), 1, 3, 0.9f, z, z + 8.4f);
  }
  // Balcony parapet (its crenellations are kits).
  MeshBuilder& b = m.node("hadish_walls");
  b.material("ov_wall");
  build_wall(b, {-100.75f, -145.6f}, {-59.25f, -145.6f}, 0.8f, z, z + 1.1f);
  build_wall(b, {-100.35f, -145.6f}, {-100.35f, -132.75f}, 0.8f, z, z + 1.1f);
  build_wall(b, {-59.65f, -145.6f}, {-59.65f, -132.75f}, 0.8f, z, z + 1.1f);
  // The west stair from the Tachara court.
  MeshBuilder& s = m.node("hadish_stairs");
  s.material("stone");
  Flight fl = plan::flights()[plan::FLIGHT_HADISH];
  fl.zbase = plan::Z_APADANA - 0.3f;
  build_flight(s, fl);
  for (float y : {-115.5f, -108.5f})
    build_ramp_wall(s, {-130.0f, y}, {-118.0f, y}, 1.0f, plan::Z_APADANA - 0.3f, plan::Z_APADANA + 1.0f,
                    plan::Z_APADANA - 0.3f, z + 1.0f);
}

void palaces_g_h(Model& m) {
  MeshBuilder& g = m.node("palace_g");
  build_platform(g, {-128.0f, -75.0f}, {-100.0f, -50.0f}, plan::Z_APADANA - 0.3f, 15.60f);
  g.material("ov_wall");
  build_wall(g, {-127.5f, -74.5f}, {-100.5f, -74.5f}, 1.0f, 15.6f, 17.0f);
  build_wall(g, {-127.5f, -50.5f}, {-100.5f, -50.5f}, 1.0f, 15.6f, 17.0f, {{12.0f, 15.0f, 15.6f, 17.0f, 0, 0}});
  build_wall(g, {-127.5f, -74.5f}, {-127.5f, -50.5f}, 1.0f, 15.6f, 17.0f);
  build_wall(g, {-100.5f, -74.5f}, {-100.5f, -50.5f}, 1.0f, 15.6f, 17.0f);
  build_wall(g, {-118.0f, -74.0f}, {-118.0f, -51.0f}, 0.8f, 15.6f, 16.6f, {{10.0f, 12.0f, 15.6f, 17.0f, 0, 0}});
  // Palace H: floor 10.2 on the southern lower terrace; a 24 m hall with a
  // north portico.
  const float z = 10.20f;
  MeshBuilder& pf = m.node("palace_h_platform");
  build_platform(pf, {-205.0f, -195.0f}, {-165.0f, -160.0f}, 9.2f, z);
  Building h;
  h.lo = {-198.0f, -192.0f};
  h.hi = {-174.0f, -168.0f};
  h.floor = z;
  h.thick = 1.8f;
  h.wall_top = 19.2f - z;
  h.roof = 18.8f - z;
  h.doors = {{2, 12.0f, 2.4f, 4.8f}};
  h.windows = {{2, 5.0f, 1.6f, 2.5f, 4.5f, true}, {2, 19.0f, 1.6f, 2.5f, 4.5f, true}};
  build_building(meshes(m, "palace_h"), h);
  MeshBuilder& r = m.node("palace_h_roof");
  r.material("cedar");
  r.box({-196.0f, -168.0f, 17.6f}, {-176.0f, -161.0f, 18.1f}, FACE_ZN | FACES_SIDES);
  r.material("ov_roof");
  r.box({-196.0f, -168.0f, 18.1f}, {-176.0f, -161.0f, 18.6f}, FACE_ZP | FACES_SIDES);
}

void harem(Model& m) {
  const float z = 13.20f;
  // The museum (rebuilt in the 1930s; stands today as built).
  Building mu;
  mu.lo = {-40.0f, -112.0f};
  mu.hi = {-6.0f, -84.0f};
  mu.floor = z;
  mu.thick = 1.4f;
  mu.wall_top = 23.6f - z;
  mu.roof = 23.2f - z;
  mu.wall = "ov_wall";
  mu.socle = "stone";
  mu.socle_h = 0.6f;
  mu.frame = site::POLISHED_STONE;
  mu.doors = {{2, 17.0f, 2.2f, 4.8f}, {2, 7.0f, 1.6f, 3.4f}, {2, 27.0f, 1.6f, 3.4f}};
  mu.windows = {{1, 8.0f, 1.4f, 2.2f, 4.6f, false}, {1, 18.0f, 1.4f, 2.2f, 4.6f, false},
                {3, 8.0f, 1.4f, 2.2f, 4.6f, false}, {3, 18.0f, 1.4f, 2.2f, 4.6f, false}};
  mu.crenels = true;
  build_building({&m.node("ov_harem_main_walls"), &m.node("ov_harem_main_roof"), &m.node("ov_harem_main_frames")}, mu);
  MeshBuilder& w = m.node("ov_harem_main_walls");
  w.material("ov_wall");
  build_wall(w, {-38.6f, -106.0f}, {-7.4f, -106.0f}, 0.8f, z, z + 9.4f, {{15.0f, 17.0f, z, z + 3.0f, 0, 0}});
  MeshBuilder& fl = m.node("ov_harem_main_floor");
  fl.material("floor");
  fl.box({-40.0f, -112.0f, z}, {-6.0f, -75.0f, z + 0.05f}, FACE_ZP);
  // Portico and hall columns in plain timber; portico roof.
  MeshBuilder& c = m.node("ov_harem_main_columns");
  c.material("timber");
  for (float x : {-32.5f, -26.5f, -20.5f, -14.5f}) {
    for (float y : {-81.5f, -77.5f, -102.0f, -96.0f, -90.0f}) {
      c.cylinder({x, y}, 0.28f, 0.24f, z, z + 9.2f, 10);
      c.box({x - 0.9f, y - 0.3f, z + 9.2f}, {x + 0.9f, y + 0.3f, z + 9.6f});
    }
  }
  c.material("stone");
  for (float x : {-32.5f, -26.5f, -20.5f, -14.5f})
    for (float y : {-81.5f, -77.5f, -102.0f, -96.0f, -90.0f}) c.box({x - 0.5f, y - 0.5f, z}, {x + 0.5f, y + 0.5f, z + 0.4f}, FACES_NO_BOTTOM);
  MeshBuilder& pr = m.node("ov_harem_main_roof");
  pr.material("ov_roof");
  pr.box({-40.0f, -84.0f, 22.8f}, {-6.0f, -75.0f, 23.2f}, FACES_ALL);
  MeshBuilder& dr = m.node("ov_harem_main_doors");
  dr.material("ov_door");
  dr.box({-24.1f, -84.2f, z}, {-21.9f, -84.05f, z + 4.8f});
  // The rest of the Harem: apartments of the main wing and of the west wing
  // inside a thick enclosure, roofs at 19.7.
  Building ap;
  ap.floor = z;
  ap.thick = 1.2f;
  ap.wall_top = 20.1f - z;
  ap.roof = 19.7f - z;
  ap.wall = "ov_wall";
  ap.socle = "ashlar";
  ap.socle_h = 0.6f;
  ap.frame = nullptr;
  ap.crenels = false;
  for (int r = 0; r < 2; ++r)
    for (int col = 0; col < 3; ++col) {
      float x0 = -40.0f + 12.0f * float(col), y0 = -176.0f + 30.0f * float(r);
      ap.lo = {x0, y0};
      ap.hi = {x0 + 11.0f, y0 + 22.0f};
      ap.doors = {{2, 5.5f, 1.6f, 3.0f}};
      build_building({&m.node("harem_walls"), &m.node("harem_roofs"), nullptr}, ap);
      build_rooms(m.node("harem_walls"), {x0 + 1.2f, y0 + 14.0f}, {x0 + 9.8f, y0 + 20.8f}, 2, 1, 0.7f, z, z + 6.5f);
    }
  for (int r = 0; r < 2; ++r)
    for (int col = 0; col < 8; ++col) {
      float x0 = -130.0f + 10.5f * float(col), y0 = -180.0f + 15.0f * float(r);
      ap.lo = {x0, y0};
      ap.hi = {x0 + 10.0f, y0 + 13.0f};
      ap.doors = {{r == 0 ? 2 : 0, 5.0f, 1.4f, 3.0f}};
      build_building({&m.node("harem_walls"), &m.node("harem_roofs"), nullptr}, ap);
    }
  MeshBuilder& e = m.node("harem_walls");
  e.material("ov_wall");
  auto ring = [&](std::vector<glm::vec2> pts, float t, float h) {
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) build_wall(e, pts[i], pts[i + 1], t, z, z + h);
  };
  ring({{-132.0f, -150.0f}, {-132.0f, -182.5f}, {-3.5f, -182.5f}, {-3.5f, -52.5f}, {-42.5f, -52.5f}, {-42.5f, -150.0f},
        {-132.0f, -150.0f}},
       2.5f, 8.5f);
}

void treasury(Model& m) {
  const float z = 12.80f;
  MeshBuilder& pf = m.node("treasury_platform");
  build_platform(pf, {-2.0f, -185.0f}, {76.0f, -56.0f}, plan::Z_NORTH - 0.3f, z);
  // Windowless mud-brick block behind a thick crenellated outer wall (the
  // crenels are kits), entrance on the west and a later north door.
  Building b;
  b.lo = {-2.0f, -185.0f};
  b.hi = {76.0f, -56.0f};
  b.floor = z;
  b.thick = 3.5f;
  b.wall_top = 21.6f - z;
  b.roof = 0.0f;
  b.wall = "ov_wall";
  b.socle = "ashlar";
  b.socle_h = 0.8f;
  b.frame = nullptr;
  b.doors = {{3, 129.0f - 64.0f, 3.0f, 5.0f}, {2, 78.0f - 20.0f, 2.6f, 4.5f}};
  build_building({&m.node("treasury_walls"), nullptr, nullptr}, b);
  MeshBuilder& w = m.node("treasury_walls");
  w.material("ov_wall");
  // Inner walls between the halls and corridors.
  build_wall(w, {29.0f, -181.5f}, {29.0f, -59.5f}, 1.6f, z, 21.4f,
             {{12.0f, 14.0f, z, z + 3.0f, 0, 0}, {45.0f, 47.0f, z, z + 3.0f, 0, 0}, {80.0f, 82.0f, z, z + 3.0f, 0, 0},
              {110.0f, 112.0f, z, z + 3.0f, 0, 0}});
  build_wall(w, {29.8f, -104.0f}, {72.5f, -104.0f}, 1.6f, z, 21.4f, {{20.0f, 22.0f, z, z + 3.0f, 0, 0}});
  build_wall(w, {1.5f, -121.0f}, {28.2f, -121.0f}, 1.2f, z, 21.4f, {{12.0f, 14.0f, z, z + 3.0f, 0, 0}});
  build_wall(w, {1.5f, -91.0f}, {28.2f, -91.0f}, 1.2f, z, 21.4f, {{12.0f, 14.0f, z, z + 3.0f, 0, 0}});
  // Roofs at 21.0 over the halls; the colonnaded court open.
  MeshBuilder& r = m.node("treasury_roofs");
  const glm::vec2 halls[][2] = {{{29.8f, -103.2f}, {72.5f, -59.5f}}, {{29.8f, -181.5f}, {72.5f, -104.8f}},
                                {{1.5f, -120.4f}, {28.2f, -91.6f}}, {{1.5f, -181.5f}, {28.2f, -121.6f}}};
  for (const auto& h : halls) {
    r.material("cedar");
    r.box({h[0].x, h[0].y, z + 7.0f}, {h[1].x, h[1].y, z + 7.6f}, FACE_ZN);
    r.material("ov_roof");
    r.box({h[0].x, h[0].y, z + 7.6f}, {h[1].x, h[1].y, 21.0f}, FACE_ZP | FACES_SIDES);
  }
  r.material("ov_roof");
  r.box({1.5f, -90.4f, 20.3f}, {28.2f, -86.0f, 21.0f}, FACES_ALL);
  r.box({1.5f, -64.0f, 20.3f}, {28.2f, -59.5f, 21.0f}, FACES_ALL);
  r.material("ov_cornice");
  build_band(r, b.lo, b.hi, 21.2f, 21.6f, 0.3f);
}

}  // namespace

void build_part_palaces(Model& m) {
  hundred_columns(m);
  tripylon(m);
  tachara(m);
  hadish(m);
  palaces_g_h(m);
  harem(m);
  treasury(m);
}

}  // namespace content
