#pragma once
// The plan of the palace terrace in the site frame (metres; x grid east,
// y grid north, z up): its outline, floor levels, stairs and column grids.
// The part models, the terrain and the data files are all drawn from here,
// so that floors, the floor grid and the height map agree.
#include <vector>

#include <glm/glm.hpp>

#include "tools/content/arch/stairs.h"

namespace content::plan {

inline constexpr float FLOOR_NONE = -1000.0f;
inline constexpr float Z_NORTH = 11.74f;      // north terrace, Gate, Army Street
inline constexpr float Z_APADANA = 14.61f;    // Apadana platform and central courts
inline constexpr float Z_HUNDRED = 12.20f;    // Hundred Columns hall
inline constexpr float Z_PAVEMENT = 0.30f;    // foot pavement of the Grand Stairway
inline constexpr float Z_UNDER = 11.0f;       // hidden terrain level under the terrace

// The 26-vertex outline of the terrace, clockwise.
const std::vector<glm::vec2>& terrace_outline();
// The outline with the notch of the Grand Stairway's block (x -218..-186.1,
// y 147.5..222) cut out: the plan of the terrace fill.
const std::vector<glm::vec2>& terrace_fill();
bool point_in_polygon(const std::vector<glm::vec2>& poly, const glm::vec2& p);
float distance_to_polygon_edge(const std::vector<glm::vec2>& poly, const glm::vec2& p);

struct Zone {
  float x0, y0, x1, y1, z;
};
// Floor levels by zone; later zones win where they overlap.
const std::vector<Zone>& floor_zones();

// Indices into flights().
inline constexpr std::size_t FLIGHT_GRAND = 0;       // 4 flights
inline constexpr std::size_t FLIGHT_APADANA_N = 4;   // 2 flights
inline constexpr std::size_t FLIGHT_APADANA_E = 6;   // 2 flights
inline constexpr std::size_t FLIGHT_LEVEL = 8;       // 4 flights
inline constexpr std::size_t FLIGHT_TACHARA = 12;   // 2 flights
inline constexpr std::size_t FLIGHT_TRIPYLON = 14;
inline constexpr std::size_t FLIGHT_HADISH = 15;

// Every stair flight whose steps are walkable floor (Grand Stairway,
// Apadana stairways, level stairs, palace stairs).
const std::vector<Flight>& flights();
// The flat landings and blocks of the stairs: zones applied after flights.
const std::vector<Zone>& stair_landings();

// The walkable floor height at a plan point, or FLOOR_NONE off the terrace.
float floor_height(const glm::vec2& p);

// Column centres.
std::vector<glm::vec2> apadana_hall_columns();  // 6 x 6
// Portico rows: "w" (x -185, -176), "e" (x -85, -76), "n" (y 103, 112).
std::vector<glm::vec2> apadana_portico_columns(char side);
std::vector<glm::vec2> gate_columns();                // 4
std::vector<glm::vec2> hundred_columns_hall();        // 10 x 10
std::vector<glm::vec2> hundred_columns_portico();     // 2 x 8

// A kit placement in the site frame: foot point and yaw in degrees (the
// kit's front faces site (sin yaw, -cos yaw)).
struct Placement {
  glm::vec3 p;
  float yaw;
};
// The monolithic window and niche frames of the Tachara (18) and the
// Hadish (23); each stands in an opening 2.65 wide and high of its wall.
std::vector<Placement> window_frames();

// Wooden and stone columns of the wider site: rows [x, y, z, h, d, type].
struct ColumnRow {
  float x, y, z, h, d;
  int type;  // 1 stone, 0 wood
};
std::vector<ColumnRow> ov_column_rows();

}  // namespace content::plan
