/*
 * Keeps a Bullet collision world in step with the scene's bodies and casts rays through it. A
 * change only queues its body in the dirty list; flush empties that list and syncs each body,
 * rebuilding the shapes when they or the scale changed and then placing the object. A ray query
 * flushes first, so it sees the bodies as they stand at the call. Bodies are held as plain
 * pointers, so each has to be removed before it dies.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/scene_tree.h"
#include "engine/physics/collision_shape_3d.h"
#include "engine/physics/physics_world_impl.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace eng {

// Column lengths give the scale and the normalized columns the rotation; a column of almost no
// length takes the matching identity axis instead of dividing by zero. Lengths cannot show a
// mirror, so a negative determinant is moved into x: a basis diag(2, 3, -4) gives scale (-2, 3, 4)
// and rotation diag(-1, 1, -1), a proper half turn about y, and their product is the basis again.
Decomposed decompose(const Transform3D& t) {
  Decomposed d;
  d.origin = t.origin;
  for (int i = 0; i < 3; ++i) {
    float len = glm::length(t.basis[i]);
    d.scale[i] = len;
    d.rotation[i] = len > 1e-12f ? t.basis[i] / len : glm::vec3(i == 0, i == 1, i == 2);
  }
  if (glm::determinant(d.rotation) < 0.0f) {
    d.scale.x = -d.scale.x;
    d.rotation[0] = -d.rotation[0];
  }
  return d;
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
  // Bodies still registered lose their world (their Bullet objects leave it).
  for (PhysicsBody3D* b : impl_->bodies) {
    BodyState& s = b->state();
    if (s.in_world) impl_->world.removeCollisionObject(s.object.get());
    s.in_world = false;
    s.listed_dirty = false;
    // A body may outlive the world; its destructor must then find no world to call.
    b->world_ = nullptr;
  }
}

PhysicsWorld* PhysicsWorld::of(SceneTree* tree) { return tree ? tree->ensure_service<PhysicsWorld>() : nullptr; }

std::size_t PhysicsWorld::body_count() const { return impl_->bodies.size(); }

void PhysicsWorld::add_body(PhysicsBody3D* b) {
  impl_->bodies.push_back(b);
  b->state().shapes_dirty = true;
  mark_dirty(b);
}

void PhysicsWorld::remove_body(PhysicsBody3D* b) {
  BodyState& s = b->state();
  if (s.in_world) impl_->world.removeCollisionObject(s.object.get());
  s.in_world = false;
  s.listed_dirty = false;
  auto& v = impl_->bodies;
  v.erase(std::remove(v.begin(), v.end(), b), v.end());
  // A pointer left in this list would be followed at the next flush, perhaps after the body is
  // gone.
  auto& d = impl_->dirty;
  d.erase(std::remove(d.begin(), d.end(), b), d.end());
}

void PhysicsWorld::mark_dirty(PhysicsBody3D* b) {
  BodyState& s = b->state();
  // However often a body changes between two flushes, it is listed and synced once.
  if (s.listed_dirty) return;
  s.listed_dirty = true;
  impl_->dirty.push_back(b);
}

void PhysicsWorld::flush() {
  // Syncing never adds to the list, so a plain loop over a swapped copy is safe.
  std::vector<PhysicsBody3D*> list;
  list.swap(impl_->dirty);
  for (PhysicsBody3D* b : list) {
    b->state().listed_dirty = false;
    impl_->sync(b);
  }
}

void PhysicsWorld::Impl::rebuild_shapes(PhysicsBody3D* b, const glm::vec3& scale) {
  BodyState& s = b->state();
  s.parts.clear();
  s.convex = nullptr;
  s.convex_local.setIdentity();
  std::vector<btTransform> locals;
  for (const auto& child : b->children()) {
    auto* cs = dynamic_cast<CollisionShape3D*>(child.get());
    if (!cs || cs->disabled() || !cs->shape() || cs->shape()->is_empty()) continue;
    // Scales multiply per axis, so a body scale of 2 and a child scale of 1.5 make a part at scale
    // 3. The offset takes the body's scale alone: a child at x = 4 then sits at x = 8.
    Decomposed l = decompose(cs->transform());
    auto inst = cs->shape()->make_instance(scale * l.scale);
    if (!inst) continue;
    btTransform local(to_bt(l.rotation), to_bt(l.origin * scale));
    if (!s.convex && cs->shape()->is_convex()) {
      // This is a plain pointer; parts owns the shape, and the next rebuild clears both together.
      s.convex = static_cast<btConvexShape*>(inst.get());
      s.convex_local = local;
    }
    s.parts.push_back(std::move(inst));
    locals.push_back(local);
  }
  s.scale = scale;
  s.shapes_dirty = false;
  if (s.parts.empty()) {
    if (s.in_world) world.removeCollisionObject(s.object.get());
    s.in_world = false;
    s.object->setCollisionShape(nullptr);
    s.compound.reset();
    return;
  }
  btCollisionShape* shape = nullptr;
  // A collision object holds one shape, placed at the object's own transform. A lone part can
  // therefore be used directly only when it has no offset or rotation; otherwise a compound
  // carries the local transforms.
  if (s.parts.size() == 1 && locals[0] == btTransform::getIdentity()) {
    shape = s.parts[0].get();
    s.compound.reset();
  } else {
    auto compound = std::make_unique<btCompoundShape>(true, int(s.parts.size()));
    for (std::size_t i = 0; i < s.parts.size(); ++i) compound->addChildShape(locals[i], s.parts[i].get());
    shape = compound.get();
    s.object->setCollisionShape(shape);  // before the old compound goes
    s.compound = std::move(compound);
  }
  s.object->setCollisionShape(shape);
  if (s.in_world) {
    // A new shape needs a new broadphase proxy.
    world.removeCollisionObject(s.object.get());
    s.in_world = false;
  }
}

void PhysicsWorld::Impl::sync(PhysicsBody3D* b) {
  BodyState& s = b->state();
  Decomposed d = decompose(b->global_transform());
  // The tolerance keeps small rounding differences in the column lengths, as a turning body gives,
  // from forcing a rebuild.
  bool scale_moved = glm::any(glm::greaterThan(glm::abs(d.scale - s.scale), glm::vec3(1e-6f)));
  if (s.shapes_dirty || scale_moved) rebuild_shapes(b, d.scale);
  s.world_transform = btTransform(to_bt(d.rotation), to_bt(d.origin));
  s.object->setWorldTransform(s.world_transform);
  if (s.parts.empty()) return;
  if (!s.in_world) {
    if (b->mode() == PhysicsBody3D::Mode::Static) {
      // Static bodies leave their own group out of the mask, so no pairs form between two of them,
      // while rays in Bullet's default group still pass the filter.
      world.addCollisionObject(s.object.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    } else {
      world.addCollisionObject(s.object.get(), btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::AllFilter);
    }
    s.in_world = true;
  } else {
    world.updateSingleAabb(s.object.get());
  }
}

namespace {

struct ExcludingRayCallback : btCollisionWorld::ClosestRayResultCallback {
  ExcludingRayCallback(const btVector3& from, const btVector3& to, const std::vector<const PhysicsBody3D*>& ex)
      : ClosestRayResultCallback(from, to), exclude(ex) {
    // GJK casts land within a fraction of a millimetre; the default
    // sub-simplex cast stops up to 5 mm short of convex shapes.
    m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
    const PhysicsBody3D* b = body_of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return std::find(exclude.begin(), exclude.end(), b) == exclude.end();
  }
  // Held by reference, so the caller's list must last as long as the cast.
  const std::vector<const PhysicsBody3D*>& exclude;
};

}  // namespace

RayHit PhysicsWorld::intersect_ray(const glm::vec3& from, const glm::vec3& to,
                                   const std::vector<const PhysicsBody3D*>& exclude) {
  flush();
  RayHit out;
  // A segment of no length has no direction to cast along and counts as a miss.
  if (from == to) return out;
  ExcludingRayCallback cb(to_bt(from), to_bt(to), exclude);
  impl_->world.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
  if (!cb.hasHit()) return out;
  out.hit = true;
  out.position = to_glm(cb.m_hitPointWorld);
  out.normal = glm::normalize(to_glm(cb.m_hitNormalWorld));
  out.body = body_of(cb.m_collisionObject);
  out.fraction = cb.m_closestHitFraction;
  return out;
}

}  // namespace eng
