#pragma once
// The kit gallery's row: which files of the kit directory it shows and in
// what order, the box a model's meshes fill, and where each model stands so
// that neighbouring boxes keep a fixed gap and every model rests on the
// floor (y = 0).
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/transform3d.h"

namespace eng {
class Node;
}

namespace gallery {

// The ".glb" entries of a directory listing, in code-point order of their
// names (UTF-8 byte order), whatever order the listing has.
std::vector<std::string> model_names(std::vector<std::string> entries);

// The box of the meshes of a node tree, in the frame that `parent` (the
// transform of the node's parent) maps to: each mesh's box carried by its
// node's transform. Nodes without a 3D transform take their parent's.
// A tree without meshes has no box.
std::optional<eng::Aabb> tree_box(const eng::Node& node, const eng::Transform3D& parent = {});

// A model's place in the row, given where the free floor begins (`x`) and
// its box (none: no meshes): its left edge at `x`; lowered onto the floor
// when all of it lies above its origin, else its origin on the floor; the
// next free x one gap beyond its right edge.
struct RowPlace {
  glm::vec3 origin{0.0f};
  float next_x = 0.0f;
};
RowPlace place_in_row(float x, const std::optional<eng::Aabb>& box, float gap);

}  // namespace gallery
