#pragma once
// A kinematic character: moved only by its own code, colliding through its
// first enabled convex shape child (a capsule, cylinder or box). It slides
// along walls and floors, knows whether it stands on a floor, keeps to a
// floor while walking down slopes and small drops (floor snap), and can test
// a move without making it.
#include <vector>

#include "engine/physics/physics_body_3d.h"
#include "engine/scene/scene_file.h"

namespace eng {

// What a move ran into.
struct KinematicCollision {
  bool collided = false;
  glm::vec3 normal{0.0f};     // of the surface hit, facing the body
  glm::vec3 position{0.0f};   // contact point
  glm::vec3 travel{0.0f};     // how far the body gets before the contact
  glm::vec3 remainder{0.0f};  // what is left of the motion
  PhysicsBody3D* collider = nullptr;
  explicit operator bool() const { return collided; }
};

class CharacterBody3D : public PhysicsBody3D, public SceneConfigurable {
 public:
  explicit CharacterBody3D(std::string name = "CharacterBody3D") : PhysicsBody3D(std::move(name), Mode::Kinematic) {}

  glm::vec3 velocity{0.0f};
  glm::vec3 up_direction{0.0f, 1.0f, 0.0f};
  // Surfaces up to this steepness count as floor (radians).
  float floor_max_angle = glm::radians(45.0f);
  // While on a floor and not moving up, the body follows the floor down by
  // up to this much per move.
  float floor_snap_length = 0.1f;
  // Gap kept between the body and what it touches (metres).
  float safe_margin = 0.001f;
  int max_slides = 6;
  // Bodies that this one passes through.
  std::vector<const PhysicsBody3D*> exclude;

  // Moves by velocity × delta, sliding along what it hits; the velocity
  // loses the parts that push into surfaces. Returns whether it hit anything.
  bool move_and_slide(double delta);
  bool is_on_floor() const { return on_floor_; }
  bool is_on_wall() const { return on_wall_; }
  bool is_on_ceiling() const { return on_ceiling_; }
  const glm::vec3& floor_normal() const { return floor_normal_; }
  // Collisions of the last move_and_slide, in order.
  const std::vector<KinematicCollision>& slide_collisions() const { return slide_collisions_; }

  // Whether moving from `from` by `motion` would collide, and if so where;
  // the body itself does not move.
  KinematicCollision test_move(const Transform3D& from, const glm::vec3& motion);
  // Moves by `motion` up to the first contact.
  KinematicCollision move_and_collide(const glm::vec3& motion);

  // Scene file properties: "floor_max_angle_degrees", "floor_snap_length",
  // "safe_margin", "max_slides".
  void configure(const Json& properties) override;

 private:
  // The push that takes the body at `at` out of every penetration.
  glm::vec3 recover(const Transform3D& at);
  bool is_floor(const glm::vec3& n) const;
  bool is_ceiling(const glm::vec3& n) const;
  bool on_floor_ = false, on_wall_ = false, on_ceiling_ = false;
  glm::vec3 floor_normal_{0.0f};
  std::vector<KinematicCollision> slide_collisions_;
};

}  // namespace eng
