#include "tools/overview/agents/site_plan.h"

#include <algorithm>
#include <cmath>

namespace crowd {
namespace {

struct Zone {
  double x0, x1, y0, y1, z;
};

// Floor levels; later rows win.
const Zone FLOOR_ZONES[] = {
    {-218, -45, -150, -2, 14.61},     // central courts
    {-45, 84, -56, -2, 12.30},        // east lane
    {-2, 76, -185, -56, 12.80},       // Treasury
    {-42, -4, -182, -52, 13.20},      // Harem main wing
    {-132, -42, -182, -150, 13.20},   // Harem west wing
    {-250, -132, -260, -150, 9.50},   // southern lower terrace
    {-27.5, 47.5, 57.5, 148.5, 12.20},  // Hundred Columns hall
    {-52, -24, 0, 36, 14.34},         // Tripylon
    {-189.6, -71.4, -2.0, 116.6, 14.61},  // Apadana platform
    {-128, -100, -75, -50, 15.60},    // Palace G
    {-165, -135, -48, -8, 16.80},     // Tachara
    {-118, -42, -146, -79.25, 18.10}, // Hadish
    {-205, -165, -195, -160, 10.20},  // Palace H
};

// A flight of steps as a ramp: z runs from z0 at one end of the run to z1
// at the other, along x or y.
struct Flight {
  double x0, x1, y0, y1;
  bool along_y;
  double from, to;  // coordinate along the run where z0 and z1 stand
  double z0, z1;
};

const double FOOT = 0.30, LANDING = 6.793, TOP = 11.74, PLATFORM = 14.61;

const Flight FLIGHTS[] = {
    // Grand Double Stairway
    {-218.0, -217.0, 179.5, 190.0, false, -218.0, -217.0, 0.0, FOOT},  // two low steps
    {-217.0, -210.1, 190.0, 213.94, true, 190.0, 213.94, FOOT, LANDING},
    {-217.0, -210.1, 155.56, 179.5, true, 179.5, 155.56, FOOT, LANDING},
    {-194.0, -187.1, 195.70, 213.94, true, 213.94, 195.70, LANDING, TOP},
    {-194.0, -187.1, 155.56, 173.80, true, 155.56, 173.80, LANDING, TOP},
    // Apadana north stairway: flights climb from the block's ends to the centre
    {-147.4, -136.2, 116.6, 123.5, false, -147.4, -136.2, TOP, PLATFORM},
    {-125.0, -113.8, 116.6, 123.5, false, -113.8, -125.0, TOP, PLATFORM},
    // Level stairs from the north terrace up to the central courts
    {-213.5, -207.5, -2.0, 9.0, true, 9.0, -2.0, TOP, PLATFORM},
    {-200.5, -194.0, -2.0, 9.0, true, 9.0, -2.0, TOP, PLATFORM},
    {-62.0, -48.0, -2.0, 9.5, true, 9.5, -2.0, TOP, PLATFORM},
    // Apadana east stairway
    {-70.3, -63.4, 40.5, 51.7, true, 40.5, 51.7, TOP, PLATFORM},
    {-70.3, -63.4, 62.9, 74.1, true, 74.1, 62.9, TOP, PLATFORM},
};

const Zone LEVEL_BOXES[] = {
    {-217.0, -210.0, 179.5, 190.0, FOOT},        // foot pavement
    {-217.0, -187.1, 213.94, 221.0, LANDING},    // landing N
    {-217.0, -187.1, 148.5, 155.56, LANDING},    // landing S
    {-210.1, -194.0, 155.56, 213.94, TOP},       // spine block
    {-210.1, -186.1, 173.80, 195.70, TOP},       // top landing
    {-136.2, -125.0, 116.6, 124.6, PLATFORM},    // north stairway, central landing
    {-71.4, -63.4, 51.7, 62.9, PLATFORM},        // east stairway, central landing
};

// Parapets and walls of the stairway block (height above the floor there).
const Zone STAIR_WALLS[] = {
    {-218.0, -217.0, 147.5, 179.5, 1.1}, {-218.0, -217.0, 190.0, 222.0, 1.1},
    {-218.0, -186.1, 221.0, 222.0, 1.1}, {-218.0, -186.1, 147.5, 148.5, 1.1},
    {-187.1, -186.1, 147.5, 173.8, 1.1}, {-187.1, -186.1, 195.7, 222.0, 1.1},
    {-210.1, -209.6, 155.56, 173.8, 1.1}, {-210.1, -209.6, 195.7, 213.94, 1.1},
    {-194.5, -194.0, 155.56, 173.8, 1.1}, {-194.5, -194.0, 195.7, 213.94, 1.1},
    {-147.4, -113.8, 123.5, 124.6, 1.1}, {-64.5, -63.4, 40.5, 74.1, 1.1},
};

// Built boxes standing on the terrace: wall tops and roofs (absolute z).
const Zone BUILT[] = {
    // Gate of All Nations: walls, roofed hall, piers
    {-160.8, -131.8, 170.3, 199.2, 31.4},
    {-164.0, -157.6, 180.25, 189.25, 28.6}, {-134.8, -129.3, 180.25, 189.25, 28.6},
    {-151.0, -141.6, 168.0, 172.5, 28.6},
    // Army Street walls
    {-131.8, -39.8, 176.75, 179.75, 19.04}, {-131.8, -39.8, 189.75, 192.75, 19.04},
    // Unfinished Gate piers (the hall is open)
    {-39.8, -11.3, 170.5, 172.7, 17.74}, {-39.8, -11.3, 196.8, 199.0, 17.74},
    {-39.8, -37.6, 170.5, 199.0, 17.74}, {-13.5, -11.3, 170.5, 199.0, 17.74},
    // Apadana: walls and hall roof, porticoes, towers, south range
    {-166.2, -94.8, 21.9, 93.3, 36.6},
    {-189.6, -166.2, 27.4, 87.2, 35.3}, {-94.8, -71.4, 27.4, 87.2, 35.3}, {-160.5, -100.7, 93.3, 116.6, 35.3},
    {-189.6, -160.5, 87.2, 116.6, 40.0}, {-100.7, -71.4, 87.2, 116.6, 40.0},
    {-189.6, -160.5, -2.0, 27.4, 40.0}, {-100.7, -71.4, -2.0, 27.4, 40.0}, {-160.5, -100.7, -2.0, 21.9, 35.8},
};

// Openings cut through the built boxes above (floor height shows through).
const Zone OPENINGS[] = {
    {-164.0, -129.3, 182.85, 186.65, 0},   // Gate west and east doors
    {-148.6, -144.0, 168.0, 172.5, 0},     // Gate south door
    {-39.8, -11.3, 182.85, 186.65, 0},     // Unfinished Gate west and east doors
    {-27.85, -23.25, 170.5, 172.7, 0},     // Unfinished Gate south door
    {-133.1, -128.1, 88.1, 93.3, 0},       // Apadana north door
    {-166.2, -161.0, 54.8, 59.8, 0}, {-100.0, -94.8, 54.8, 59.8, 0},  // west and east doors
};

bool inside(const Zone& z, double x, double y) { return x >= z.x0 && x < z.x1 && y >= z.y0 && y < z.y1; }

// Built surface inside a hall: the roof stands above the floor but is no
// wall; the height map gives it as it is, and the crowd tool knows the
// halls' roofed boxes.
const Zone ROOFED_INSIDE[] = {
    {-158.6, -134.0, 172.5, 197.0, 30.0},  // Gate hall
    {-161.0, -100.0, 27.1, 88.1, 35.8},    // Apadana hall
};

}  // namespace

const std::vector<glm::dvec2>& terrace_outline() {
  static const std::vector<glm::dvec2> v = {
      {-206, -214}, {-206, -160}, {-214, -160}, {-214, -60}, {-209, -60}, {-209, -5}, {-218, -5},
      {-218, 232},  {-150, 232},  {-150, 240},  {-60, 240},  {-60, 236},  {20, 236},  {20, 244},
      {86, 244},    {86, 170},    {78, 170},    {78, 40},    {84, 40},    {84, -60},  {76, -60},
      {76, -185},   {30, -185},   {30, -200},   {-60, -200}, {-60, -214}};
  return v;
}

bool point_in_polygon(const std::vector<glm::dvec2>& poly, glm::dvec2 p) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const auto &a = poly[i], &b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

HeightGrid plan_floor_grid() {
  HeightGrid g;
  g.nx = 336, g.ny = 488, g.x0 = -232.0, g.y0 = -232.0, g.res = 1.0;
  g.v.assign(std::size_t(g.nx) * g.ny, -1000.0f);
  const auto& outline = terrace_outline();
  for (int j = 0; j < g.ny; ++j) {
    for (int i = 0; i < g.nx; ++i) {
      double x = g.x0 + (i + 0.5) * g.res, y = g.y0 + (j + 0.5) * g.res;
      bool stairs = x >= -218.0 && x < -186.1 && y >= 147.5 && y < 222.0;
      if (!stairs && !point_in_polygon(outline, {x, y})) continue;
      double z = y >= -2.0 ? TOP : 12.0;
      for (const auto& zone : FLOOR_ZONES)
        if (inside(zone, x, y)) z = zone.z;
      if (stairs) z = TOP;
      for (const auto& lb : LEVEL_BOXES)
        if (inside(lb, x, y)) z = lb.z;
      for (const auto& f : FLIGHTS) {
        if (!(x >= f.x0 && x < f.x1 && y >= f.y0 && y < f.y1)) continue;
        double c = f.along_y ? y : x;
        double t = std::clamp((c - f.from) / (f.to - f.from), 0.0, 1.0);
        z = f.z0 + (f.z1 - f.z0) * t;
      }
      g.at(i, j) = float(z);
    }
  }
  return g;
}

HeightGrid plan_height_map(const HeightGrid& floor) {
  HeightGrid h;
  h.res = floor.res / 2;
  h.nx = floor.nx * 2, h.ny = floor.ny * 2, h.x0 = floor.x0, h.y0 = floor.y0;
  h.v.assign(std::size_t(h.nx) * h.ny, -1000.0f);
  for (int j = 0; j < h.ny; ++j) {
    for (int i = 0; i < h.nx; ++i) {
      float f = floor.at(i / 2, j / 2);
      double x = h.x0 + (i + 0.5) * h.res, y = h.y0 + (j + 0.5) * h.res;
      double z = f;
      if (f > OFF_TERRACE) {
        for (const auto& w : STAIR_WALLS)
          if (inside(w, x, y)) z = std::max(z, f + w.z);
        bool open = false, walled = false;
        for (const auto& o : OPENINGS) open = open || inside(o, x, y);
        for (const auto& b : BUILT) {
          if (!inside(b, x, y)) continue;
          walled = true;
          if (!open) z = std::max(z, b.z);
        }
        for (const auto& r : ROOFED_INSIDE)
          if (inside(r, x, y)) z = r.z;
        if (open && walled) z = std::max(z, double(f) + 8.0);  // the lintel over a door
      }
      h.at(i, j) = float(z);
    }
  }
  return h;
}

double plan_terrain(double x, double y) {
  double dy = y - 184.75;
  double plain = 0.0035 * (x + 218.0) + (dy < 0 ? 0.0015 : 0.003) * dy;
  if (x > 84.0) {
    double d = x - 84.0;
    double m = d < 211.0 ? 14.0 + 0.55 * d : std::min(550.0, 130.0 + 0.4 * (d - 211.0));
    plain = std::max(plain, m);
  }
  if (x > -218.0 && x < 86.0 && y > -214.0 && y < 244.0) plain = std::max(plain, 11.0);
  return plain;
}

}  // namespace crowd
