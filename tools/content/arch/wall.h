#pragma once
// Straight walls with doorways, windows and niches, built from boxes: the
// wall is cut into spans at the openings' edges and each span into height
// bands, so reveals, sills and lintels come out as real faces.
#include <vector>

#include <glm/glm.hpp>

#include "tools/content/geom/mesh_builder.h"

namespace content {

struct Opening {
  float s0, s1;  // along the wall from its start, metres
  float z0, z1;  // absolute heights
  // 0: through the wall (door, window); +1: a niche in the left face
  // (seen walking from a to b); -1: in the right face.
  int side = 0;
  float depth = 0.5f;  // of a niche
};

// Wall centred on the plan line a -> c, `thick` through, from z0 to z1.
void build_wall(MeshBuilder& b, const glm::vec2& a, const glm::vec2& c, float thick, float z0, float z1,
                const std::vector<Opening>& openings = {});

// Stepped merlons along a line: `steps` steps of a crenellation `w` wide,
// `d` deep and `h` high, every `spacing` metres, standing on z.
void build_merlons(MeshBuilder& b, const glm::vec2& a, const glm::vec2& c, float z, float spacing, float w,
                   float d, float h, int steps);
// One stepped merlon centred on the origin, facing y (front on -y).
void build_merlon(MeshBuilder& b, float w, float d, float h, int steps);

// A flat roof over a plan rectangle: a slab from z0 to z1, with the given
// materials for the ceiling underside and the top.
void build_slab(MeshBuilder& b, const glm::vec2& lo, const glm::vec2& hi, float z0, float z1,
                const char* under, const char* sides, const char* top);

// A band projecting `out` beyond a rectangle (a cornice, a socle): its
// outer faces and the underside of the projecting ring, open inside.
void build_band(MeshBuilder& b, const glm::vec2& lo, const glm::vec2& hi, float z0, float z1, float out);

// Parapet with merlons along the edge of a rectangle.
void build_parapet_rect(MeshBuilder& b, const glm::vec2& lo, const glm::vec2& hi, float z, float thick,
                        float h, const char* wall_mat, const char* merlon_mat, float spacing, int steps);

}  // namespace content
