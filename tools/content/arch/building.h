#pragma once
// A walled, roofed building on a rectangle: walls with doors and windows on
// a socle, stone door frames, a cedar ceiling under an earth roof, cornice
// and crenellation. Used for the palaces, the garrison and the gardens'
// pavilions; columns inside are placed separately.
#include <vector>

#include <glm/glm.hpp>

#include "scripts/site_facts.h"
#include "tools/content/geom/mesh_builder.h"

namespace content {

// Sides of a rectangle: 0 south (low y), 1 east, 2 north, 3 west.
struct Doorway {
  int side;
  float s;      // centre along the side, from its counter-clockwise start
  float width;
  float height;  // above the floor
};

struct Window {
  int side;
  float s, width, z0, z1;  // z above the floor
  bool niche = false;      // blind niche instead of a window
};

struct Building {
  glm::vec2 lo, hi;  // outer faces of the walls
  float floor = 0.0f;
  float thick = 1.5f;
  float wall_top = 8.0f;  // above the floor
  float roof = 7.6f;      // roof top above the floor; <= 0: no roof
  const char* wall = "plaster";
  const char* socle = "ashlar";  // null: none
  float socle_h = 1.0f;
  const char* frame = site::POLISHED_STONE;  // door frames; null: none
  bool crenels = true;
  std::vector<Doorway> doors;
  std::vector<Window> windows;
};

struct BuildingMeshes {
  MeshBuilder* walls;
  MeshBuilder* roof;    // may be null when the building has no roof
  MeshBuilder* frames;  // may be null when there are no frames
};

void build_building(const BuildingMeshes& out, const Building& b);

// The start and end corners of a rectangle's side (counter-clockwise).
void side_line(const glm::vec2& lo, const glm::vec2& hi, int side, glm::vec2* a, glm::vec2* c);

// A raised platform: stone sides from `base` up to `top`, a floor on top.
void build_platform(MeshBuilder& b, const glm::vec2& lo, const glm::vec2& hi, float base, float top,
                    const char* floor = "floor");

// Inner walls dividing a rectangle into nx by ny rooms, each wall with one
// door in its middle.
void build_rooms(MeshBuilder& b, const glm::vec2& lo, const glm::vec2& hi, int nx, int ny, float thick,
                 float floor, float top, float door_w = 1.4f, float door_h = 2.6f);

}  // namespace content
