#include "scripts/sun.h"

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace {
constexpr double kPi = std::numbers::pi;
double rad(double deg) { return deg * kPi / 180.0; }
}  // namespace

const std::map<std::string, SunPreset, std::less<>> Sun::PRESETS = {
    {"nowruz_afternoon",
     {80, 16.2, {1.0f, 0.88f, 0.74f}, 2.6, 0.85, {0.8f, 0.74f, 0.66f}, "Nowruz, late afternoon"}},
    {"nowruz_sunrise", {80, 6.6, {1.0f, 0.72f, 0.5f}, 1.8, 0.4, {0.86f, 0.7f, 0.58f}, "Nowruz sunrise"}},
    {"midday", {80, 12.3, {1.0f, 0.97f, 0.92f}, 3.0, 0.7, {0.78f, 0.8f, 0.82f}, "Midday"}},
};

double Sun::declination(int day) { return 23.44 * std::sin(2.0 * kPi * (284.0 + day) / 365.0); }

glm::vec3 Sun::direction(int day, double hour) {
  const double phi = rad(LAT);
  const double dec = rad(declination(day));
  const double h = rad(15.0 * (hour - 12.0));  // negative before noon
  const double e =
      std::asin(std::sin(phi) * std::sin(dec) + std::cos(phi) * std::cos(dec) * std::cos(h));
  // Azimuth from true north toward east (clockwise from above); afternoon
  // suns lie in the west.
  const double az = std::atan2(-std::cos(dec) * std::sin(h),
                               std::sin(dec) * std::cos(phi) - std::cos(dec) * std::sin(phi) * std::cos(h));
  const double r = az - rad(GRID_NORTH_BEARING);  // bearing from grid north
  const double grid_east = std::sin(r) * std::cos(e);
  const double grid_north = std::cos(r) * std::cos(e);
  // Site (east, north, up) carried into the scene frame as site_to_scene does.
  const glm::dvec3 v = glm::normalize(glm::dvec3(grid_east, std::sin(e), -grid_north));
  return glm::vec3(v);
}
