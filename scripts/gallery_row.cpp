/*
 * Picks the model files, measures their meshes and works out where each model stands. The public
 * functions keep no state between calls: the box from tree_box goes into place_in_row, whose
 * next_x is the x to pass for the following model.
 */
#include "scripts/gallery_row.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/node3d.h"
#include "engine/scene3d/mesh_instance_3d.h"

namespace gallery {
namespace {

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The first box is taken as it is; merging it with a zero box would pull the origin into the
// result.
void merge(std::optional<eng::Aabb>& into, const eng::Aabb& box) { into = into ? into->merged(box) : box; }

}  // namespace

std::vector<std::string> model_names(std::vector<std::string> entries) {
  std::erase_if(entries, [](const std::string& e) { return !ends_with(e, ".glb"); });
  // std::string compares by char, which may be signed; code points follow
  // the unsigned bytes of UTF-8.
  std::sort(entries.begin(), entries.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return (unsigned char)x < (unsigned char)y; });
  });
  return entries;
}

std::optional<eng::Aabb> tree_box(const eng::Node& node, const eng::Transform3D& parent) {
  eng::Transform3D xf = parent;
  if (auto* n3 = dynamic_cast<const eng::Node3D*>(&node)) xf = parent * n3->transform();
  std::optional<eng::Aabb> box;
  // A box of no size at all (an empty mesh) adds nothing; a flat one does.
  if (auto* m = dynamic_cast<const eng::MeshInstance3D*>(&node); m && m->mesh() && m->mesh()->triangle_count() > 0)
    box = m->mesh()->aabb().transformed(xf);
  for (const auto& child : node.children())
    if (auto cb = tree_box(*child, xf)) merge(box, *cb);
  return box;
}

// For x = 10, a box from -2 to 3 and gap 4, the origin goes to 12, the edges to 10 and 15, and
// next_x is 19. A lowest point of 0.5 gives y = -0.5, while one of -0.3 gives 0, so that part
// stays below the floor.
RowPlace place_in_row(float x, const std::optional<eng::Aabb>& box, float gap) {
  const glm::vec3 lo = box ? box->position : glm::vec3(0.0f), hi = box ? box->end() : glm::vec3(0.0f);
  RowPlace p;
  p.origin.x = x - lo.x;
  p.origin.y = lo.y > 0.0f ? -lo.y : 0.0f;
  p.next_x = p.origin.x + hi.x + gap;
  return p;
}

}  // namespace gallery
