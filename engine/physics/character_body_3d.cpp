#include "engine/physics/character_body_3d.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world_impl.h"
#include "engine/scene/class_registry.h"

namespace eng {
namespace {

bool skipped(const btCollisionObject* o, const btCollisionObject* self,
             const std::vector<const PhysicsBody3D*>& exclude) {
  if (o == self) return true;
  const PhysicsBody3D* b = body_of(o);
  return std::find(exclude.begin(), exclude.end(), b) != exclude.end();
}

// The nearest hit of a swept shape whose surface faces the motion; touching
// surfaces that the motion runs along or leaves are not hits.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self_,
                const std::vector<const PhysicsBody3D*>& exclude_, const btVector3& dir_)
      : ClosestConvexResultCallback(from, to), self(self_), exclude(exclude_), dir(dir_) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ClosestConvexResultCallback::needsCollision(proxy) &&
           !skipped(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, exclude);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normal_in_world) override {
    btVector3 n = normal_in_world ? r.m_hitNormalLocal
                                  : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.dot(dir) > -1e-4f) return 1.0f;
    return ClosestConvexResultCallback::addSingleResult(r, normal_in_world);
  }
  const btCollisionObject* self;
  const std::vector<const PhysicsBody3D*>& exclude;
  btVector3 dir;
};

// The nearest contact of a probe object (penetrations give negative
// distances) and the push that restores the gap `margin` there.
struct ContactCallback : btCollisionWorld::ContactResultCallback {
  ContactCallback(const btCollisionObject* probe_, const btCollisionObject* self_,
                  const std::vector<const PhysicsBody3D*>& exclude_, btScalar margin_)
      : probe(probe_), self(self_), exclude(exclude_), margin(margin_) {
    m_closestDistanceThreshold = margin_;
    nearest = margin_;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ContactResultCallback::needsCollision(proxy) &&
           !skipped(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, exclude);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    btScalar d = cp.getDistance();
    if (d < nearest) {
      nearest = d;
      // The normal lies on object B and points toward A.
      btScalar sign = w0->getCollisionObject() == probe ? 1.0f : -1.0f;
      push = cp.m_normalWorldOnB * sign * (margin - d);
    }
    return 0.0f;
  }
  const btCollisionObject* probe;
  const btCollisionObject* self;
  const std::vector<const PhysicsBody3D*>& exclude;
  btScalar margin;
  btScalar nearest;
  btVector3 push{0, 0, 0};
};

constexpr int RECOVERY_STEPS = 4;
// Sideways step that frees an edge caught on a floor's rim (a few margins).
constexpr float EDGE_NUDGE = 0.01f;


}  // namespace

bool CharacterBody3D::is_floor(const glm::vec3& n) const {
  return glm::dot(n, up_direction) >= std::cos(floor_max_angle) - 1e-5f;
}

bool CharacterBody3D::is_ceiling(const glm::vec3& n) const {
  return glm::dot(n, -up_direction) >= std::cos(floor_max_angle) - 1e-5f;
}

namespace {

// How far the body at `body` must move to leave every penetration and keep
// at least half the safe margin from what it touches.
btVector3 recovery(PhysicsWorld::Impl& impl, BodyState& s, const btTransform& body,
                   const std::vector<const PhysicsBody3D*>& exclude, float margin) {
  btVector3 recovered(0, 0, 0);
  btCollisionObject probe;
  probe.setCollisionShape(s.convex);
  for (int i = 0; i < RECOVERY_STEPS; ++i) {
    btTransform at = body;
    at.setOrigin(body.getOrigin() + recovered);
    probe.setWorldTransform(at * s.convex_local);
    ContactCallback cc(&probe, s.object.get(), exclude, margin);
    impl.world.contactTest(&probe, cc);
    if (cc.nearest >= margin * 0.5f) break;
    recovered += cc.push;
  }
  return recovered;
}

}  // namespace

glm::vec3 CharacterBody3D::recover(const Transform3D& at) {
  PhysicsWorld* w = world();
  if (!w) return glm::vec3(0.0f);
  w->flush();
  BodyState& s = state();
  if (!s.convex || !s.in_world) return glm::vec3(0.0f);
  Decomposed d = decompose(at);
  return to_glm(recovery(w->impl(), s, btTransform(to_bt(d.rotation), to_bt(d.origin)), exclude, safe_margin));
}

KinematicCollision CharacterBody3D::test_move(const Transform3D& from, const glm::vec3& motion) {
  KinematicCollision out;
  out.travel = motion;
  PhysicsWorld* w = world();
  if (!w) return out;
  w->flush();
  BodyState& s = state();
  if (!s.convex || !s.in_world) return out;  // no shape: nothing stops it
  PhysicsWorld::Impl& impl = w->impl();

  Decomposed d = decompose(from);
  btTransform body(to_bt(d.rotation), to_bt(d.origin));
  // Step out of any penetration first, so that the sweep starts free.
  btVector3 recovered = recovery(impl, s, body, exclude, safe_margin);
  body.setOrigin(body.getOrigin() + recovered);

  float length = glm::length(motion);
  out.travel = to_glm(recovered) + motion;
  if (length < 1e-9f) return out;
  glm::vec3 dir = motion / length;
  btTransform a = body * s.convex_local;
  btTransform b = a;
  b.setOrigin(a.getOrigin() + to_bt(motion));
  SweepCallback cb(a.getOrigin(), b.getOrigin(), s.object.get(), exclude, to_bt(dir));
  impl.world.convexSweepTest(s.convex, a, b, cb, 0.0f);
  if (!cb.hasHit()) return out;

  float moved = std::max(0.0f, cb.m_closestHitFraction * length - safe_margin);
  out.collided = true;
  out.travel = to_glm(recovered) + dir * moved;
  out.remainder = motion - dir * moved;
  out.normal = glm::normalize(to_glm(cb.m_hitNormalWorld));
  out.position = to_glm(cb.m_hitPointWorld);
  out.collider = body_of(cb.m_hitCollisionObject);
  return out;
}

KinematicCollision CharacterBody3D::move_and_collide(const glm::vec3& motion) {
  Transform3D t = global_transform();
  KinematicCollision c = test_move(t, motion);
  t.origin += c.travel;
  set_global_transform(t);
  return c;
}

bool CharacterBody3D::move_and_slide(double delta) {
  bool was_on_floor = on_floor_;
  on_floor_ = on_wall_ = on_ceiling_ = false;
  floor_normal_ = glm::vec3(0.0f);
  slide_collisions_.clear();
  Transform3D t = global_transform();
  t.origin += recover(t);
  glm::vec3 motion = velocity * float(delta);
  for (int i = 0; i < max_slides && glm::dot(motion, motion) > 1e-14f; ++i) {
    KinematicCollision c = test_move(t, motion);
    t.origin += c.travel;
    if (!c) break;
    slide_collisions_.push_back(c);
    const glm::vec3& n = c.normal;
    if (is_floor(n)) {
      on_floor_ = true;
      floor_normal_ = n;
    } else if (is_ceiling(n)) {
      on_ceiling_ = true;
    } else {
      on_wall_ = true;
    }
    // Slide along the surface. A wall is not climbed: where sliding along
    // it would lift the body, it slides along the wall's upright plane.
    glm::vec3 slide_n = n;
    glm::vec3 slid = c.remainder - n * glm::dot(c.remainder, n);
    if (!is_floor(n) && !is_ceiling(n) && glm::dot(slid, up_direction) > 1e-6f) {
      glm::vec3 flat = n - up_direction * glm::dot(n, up_direction);
      if (glm::dot(flat, flat) > 1e-12f) {
        slide_n = glm::normalize(flat);
        slid = c.remainder - slide_n * glm::dot(c.remainder, slide_n);
        float lift = glm::dot(slid, up_direction);
        if (lift > 0.0f) slid -= up_direction * lift;
      }
    }
    motion = slid;
    float into = glm::dot(velocity, slide_n);
    if (into < 0.0f) velocity -= slide_n * into;
  }
  // Keep to the floor over small drops and down slopes. The rim of the
  // floor just left can catch the body's edge on the way down: it is slid
  // off by a nudge away from it, then the snap goes on.
  if (was_on_floor && !on_floor_ && glm::dot(velocity, up_direction) <= 0.0f && floor_snap_length > 0.0f) {
    glm::vec3 snap = -up_direction * floor_snap_length;
    glm::vec3 offset(0.0f);
    for (int i = 0; i < 3; ++i) {
      KinematicCollision c = test_move(Transform3D(t.basis, t.origin + offset), snap);
      if (!c) break;
      offset += c.travel;
      if (is_floor(c.normal)) {
        t.origin += offset;
        on_floor_ = true;
        floor_normal_ = c.normal;
        break;
      }
      glm::vec3 away = c.normal - up_direction * glm::dot(c.normal, up_direction);
      if (glm::dot(away, away) < 1e-8f) break;
      glm::vec3 nudge = glm::normalize(away) * EDGE_NUDGE;
      if (test_move(Transform3D(t.basis, t.origin + offset), nudge)) break;
      offset += nudge;
      snap = c.remainder;
    }
  }
  set_global_transform(t);
  return !slide_collisions_.empty();
}

void CharacterBody3D::configure(const Json& p) {
  floor_max_angle = glm::radians(float(json_number(p, "floor_max_angle_degrees", glm::degrees(floor_max_angle))));
  floor_snap_length = float(json_number(p, "floor_snap_length", floor_snap_length));
  safe_margin = float(json_number(p, "safe_margin", safe_margin));
  max_slides = json_int(p, "max_slides", max_slides);
}

ENG_REGISTER_NODE_CLASS("CharacterBody3D", CharacterBody3D);

}  // namespace eng
