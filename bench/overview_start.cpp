// The overview's start without the renderer: loading the terrace parts and
// the terrain, tiling the terrain, building its collider, the labels and the
// interface, from the build's content root. The glTF cache is cleared before
// every run, so each iteration reads the files again as a real start does.
#include <benchmark/benchmark.h>

#include "engine/core/scene_tree.h"
#include "engine/gltf/gltf_loader.h"
#include "engine/io/content_root.h"
#include "engine/ui/ui_system.h"
#include "scripts/overview/overview.h"

#ifndef NOWRUZ_CONTENT_DIR
#define NOWRUZ_CONTENT_DIR "content"
#endif

namespace {

void BM_OverviewStart(benchmark::State& state) {
  eng::ContentRoot::set_dir(NOWRUZ_CONTENT_DIR);
  for (auto _ : state) {
    eng::clear_gltf_cache();
    eng::SceneTree tree;
    eng::UiSystem ui(tree);
    tree.set_root(std::make_unique<ov::Overview>());
    // The first ground query builds the physics world and reads the floor grid.
    auto* o = static_cast<ov::Overview*>(tree.root());
    benchmark::DoNotOptimize(o->_ground_height(-130.0f, -57.0f));
    tree.process_frame(1.0 / 60.0);  // the replaced terrain node goes
  }
}
BENCHMARK(BM_OverviewStart)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GroundHeight(benchmark::State& state) {
  eng::ContentRoot::set_dir(NOWRUZ_CONTENT_DIR);
  eng::SceneTree tree;
  tree.set_root(std::make_unique<ov::Overview>());
  auto* o = static_cast<ov::Overview*>(tree.root());
  float x = -400.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(o->_ground_height(x, -60.0f));
    x = x > 200.0f ? -400.0f : x + 1.7f;
  }
}
BENCHMARK(BM_GroundHeight)->Unit(benchmark::kMicrosecond);

}  // namespace
