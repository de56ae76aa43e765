#pragma once
// Splits a terrain mesh node into n x n tiles by triangle centroid, so the
// renderer can cull and shadow it piecewise.
#include <vector>

#include "engine/scene3d/mesh_instance_3d.h"

namespace ov {

// Tile meshes of a one-surface indexed mesh, in the order the tiles were
// first met. Empty when the mesh has other than one surface or no index.
std::vector<std::shared_ptr<eng::Mesh>> split_into_tiles(const eng::Mesh& mesh, int n);

}  // namespace ov
