#pragma once
// Copies of node trees made of the engine's 3D node kinds (Node, Node3D,
// MeshInstance3D, MultiMeshInstance3D): new nodes with the same names,
// transforms, visibility, group tags and settings, sharing the meshes,
// batches and materials of the original. A node of another class is copied
// as the nearest of these kinds that it derives from.
#include <memory>

#include "engine/core/node.h"

namespace eng {

std::unique_ptr<Node> copy_tree(const Node& root);

}  // namespace eng
