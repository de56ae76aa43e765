#include "tools/content/site/terrain.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "tools/content/geom/materials.h"
#include "tools/content/site/plan.h"

namespace content {

namespace {

std::uint32_t hash2(int x, int y, unsigned seed) {
  std::uint32_t h = std::uint32_t(x) * 0x8da6b343u ^ std::uint32_t(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

float smooth01(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Mountain foot line: along the terrace's east edge, swinging west toward
// the unfinished tomb in the south.
float foot_x(float y) {
  if (y > -300.0f) return 80.0f;
  if (y > -650.0f) return 80.0f - (-300.0f - y) / 350.0f * 80.0f;
  return 0.0f + (-650.0f - y) * 0.3f;
}

// Height of the Kuh-e Rahmat above its foot by distance east of the foot.
float ridge_profile(float d) {
  if (d <= 0.0f) return 0.0f;
  // A talus at the foot rather than a 14 m step, which the mesh's cells
  // drew as a fence of pleats along the plain.
  constexpr float TALUS = 40.0f;
  if (d < TALUS) return (14.0f + 0.55f * TALUS) * smooth01(0.0f, TALUS, d);
  if (d < 215.0f) return 14.0f + 0.55f * d;  // first crag about 300 m east
  if (d < 1150.0f) return 132.0f + (d - 215.0f) * 0.37f;  // main ridge about 480 m
  if (d < 1900.0f) return 478.0f - (d - 1150.0f) * 0.30f;
  return std::max(120.0f, 253.0f - (d - 1900.0f) * 0.08f);
}

}  // namespace

float value_noise(float x, float y, unsigned seed) {
  float fx = std::floor(x), fy = std::floor(y);
  int ix = int(fx), iy = int(fy);
  float tx = x - fx, ty = y - fy;
  auto v = [&](int a, int b) { return float(hash2(ix + a, iy + b, seed) & 0xffffu) / 32767.5f - 1.0f; };
  float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  float a = v(0, 0) + (v(1, 0) - v(0, 0)) * sx;
  float b = v(0, 1) + (v(1, 1) - v(0, 1)) * sx;
  return a + (b - a) * sy;
}

float fbm(float x, float y, int octaves, unsigned seed) {
  float sum = 0.0f, amp = 0.5f, f = 1.0f;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * value_noise(x * f, y * f, seed + unsigned(i) * 17u);
    f *= 2.03f;
    amp *= 0.5f;
  }
  return sum;
}

float natural_height(float x, float y) {
  // The plain: falling to the west and the south from the stairway foot.
  float plain = 0.0035f * std::min(0.0f, x + 214.0f) + 0.0015f * std::min(0.0f, y - 184.75f);
  plain += 0.25f * fbm(x / 300.0f, y / 300.0f, 2, 11u);
  // The mountain ridge running grid north-south, fading at both ends.
  float d = x - foot_x(y);
  float env = 1.0f - smooth01(2200.0f, 3600.0f, std::abs(y - 100.0f));
  float mtn = ridge_profile(d) * (0.55f + 0.45f * env);
  if (d > 0.0f) {
    float rough = fbm(x / 260.0f, y / 260.0f, 5, 23u);
    mtn += rough * std::min(1.0f, d / 120.0f) * (18.0f + 0.12f * mtn);
    // Gullies across the slope: the creases of |noise|, rounded at their
    // floor and bent by a second noise, since the plain |noise| of a lattice
    // cut dead straight grooves that read as lines drawn on the slope.
    float g = value_noise(y / 90.0f + 0.7f * fbm(x / 160.0f, y / 160.0f, 2, 37u), x / 400.0f, 31u);
    mtn -= (std::sqrt(g * g + 0.04f) - 0.2f) * 12.0f * std::min(1.0f, d / 60.0f);
    mtn = std::max(mtn, d * 0.05f);
  }
  // Low spurs to the north and the south.
  auto spur = [&](float ys, float width, float amp, float x_start) {
    float t = smooth01(x_start, foot_x(ys) + 60.0f, x);
    float g = std::exp(-((y - ys) * (y - ys)) / (width * width));
    // A rocky shoulder, not a smooth dune: knolls, and gullies cut across.
    float knolls = 0.35f * fbm(x / 120.0f, y / 120.0f, 4, 41u) + 0.2f * fbm(x / 45.0f, y / 45.0f, 3, 43u);
    float gullies = 0.25f * std::abs(value_noise(x / 70.0f, y / 180.0f, 47u));
    return amp * t * g * (1.0f + knolls - gullies);
  };
  float spurs = std::max(spur(820.0f, 140.0f, 60.0f, -420.0f), spur(-860.0f, 160.0f, 48.0f, -300.0f));
  // Far ranges on the horizon: the Zagros to the west, hills north and south.
  float far = 0.0f;
  float wx = smooth01(-4300.0f, -6300.0f, x);
  float ny = smooth01(3600.0f, 5600.0f, std::abs(y));
  float ex = smooth01(3200.0f, 4800.0f, x);
  float ridges = 0.6f + 0.4f * fbm(x / 900.0f, y / 900.0f, 4, 53u);
  far = std::max({wx * (1400.0f * ridges), ny * (650.0f * ridges), ex * (500.0f * ridges)});
  // The scarps into which the royal tombs are cut: the slope steepens to a
  // cliff behind each facade.
  auto scarp = [&](float x_face, float y0, float y1, float z_foot, float z_top) {
    // A cliff band along the mountain's face, dying away into the slope
    // on both sides rather than a knoll round the facade.
    float across = smooth01(y0 - 160.0f, y0 - 10.0f, y) * (1.0f - smooth01(y1 + 10.0f, y1 + 160.0f, y));
    float up = smooth01(x_face - 2.0f, x_face + 9.0f, x);
    // The ledge before the facade, then the slope falls away to the west.
    float ledge = smooth01(x_face - 40.0f, x_face - 16.0f, x);
    // Above the cliff the land goes on up into the mountain's slope.
    float behind = 1.0f - smooth01(x_face + 9.0f, x_face + 160.0f, x);
    return (z_foot + (z_top - z_foot) * up) * across * ledge * behind;
  };
  float cliffs = std::max(scarp(150.0f, 80.0f, 110.0f, 50.0f, 88.0f), scarp(142.0f, -125.0f, -95.0f, 48.0f, 86.0f));
  return plain + std::max({mtn, spurs, far, cliffs});
}

float terrain_height(float x, float y) {
  float h = natural_height(x, y);
  glm::vec2 p{x, y};
  const auto& fill = plan::terrace_fill();
  if (plan::point_in_polygon(fill, p)) {
    // The fill hides the terrain; keep the slope up to the hidden level at
    // least one cell inside the retaining walls.
    float d = plan::distance_to_polygon_edge(fill, p);
    // Below the lowest floor nearby: the mesh interpolates over its cells,
    // so a step between floor levels must not lift it through the lower one.
    float under = plan::Z_UNDER;
    for (float dy : {-5.0f, 0.0f, 5.0f})
      for (float dx : {-5.0f, 0.0f, 5.0f}) {
        float f = plan::floor_height({x + dx, y + dy});
        if (f > plan::FLOOR_NONE) under = std::min(under, f - 0.6f);
      }
    if (d > 6.0f) return under;
    return std::min(h, under);
  }
  return h;
}

Field field_at(float x, float y) {
  auto lin = [](unsigned rgb) { return glm::vec3(srgb_hex(rgb)); };
  // The town's dusty ground is one patch of its own.
  if (x >= -1500.0f && x < -700.0f && y >= -650.0f && y < 150.0f) return {1u, lin(0xa8967a)};
  // Holdings in blocks 220 m wide along the canals; each block cuts its
  // own bands across (110..170 m, shifted block by block, so no boundary
  // runs on for long), and each band is divided into long strips of one
  // to seven 31 m units, as the plots of a canal-fed plain are.
  constexpr float BLOCK = 220.0f, UNIT_W = BLOCK / 7.0f;
  int bi = int(std::floor(x / BLOCK));
  float yoff = float(hash2(bi, 0, 21u) % 1000u) * 0.14f;
  float band = 110.0f + float(hash2(bi, 1, 22u) % 61u);
  int bj = int(std::floor((y + yoff) / band));
  int si = std::clamp(int(std::floor((x - float(bi) * BLOCK) / UNIT_W)), 0, 6);
  int first = si;
  while (first > 0 && hash2(bi * 8 + first, bj, 23u) % 5u != 0u) --first;
  std::uint32_t h = hash2(bi * 8 + first, bj, 9u);
  static const unsigned palette[10] = {0x6f9238, 0x7fa245, 0x5f8530, 0x8aa850, 0x9c8a62,
                                       0x86764f, 0x6f9238, 0x93ad5a, 0xa49468, 0x718f3e};
  return {2u + (hash2(bi * 8 + first, bj, 13u) | 1u), lin(palette[h % 10u])};
}

glm::vec3 terrain_color(float x, float y, float h, float slope, const glm::vec3& field) {
  auto lin = [](unsigned rgb) { return glm::vec3(srgb_hex(rgb)); };
  float n = fbm(x / 35.0f, y / 35.0f, 3, 71u);
  glm::vec3 plain = field * (0.92f + 0.08f * n);
  // Dust round the camp and the avenue, trodden earth along the terrace.
  auto in = [&](float x0, float x1, float y0, float y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
  if (in(-345, -228, 105, 265)) plain = glm::mix(plain, lin(0xa89a7a), 0.7f);
  if (in(-905, -228, 168, 202)) plain = lin(0xbcae8e);
  if (in(-240, -160, -240, 250) && x < -214.0f) plain = glm::mix(plain, lin(0xa08c6c), 0.8f);
  // Rock and scrub of the mountains, snow on the far peaks.
  // Rock in broad bands of lighter and darker stone; dusty olive scrub on
  // the gentler slopes; darker where the slope steepens into gullies.
  float band = fbm(x / 400.0f, y / 400.0f + h / 120.0f, 3, 83u);
  glm::vec3 rock = lin(0x8c7d6b) * (0.78f + 0.3f * band) * (0.9f + 0.1f * n);
  glm::vec3 scrub = lin(0x8a8660) * (0.9f + 0.15f * band);
  float rel = h;
  // Fields and gardens lie on the level plain only: where the ground starts
  // to rise they give way to the dry grass and scrub of the foothills, so no
  // field colour is stretched up a lit slope.
  glm::vec3 margin = lin(0x9a9068) * (0.92f + 0.1f * n);
  glm::vec3 c = glm::mix(plain, margin, smooth01(0.05f, 0.16f, slope));
  float mtn = std::max(smooth01(4.0f, 22.0f, rel), smooth01(0.12f, 0.3f, slope));
  glm::vec3 hill = glm::mix(scrub, rock, std::clamp(slope * 1.4f + (rel - 150.0f) / 500.0f, 0.0f, 1.0f));
  hill *= 1.0f - 0.25f * smooth01(0.7f, 1.4f, slope);
  c = glm::mix(c, hill, mtn);
  float snow = smooth01(900.0f, 1150.0f, h + n * 60.0f) * (1.0f - smooth01(0.8f, 1.3f, slope));
  c = glm::mix(c, lin(0xf2f4f6), snow);
  return c;
}

glm::vec2 terrain_uv(float x, float y) {
  return {(x - TERRAIN_X0) / (TERRAIN_X1 - TERRAIN_X0), (TERRAIN_Y1 - y) / (TERRAIN_Y1 - TERRAIN_Y0)};
}

namespace {

// Nested grids on an integer lattice in half-units of 12.5 / 6 m, so that
// every level's cell corners and centres are lattice points.
constexpr double UNIT = 12.5 / 6.0;

struct Level {
  int step;                 // cell edge in lattice units
  int x0, y0, x1, y1;       // region, lattice units
};

struct Grid {
  std::vector<Level> levels;
  bool inside(int lvl, int x, int y) const {  // point strictly inside region of level lvl
    const Level& L = levels[std::size_t(lvl)];
    return x > L.x0 && x < L.x1 && y > L.y0 && y < L.y1;
  }
  bool cell_in(int lvl, int cx, int cy, int s) const {  // cell fully inside region
    const Level& L = levels[std::size_t(lvl)];
    return cx >= L.x0 && cx + s <= L.x1 && cy >= L.y0 && cy + s <= L.y1;
  }
};

int lat(double metres) { return int(std::lround(metres / UNIT)); }

}  // namespace

void build_terrain(Model& m) {
  MeshBuilder& b = m.node("ov_terrain");
  b.material("M_ov_terrain");
  Grid g;
  g.levels = {{2, lat(-700), lat(-700), lat(700), lat(800)},
              {6, lat(-1500), lat(-1500), lat(1800), lat(1600)},
              {24, lat(-7000), lat(-6000), lat(5000), lat(6000)}};
  // Vertices are shared within a field and doubled along field edges, so
  // that each field keeps its own colour up to a sharp edge, and so that a
  // simplifier keeps the edges as seams.
  std::map<std::tuple<int, int, std::uint32_t>, std::uint32_t> ids;
  Field field{};
  auto vid = [&](int ix, int iy) -> std::uint32_t {
    auto key = std::make_tuple(ix, iy, field.id);
    auto it = ids.find(key);
    if (it != ids.end()) return it->second;
    float x = float(ix * UNIT), y = float(iy * UNIT);
    float h = terrain_height(x, y);
    float e = 2.0f;
    float dx = (terrain_height(x + e, y) - terrain_height(x - e, y)) / (2 * e);
    float dy = (terrain_height(x, y + e) - terrain_height(x, y - e)) / (2 * e);
    glm::vec3 n = glm::normalize(glm::vec3(-dx, -dy, 1.0f));
    // The terrain shader colours the land by the vertex colour. Texture
    // coordinates: the whole extent once, and metres / 4 in the second set
    // for tiled detail.
    // The colours follow the slope measured over a wider span than the
    // normal: from one vertex to the next it changes little, so where the
    // fields meet the foot of the mountain the colour turns over several
    // cells instead of zigzagging along the triangles of one.
    const float span = 16.0f;
    float sx = (terrain_height(x + span, y) - terrain_height(x - span, y)) / (2 * span);
    float sy = (terrain_height(x, y + span) - terrain_height(x, y - span)) / (2 * span);
    float slope = std::max(std::sqrt(sx * sx + sy * sy), 0.6f * std::sqrt(dx * dx + dy * dy));
    b.color(glm::vec4(terrain_color(x, y, h, slope, field.colour), 1.0f));
    std::uint32_t id = b.vertex({x, y, h}, n, terrain_uv(x, y));
    b.set_uv2(id, {x * 0.25f, -y * 0.25f});
    ids.emplace(key, id);
    return id;
  };
  auto height_of = [&](int ix, int iy) { return terrain_height(float(ix * UNIT), float(iy * UNIT)); };
  for (std::size_t li = 0; li < g.levels.size(); ++li) {
    const Level& L = g.levels[li];
    int s = L.step;
    for (int cy = L.y0; cy < L.y1; cy += s)
      for (int cx = L.x0; cx < L.x1; cx += s) {
        if (li > 0 && g.cell_in(int(li) - 1, cx, cy, s)) continue;
        field = field_at(float((double(cx) + double(s) * 0.5) * UNIT), float((double(cy) + double(s) * 0.5) * UNIT));
        // Boundary points: corners, plus the finer level's points on edges
        // that border the finer region.
        std::vector<std::pair<int, int>> ring;
        bool extra = false;
        auto edge = [&](int ax, int ay, int bx, int by) {
          ring.push_back({ax, ay});
          if (li == 0) return;
          int fs = g.levels[li - 1].step;
          // The edge borders the finer region when its midpoint lies on the
          // region's boundary and within its span.
          const Level& F = g.levels[li - 1];
          int mx = (ax + bx) / 2, my = (ay + by) / 2;
          bool on = false;
          if (ax == bx) on = (ax == F.x0 || ax == F.x1) && my > F.y0 && my < F.y1;
          else on = (ay == F.y0 || ay == F.y1) && mx > F.x0 && mx < F.x1;
          if (!on) return;
          int dx = (bx > ax) - (bx < ax), dy = (by > ay) - (by < ay);
          for (int t = fs; t < s; t += fs) ring.push_back({ax + dx * t, ay + dy * t});
          extra = true;
        };
        edge(cx, cy, cx + s, cy);
        edge(cx + s, cy, cx + s, cy + s);
        edge(cx + s, cy + s, cx, cy + s);
        edge(cx, cy + s, cx, cy);
        if (!extra) {
          std::uint32_t a = vid(cx, cy), bb = vid(cx + s, cy), c = vid(cx + s, cy + s), d = vid(cx, cy + s);
          // Split along the diagonal whose heights differ least.
          float hac = std::abs(height_of(cx, cy) - height_of(cx + s, cy + s));
          float hbd = std::abs(height_of(cx + s, cy) - height_of(cx, cy + s));
          if (hac <= hbd) {
            b.triangle(a, bb, c);
            b.triangle(a, c, d);
          } else {
            b.triangle(a, bb, d);
            b.triangle(bb, c, d);
          }
        } else {
          std::uint32_t centre = vid(cx + s / 2, cy + s / 2);
          for (std::size_t i = 0; i < ring.size(); ++i) {
            auto p = ring[i], q = ring[(i + 1) % ring.size()];
            b.triangle(centre, vid(p.first, p.second), vid(q.first, q.second));
          }
        }
      }
  }
}

}  // namespace content
