#pragma once
// Bullet behind the physics world and its bodies; included only by the
// physics sources.
#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

#include "engine/core/transform3d.h"
#include "engine/physics/physics_body_3d.h"
#include "engine/physics/physics_world.h"

namespace eng {

inline btVector3 to_bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 to_glm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btMatrix3x3 to_bt(const glm::mat3& m) {
  // glm is column-major; btMatrix3x3 takes rows.
  return {m[0][0], m[1][0], m[2][0], m[0][1], m[1][1], m[2][1], m[0][2], m[1][2], m[2][2]};
}

// A transform split into rotation, scale and origin (no shear assumed; a
// mirrored basis gives a negative x scale).
struct Decomposed {
  glm::mat3 rotation{1.0f};
  glm::vec3 scale{1.0f};
  glm::vec3 origin{0.0f};
};
Decomposed decompose(const Transform3D& t);

struct BodyState {
  std::unique_ptr<btCollisionObject> object;
  std::vector<std::shared_ptr<btCollisionShape>> parts;
  std::unique_ptr<btCompoundShape> compound;
  glm::vec3 scale{1.0f};  // the scale the parts were made for
  bool shapes_dirty = true;
  bool in_world = false;
  bool listed_dirty = false;
  // The first enabled convex part and its place in the body (scaled), for
  // character sweeps and contact tests.
  btConvexShape* convex = nullptr;
  btTransform convex_local = btTransform::getIdentity();
  // Body transform without scale, as last synced.
  btTransform world_transform = btTransform::getIdentity();
};

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  std::vector<PhysicsBody3D*> bodies;
  std::vector<PhysicsBody3D*> dirty;

  void sync(PhysicsBody3D* b);
  void rebuild_shapes(PhysicsBody3D* b, const glm::vec3& scale);
};

// The body a Bullet object belongs to.
inline PhysicsBody3D* body_of(const btCollisionObject* o) {
  return o ? static_cast<PhysicsBody3D*>(o->getUserPointer()) : nullptr;
}

}  // namespace eng
