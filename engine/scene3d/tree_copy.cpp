/*
 * Copies a node tree in two parts: copy_one rebuilds a single node without its children, and
 * copy_tree walks the source and hangs each copy beneath the copy of its parent. The new tree is
 * owned through the returned pointer, while the walk itself uses raw pointers into both trees.
 */
#include "engine/scene3d/tree_copy.h"

#include <utility>
#include <vector>

#include "engine/scene3d/mesh_instance_3d.h"
#include "engine/scene3d/multi_mesh.h"

namespace eng {
namespace {

std::unique_ptr<Node> copy_one(const Node& n) {
  std::unique_ptr<Node> out;
  // The specific kinds are tested before Node3D, because a cast to the base matches them too and
  // their own settings would be lost.
  if (const auto* mi = dynamic_cast<const MeshInstance3D*>(&n)) {
    auto c = std::make_unique<MeshInstance3D>(n.name());
    c->set_mesh(mi->mesh());
    // The surface count comes from the mesh, so a node without one has no overrides to copy.
    if (mi->mesh())
      for (std::size_t i = 0; i < mi->mesh()->surface_count(); ++i)
        if (const auto& o = mi->surface_override_material(i)) c->set_surface_override_material(i, o);
    c->material_override = mi->material_override;
    c->cast_shadow = mi->cast_shadow;
    c->lod_bias = mi->lod_bias;
    out = std::move(c);
  } else if (const auto* mm = dynamic_cast<const MultiMeshInstance3D*>(&n)) {
    auto c = std::make_unique<MultiMeshInstance3D>(n.name());
    c->multimesh = mm->multimesh;
    c->material_override = mm->material_override;
    c->cast_shadow = mm->cast_shadow;
    c->custom_aabb = mm->custom_aabb;
    c->visibility_range_end = mm->visibility_range_end;
    c->visibility_range_end_margin = mm->visibility_range_end_margin;
    c->visibility_box_range = mm->visibility_box_range;
    c->visibility_fade = mm->visibility_fade;
    out = std::move(c);
  } else if (dynamic_cast<const Node3D*>(&n)) {
    out = std::make_unique<Node3D>(n.name());
  } else {
    out = std::make_unique<Node>(n.name());
  }
  if (const auto* n3 = dynamic_cast<const Node3D*>(&n)) {
    // The cast holds because a source that is a Node3D took a branch above that built one.
    auto* c3 = static_cast<Node3D*>(out.get());
    c3->set_transform(n3->transform());
    c3->set_visible(n3->visible());
  }
  for (const auto& g : n.groups()) out->add_to_group(g);
  out->set_process(n.processing());
  out->set_physics_process(n.physics_processing());
  return out;
}

}  // namespace

std::unique_ptr<Node> copy_tree(const Node& root) {
  // Explicit stack: model trees can be deep.
  std::unique_ptr<Node> top = copy_one(root);
  std::vector<std::pair<const Node*, Node*>> stack{{&root, top.get()}};
  while (!stack.empty()) {
    auto [src, dst] = stack.back();
    stack.pop_back();
    // Siblings are added in source order; the stack's last-in, first-out order only decides which
    // subtree is filled first.
    for (const auto& c : src->children()) {
      Node* copied = dst->add_child(copy_one(*c));
      stack.emplace_back(c.get(), copied);
    }
  }
  return top;
}

}  // namespace eng
