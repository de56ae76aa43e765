// The festival land round the terrace, all gone today: the avenue and the
// gardens ("ov_garden"), the canals ("ov_canals"), the ramparts and the
// garrison ("ov_fort"), and Tol-e Ajori ("ov_ajori").
#include <cmath>

#include "tools/content/arch/building.h"
#include "tools/content/arch/wall.h"
#include "tools/content/geom/shapes.h"
#include "tools/content/site/land.h"
#include "tools/content/site/parts.h"
#include "tools/content/site/plan.h"
#include "tools/content/site/terrain.h"

namespace content {

namespace {

// Serves both as a direct call and as the height function handed to build_ground_strip.
float ground(float x, float y) { return terrain_height(x, y); }

// A wall following the ground along a polyline, in pieces of about `step`
// metres, each from below the ground to `height` above it.
void ground_wall(MeshBuilder& b, const std::vector<glm::vec2>& line, float thick, float height, float step,
                 const char* base_mat, float base_h, const char* wall_mat) {
  // Writing the test as i + 1 < size() keeps an empty or one-point line from wrapping the unsigned
  // count; such a line builds nothing. Consecutive points must differ, since a zero-length segment
  // has no direction to normalize below.
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    glm::vec2 a = line[i], c = line[i + 1];
    float len = glm::length(c - a);
    // Rounding up keeps pieces no longer than `step`, and the max gives a short segment one piece.
    // A 330 m side at step 10 becomes 33 pieces of 10 m.
    int n = std::max(1, int(std::ceil(len / step)));
    for (int k = 0; k < n; ++k) {
      glm::vec2 p = a + (c - a) * (float(k) / float(n)), q = a + (c - a) * (float(k + 1) / float(n));
      glm::vec2 mid = (p + q) * 0.5f;
      // Each piece has a level top, so the lowest of three samples is taken to keep its foot from
      // hanging over a dip. On a slope the wall therefore rises less than `height` above the
      // ground at the higher end.
      float g = std::min({ground(p.x, p.y), ground(q.x, q.y), ground(mid.x, mid.y)});
      // Half the thickness at each end also fills the outer notch where two segments meet at a
      // right angle.
      glm::vec2 ext = glm::normalize(q - p) * (thick * 0.5f);  // overlap the joints
      // The base stands 0.1 proud on each face and reaches 3 m below the lowest sample. Without a
      // base the wall itself starts at g + base_h, so callers passing nullptr also pass base_h 0;
      // any other value would leave a gap under the wall.
      if (base_mat) {
        b.material(base_mat);
        build_wall(b, p - ext, q + ext, thick + 0.2f, g - 3.0f, g + base_h);
      }
      b.material(wall_mat);
      build_wall(b, p - ext, q + ext, thick, g + base_h, g + height);
    }
  }
}

// Lays one water surface along the line and a raised bank on either side. Water and banks go to
// separate builders, and each call sets the material on both, so a caller that draws something
// else into them afterwards must set its own.
void water_strip(MeshBuilder& water, MeshBuilder& banks, const std::vector<glm::vec2>& line, float width,
                 float bank_w, float bank_h) {
  water.material("water");
  build_ground_strip(water, line, width, 0.15f, ground, 10.0f);
  banks.material("earth");
  for (float side : {-1.0f, 1.0f}) {
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
      glm::vec2 a = line[i], c = line[i + 1];
      glm::vec2 d = glm::normalize(c - a), n{-d.y, d.x};
      // The inner edge of the bank meets the edge of the water. For width 5 and bank 3 the offset
      // is 4, so the bank covers 2.5 to 5.5 m from the axis. Offsets are taken per segment with no
      // joint at bends; the callers here all pass straight two-point lines.
      float off = side * (width * 0.5f + bank_w * 0.5f);
      float len = glm::length(c - a);
      int steps = std::max(1, int(std::ceil(len / 10.0f)));
      for (int k = 0; k < steps; ++k) {
        glm::vec2 p = a + (c - a) * (float(k) / float(steps)) + n * off;
        glm::vec2 q = a + (c - a) * (float(k + 1) / float(steps)) + n * off;
        float gp = ground(p.x, p.y), gq = ground(q.x, q.y);
        // The foot is level, 1 m under the lower end, while the top follows the ground at each
        // end. The next piece samples the same point at its start, so the tops meet without a
        // step.
        build_ramp_wall(banks, p, q, bank_w, std::min(gp, gq) - 1.0f, gp + bank_h, std::min(gp, gq) - 1.0f, gq + bank_h);
      }
    }
  }
}

void courtyard(MeshBuilder& walls, MeshBuilder& roofs, glm::vec2 lo, glm::vec2 hi, float wing, float floor,
               float roof_z) {
  Building b;
  b.floor = floor;
  b.thick = 0.9f;
  b.wall_top = roof_z - floor + 0.4f;
  b.roof = roof_z - floor;
  b.wall = "ov_wall";
  b.socle = nullptr;
  b.frame = nullptr;
  b.crenels = false;
  struct W {
    glm::vec2 lo, hi;
    int door_side;
  };
  // The first two wings take the full width in x and the other two fit between them, so no corner
  // is built twice. The court must be larger than two wings in both directions, or the side wings
  // have no length.
  W wings[] = {{lo, {hi.x, lo.y + wing}, 2},
               {{lo.x, hi.y - wing}, hi, 0},
               {{lo.x, lo.y + wing}, {lo.x + wing, hi.y - wing}, 1},
               {{hi.x - wing, lo.y + wing}, {hi.x, hi.y - wing}, 3}};
  for (const auto& w : wings) {
    b.lo = w.lo;
    b.hi = w.hi;
    // Even door sides run along x and odd ones along y, so the side number picks which extent
    // limits the doors.
    float len = (w.door_side % 2 == 0) ? w.hi.x - w.lo.x : w.hi.y - w.lo.y;
    // One Building is reused for all four wings, so the doors of the previous wing must go first.
    // A 24 m wing gets doors at 3, 9, 15 and 21; a 15 m side wing gets them at 3 and 9.
    b.doors.clear();
    for (float s = 3.0f; s < len - 2.0f; s += 6.0f) b.doors.push_back({w.door_side, s, 1.3f, 2.4f});
    build_building({&walls, &roofs, nullptr}, b);
  }
}

}  // namespace

// References to several nodes are held while further nodes are requested, so Model must keep its
// builders in place when it adds one.
void build_part_garden(Model& m) {
  // The avenue of approach: gravel between two channels under plane trees.
  MeshBuilder& av = m.node("avenue");
  av.material("gravel");
  build_ground_strip(av, {{-900.0f, 184.75f}, {-232.0f, 184.75f}}, 12.0f, 0.12f, ground, 8.0f);
  MeshBuilder& avw = m.node("avenue_channels_nocol");
  MeshBuilder& avb = m.node("avenue_channel_edges");
  // Both channels lie 7.25 m from the avenue's axis. Their banks reach in to 6.4 m, clear of the
  // gravel, which ends at 6.
  for (float y : {177.5f, 192.0f}) water_strip(avw, avb, {{-900.0f, y}, {-240.0f, y}}, 1.0f, 0.35f, 0.3f);

  // The royal garden: a walled paradise cut into four quarters by
  // channels, a columned pavilion at the crossing, pools and paths.
  MeshBuilder& gw = m.node("royal_garden_walls");
  std::vector<glm::vec2> wall{{-660, -260}, {-330, -260}, {-330, 20}, {-660, 20}, {-660, -260}};
  ground_wall(gw, wall, 1.2f, 2.5f, 10.0f, nullptr, 0.0f, "ov_wall");
  gw.material("ov_cornice");
  for (float x : {-497.0f, -493.0f}) {  // north and south gates
    gw.box({x - 1.0f, 18.5f, ground(x, 20.0f) - 0.5f}, {x + 1.0f, 21.5f, ground(x, 20.0f) + 4.0f}, FACES_NO_BOTTOM);
    gw.box({x - 1.0f, -261.5f, ground(x, -260.0f) - 0.5f}, {x + 1.0f, -258.5f, ground(x, -260.0f) + 4.0f}, FACES_NO_BOTTOM);
  }
  MeshBuilder& gp = m.node("royal_garden_paths");
  gp.material("gravel");
  build_ground_strip(gp, {{-495.0f, -258.0f}, {-495.0f, 18.0f}}, 6.0f, 0.1f, ground, 8.0f);
  build_ground_strip(gp, {{-658.0f, -120.0f}, {-332.0f, -120.0f}}, 6.0f, 0.1f, ground, 8.0f);
  gp.material("lawn");
  // A strip serves as a rectangle here: its line runs along the middle and its width is the full
  // depth. For y -255..-125 that is a line at -190, 130 wide.
  for (auto [x0, x1] : {std::pair{-655.0f, -500.0f}, std::pair{-490.0f, -335.0f}})
    for (auto [y0, y1] : {std::pair{-255.0f, -125.0f}, std::pair{-115.0f, 15.0f}})
      build_ground_strip(gp, {{x0, (y0 + y1) * 0.5f}, {x1, (y0 + y1) * 0.5f}}, y1 - y0, 0.05f, ground, 15.0f);
  MeshBuilder& gc = m.node("royal_garden_channels_nocol");
  MeshBuilder& ge = m.node("royal_garden_channel_edges");
  // The four arms stop 2 m short of the pavilion platform, and their banks stay 0.2 m clear of the
  // gravel paths beside them. Moving the platform or a path means moving these ends too.
  water_strip(gc, ge, {{-655.0f, -124.0f}, {-508.0f, -124.0f}}, 1.0f, 0.3f, 0.25f);
  water_strip(gc, ge, {{-482.0f, -124.0f}, {-335.0f, -124.0f}}, 1.0f, 0.3f, 0.25f);
  water_strip(gc, ge, {{-499.0f, -255.0f}, {-499.0f, -133.0f}}, 1.0f, 0.3f, 0.25f);
  water_strip(gc, ge, {{-499.0f, -107.0f}, {-499.0f, 15.0f}}, 1.0f, 0.3f, 0.25f);
  // Pools before the pavilion.
  for (float y : {-150.0f, -90.0f}) {
    float g = ground(-495.0f, y);
    // Needed because water_strip left this builder on "earth".
    ge.material("stone");
    ge.box({-503.0f, y - 5.0f, g - 0.5f}, {-487.0f, y + 5.0f, g + 0.4f}, FACES_NO_BOTTOM);
    gc.material("water");
    // Only a top face, 0.05 above the rim block. That block is solid, so a lower surface would be
    // hidden inside it.
    gc.box({-502.2f, y - 4.2f, g + 0.4f}, {-487.8f, y + 4.2f, g + 0.45f}, FACE_ZP);
  }
  // The pavilion, 20 x 20: a hall on twelve wooden columns (kits) under a
  // flat roof, on a low stone platform.
  MeshBuilder& pv = m.node("royal_garden_pavilion");
  // One sample at the centre sets every height of the pavilion, so platform, hall and roof stay
  // level together on uneven ground.
  float gz = ground(-495.0f, -120.0f);
  build_platform(pv, {-506.0f, -131.0f}, {-484.0f, -109.0f}, gz - 0.5f, gz + kPavilionFloor, "floor");
  Building p;
  // The walled core is only 8 x 8, with a door at the middle of each side; the roof reaches 6 m
  // beyond it all round.
  p.lo = {-499.0f, -124.0f};
  p.hi = {-491.0f, -116.0f};
  p.floor = gz + kPavilionFloor;
  p.thick = 0.8f;
  p.wall_top = 6.4f;
  p.roof = 6.0f;
  p.wall = "ov_wall";
  p.socle = nullptr;
  p.frame = "stone";
  p.doors = {{0, 4.0f, 1.8f, 3.0f}, {2, 4.0f, 1.8f, 3.0f}, {1, 4.0f, 1.8f, 3.0f}, {3, 4.0f, 1.8f, 3.0f}};
  build_building({&pv, &pv, &pv}, p);
  pv.material("cedar");
  // The slab fills 6.0 to 6.4, matching the core's roof and wall top. Cedar omits its top face and
  // the earth layer above omits its bottom, as the two meet there out of sight.
  pv.box({-505.0f, -130.0f, p.floor + 6.0f}, {-485.0f, -110.0f, p.floor + 6.4f}, FACE_ZN | FACES_SIDES);
  pv.material("ov_roof");
  pv.box({-505.0f, -130.0f, p.floor + 6.4f}, {-485.0f, -110.0f, p.floor + 6.8f}, FACE_ZP | FACES_SIDES);
  pv.material("cedar_paint");
  build_band(pv, {-505.0f, -130.0f}, {-485.0f, -110.0f}, p.floor + 6.8f, p.floor + 7.1f, 0.2f);

  // North gardens: beds and paths among the orchards.
  MeshBuilder& ng = m.node("north_gardens");
  ng.material("bed");
  // Four rows of four beds, each 68 x 36. The strip's line is set 18 m in, so that the bed covers
  // y to y + 36. The paths below share the 75 m pitch and run in the 7 m gaps, plus one along
  // either outer side.
  for (float y = 280.0f; y < 460.0f; y += 45.0f)
    for (float x = -250.0f; x < 50.0f; x += 75.0f)
      build_ground_strip(ng, {{x, y + 18.0f}, {x + 68.0f, y + 18.0f}}, 36.0f, 0.04f, ground, 12.0f);
  ng.material("gravel");
  for (float x = -253.0f; x < 60.0f; x += 75.0f) build_ground_strip(ng, {{x, 275.0f}, {x, 465.0f}}, 3.0f, 0.08f, ground, 10.0f);
}

void build_part_canals(Model& m) {
  MeshBuilder& w = m.node("canals_water_nocol");
  MeshBuilder& b = m.node("canals_banks");
  water_strip(w, b, {{-360.0f, 950.0f}, {-360.0f, -950.0f}}, 5.0f, 3.0f, 0.9f);
  // The branches start 4 m from the main canal's axis, which is the middle of its bank, so no gap
  // opens between the two.
  water_strip(w, b, {{-364.0f, -120.0f}, {-655.0f, -120.0f}}, 2.5f, 2.0f, 0.6f);
  water_strip(w, b, {{-356.0f, 300.0f}, {60.0f, 300.0f}}, 2.5f, 2.0f, 0.6f);
  water_strip(w, b, {{-364.0f, -250.0f}, {-1500.0f, -250.0f}}, 2.5f, 2.0f, 0.6f);
  // Bridges where the avenue and the paths cross.
  MeshBuilder& br = m.node("canals_bridges");
  br.material("stone");
  // `along_y` is the direction of the crossing, so it is true where the canal runs along x.
  for (auto [x, y, along_y] : {std::tuple{-360.0f, 184.75f, false}, std::tuple{-360.0f, -60.0f, false},
                               std::tuple{-360.0f, 520.0f, false}, std::tuple{-700.0f, -250.0f, true},
                               std::tuple{-1100.0f, -250.0f, true}, std::tuple{-100.0f, 300.0f, true}}) {
    float g = ground(x, y);
    // Decks are 14 m long, enough to pass the main canal's banks, which end 5.5 m from its axis.
    // The top at 1.3 clears the highest bank, 0.9.
    glm::vec2 half = along_y ? glm::vec2(4.0f, 7.0f) : glm::vec2(7.0f, 4.0f);
    br.box({x - half.x, y - half.y, g - 0.5f}, {x + half.x, y + half.y, g + 1.3f}, FACES_NO_BOTTOM);
    glm::vec2 rail = along_y ? glm::vec2(0.3f, 7.0f) : glm::vec2(7.0f, 0.3f);
    for (float s : {-1.0f, 1.0f}) {
      // The rails' outer faces are flush with the deck edge: 3.7 + 0.3 = 4.0.
      glm::vec2 c = along_y ? glm::vec2(x + s * 3.7f, y) : glm::vec2(x, y + s * 3.7f);
      br.box({c.x - rail.x, c.y - rail.y, g + 1.3f}, {c.x + rail.x, c.y + rail.y, g + 2.1f}, FACES_NO_BOTTOM);
    }
  }
}

void build_part_fort(Model& m) {
  // Mountain rampart enclosing the tombs: stone foot, mud brick, towers.
  MeshBuilder& r = m.node("fort_ramparts");
  const auto& line = mountain_rampart();
  ground_wall(r, line, 6.0f, 8.0f, 6.0f, "stone", 1.5f, "ov_wall");
  MeshBuilder& t = m.node("fort_towers");
  for (const auto& p : rampart_towers()) {
    float g = ground(p.x, p.y);
    t.material("stone");
    // The stone foot has the same depth and height as the rampart's, and the tower tops out 3 m
    // above the wall. Each tower samples the ground at its own centre, so the courses align only
    // where the ground is level.
    t.box({p.x - 4.5f, p.y - 4.5f, g - 3.0f}, {p.x + 4.5f, p.y + 4.5f, g + 1.5f}, FACES_NO_BOTTOM);
    t.material("ov_wall");
    t.box({p.x - 4.5f, p.y - 4.5f, g + 1.5f}, {p.x + 4.5f, p.y + 4.5f, g + 11.0f}, FACES_NO_BOTTOM);
  }
  // North rampart on the terrace's north edge: mud brick 5 thick to 20.2,
  // towers every 20 m.
  MeshBuilder& n = m.node("fort_north_rampart");
  n.material("ov_wall");
  const auto& nl = north_rampart();
  for (std::size_t i = 0; i + 1 < nl.size(); ++i) build_wall(n, nl[i], nl[i + 1], 5.0f, plan::Z_NORTH, 20.2f);
  for (std::size_t i = 0; i + 1 < nl.size(); ++i) {
    glm::vec2 a = nl[i], c = nl[i + 1];
    float len = glm::length(c - a);
    // Spacing restarts on each segment, 10 m from its start: a 50 m segment gets towers at 10 and
    // 30. One of 10 m or less gets none, which also keeps a zero length out of the division below.
    for (float s = 10.0f; s < len; s += 20.0f) {
      glm::vec2 p = a + (c - a) * (s / len);
      n.box({p.x - 3.5f, p.y - 3.5f, plan::Z_NORTH}, {p.x + 3.5f, p.y + 3.5f, 23.2f}, FACES_NO_BOTTOM);
    }
  }
  // Outer stone ramparts 14 m outside the west and south walls, with the
  // gatehouse on the avenue.
  MeshBuilder& o = m.node("fort_outer_ramparts");
  // The two lines leave y 172..197.5 open for the gatehouse. ground_wall carries their ends 1.5 m
  // further, just the thickness of the gatehouse walls.
  ground_wall(o, {{-232.0f, 232.0f}, {-232.0f, 197.5f}}, 3.0f, 5.0f, 8.0f, nullptr, 0.0f, "stone");
  ground_wall(o, {{-232.0f, 172.0f}, {-232.0f, -228.0f}, {-46.0f, -228.0f}}, 3.0f, 5.0f, 8.0f, nullptr, 0.0f, "stone");
  Building gh;
  // A low gatehouse, so that the Grand Stairway shows over it from the avenue.
  gh.lo = {-235.0f, 172.0f};
  gh.hi = {-229.0f, 197.5f};
  gh.floor = ground(-232.0f, 185.0f);
  gh.thick = 1.5f;
  gh.wall_top = 6.5f;
  gh.roof = 6.0f;
  gh.wall = "ov_wall";
  gh.socle = "stone";
  gh.socle_h = 1.5f;
  gh.frame = nullptr;
  // 12.75 is the middle of the 25.5 m side and falls at y 184.75, the avenue's axis. Shifting the
  // gatehouse in y means changing this too.
  gh.doors = {{1, 12.75f, 4.5f, 4.8f}, {3, 12.75f, 4.5f, 4.8f}};
  build_building({&o, &o, nullptr}, gh);
  // Garrison: barracks round courts, stables and chariot houses, roofs at 18.2.
  MeshBuilder& gw = m.node("garrison_walls");
  MeshBuilder& gr = m.node("garrison_roofs");
  for (float y = -50.0f; y < 138.0f; y += 31.0f) courtyard(gw, gr, {53.0f, y}, {77.0f, y + 29.0f}, 7.0f, plan::Z_NORTH, 18.2f);
  for (float y = 150.0f; y < 232.0f; y += 28.0f) courtyard(gw, gr, {53.0f, y}, {84.0f, y + 26.0f}, 7.5f, plan::Z_NORTH, 18.2f);
}

void build_part_ajori(Model& m) {
  const glm::vec2 c{-2740.0f, 1840.0f};
  float g = ground(c.x, c.y);
  // The mound, 80 x 60, with sloping sides.
  MeshBuilder& mo = m.node("ajori_mound");
  mo.material("earth");
  float mz = g + 4.0f;
  // Both corner lists run counter-clockwise seen from above, with matching indices. The quads rely
  // on this to face outward and up; reversing one list would twist the sides.
  glm::vec3 bl[4] = {{c.x - 40, c.y - 30, g - 1}, {c.x + 40, c.y - 30, g - 1}, {c.x + 40, c.y + 30, g - 1}, {c.x - 40, c.y + 30, g - 1}};
  glm::vec3 tl[4] = {{c.x - 34, c.y - 24, mz}, {c.x + 34, c.y - 24, mz}, {c.x + 34, c.y + 24, mz}, {c.x - 34, c.y + 24, mz}};
  for (int i = 0; i < 4; ++i) mo.quad(bl[i], bl[(i + 1) % 4], tl[(i + 1) % 4], tl[i]);
  mo.quad(tl[0], tl[1], tl[2], tl[3]);
  // The gate: two brick towers round a passage on the grid east-west axis,
  // faced with glazed bricks: blue ground, yellow and white beasts and
  // rosettes in bands, white crenellations.
  MeshBuilder& gt = m.node("ajori_gate");
  for (float s : {-1.0f, 1.0f}) {
    // The towers cover 3 to 15 m on either side of the centre, leaving a passage 6 m wide.
    float y0 = s < 0 ? c.y - 15.0f : c.y + 3.0f, y1 = y0 + 12.0f;
    gt.material("glaze_blue");
    gt.box({c.x - 20.0f, y0, mz - 0.5f}, {c.x + 20.0f, y1, mz + 20.0f}, FACES_NO_BOTTOM);
    for (int k = 0; k < 4; ++k) {
      // Bands start 3, 7, 11 and 15 m above the mound, alternating yellow and white; the highest
      // ends at 16.4, below the 20 m top.
      float zb = mz + 3.0f + 4.0f * float(k);
      gt.material(k % 2 ? "glaze_white" : "glaze_yellow");
      for (float x = c.x - 18.0f; x < c.x + 18.0f; x += 4.0f)
        gt.box({x, y0 - 0.12f, zb}, {x + 2.6f, y1 + 0.12f, zb + 1.4f}, FACES_SIDES);
    }
    gt.material("glaze_white");
    build_merlons(gt, {c.x - 20.0f, y0 + 0.5f}, {c.x + 20.0f, y0 + 0.5f}, mz + 20.0f, 2.0f, 1.5f, 1.0f, 1.8f, 3);
    build_merlons(gt, {c.x + 20.0f, y1 - 0.5f}, {c.x - 20.0f, y1 - 0.5f}, mz + 20.0f, 2.0f, 1.5f, 1.0f, 1.8f, 3);
  }
  gt.material("glaze_blue");
  gt.box({c.x - 20.0f, c.y - 3.0f, mz + 11.0f}, {c.x + 20.0f, c.y + 3.0f, mz + 20.0f});
  gt.material("ov_door");
  gt.box({c.x - 0.2f, c.y - 3.0f, mz}, {c.x + 0.2f, c.y + 3.0f, mz + 9.0f});
  // The royal enclosure, 400 x 300, and a brick pavilion 60 x 40.
  MeshBuilder& en = m.node("ajori_enclosure");
  glm::vec2 elo{c.x - 120.0f, c.y - 150.0f}, ehi{c.x + 280.0f, c.y + 150.0f};
  ground_wall(en, {{elo.x, elo.y}, {ehi.x, elo.y}, {ehi.x, ehi.y}, {elo.x, ehi.y}, {elo.x, c.y + 40.0f}}, 3.0f, 6.0f, 20.0f,
              nullptr, 0.0f, "ov_wall");
  ground_wall(en, {{elo.x, c.y - 40.0f}, {elo.x, elo.y}}, 3.0f, 6.0f, 20.0f, nullptr, 0.0f, "ov_wall");
  Building p;
  p.lo = {c.x + 150.0f, c.y - 20.0f};
  p.hi = {c.x + 210.0f, c.y + 20.0f};
  p.floor = ground(c.x + 180.0f, c.y);
  p.thick = 2.0f;
  p.wall_top = 10.0f;
  p.roof = 9.4f;
  p.wall = "ov_wall";
  p.socle = nullptr;
  p.frame = nullptr;
  p.doors = {{3, 20.0f, 4.0f, 5.0f}};
  p.windows = {{0, 15.0f, 2.0f, 5.5f, 7.5f, false}, {0, 30.0f, 2.0f, 5.5f, 7.5f, false}, {0, 45.0f, 2.0f, 5.5f, 7.5f, false},
               {2, 15.0f, 2.0f, 5.5f, 7.5f, false}, {2, 30.0f, 2.0f, 5.5f, 7.5f, false}, {2, 45.0f, 2.0f, 5.5f, 7.5f, false}};
  build_building({&en, &en, nullptr}, p);
}

}  // namespace content
