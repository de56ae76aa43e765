#pragma once
// A node with a place in 3D: a local transform relative to the nearest 3D
// ancestor, and visibility that children inherit.
#include "engine/core/node.h"
#include "engine/core/transform3d.h"

namespace eng {

class Node3D : public Node {
 public:
  using Node::Node;

  const Transform3D& transform() const { return local_; }
  void set_transform(const Transform3D& t);
  glm::vec3 position() const { return local_.origin; }
  void set_position(const glm::vec3& p);

  // Transform in the scene frame (composed through 3D ancestors; a non-3D
  // ancestor contributes nothing). Cached until this or an ancestor moves.
  const Transform3D& global_transform() const;
  void set_global_transform(const Transform3D& t);
  glm::vec3 global_position() const { return global_transform().origin; }
  // Points -z at `target` from where the node stands.
  void look_at(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});

  bool visible() const { return visible_; }
  void set_visible(bool v);
  // Visible itself and through every 3D ancestor.
  bool is_visible_in_tree() const;

  // Bumped whenever the global transform or visibility of this node may have
  // changed; renderers compare it to refresh their cached state.
  std::uint64_t change_stamp() const { return stamp_; }

  Node3D* parent_3d() const;

 protected:
  void on_parent_changed() override { mark_dirty(); }
  void on_enter_tree() override { mark_dirty(); }
  // Called after the global transform of this node changed.
  virtual void on_transform_changed() {}
  virtual void on_visibility_changed() {}

 private:
  void mark_dirty();
  Transform3D local_;
  mutable Transform3D global_;
  mutable bool global_dirty_ = true;
  bool visible_ = true;
  std::uint64_t stamp_ = 1;
};

}  // namespace eng
