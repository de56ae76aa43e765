// Building every figure mesh once, as the overview does when it starts: the
// near and far mesh of every kind, and the mesh of every prop key.
#include <benchmark/benchmark.h>

#include "scripts/overview/agent_meshes.h"

namespace {

using A = AgentMeshes;

std::size_t build_all() {
  std::size_t tris = 0;
  for (auto k : A::PERSON_KINDS) tris += A::person(k)->triangle_count() + A::far(k)->triangle_count();
  for (auto k : A::ANIMAL_KINDS) {
    tris += A::animal(k)->triangle_count();
    if (k != "bird") tris += A::far(k)->triangle_count();  // the bird has one mesh
  }
  for (auto k : A::VEHICLE_KINDS) tris += A::vehicle(k)->triangle_count() + A::far(k)->triangle_count();
  for (auto k : A::PROP_KEYS) tris += A::prop(k)->triangle_count();
  for (const char* k : {"carpet_4x6", "carpet_3x5", "carpet_2x3"}) tris += A::prop(k)->triangle_count();
  return tris;
}

void BM_AllFigureMeshes(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(build_all());
  state.counters["triangles"] = double(build_all());
}
BENCHMARK(BM_AllFigureMeshes)->Unit(benchmark::kMillisecond);

void BM_Person(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(A::person("mede_guard"));
}
BENCHMARK(BM_Person)->Unit(benchmark::kMicrosecond);

void BM_Chariot(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(A::vehicle("chariot"));
}
BENCHMARK(BM_Chariot)->Unit(benchmark::kMicrosecond);

void BM_BoxList(benchmark::State& state) {
  eng::Json rows = eng::Json::array();
  for (int i = 0; i < state.range(0); ++i) rows.push_back({i, 0, 0, i + 0.8, 2, 1.5, 18, 10.0 * i});
  for (auto _ : state) benchmark::DoNotOptimize(A::boxes(rows));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BoxList)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
