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
    add({-150.0f, -55.0f}, {0, 1}, 20.0f, 21, (16.80f - Z_APADANA) / 21.0f, 7.0f / 21.0f, Z_APADANA);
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

const std::vector<glm::vec2>& apadana_standing() {
  static const std::vector<glm::vec2> v = {{-176, 53.0f},    {-176, 61.6f},   {-185, 44.3f},   {-185, 70.3f},
                                           {-117.6f, 78.9f}, {-109.0f, 78.9f}, {-109.0f, 70.3f}, {-143.6f, 35.7f},
                                           {-76, 61.6f},     {-85, 70.3f},    {-85, 78.9f},    {-85, 53.0f},
                                           {-117.6f, 112},   {-109.0f, 112}};
  return v;
}

}  // namespace content::plan
