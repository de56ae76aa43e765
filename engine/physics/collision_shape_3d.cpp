/*
 * Tells the parent body when something that shapes its collision geometry changes. A new shape, a
 * flipped disabled flag, a new local transform and a new parent all end in notify_body, which
 * records the local transform and marks the body; the Bullet shapes are rebuilt later, when the
 * world next syncs that body.
 */
#include "engine/physics/collision_shape_3d.h"

#include "engine/core/log.h"
#include "engine/physics/physics_body_3d.h"
#include "engine/scene/class_registry.h"

namespace eng {

void CollisionShape3D::set_shape(std::shared_ptr<Shape3D> s) {
  shape_ = std::move(s);
  notify_body();
}

void CollisionShape3D::set_disabled(bool d) {
  if (d == disabled_) return;
  disabled_ = d;
  notify_body();
}

void CollisionShape3D::on_transform_changed() {
  // Moving the body moves this node too; only a change of the shape's own
  // place on its body needs new Bullet shapes.
  if (transform() == notified_local_) return;
  notify_body();
}

void CollisionShape3D::on_parent_changed() {
  Node3D::on_parent_changed();
  if (body_) body_->shapes_changed();  // the old body loses this shape
  // A parent of any other class leaves body_ null; changes then stay on this node until a body
  // becomes its parent.
  body_ = dynamic_cast<PhysicsBody3D*>(parent());
  notify_body();
}

void CollisionShape3D::notify_body() {
  notified_local_ = transform();
  if (body_) body_->shapes_changed();
}

void CollisionShape3D::configure(const Json& p) {
  std::string kind = json_string(p, "shape");
  float radius = float(json_number(p, "radius", 0.5));
  float height = float(json_number(p, "height", 1.0));
  if (kind == "box") {
    const Json& size = json_member(p, "size");
    glm::vec3 s(json_at(size, 0, 1.0), json_at(size, 1, 1.0), json_at(size, 2, 1.0));
    set_shape(std::make_shared<BoxShape3D>(s));
  } else if (kind == "cylinder") {
    set_shape(std::make_shared<CylinderShape3D>(radius, height));
  } else if (kind == "capsule") {
    set_shape(std::make_shared<CapsuleShape3D>(radius, height));
  } else if (!kind.empty()) {
    // An unknown kind, like an absent one, leaves the current shape in place; only the unknown one
    // is logged.
    log_warning("physics: collision shape '" + name() + "': unknown shape \"" + kind + "\"");
  }
  set_disabled(json_bool(p, "disabled", false));
}

ENG_REGISTER_NODE_CLASS("CollisionShape3D", CollisionShape3D);

}  // namespace eng
