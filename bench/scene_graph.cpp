// The scene graph's per-frame cost: a tree of 10,000 nodes (3D nodes in
// groups of 100 under 100 parents, some of them processing), one frame of
// fixed-rate and per-frame updates; and moving a parent whose subtree's
// global transforms are then read.
#include <benchmark/benchmark.h>

#include "engine/core/node3d.h"
#include "engine/core/scene_tree.h"

namespace {

struct Spinner : eng::Node3D {
  double angle = 0;
  void process(double delta) override { angle += delta; }
};

std::unique_ptr<eng::Node> make_tree(int parents, int per_parent) {
  auto root = std::make_unique<eng::Node3D>("root");
  for (int p = 0; p < parents; ++p) {
    auto* parent = root->add_new<eng::Node3D>("p" + std::to_string(p));
    for (int c = 0; c < per_parent; ++c) {
      eng::Node3D* n = (c % 10 == 0) ? static_cast<eng::Node3D*>(parent->add_new<Spinner>())
                                     : parent->add_new<eng::Node3D>();
      n->set_position({float(c), 0, float(p)});
      if (c % 4 == 0) n->add_to_group("perf_details");
    }
  }
  return root;
}

void BM_FrameUpdate10k(benchmark::State& state) {
  eng::SceneTree tree;
  tree.set_root(make_tree(100, 99));
  for (auto _ : state) tree.process_frame(1.0 / 60.0);
  state.counters["nodes"] = double(tree.node_count());
}
BENCHMARK(BM_FrameUpdate10k)->Unit(benchmark::kMicrosecond);

void BM_MoveParentAndReadGlobals(benchmark::State& state) {
  eng::SceneTree tree;
  tree.set_root(make_tree(100, 99));
  auto* first = static_cast<eng::Node3D*>(tree.root()->child(0));
  float x = 0;
  for (auto _ : state) {
    first->set_position({x += 1.0f, 0, 0});
    for (auto& c : first->children())
      benchmark::DoNotOptimize(static_cast<eng::Node3D*>(c.get())->global_position());
  }
}
BENCHMARK(BM_MoveParentAndReadGlobals)->Unit(benchmark::kMicrosecond);

void BM_GroupLookup(benchmark::State& state) {
  eng::SceneTree tree;
  tree.set_root(make_tree(100, 99));
  for (auto _ : state) benchmark::DoNotOptimize(tree.nodes_in_group("perf_details"));
}
BENCHMARK(BM_GroupLookup)->Unit(benchmark::kMicrosecond);

}  // namespace
