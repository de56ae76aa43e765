#pragma once
// Mesh level of detail: simplified index levels made once per surface, and
// the choice of a level from its error on screen.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/resource/mesh.h"

namespace eng {

// Levels of 1/2, 1/4, ... of the triangles, each kept only while it really
// simplifies; surfaces under 24 triangles get none. Meshes whose faces do
// not share corners (flat-shaded boxes, leaf clusters) get their levels by
// vertex clustering, which keeps the corners of faces that look different
// ways (`normals`, empty or one per vertex) apart. Errors are relative to
// the surface's extent.
std::vector<SurfaceLod> build_surface_lods(const std::vector<glm::vec3>& positions,
                                           const std::vector<std::uint32_t>& indices,
                                           const std::vector<glm::vec3>& normals = {});
// Makes the surface's levels unless they are known already (the content
// build stores them in the models, so that the start simplifies nothing).
// The levels of a surface without an index array index its vertices in order.
void make_surface_lods(Surface& surface);

// Index of the coarsest level whose error stays under one pixel divided by
// `lod_bias` on screen; for a mesh of a few pixels, the coarsest that
// strays less than half its size. `errors` holds each level's relative error (level 0:
// 0), `extent` the mesh's size in metres, `distance` the camera's distance
// to the mesh in metres, `pixels_per_metre_at_1m` the projection scale
// (viewport height / (2 tan(fov / 2))).
int select_lod(const float* errors, int count, float extent, float distance, float pixels_per_metre_at_1m,
               float lod_bias);

}  // namespace eng
