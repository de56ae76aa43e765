// Physics costs that scenes pay: building the collider of a one-million-
// triangle terrain, ray casts down onto it (the orbit camera's ground
// height, twice per frame), and one fixed-rate step of a walking character.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/scene_tree.h"
#include "engine/physics/character_body_3d.h"
#include "engine/physics/collision_shape_3d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/static_body_3d.h"
#include "engine/resource/mesh.h"

namespace {

constexpr int kSide = 708;  // 1,002,528 triangles over 708 x 708 m

// Built on first use and then shared, so the collider benchmark times only the conversion of the
// mesh and not the making of it.
const eng::Mesh& terrain_mesh() {
  static const eng::Mesh mesh = [] {
    eng::SurfaceArrays a;
    // The product of sine and cosine keeps heights between -2 and 2 m, which the ray ends and the
    // character's starting height below depend on.
    for (int z = 0; z <= kSide; ++z)
      for (int x = 0; x <= kSide; ++x)
        a.positions.push_back({float(x), 2.0f * std::sin(x * 0.05f) * std::cos(z * 0.07f), float(z)});
    for (int z = 0; z < kSide; ++z)
      for (int x = 0; x < kSide; ++x) {
        std::uint32_t i = std::uint32_t(z * (kSide + 1) + x), j = i + kSide + 1;
        a.indices.insert(a.indices.end(), {i, j, i + 1, i + 1, j, j + 1});
      }
    eng::Mesh m;
    m.add_surface(std::move(a));
    return m;
  }();
  return mesh;
}

void BM_BuildTerrainCollider(benchmark::State& state) {
  const eng::Mesh& mesh = terrain_mesh();
  for (auto _ : state) benchmark::DoNotOptimize(eng::ConcavePolygonShape3D::from_mesh(mesh));
  state.counters["triangles"] = double(mesh.triangle_count());
}
BENCHMARK(BM_BuildTerrainCollider)->Unit(benchmark::kMillisecond);

// A tree with nothing but the terrain collider, shared by the ray and character benchmarks.
// Whatever a benchmark adds to it has to be removed again.
struct Scene {
  Scene() {
    tree.set_root(std::make_unique<eng::Node3D>("Root"));
    auto* body = tree.root()->add_new<eng::StaticBody3D>("terrain");
    body->add_new<eng::CollisionShape3D>("shape", eng::ConcavePolygonShape3D::from_mesh(terrain_mesh()));
    world = eng::PhysicsWorld::of(&tree);
    world->flush();
  }
  eng::SceneTree tree;
  eng::PhysicsWorld* world = nullptr;
};

Scene& scene() {
  static Scene s;
  return s;
}

void BM_GroundHeightRay(benchmark::State& state) {
  Scene& s = scene();
  std::uint32_t k = 1;
  for (auto _ : state) {
    // A repeatable pseudo-random step that relies on unsigned wrap-around. From k = 1 it gives
    // 1015568748, so x = 87.48 and z = 379.41. Both stay below 700, inside the 708 m terrain, so
    // each ray crosses the surface.
    k = k * 1664525u + 1013904223u;
    float x = float(k % 70000) * 0.01f, z = float((k >> 12) % 70000) * 0.01f;
    benchmark::DoNotOptimize(s.world->intersect_ray({x, 2000.0f, z}, {x, -200.0f, z}));
  }
}
BENCHMARK(BM_GroundHeightRay)->Unit(benchmark::kMicrosecond);

void BM_CharacterStepOnTerrain(benchmark::State& state) {
  Scene& s = scene();
  auto* c = s.tree.root()->add_new<eng::CharacterBody3D>("Player");
  c->set_position({100, 5, 100});
  auto* shape = c->add_new<eng::CollisionShape3D>("Collision", std::make_shared<eng::CylinderShape3D>(0.3f, 1.8f));
  // Half the height of 1.8, which puts the foot of a centred cylinder at the body's origin.
  shape->set_position({0, 0.9f, 0});
  int i = 0;
  for (auto _ : state) {
    // The heading turns 0.01 rad a step. At 1.6 m/s and 60 steps a second that is a circle of
    // about 2.7 m radius, so the walker stays near its start however many iterations run.
    float a = float(i++) * 0.01f;
    float vy = c->is_on_floor() ? 0.0f : c->velocity.y - 9.8f / 60.0f;
    c->velocity = {1.6f * std::cos(a), vy, 1.6f * std::sin(a)};
    c->move_and_slide(1.0 / 60.0);
  }
  // The library may call this function several times while it settles on an iteration count.
  // Flushing the queued deletion here keeps walkers from piling up in the shared scene.
  c->queue_free();
  s.tree.flush_end_of_frame();
}
BENCHMARK(BM_CharacterStepOnTerrain)->Unit(benchmark::kMicrosecond);

}  // namespace
