// The place labels' per-frame screen work for 32 labels: the projection of
// each anchor and its box, and the declutter against each other and the
// widgets over the view. Should stay well under 0.2 ms a frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/rng.h"
#include "engine/scene3d/camera_3d.h"
#include "scripts/overview/label_declutter.h"

namespace {

constexpr int LABELS = 32;

void BM_LabelScreenPass(benchmark::State& state) {
  eng::Camera3D cam;
  cam.set_position({0.0f, 600.0f, 1100.0f});
  cam.look_at({0.0f, 0.0f, 0.0f});
  eng::Rng rng(7);
  std::vector<glm::vec3> anchors;
  for (int i = 0; i < LABELS; ++i)
    anchors.push_back({float(rng.randf_range(-900, 900)), float(rng.randf_range(10, 80)), float(rng.randf_range(-900, 400))});
  std::vector<ov::ScreenBox> covers = {{{18, 662}, {1262, 706}}, {{18, 56}, {228, 216}}, {{880, 18}, {1262, 300}}};
  std::vector<ov::LabelWish> wishes(LABELS);
  ov::LabelDeclutter declutter;
  glm::vec2 viewport(1280, 720);
  for (auto _ : state) {
    for (int i = 0; i < LABELS; ++i) {
      ov::LabelWish& w = wishes[std::size_t(i)];
      w.wanted = !cam.is_position_behind(anchors[std::size_t(i)]);
      w.opacity = 1.0f;
      w.rank = 1 + i % 2;
      w.dist = glm::distance(cam.global_position(), anchors[std::size_t(i)]);
      glm::vec2 c = cam.unproject_position(anchors[std::size_t(i)], viewport);
      glm::vec2 half(60.0f + float(i % 5) * 12.0f, 18.0f);
      w.box = {c - half, c + half};
    }
    benchmark::DoNotOptimize(declutter.step(wishes, covers, 1.0f / 60).data());
  }
}
BENCHMARK(BM_LabelScreenPass)->Unit(benchmark::kMicrosecond);

}  // namespace
