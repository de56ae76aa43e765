#include "tools/content/site/plan.h"

#include <algorithm>
#include <cmath>

namespace content::plan {

const std::vector<glm::vec2>& terrace_outline() {
  static const std::vector<glm::vec2> v = {
      {-206, -214}, {-206, -160}, {-214, -160}, {-214, -60}, {-209, -60}, {-209, -5}, {-218, -5},
      {-218, 232},  {-150, 232},  {-150, 240},  {-60, 240},  {-60, 236},  {20, 236},  {20, 244},
      {86, 244},    {86, 170},    {78, 170},    {78, 40},    {84, 40},    {84, -60},  {76, -60},
      {76, -185},   {30, -185},   {30, -200},   {-60, -200}, {-60, -214}};
  return v;
}

const std::vector<glm::vec2>& terrace_fill() {
  static const std::vector<glm::vec2> v = [] {
    std::vector<glm::vec2> out;
    for (const auto& p : terrace_outline()) {
      out.push_back(p);
      if (p == glm::vec2(-218, -5)) {
        out.push_back({-218, 147.5f});
        out.push_back({-186.1f, 147.5f});
        out.push_back({-186.1f, 222.0f});
        out.push_back({-218, 222.0f});
      }
    }
    return out;
  }();
  return v;
}

bool point_in_polygon(const std::vector<glm::vec2>& poly, const glm::vec2& p) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const auto& a = poly[i];
    const auto& b = poly[j];
    if ((a.y > p.y) != (b.y > p.y)) {
      float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (p.x < x) in = !in;
    }
  }
  return in;
}

float distance_to_polygon_edge(const std::vector<glm::vec2>& poly, const glm::vec2& p) {
  float best = 1e30f;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    glm::vec2 a = poly[j], b = poly[i], ab = b - a;
    float t = std::clamp(glm::dot(p - a, ab) / std::max(1e-9f, glm::dot(ab, ab)), 0.0f, 1.0f);
    best = std::min(best, glm::length(p - (a + ab * t)));
  }
  return best;
}

const std::vector<Zone>& floor_zones() {
  static const std::vector<Zone> z = {
      {-218, -2, 90, 250, Z_NORTH},            // north terrace
      {-218, -150, -45, -2, Z_APADANA},        // central courts (Tachara court)
      {-45, -56, 84, -2, 12.30f},              // east lane
      {-2, -185, 76, -56, 12.80f},             // Treasury
      {-42, -182, -4, -52, 13.20f},            // Harem main wing and north court
      {-132, -182, -42, -150, 13.20f},         // Harem west wing
      {-230, -230, -132, -150, 9.50f},         // southern lower terrace
      {-27.5f, 57.5f, 47.5f, 148.5f, Z_HUNDRED},  // Hundred Columns hall and portico
      {-52, 0, -24, 36, 14.34f},               // Tripylon
      {-189.6f, -2.0f, -71.4f, 116.6f, Z_APADANA},  // Apadana platform
      {-128, -75, -100, -50, 15.60f},          // Palace G
      {-165, -48, -135, -8, 16.80f},           // Tachara
      {-118, -146, -42, -79.25f, 18.10f},      // Hadish
      {-205, -195, -165, -160, 10.20f},        // Palace H
  };
  return z;
}

const std::vector<Flight>& flights() {
  static const std::vector<Flight> f = [] {
    std::vector<Flight> v;
    auto add = [&](glm::vec2 start, glm::vec2 dir, float w, int n, float rise, float tread, float z0) {
      Flight fl;
      fl.start = start;
      fl.dir = dir;
      fl.width = w;
      fl.risers = n;
      fl.rise = rise;
      fl.tread = tread;
      fl.z0 = z0;
      v.push_back(fl);
    };
    const float gr_lo = (6.793f - Z_PAVEMENT) / 63.0f, gr_hi = (Z_NORTH - 6.793f) / 48.0f;
    // Grand Double Stairway: lower flights diverge, upper flights converge.
    add({-213.55f, 190.0f}, {0, 1}, 6.9f, 63, gr_lo, 0.38f, Z_PAVEMENT);
    add({-213.55f, 179.5f}, {0, -1}, 6.9f, 63, gr_lo, 0.38f, Z_PAVEMENT);
    add({-190.55f, 213.94f}, {0, -1}, 6.9f, 48, gr_hi, 0.38f, 6.793f);
    add({-190.55f, 155.56f}, {0, 1}, 6.9f, 48, gr_hi, 0.38f, 6.793f);
    // Apadana north stairway: flights climb from the block's ends to the centre.
    add({-147.4f, 120.05f}, {1, 0}, 6.9f, 28, 0.1025f, 0.40f, Z_NORTH);
    add({-113.8f, 120.05f}, {-1, 0}, 6.9f, 28, 0.1025f, 0.40f, Z_NORTH);
    // Apadana east stairway.
    add({-67.95f, 40.5f}, {0, 1}, 6.9f, 28, 0.1025f, 0.40f, Z_NORTH);
    add({-67.95f, 74.1f}, {0, -1}, 6.9f, 28, 0.1025f, 0.40f, Z_NORTH);
    // Level stairs between the north terrace and the central courts.
    add({-210.5f, 9.2f}, {0, -1}, 7.0f, 28, 0.1025f, 0.40f, Z_NORTH);
    add({-197.5f, 9.2f}, {0, -1}, 7.0f, 28, 0.1025f, 0.40f, Z_NORTH);
    add({-55.0f, 9.2f}, {0, -1}, 14.0f, 28, 0.1025f, 0.40f, Z_NORTH);
    add({-155.0f, -169.0f}, {0, 1}, 10.0f, 50, (Z_APADANA - 9.50f) / 50.0f, 0.38f, 9.50f);
    // Tachara south stair, Tripylon north stair, Hadish west stair.
    // The Tachara's double stair: two flights along its south front climbing
    // toward each other to a landing before the portico.
    add({-160.0f, -50.0f}, {1, 0}, 4.0f, 21, (16.80f - Z_APADANA) / 21.0f, 0.35f, Z_APADANA);
    add({-140.0f, -50.0f}, {-1, 0}, 4.0f, 21, (16.80f - Z_APADANA) / 21.0f, 0.35f, Z_APADANA);
    add({-38.0f, 43.0f}, {0, -1}, 18.0f, 25, (14.34f - Z_NORTH) / 25.0f, 0.28f, Z_NORTH);
    add({-130.0f, -112.0f}, {1, 0}, 6.0f, 34, (18.10f - Z_APADANA) / 34.0f, 0.35f, Z_APADANA);
    return v;
  }();
  return f;
}

const std::vector<Zone>& stair_landings() {
  static const std::vector<Zone> z = {
      {-218.0f, 179.5f, -217.5f, 190.0f, 0.15f},      // low steps from the plain
      {-217.5f, 179.5f, -217.0f, 190.0f, Z_PAVEMENT},
      {-217.0f, 179.5f, -210.0f, 190.0f, Z_PAVEMENT},  // foot pavement
      {-217.0f, 213.94f, -187.1f, 221.0f, 6.793f},     // landing N
      {-217.0f, 148.5f, -187.1f, 155.56f, 6.793f},     // landing S
      {-210.1f, 155.56f, -194.0f, 213.94f, Z_NORTH},   // spine block
      {-210.1f, 173.80f, -186.1f, 195.70f, Z_NORTH},   // top landing
      {-136.2f, 116.6f, -125.0f, 123.5f, Z_APADANA},   // north stairway central landing
      {-71.4f, 51.7f, -64.5f, 62.9f, Z_APADANA},       // east stairway central landing
      {-152.65f, -52.0f, -147.35f, -48.0f, 16.80f},    // Tachara double stair's landing
  };
  return z;
}

namespace {
bool in_zone(const Zone& z, const glm::vec2& p) { return p.x >= z.x0 && p.x < z.x1 && p.y >= z.y0 && p.y < z.y1; }
}  // namespace

float floor_height(const glm::vec2& p) {
  if (!point_in_polygon(terrace_outline(), p)) return FLOOR_NONE;
  float h = Z_NORTH;
  for (const auto& z : floor_zones())
    if (in_zone(z, p)) h = z.z;
  for (const auto& f : flights()) {
    float fh = flight_height(f, p);
    if (fh > -1e8f) h = fh;
  }
  for (const auto& z : stair_landings())
    if (in_zone(z, p)) h = z.z;
  return h;
}

std::vector<glm::vec2> apadana_hall_columns() {
  std::vector<glm::vec2> v;
  for (int j = 0; j < 6; ++j)
    for (int i = 0; i < 6; ++i) v.push_back({-152.25f + 8.66f * float(i), 35.65f + 8.66f * float(j)});
  return v;
}

std::vector<glm::vec2> apadana_portico_columns(char side) {
  std::vector<glm::vec2> v;
  if (side == 'w' || side == 'e') {
    float xs[2] = {side == 'w' ? -185.0f : -85.0f, side == 'w' ? -176.0f : -76.0f};
    for (float x : xs)
      for (int j = 0; j < 6; ++j) v.push_back({x, 35.65f + 8.66f * float(j)});
  } else {
    for (float y : {103.0f, 112.0f})
      for (int i = 0; i < 6; ++i) v.push_back({-152.25f + 8.66f * float(i), y});
  }
  return v;
}

std::vector<glm::vec2> gate_columns() {
  return {{-150.55f, 180.5f}, {-142.05f, 180.5f}, {-150.55f, 189.0f}, {-142.05f, 189.0f}};
}

std::vector<glm::vec2> hundred_columns_hall() {
  std::vector<glm::vec2> v;
  for (int j = 0; j < 10; ++j)
    for (int i = 0; i < 10; ++i) v.push_back({-18.35f + 6.3f * float(i), 66.65f + 6.3f * float(j)});
  return v;
}

std::vector<glm::vec2> hundred_columns_portico() {
  std::vector<glm::vec2> v;
  for (float y : {137.0f, 144.0f})
    for (int i = 0; i < 8; ++i) v.push_back({-12.05f + 6.3f * float(i), y});
  return v;
}

}  // namespace content::plan

namespace content::plan {

namespace {
// Frames along a wall: n frames evenly between s0 and s1 on the line a->c,
// sill at z; front facing outward (to the right of a->c for a clockwise
// walk, given here as the yaw).
void frames_on(std::vector<Placement>& out, glm::vec2 a, glm::vec2 c, int n, float z, float yaw, float margin) {
  glm::vec2 d = c - a;
  float len = glm::length(d);
  for (int i = 0; i < n; ++i) {
    float s = margin + (len - 2.0f * margin) * (float(i) + 0.5f) / float(n);
    glm::vec2 p = a + d * (s / len);
    out.push_back({{p.x, p.y, z}, yaw});
  }
}
}  // namespace

std::vector<Placement> window_frames() {
  std::vector<Placement> v;
  // Tachara: hall walls (centre lines of 1.7 walls round x -157.6..-142.4,
  // y -37.0..-21.6), sills 1.2 above the floor 16.80.
  const float zt = 16.80f + 1.2f;
  frames_on(v, {-158.45f, -37.85f}, {-152.0f, -37.85f}, 2, zt, 0.0f, 0.8f);    // south, west of the door
  frames_on(v, {-148.0f, -37.85f}, {-141.55f, -37.85f}, 2, zt, 0.0f, 0.8f);    // south, east of the door
  frames_on(v, {-158.45f, -37.0f}, {-158.45f, -21.6f}, 3, zt, -90.0f, 1.2f);   // west
  frames_on(v, {-141.55f, -37.0f}, {-141.55f, -21.6f}, 3, zt, 90.0f, 1.2f);    // east
  frames_on(v, {-157.6f, -20.75f}, {-152.0f, -20.75f}, 1, zt, 180.0f, 1.0f);   // north wall niches
  frames_on(v, {-148.0f, -20.75f}, {-142.4f, -20.75f}, 1, zt, 180.0f, 1.0f);
  frames_on(v, {-158.45f, -9.35f}, {-141.55f, -9.35f}, 4, zt, 180.0f, 1.5f);   // outer north wall
  frames_on(v, {-158.45f, -19.0f}, {-158.45f, -10.0f}, 1, zt, -90.0f, 2.0f);   // north rooms, west
  frames_on(v, {-141.55f, -19.0f}, {-141.55f, -10.0f}, 1, zt, 90.0f, 2.0f);    // north rooms, east
  // Hadish: hall walls 2.5 thick round x -98.25..-61.75, y -130.25..-93.75
  // (centre lines 1.25 outside), floor 18.10.
  const float zh = 18.10f + 1.4f;
  frames_on(v, {-99.5f, -131.5f}, {-60.5f, -131.5f}, 6, zh, 0.0f, 2.0f);      // south, to the balcony
  frames_on(v, {-99.5f, -131.5f}, {-99.5f, -92.5f}, 5, zh, -90.0f, 2.5f);     // west
  frames_on(v, {-60.5f, -131.5f}, {-60.5f, -92.5f}, 5, zh, 90.0f, 2.5f);      // east
  frames_on(v, {-99.5f, -92.5f}, {-84.0f, -92.5f}, 2, zh, 180.0f, 2.0f);      // north, west of the door
  frames_on(v, {-76.0f, -92.5f}, {-60.5f, -92.5f}, 1, zh, 180.0f, 2.0f);      // north, east of the door
  frames_on(v, {-118.0f + 1.0f, -120.0f}, {-118.0f + 1.0f, -100.0f}, 2, zh, -90.0f, 3.0f);  // west apartment
  frames_on(v, {-43.0f, -120.0f}, {-43.0f, -100.0f}, 2, zh, 90.0f, 3.0f);     // east apartment
  return v;
}

std::vector<ColumnRow> ov_column_rows() {
  std::vector<ColumnRow> v;
  auto grid = [&](std::initializer_list<float> xs, std::initializer_list<float> ys, float z, float h, float d, int type) {
    for (float y : ys)
      for (float x : xs) v.push_back({x, y, z, h, d, type});
  };
  // Tachara: hall 12, portico 8, north rooms 2 x 4.
  grid({-155.7f, -151.9f, -148.1f, -144.3f}, {-33.2f, -29.3f, -25.4f}, 16.80f, 8.6f, 0.75f, 1);
  grid({-155.7f, -151.9f, -148.1f, -144.3f}, {-45.0f, -41.0f}, 16.80f, 8.6f, 0.75f, 1);
  grid({-155.0f, -152.0f}, {-17.0f, -12.0f}, 16.80f, 6.0f, 0.6f, 1);
  grid({-148.0f, -145.0f}, {-17.0f, -12.0f}, 16.80f, 6.0f, 0.6f, 1);
  // Tripylon: hall 4, north portico 2.
  grid({-41.9f, -34.1f}, {14.35f, 22.15f}, 14.34f, 9.3f, 0.75f, 1);
  grid({-41.9f, -34.1f}, {32.0f}, 14.34f, 9.3f, 0.75f, 1);
  // Hadish: hall 6 x 6, north portico 2 x 6, side halls 2 x 4.
  {
    std::vector<float> xs, ys;
    for (int i = 0; i < 6; ++i) {
      xs.push_back(-95.2f + 6.08f * float(i));
      ys.push_back(-127.2f + 6.08f * float(i));
    }
    for (float y : ys)
      for (float x : xs) v.push_back({x, y, 18.10f, 10.4f, 0.9f, 0});
    for (float y : {-88.0f, -82.5f})
      for (float x : xs) v.push_back({x, y, 18.10f, 10.4f, 0.9f, 0});
  }
  grid({-113.0f, -106.0f}, {-116.0f, -109.0f}, 18.10f, 7.0f, 0.7f, 0);
  grid({-55.0f, -48.0f}, {-116.0f, -109.0f}, 18.10f, 7.0f, 0.7f, 0);
  // Palace H: hall 4 x 4.
  grid({-192.0f, -188.0f, -184.0f, -180.0f}, {-186.0f, -182.0f, -178.0f, -174.0f}, 10.20f, 8.0f, 0.7f, 1);
  // Harem apartments: 22 rooms of 4 columns (6 in the main wing, 16 in the west wing).
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) {
      float x0 = -40.0f + 12.0f * float(c), y0 = -176.0f + 30.0f * float(r);
      grid({x0 + 4.0f, x0 + 7.0f}, {y0 + 8.0f, y0 + 11.0f}, 13.20f, 5.5f, 0.5f, 0);
    }
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 8; ++c) {
      float x0 = -130.0f + 10.5f * float(c), y0 = -180.0f + 15.0f * float(r);
      grid({x0 + 3.5f, x0 + 6.5f}, {y0 + 5.0f, y0 + 8.0f}, 13.20f, 5.5f, 0.5f, 0);
    }
  // Treasury: 100-column hall, 99-column hall, two 36-column halls, a
  // colonnaded court of 20.
  for (int j = 0; j < 10; ++j)
    for (int i = 0; i < 10; ++i) v.push_back({32.1f + 4.2f * float(i), -97.9f + 4.2f * float(j), 12.80f, 7.0f, 0.55f, 0});
  for (int j = 0; j < 11; ++j)
    for (int i = 0; i < 9; ++i) v.push_back({34.2f + 4.2f * float(i), -148.0f + 3.8f * float(j), 12.80f, 7.0f, 0.55f, 0});
  for (float y0 : {-120.0f, -150.0f})
    for (int j = 0; j < 6; ++j)
      for (int i = 0; i < 6; ++i) v.push_back({3.0f + 4.4f * float(i), y0 + 3.0f + 4.4f * float(j), 12.80f, 7.0f, 0.55f, 0});
  for (int i = 0; i < 10; ++i) {
    v.push_back({2.5f + 2.55f * float(i), -87.5f, 12.80f, 7.0f, 0.55f, 0});
    v.push_back({2.5f + 2.55f * float(i), -62.5f, 12.80f, 7.0f, 0.55f, 0});
  }
  // The royal garden's pavilion: 12 wooden columns round its hall.
  for (int i = 0; i < 4; ++i) {
    v.push_back({-503.0f + 5.33f * float(i), -128.0f, 0.0f, 6.0f, 0.5f, 0});
    v.push_back({-503.0f + 5.33f * float(i), -112.0f, 0.0f, 6.0f, 0.5f, 0});
  }
  for (float y : {-122.7f, -117.3f}) {
    v.push_back({-503.0f, y, 0.0f, 6.0f, 0.5f, 0});
    v.push_back({-487.0f, y, 0.0f, 6.0f, 0.5f, 0});
  }
  return v;
}

}  // namespace content::plan
