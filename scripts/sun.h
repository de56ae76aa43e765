#pragma once
// Where the sun stands over the site, for a day of the year and a local
// solar hour, and the named lighting presets of the festival day.
//
// Apparent solar time throughout: no equation of time, no longitude or
// time-zone correction, no refraction. The sun crosses the meridian at 12.0
// exactly and its path is symmetric about noon.
#include <map>
#include <string>

#include <glm/vec3.hpp>

struct SunPreset {
  int day = 80;            // day of the year
  double hour = 12.0;      // local solar time
  glm::vec3 color{1.0f};   // colour of the sun's light, RGB 0..1
  double energy = 1.0;     // energy of the sun's light
  double ambient = 1.0;    // ambient light energy of the environment
  glm::vec3 fog{1.0f};     // colour of the fog light
  std::string label;       // a caption; no screen shows it
};

class Sun {
 public:
  // Latitude of the site, degrees north.
  static constexpr double LAT = 29.935;
  // True bearing of grid north (the site frame's +y), degrees clockwise
  // from true north: grid north lies 19 degrees west of true north.
  static constexpr double GRID_NORTH_BEARING = 341.0;

  // "nowruz_afternoon", "nowruz_sunrise", "midday".
  static const std::map<std::string, SunPreset, std::less<>> PRESETS;

  // Solar declination in degrees for a day of the year.
  static double declination(int day);
  // Unit vector in the scene frame (x grid east, y up, z grid south) from
  // the origin toward the sun; y is the sine of the elevation, negative
  // below the horizon. A directional light shines along its negation.
  static glm::vec3 direction(int day, double hour);
};
