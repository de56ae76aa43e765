#pragma once
// The land around the terrace: the Marvdasht plain with its fields, the
// Kuh-e Rahmat behind the terrace with its spurs, far ranges on the horizon,
// and the hidden level under the terrace fill. One height function serves
// the terrain mesh and every generator that sets something on the ground.
#include <cstdint>

#include <glm/glm.hpp>

#include "tools/content/geom/model.h"

namespace content {

// Natural ground height at a site plan point (metres, site z), before the
// terrace is cut in.
float natural_height(float x, float y);
// Ground height as the terrain mesh models it: natural ground, lowered to
// the hidden level under the terrace fill.
float terrain_height(float x, float y);
// The field (or patch of ground) at a plan point: an id and its colour
// (linear RGB). Fields are 100 x 150 m on the site grid, so their edges lie
// on the lines of every level of the terrain's grids.
inline constexpr float FIELD_W = 100.0f, FIELD_H = 150.0f;
struct Field {
  std::uint32_t id;
  glm::vec3 colour;
};
Field field_at(float x, float y);
// Colour of the ground (linear RGB): the field's, turning to scrub, rock
// and snow with height and slope.
glm::vec3 terrain_color(float x, float y, float h, float slope, const glm::vec3& field);

// The terrain model: one mesh node "ov_terrain" with one indexed surface
// of nested grids (about 4 m near the terrace, 12.5 m around it, 50 m out
// to the horizon), stitched without cracks.
void build_terrain(Model& m);

// The terrain's extent (site frame).
inline constexpr float TERRAIN_X0 = -7000.0f, TERRAIN_X1 = 5000.0f, TERRAIN_Y0 = -6000.0f, TERRAIN_Y1 = 6000.0f;
// Texture coordinates of the colour map over the whole extent (v grows
// toward grid south).
glm::vec2 terrain_uv(float x, float y);

// Lattice value noise in [-1, 1], smooth, deterministic.
float value_noise(float x, float y, unsigned seed);
float fbm(float x, float y, int octaves, unsigned seed);

}  // namespace content
