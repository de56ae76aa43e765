/*
 * Ties a scene node to one Bullet collision object and to the physics world of its tree. Entering
 * the tree registers the body; later changes of shape or transform only mark it dirty, and the
 * world applies them at its next flush.
 */
#include "engine/physics/physics_body_3d.h"

#include "engine/physics/collision_shape_3d.h"
#include "engine/physics/physics_world_impl.h"

namespace eng {

PhysicsBody3D::PhysicsBody3D(std::string name, Mode mode)
    : Node3D(std::move(name)), mode_(mode), state_(std::make_unique<BodyState>()) {
  state_->object = std::make_unique<btCollisionObject>();
  // body_of casts this pointer straight back, so it has to be stored as a PhysicsBody3D*.
  state_->object->setUserPointer(this);
  state_->object->setCollisionFlags(mode == Mode::Static ? btCollisionObject::CF_STATIC_OBJECT
                                                         : btCollisionObject::CF_KINEMATIC_OBJECT);
}

PhysicsBody3D::~PhysicsBody3D() {
  if (world_) world_->remove_body(this);
}

// Looks at direct children only, with the same tests by which rebuild_shapes picks its parts.
bool PhysicsBody3D::has_shapes() const {
  for (const auto& c : children()) {
    auto* cs = dynamic_cast<CollisionShape3D*>(c.get());
    if (cs && !cs->disabled() && cs->shape() && !cs->shape()->is_empty()) return true;
  }
  return false;
}

void PhysicsBody3D::shapes_changed() {
  state_->shapes_dirty = true;
  if (world_) world_->mark_dirty(this);
}

void PhysicsBody3D::on_enter_tree() {
  Node3D::on_enter_tree();
  world_ = PhysicsWorld::of(tree());
  if (world_) world_->add_body(this);
}

void PhysicsBody3D::on_exit_tree() {
  if (world_) world_->remove_body(this);
  // With no world, later moves and the destructor make no calls into the old one.
  world_ = nullptr;
}

void PhysicsBody3D::on_transform_changed() {
  if (world_) world_->mark_dirty(this);
}

}  // namespace eng
