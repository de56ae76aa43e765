#pragma once
// Cuts a mesh into square cells of the x-z plane by triangle centroid, so
// that each cell is culled, shadowed and simplified by distance on its own:
// a mesh kilometres across drawn as one piece is drawn whole and at full
// detail wherever the camera stands inside its bounds.
#include <memory>
#include <vector>

#include "engine/resource/mesh.h"

namespace eng {

// One mesh per occupied cell of `cell` metres, in the order the cells are
// first met; each keeps the surfaces (and their materials) that have
// triangles there, with only the vertices those triangles use.
std::vector<std::shared_ptr<Mesh>> split_mesh_into_cells(const Mesh& mesh, float cell);

}  // namespace eng
