/*
 * Computes global transforms lazily and pushes invalidation eagerly. A change to a local transform
 * marks the node and all its 3D descendants dirty and moves their stamps; the product is formed
 * only when a global transform is next read. Walks go through plain nodes too, so 3D nodes beneath
 * them are reached.
 */
#include "engine/core/node3d.h"

namespace eng {

Node3D* Node3D::parent_3d() const {
  for (Node* p = parent(); p; p = p->parent())
    if (auto* n = dynamic_cast<Node3D*>(p)) return n;
  return nullptr;
}

void Node3D::set_transform(const Transform3D& t) {
  local_ = t;
  mark_dirty();
}

void Node3D::set_position(const glm::vec3& p) {
  local_.origin = p;
  mark_dirty();
}

const Transform3D& Node3D::global_transform() const {
  if (global_dirty_) {
    const Node3D* p = parent_3d();
    // Recurses upwards until it meets a clean ancestor or the topmost 3D node, caching each result
    // on the way back.
    global_ = p ? p->global_transform() * local_ : local_;
    global_dirty_ = false;
  }
  return global_;
}

void Node3D::set_global_transform(const Transform3D& t) {
  const Node3D* p = parent_3d();
  // Solves parent * local = t for local: under an unrotated, unscaled parent at x = 10, a target
  // at x = 12 stores x = 2.
  set_transform(p ? p->global_transform().inverse() * t : t);
}

void Node3D::look_at(const glm::vec3& target, const glm::vec3& up) {
  set_global_transform(Transform3D::looking_at(global_position(), target, up));
}

void Node3D::set_visible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  // Visibility is inherited: the whole subtree's stamp moves.
  walk_descendants([](Node* n) {
    if (auto* d = dynamic_cast<Node3D*>(n)) {
      ++d->stamp_;
      d->on_visibility_changed();
    }
    return true;
  });
  ++stamp_;
  on_visibility_changed();
}

bool Node3D::is_visible_in_tree() const {
  for (const Node3D* n = this; n; n = n->parent_3d())
    if (!n->visible_) return false;
  return true;
}

void Node3D::mark_dirty() {
  global_dirty_ = true;
  ++stamp_;
  // This hook runs before the descendants are marked, so it can read this node's new global
  // transform, but theirs may still be the cached old ones.
  on_transform_changed();
  walk_descendants([](Node* n) {
    if (auto* d = dynamic_cast<Node3D*>(n)) {
      d->global_dirty_ = true;
      ++d->stamp_;
      d->on_transform_changed();
    }
    return true;
  });
}

}  // namespace eng
