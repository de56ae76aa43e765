#pragma once
// A player of the walk-through's build (cylinder of 0.3 x 1.8 m, camera at
// the eyes) in a scene tree of its own, with boxes to stand on and bump
// into, and the input state cleared before and after.
#include <memory>

#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/physics/collision_shape_3d.h"
#include "engine/physics/shape_3d.h"
#include "engine/physics/static_body_3d.h"
#include "engine/scene3d/camera_3d.h"
#include "engine/ui/ui_system.h"
#include "scripts/player.h"

namespace walktest {

constexpr double STEP = 1.0 / 60.0;

class PlayerWorld {
 public:
  PlayerWorld() {
    eng::Input::get().reset();
    eng::Input::get().set_touch_screen(false);
    eng::Input::get().set_mouse_captured(false);
    tree.set_root(std::make_unique<eng::Node3D>("Root"));
    root = static_cast<eng::Node3D*>(tree.root());
  }
  ~PlayerWorld() {
    tree.set_root(nullptr);
    eng::Input::get().reset();
    eng::Input::get().set_mouse_captured(false);
  }

  // A static box of full size `size` centred at `centre`.
  eng::StaticBody3D* box(const glm::vec3& centre, const glm::vec3& size) {
    auto* b = root->add_new<eng::StaticBody3D>("box");
    b->set_position(centre);
    b->add_new<eng::CollisionShape3D>("shape", std::make_shared<eng::BoxShape3D>(size));
    return b;
  }
  // Ground with its top at y = top, 200 m square.
  eng::StaticBody3D* ground(float top = 0.0f) { return box({0, top - 0.5f, 0}, {200, 1, 200}); }

  // The player, feet at `at`, facing +x (yaw -90 degrees), settled on
  // whatever is below.
  walk::Player* player(const glm::vec3& at, bool settle = true) {
    auto p = std::make_unique<walk::Player>();
    auto* shape = p->add_new<eng::CollisionShape3D>("Collision", std::make_shared<eng::CylinderShape3D>(0.3f, 1.8f));
    shape->set_position({0, 0.9f, 0});
    p->add_new<eng::Camera3D>("Camera3D")->set_position({0, 1.65f, 0});
    p->set_position(at);
    auto* pl = static_cast<walk::Player*>(root->add_child(std::move(p)));
    pl->set_yaw(glm::radians(-90.0));
    if (settle) steps(pl, 10);
    return pl;
  }
  void steps(walk::Player* p, int n) {
    for (int i = 0; i < n; ++i) p->physics_process(STEP);
  }
  float camera_height(walk::Player* p) const { return p->camera()->position().y; }

  eng::SceneTree tree;
  eng::UiSystem ui{tree};
  eng::Node3D* root = nullptr;
};

}  // namespace walktest
