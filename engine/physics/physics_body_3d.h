#pragma once
// A body of the physics world: a 3D node whose CollisionShape3D children
// give its shape. It joins the world of its tree when it enters the tree and
// leaves it when it exits; moving the node (or an ancestor) moves the body.
// Scale in the node's global transform scales the shapes.
#include <memory>

#include "engine/core/node3d.h"

namespace eng {

class PhysicsWorld;
struct BodyState;

class PhysicsBody3D : public Node3D {
 public:
  enum class Mode { Static, Kinematic };
  explicit PhysicsBody3D(std::string name, Mode mode);
  ~PhysicsBody3D() override;

  Mode mode() const { return mode_; }
  // The world it is in (null outside a tree).
  PhysicsWorld* world() const { return world_; }
  // Whether it has any enabled, non-empty shape.
  bool has_shapes() const;

  // Called by shape children when they change.
  void shapes_changed();

  BodyState& state() { return *state_; }

 protected:
  void on_enter_tree() override;
  void on_exit_tree() override;
  void on_transform_changed() override;

 private:
  friend class PhysicsWorld;
  Mode mode_;
  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<BodyState> state_;
};

}  // namespace eng
