#pragma once
// A collision shape placed on its parent body (a direct child of a
// StaticBody3D or CharacterBody3D), at the node's local transform. A
// disabled shape takes no part in collisions.
#include <memory>

#include "engine/core/node3d.h"
#include "engine/physics/shape_3d.h"
#include "engine/scene/scene_file.h"

namespace eng {

class PhysicsBody3D;

class CollisionShape3D : public Node3D, public SceneConfigurable {
 public:
  explicit CollisionShape3D(std::string name = "CollisionShape3D", std::shared_ptr<Shape3D> shape = nullptr)
      : Node3D(std::move(name)), shape_(std::move(shape)) {}

  const std::shared_ptr<Shape3D>& shape() const { return shape_; }
  void set_shape(std::shared_ptr<Shape3D> s);
  bool disabled() const { return disabled_; }
  void set_disabled(bool d);

  // Scene file properties: {"shape": "box", "size": [x, y, z]},
  // {"shape": "cylinder" or "capsule", "radius": r, "height": h},
  // optional "disabled": true.
  void configure(const Json& properties) override;

 protected:
  void on_transform_changed() override;
  void on_parent_changed() override;

 private:
  void notify_body();
  std::shared_ptr<Shape3D> shape_;
  bool disabled_ = false;
  PhysicsBody3D* body_ = nullptr;  // the parent, when it is a body
  Transform3D notified_local_;
};

}  // namespace eng
