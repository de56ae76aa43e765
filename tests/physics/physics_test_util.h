#pragma once
// A scene tree with a physics world and helpers to put bodies in it.
#include <memory>

#include "engine/core/scene_tree.h"
#include "engine/physics/character_body_3d.h"
#include "engine/physics/collision_shape_3d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/static_body_3d.h"

namespace physics_test {

class World {
 public:
  World() {
    tree.set_root(std::make_unique<eng::Node3D>("Root"));
    root = static_cast<eng::Node3D*>(tree.root());
  }
  eng::PhysicsWorld& physics() { return *eng::PhysicsWorld::of(&tree); }

  // A static box of full size `size` centred at `centre`.
  eng::StaticBody3D* box(const glm::vec3& centre, const glm::vec3& size, eng::Node* parent = nullptr) {
    auto* b = (parent ? parent : root)->add_new<eng::StaticBody3D>("box");
    b->set_position(centre);
    b->add_new<eng::CollisionShape3D>("shape", std::make_shared<eng::BoxShape3D>(size));
    return b;
  }
  // Ground: the top face at y = top, 100 m square.
  eng::StaticBody3D* ground(float top = 0.0f) { return box({0, top - 0.5f, 0}, {100, 1, 100}); }

  // A player-like character: an upright cylinder (or capsule) with its
  // bottom at the body's origin.
  eng::CharacterBody3D* character(const glm::vec3& at, bool capsule = false, float radius = 0.3f,
                                  float height = 1.8f) {
    auto* c = root->add_new<eng::CharacterBody3D>("Player");
    c->set_position(at);
    std::shared_ptr<eng::Shape3D> s;
    if (capsule) s = std::make_shared<eng::CapsuleShape3D>(radius, height);
    else s = std::make_shared<eng::CylinderShape3D>(radius, height);
    auto* shape = c->add_new<eng::CollisionShape3D>("Collision", s);
    shape->set_position({0, height * 0.5f, 0});
    return c;
  }

  eng::SceneTree tree;
  eng::Node3D* root = nullptr;
};

}  // namespace physics_test
