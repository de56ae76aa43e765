#pragma once
// The physics world of one scene tree (scene frame: metres, y up): the
// static and character bodies of the tree, kept in step with their nodes,
// and the queries on them. Bodies find it through their tree
// (`PhysicsWorld::of`); it is made on first use and owned by the tree.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

class PhysicsBody3D;
class SceneTree;

struct RayHit {
  bool hit = false;
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f};  // faces the ray's origin
  PhysicsBody3D* body = nullptr;
  float fraction = 1.0f;  // along the ray, 0 at `from`
  explicit operator bool() const { return hit; }
};

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of a tree, made and attached on first use.
  static PhysicsWorld* of(SceneTree* tree);

  // The nearest hit on the segment from `from` to `to`, skipping the
  // bodies in `exclude`.
  RayHit intersect_ray(const glm::vec3& from, const glm::vec3& to,
                       const std::vector<const PhysicsBody3D*>& exclude = {});

  std::size_t body_count() const;

  // Brings the world up to date with moved or changed bodies (queries do
  // this themselves).
  void flush();

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  friend class PhysicsBody3D;
  void add_body(PhysicsBody3D* b);
  void remove_body(PhysicsBody3D* b);
  void mark_dirty(PhysicsBody3D* b);
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
