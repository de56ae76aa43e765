// Static bodies and ray casts: shapes, transforms, exclusion, and the world
// following its nodes.
#include <gtest/gtest.h>

#include "engine/scene3d/mesh_instance_3d.h"
#include "tests/physics/physics_test_util.h"

namespace {

using eng::RayHit;
using physics_test::World;

// Casts a 200 m ray straight down from y = 100 to y = -100, so the nearest hit is the highest
// surface over (x, z), and whatever lies beyond those heights is missed. Bodies in ex are passed
// over.
RayHit down_at(World& w, float x, float z, std::vector<const eng::PhysicsBody3D*> ex = {}) {
  return w.physics().intersect_ray({x, 100, z}, {x, -100, z}, ex);
}

TEST(RayCast, HitsBoxTopWithPositionNormalAndBody) {
  World w;
  auto* b = w.box({2, 1, 3}, {2, 2, 2});
  // Off the box's centre at (2, 3), so that the x checked below is the ray's own and not the
  // body's.
  RayHit h = down_at(w, 2.5f, 3.5f);
  ASSERT_TRUE(h);
  EXPECT_NEAR(h.position.y, 2.0f, 1e-4f);
  EXPECT_NEAR(h.position.x, 2.5f, 1e-4f);
  EXPECT_NEAR(h.normal.y, 1.0f, 1e-4f);
  EXPECT_EQ(h.body, b);
  // The fraction runs along the whole ray: from y = 100 down to the top at y = 2 is 98 of 200 m,
  // which is 0.49.
  EXPECT_NEAR(h.fraction, 0.49f, 1e-4f);
  EXPECT_FALSE(down_at(w, 3.5f, 3.0f)) << "beside the box";
  // From below, the normal faces the ray's origin.
  RayHit up = w.physics().intersect_ray({2, -10, 3}, {2, 10, 3});
  ASSERT_TRUE(up);
  EXPECT_NEAR(up.position.y, 0.0f, 1e-4f);
  EXPECT_NEAR(up.normal.y, -1.0f, 1e-4f);
}

TEST(RayCast, ExcludedBodiesAreSkipped) {
  World w;
  auto* low = w.box({0, 0, 0}, {2, 2, 2});
  auto* high = w.box({0, 5, 0}, {2, 2, 2});
  // The tops are at y = 6 and y = 1, so the ray meets the upper box first; with that one excluded
  // it must go on to the lower one instead of reporting a miss.
  EXPECT_EQ(down_at(w, 0, 0).body, high);
  RayHit h = down_at(w, 0, 0, {high});
  ASSERT_TRUE(h);
  EXPECT_EQ(h.body, low);
  EXPECT_NEAR(h.position.y, 1.0f, 1e-4f);
  EXPECT_FALSE(down_at(w, 0, 0, {high, low}));
}

TEST(RayCast, CylinderColliderHasItsRadiusAndHeight) {
  World w;
  auto* b = w.root->add_new<eng::StaticBody3D>("column");
  b->set_position({10, 3, 0});  // centred 3 m up: a 6 m column standing on y = 0
  b->add_new<eng::CollisionShape3D>("shape", std::make_shared<eng::CylinderShape3D>(0.85f, 6.0f));
  // Level with y = 2, well between the column's ends at 0 and 6, so the ray can only meet the
  // curved side.
  RayHit side = w.physics().intersect_ray({0, 2, 0}, {20, 2, 0});
  ASSERT_TRUE(side);
  EXPECT_NEAR(side.position.x, 10.0f - 0.85f, 1e-3f);
  EXPECT_NEAR(side.normal.x, -1.0f, 1e-3f);
  RayHit top = down_at(w, 10.5f, 0.0f);
  ASSERT_TRUE(top);
  EXPECT_NEAR(top.position.y, 6.0f, 1e-3f);
  // 0.9 lies between the radius, 0.85, and the corner of a square around it, so a box in place of
  // the cylinder would be hit here.
  EXPECT_FALSE(down_at(w, 10.0f, 0.9f)) << "outside the radius";
  EXPECT_FALSE(w.physics().intersect_ray({0, 6.2f, 0}, {20, 6.2f, 0})) << "above the top";
}

// Two surfaces: a floor quad at y = 0 over [0, 4]², and a raised quad at
// y = 2 over [4, 8] x [0, 4], the second without an index array.
std::shared_ptr<eng::Mesh> two_surface_mesh() {
  auto mesh = std::make_shared<eng::Mesh>();
  eng::SurfaceArrays a;
  a.positions = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}};
  // Both surfaces are wound so that the cross product of a triangle's edges points up: for 0, 2, 1
  // it is (4, 0, 4) x (4, 0, 0) = (0, 16, 0).
  a.indices = {0, 2, 1, 0, 3, 2};
  mesh->add_surface(a);
  eng::SurfaceArrays b;
  b.positions = {{4, 2, 0}, {8, 2, 4}, {8, 2, 0}, {4, 2, 0}, {4, 2, 4}, {8, 2, 4}};
  mesh->add_surface(b);
  return mesh;
}

TEST(RayCast, TriangleMeshIncludesEverySurface) {
  World w;
  auto* node = w.root->add_new<eng::MeshInstance3D>("terrain");
  node->set_mesh(two_surface_mesh());
  auto* body = eng::StaticBody3D::create_trimesh_child(*node);
  ASSERT_TRUE(body);
  EXPECT_EQ(body->parent(), node);
  // The collider hangs as node, body, shape node. The cast yields null for any other kind of
  // shape, which the next check catches.
  auto shape = std::dynamic_pointer_cast<eng::ConcavePolygonShape3D>(
      static_cast<eng::CollisionShape3D*>(body->child(0))->shape());
  ASSERT_TRUE(shape);
  // Two triangles from the six indices and two from the six unindexed positions, read three at a
  // time.
  EXPECT_EQ(shape->triangle_count(), 4u);
  // (1, 1) lies on the diagonal shared by the floor's two triangles, so the first ray also shows
  // that there is no gap along that edge.
  RayHit a = down_at(w, 1, 1), b = down_at(w, 6, 1);
  ASSERT_TRUE(a && b);
  EXPECT_NEAR(a.position.y, 0.0f, 1e-4f);
  EXPECT_NEAR(b.position.y, 2.0f, 1e-4f);
  EXPECT_NEAR(b.normal.y, 1.0f, 1e-4f);
  EXPECT_EQ(a.body, body);
  EXPECT_FALSE(down_at(w, 9, 1));
}

TEST(RayCast, TriangleMeshSkipsBrokenAndDegenerateTriangles) {
  eng::Mesh mesh;
  eng::SurfaceArrays a;
  a.positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {2, 0, 0}};
  // The third triangle has three different corners, but they lie in a row on the x axis at 0, 1
  // and 2 and enclose no area; the last one repeats a single corner. Only the first remains.
  a.indices = {0, 2, 1, /*past the end*/ 0, 1, 9, /*degenerate*/ 0, 1, 3, 0, 0, 0};
  mesh.add_surface(a);
  EXPECT_EQ(eng::ConcavePolygonShape3D::from_mesh(mesh)->triangle_count(), 1u);
  eng::MeshInstance3D empty;
  empty.set_mesh(std::make_shared<eng::Mesh>());
  EXPECT_FALSE(eng::StaticBody3D::create_trimesh_child(empty)) << "no triangles, no collider";
}

TEST(RayCast, ManyNodesGetTheirCollidersTogether) {
  // Plates side by side at heights 0..5, two nodes sharing one mesh, an
  // empty mesh and a node without any: each node with triangles gets its own
  // body, in the nodes' order, and the shared mesh one tree.
  World w;
  std::vector<eng::MeshInstance3D*> nodes;
  std::shared_ptr<eng::Mesh> shared;
  for (int i = 0; i < 6; ++i) {
    auto* n = w.root->add_new<eng::MeshInstance3D>("plate" + std::to_string(i));
    if (i == 4) {
      // Relies on the pass for i = 1 having filled shared already.
      n->set_mesh(shared);
    } else {
      eng::SurfaceArrays a;
      // The offset goes into the vertices while the nodes stay at the origin. That is why node 4,
      // which borrows the mesh of plate 1, ends up in the same place as it.
      const float x = float(i) * 10.0f;
      a.positions = {{x, float(i), 0}, {x, float(i), 5}, {x + 5, float(i), 0}, {x + 5, float(i), 5}};
      a.indices = {0, 1, 2, 2, 1, 3};
      auto m = std::make_shared<eng::Mesh>();
      m->add_surface(a);
      n->set_mesh(m);
      if (i == 1) shared = m;
    }
    nodes.push_back(n);
  }
  auto* empty = w.root->add_new<eng::MeshInstance3D>("empty");
  empty->set_mesh(std::make_shared<eng::Mesh>());
  nodes.push_back(empty);
  nodes.push_back(w.root->add_new<eng::MeshInstance3D>("no mesh"));
  eng::StaticBody3D::create_trimesh_children(nodes);

  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    // Must stop the test on failure, since the next line takes child 0.
    ASSERT_EQ(nodes[std::size_t(i)]->child_count(), 1u);
    auto* body = dynamic_cast<eng::StaticBody3D*>(nodes[std::size_t(i)]->child(0));
    ASSERT_TRUE(body);
    EXPECT_EQ(body->name(), nodes[std::size_t(i)]->name() + "_col");
    const int plate = i == 4 ? 1 : i;  // the shared mesh lies where plate 1 does
    RayHit hit = down_at(w, float(plate) * 10.0f + 2.0f, 2.0f, {});
    ASSERT_TRUE(hit);
    // Only the height is compared: nodes 1 and 4 have bodies in the same place, and the ray may
    // report either.
    EXPECT_NEAR(hit.position.y, float(plate), 1e-4f);
  }
  // Needs a node that has a collider, as it takes the first child twice without checking.
  auto shape_of = [](eng::MeshInstance3D* n) {
    return static_cast<eng::CollisionShape3D*>(n->child(0)->child(0))->shape();
  };
  EXPECT_EQ(shape_of(nodes[1]), shape_of(nodes[4])) << "one tree for a shared mesh";
  EXPECT_EQ(empty->child_count(), 0u) << "no triangles, no collider";
  EXPECT_EQ(nodes.back()->child_count(), 0u);
}

TEST(RayCast, BodiesFollowTheirNodesAndAncestors) {
  World w;
  auto* holder = w.root->add_new<eng::Node3D>("holder");
  auto* b = w.box({0, 0, 0}, {1, 1, 1}, holder);
  ASSERT_TRUE(down_at(w, 0, 0));
  // Each move comes after a cast, so a world still holding the places from its last query would
  // answer at the old spot.
  b->set_position({5, 0, 0});
  EXPECT_FALSE(down_at(w, 0, 0));
  EXPECT_TRUE(down_at(w, 5, 0));
  holder->set_position({0, 0, 7});
  EXPECT_FALSE(down_at(w, 5, 0));
  RayHit h = down_at(w, 5, 7);
  ASSERT_TRUE(h);
  EXPECT_NEAR(h.position.y, 0.5f, 1e-4f);
  // A scaled ancestor scales the shape.
  holder->set_transform(eng::Transform3D::scaled({2, 2, 2}));
  // The new transform replaces the holder's shift along z. The body's own x = 5 doubles to 10 and
  // the half size grows from 0.5 to 1, so the box spans x 9 to 11; unscaled it would end at 10.5.
  h = down_at(w, 10, 0);
  ASSERT_TRUE(h);
  EXPECT_NEAR(h.position.y, 1.0f, 1e-4f);
  EXPECT_TRUE(down_at(w, 10.9f, 0)) << "twice as wide";
}

TEST(RayCast, ScaledTriangleMeshAndRotatedBox) {
  World w;
  auto* node = w.root->add_new<eng::MeshInstance3D>("terrain");
  node->set_mesh(two_surface_mesh());
  node->set_transform(eng::Transform3D::scaled({2, 3, 2}));
  eng::StaticBody3D::create_trimesh_child(*node);
  // Undoing the scale gives (6, 1) in the mesh, which is on the raised quad; its height of 2 times
  // 3 makes 6.
  RayHit h = down_at(w, 12, 2);
  ASSERT_TRUE(h);
  EXPECT_NEAR(h.position.y, 6.0f, 1e-3f);
  // A box turned 45 degrees about y: its corner reaches out to sqrt(2)/2.
  auto* b = w.box({30, 0, 0}, {1, 1, 1});
  b->set_transform(eng::Transform3D(eng::Transform3D::rotated({0, 1, 0}, glm::radians(45.0f)).basis, {30, 0, 0}));
  // The turned box covers |x - 30| + |z| up to about 0.707. This point, 0.65 out, is inside it but
  // outside the unturned box; the next one sums to 0.9 and is the other way round.
  EXPECT_TRUE(down_at(w, 30.65f, 0));
  EXPECT_FALSE(down_at(w, 30.45f, 0.45f));
}

TEST(RayCast, DisabledRemovedAndReplacedShapes) {
  World w;
  auto* b = w.box({0, 0, 0}, {1, 1, 1});
  auto* shape = static_cast<eng::CollisionShape3D*>(b->child(0));
  shape->set_disabled(true);
  EXPECT_FALSE(down_at(w, 0, 0));
  EXPECT_FALSE(b->has_shapes());
  shape->set_disabled(false);
  EXPECT_TRUE(down_at(w, 0, 0));
  // Swapping the shape on a live node must show in the next cast: 4 m tall and centred on the
  // body, its top is at 2.
  shape->set_shape(std::make_shared<eng::BoxShape3D>(glm::vec3(1, 4, 1)));
  EXPECT_NEAR(down_at(w, 0, 0).position.y, 2.0f, 1e-4f);
  shape->set_position({0, 1, 0});  // the shape's own place on its body
  EXPECT_NEAR(down_at(w, 0, 0).position.y, 3.0f, 1e-4f);
  // A body of two shapes.
  auto* second = b->add_new<eng::CollisionShape3D>("second", std::make_shared<eng::BoxShape3D>(glm::vec3(1)));
  second->set_position({3, 0, 0});
  EXPECT_TRUE(down_at(w, 3, 0));
  EXPECT_NEAR(down_at(w, 0, 0).position.y, 3.0f, 1e-4f);
  // The first shape's top was checked with both in place; now only the second one's column must
  // become empty.
  b->remove_child(second);
  EXPECT_FALSE(down_at(w, 3, 0));
  // Leaving the tree leaves the world; destroying it at the end of the frame too.
  EXPECT_EQ(w.physics().body_count(), 1u);
  // Keeping the result keeps the body alive, so the same one can be added back and b stays valid
  // for queue_free below.
  auto detached = w.root->remove_child(b);
  EXPECT_FALSE(down_at(w, 0, 0));
  EXPECT_EQ(w.physics().body_count(), 0u);
  w.root->add_child(std::move(detached));
  EXPECT_TRUE(down_at(w, 0, 0));
  b->queue_free();
  // queue_free only marks the body; running a frame is what carries the removal out.
  w.tree.process_frame(0.016);
  EXPECT_FALSE(down_at(w, 0, 0));
  EXPECT_EQ(w.physics().body_count(), 0u);
}

TEST(RayCast, OneWorldPerTreeMadeOnFirstUse) {
  World a, b;
  EXPECT_EQ(eng::PhysicsWorld::of(&a.tree), eng::PhysicsWorld::of(&a.tree));
  EXPECT_NE(eng::PhysicsWorld::of(&a.tree), eng::PhysicsWorld::of(&b.tree));
  a.box({0, 0, 0}, {1, 1, 1});
  // The same spot is cast in both worlds, so a body leaking from one tree into the other would be
  // hit.
  EXPECT_TRUE(down_at(a, 0, 0));
  EXPECT_FALSE(down_at(b, 0, 0));
  // A body outside any tree is in no world.
  eng::StaticBody3D loose;
  EXPECT_EQ(loose.world(), nullptr);
}

TEST(RayCast, TreeTearDownWithBodiesIsClean) {
  // On the heap, so that the teardown happens at the reset below and not at the end of the scope.
  auto w = std::make_unique<World>();
  w->ground();
  w->character({0, 0, 0});
  eng::PhysicsWorld::of(&w->tree)->flush();
  w.reset();  // nodes leave the world before it goes
  // There is nothing left to inspect: the test passes if the reset returns without a crash.
  SUCCEED();
}

}  // namespace
