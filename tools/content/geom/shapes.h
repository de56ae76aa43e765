#pragma once
// Small shape helpers shared by the part and kit builders: clipped plan
// polygons, walls with sloping tops, local frames for facades, rough rock.
#include <vector>

#include <glm/glm.hpp>

#include "tools/content/geom/mesh_builder.h"

namespace content {

// The part of a plan polygon inside an axis-aligned rectangle
// (Sutherland-Hodgman; the rectangle is convex).
std::vector<glm::vec2> clip_polygon_rect(const std::vector<glm::vec2>& poly, float x0, float y0, float x1,
                                         float y1);

// A wall along plan line a -> c whose bottom and top heights vary linearly
// (parapets of stairs).
void build_ramp_wall(MeshBuilder& b, const glm::vec2& a, const glm::vec2& c, float thick, float zb_a,
                     float zt_a, float zb_c, float zt_c);

// A transform whose local x runs along the plan direction `s_axis`, local
// y is up and local z is x cross y, placed at `origin`: facades drawn in
// (s, z) and extruded along local z.
glm::mat4 facade_frame(const glm::vec2& s_axis, const glm::vec3& origin);

// A rough rock lump: an ellipsoid displaced by noise, flattened below z0.
void build_rock(MeshBuilder& b, const glm::vec3& c, const glm::vec3& r, unsigned seed, float z0, int segs = 14,
                int rings = 9);

// A strip of quads following the ground (roads, paths, channels) along a
// plan polyline, `lift` above the given height function.
void build_ground_strip(MeshBuilder& b, const std::vector<glm::vec2>& line, float width, float lift,
                        float (*height)(float, float), float step = 8.0f);

}  // namespace content
