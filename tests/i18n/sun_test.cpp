#include "scripts/sun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace {

constexpr double kDeg = 180.0 / std::numbers::pi;

double elevation_deg(const glm::vec3& d) { return std::asin(d.y) * kDeg; }

// True azimuth (clockwise from true north) of a scene-frame direction:
// back to grid east/north, then turned by the grid's bearing.
double true_azimuth_deg(const glm::vec3& d) {
  double grid = std::atan2(double(d.x), double(-d.z)) * kDeg;
  return std::fmod(grid + Sun::GRID_NORTH_BEARING + 720.0, 360.0);
}

TEST(Sun, DeclinationOnTheFestivalDay) {
  EXPECT_NEAR(Sun::declination(80), -0.403, 0.0005);
  // The solstices bound it.
  EXPECT_NEAR(Sun::declination(172), 23.44, 0.05);
  EXPECT_NEAR(Sun::declination(355), -23.44, 0.05);
}

struct DirectionCase {
  double hour;
  glm::vec3 dir;
  double elevation;
};

TEST(Sun, DirectionsOnDay80) {
  const DirectionCase cases[] = {
      {12.0, {-0.1644f, 0.8631f, 0.4776f}, 59.66},   // due true south
      {6.0, {0.9435f, -0.0035f, 0.3313f}, -0.20},    // just below, toward grid east
      {18.0, {-0.9475f, -0.0035f, -0.3198f}, -0.20}, // just below, toward grid west
      {15.8, {-0.8834f, 0.4685f, -0.0103f}, 27.93},  // due grid west
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hour);
    glm::vec3 d = Sun::direction(80, c.hour);
    EXPECT_NEAR(d.x, c.dir.x, 0.0001);
    EXPECT_NEAR(d.y, c.dir.y, 0.0001);
    EXPECT_NEAR(d.z, c.dir.z, 0.0001);
    EXPECT_NEAR(elevation_deg(d), c.elevation, 0.01);
  }
  EXPECT_NEAR(true_azimuth_deg(Sun::direction(80, 12.0)), 180.0, 1e-3);
}

TEST(Sun, RisesAndSetsNearTrueEastAndWest) {
  // At the equinox the horizon crossings lie within a degree of east and west.
  EXPECT_NEAR(true_azimuth_deg(Sun::direction(80, 6.02)), 90.0, 1.0);
  EXPECT_NEAR(true_azimuth_deg(Sun::direction(80, 17.98)), 270.0, 1.0);
}

TEST(Sun, SymmetricAboutNoon) {
  for (double off : {0.25, 1.0, 3.3, 5.0, 7.5}) {
    SCOPED_TRACE(off);
    glm::vec3 am = Sun::direction(80, 12.0 - off);
    glm::vec3 pm = Sun::direction(80, 12.0 + off);
    EXPECT_NEAR(am.y, pm.y, 1e-6);
    // Mirrored about the true north-south line.
    double a = true_azimuth_deg(am), p = true_azimuth_deg(pm);
    EXPECT_NEAR(a + p, 360.0, 1e-3);
    EXPECT_LT(a, 180.0);  // mornings in the east
  }
}

TEST(Sun, AlwaysUnitLength) {
  for (int day : {1, 80, 172, 266, 355})
    for (double hour = 0.0; hour <= 24.0; hour += 0.7) {
      SCOPED_TRACE(testing::Message() << "day " << day << " hour " << hour);
      EXPECT_NEAR(glm::length(Sun::direction(day, hour)), 1.0f, 1e-6);
    }
}

TEST(Sun, Presets) {
  ASSERT_EQ(Sun::PRESETS.size(), 3u);
  const SunPreset& a = Sun::PRESETS.at("nowruz_afternoon");
  EXPECT_EQ(a.day, 80);
  EXPECT_DOUBLE_EQ(a.hour, 16.2);
  EXPECT_EQ(a.color, glm::vec3(1.0f, 0.88f, 0.74f));
  EXPECT_DOUBLE_EQ(a.energy, 2.6);
  EXPECT_DOUBLE_EQ(a.ambient, 0.85);
  EXPECT_EQ(a.fog, glm::vec3(0.8f, 0.74f, 0.66f));
  EXPECT_EQ(a.label, "Nowruz, late afternoon");
  const SunPreset& s = Sun::PRESETS.at("nowruz_sunrise");
  EXPECT_DOUBLE_EQ(s.hour, 6.6);
  EXPECT_DOUBLE_EQ(s.energy, 1.8);
  EXPECT_DOUBLE_EQ(s.ambient, 0.4);
  EXPECT_EQ(s.color, glm::vec3(1.0f, 0.72f, 0.5f));
  EXPECT_EQ(s.fog, glm::vec3(0.86f, 0.7f, 0.58f));
  const SunPreset& m = Sun::PRESETS.at("midday");
  EXPECT_DOUBLE_EQ(m.hour, 12.3);
  EXPECT_DOUBLE_EQ(m.energy, 3.0);
  EXPECT_DOUBLE_EQ(m.ambient, 0.7);
  EXPECT_EQ(m.color, glm::vec3(1.0f, 0.97f, 0.92f));
  EXPECT_EQ(m.fog, glm::vec3(0.78f, 0.8f, 0.82f));
  // Every preset's sun is up.
  for (const auto& [name, p] : Sun::PRESETS) EXPECT_GT(Sun::direction(p.day, p.hour).y, 0.0f) << name;
}

}  // namespace
