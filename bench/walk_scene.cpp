// Costs of the walk-through scene on the generated site:
//   BM_WalkFrameAtStart: one whole frame at the start pose (the foot of the
//     Grand Stairway) at 1280x720 on this machine's rasteriser, finished with
//     glFinish: the frame rate a visitor sees there.
//   BM_PlayerStepInHall: one fixed-rate update of the player walking a
//     circle in the Apadana hall (sliding along column bodies), its CPU cost.
//   BM_PlayerStepOnStairs: the same walking up the lower north flight of the
//     Grand Stairway, a step up in most updates.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>

#include "engine/core/scene_tree.h"
#include "engine/gltf/gltf_loader.h"
#include "engine/io/content_root.h"
#include "engine/platform/gl_context.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_file.h"
#include "engine/ui/ui_system.h"
#include "scripts/main.h"
#include "scripts/player.h"
#include "scripts/site_frame.h"

namespace {

constexpr glm::ivec2 SIZE{1280, 720};

struct Walk {
  std::unique_ptr<eng::GlContext> ctx;
  std::unique_ptr<eng::Renderer> renderer;
  eng::SceneTree tree;
  std::unique_ptr<eng::UiSystem> ui;
  walk::Main* main = nullptr;
  std::string error;

  explicit Walk(bool render) {
    eng::ContentRoot::set_dir(NOWRUZ_CONTENT_DIR);
    if (render) {
      ctx = eng::create_headless_context(SIZE, false, &error);
      if (ctx) renderer = eng::Renderer::create(eng::RendererTier::Desktop, false, &error);
      if (!renderer) return;
      renderer->set_fixed_time_step(1.0 / 60.0);
      tree.set_service<eng::Renderer>(renderer.get());
    }
    ui = std::make_unique<eng::UiSystem>(tree);
    auto root = eng::load_scene("scenes/walk.json", &error);
    if (root) main = dynamic_cast<walk::Main*>(tree.set_root(std::move(root)));
  }
  ~Walk() {
    tree.set_root(nullptr);
    ui.reset();
    renderer.reset();
    eng::clear_gltf_cache();
  }
  void frame() {
    tree.process_frame(1.0 / 60.0);
    std::vector<const eng::CanvasDrawList*> lists;
    ui->collect_canvas(lists);
    renderer->render_frame(tree, SIZE, ctx->target_framebuffer(), lists);
    glFinish();
    tree.notify_frame_rendered();
  }
};

void BM_WalkFrameAtStart(benchmark::State& state) {
  Walk w(true);
  if (!w.main) {
    state.SkipWithError(w.error.c_str());
    return;
  }
  for (int i = 0; i < 3; ++i) w.frame();
  for (auto _ : state) w.frame();
  const auto& s = w.renderer->stats();
  state.counters["draws"] = double(s.draw_calls);
  state.counters["ktris"] = double(s.primitives) / 1000.0;
  state.counters["shadow_draws"] = double(s.shadow_draw_calls);
  state.counters["shadow_ktris"] = double(s.shadow_primitives) / 1000.0;
}
BENCHMARK(BM_WalkFrameAtStart)->Unit(benchmark::kMillisecond)->Iterations(8);

Walk& physics_walk() {
  static Walk w(false);
  return w;
}

void BM_PlayerStepInHall(benchmark::State& state) {
  Walk& w = physics_walk();
  if (!w.main) {
    state.SkipWithError(w.error.c_str());
    return;
  }
  walk::Player* p = w.main->player;
  p->place(site::site_to_scene(-130.6, 61.0, 14.61));
  p->touch_move = {0.0f, 0.9f};
  for (int i = 0; i < 30; ++i) p->physics_process(1.0 / 60.0);
  double yaw = 0.0;
  for (auto _ : state) {
    yaw += 0.01;  // a circle of about 2.4 m radius
    p->set_yaw(yaw);
    p->physics_process(1.0 / 60.0);
  }
  p->touch_move = {0.0f, 0.0f};
}
BENCHMARK(BM_PlayerStepInHall)->Unit(benchmark::kMicrosecond);

void BM_PlayerStepOnStairs(benchmark::State& state) {
  Walk& w = physics_walk();
  if (!w.main) {
    state.SkipWithError(w.error.c_str());
    return;
  }
  walk::Player* p = w.main->player;
  const glm::vec3 foot = site::site_to_scene(-213.55, 190.5, 0.3);
  p->place(foot);
  p->set_yaw(0.0);  // grid north, up the flight
  p->touch_move = {0.0f, 0.9f};
  for (auto _ : state) {
    p->physics_process(1.0 / 60.0);
    if (-p->position().z > 212.0f) p->place(foot);
  }
  p->touch_move = {0.0f, 0.0f};
}
BENCHMARK(BM_PlayerStepOnStairs)->Unit(benchmark::kMicrosecond);

}  // namespace
