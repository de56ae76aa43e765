// What the crowds cost.
//   BM_CrowdFile: reading the build's crowd file and building every figure
//     and prop batch (the crowd part of the overview's start).
//   BM_CrowdPlacement/N: the same for a made-up crowd of N agents.
//   BM_CrowdFrameCpu/N: our CPU time per frame with those N agents drawn
//     (GL submission off): it must not grow with N, since nothing per agent
//     runs on the CPU.
//   BM_OverviewFrame/view/agents: whole frames of the overview on this
//     machine's rasteriser (finished with glFinish), view 0 the first view,
//     1 the great stairway from 90 m; agents 1 with the crowds, 0 with every
//     "perf_agents" batch hidden. Counters: draws and primitives.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/rng.h"
#include "engine/core/scene_tree.h"
#include "engine/io/content_root.h"
#include "engine/platform/gl_context.h"
#include "engine/render/renderer.h"
#include "engine/scene3d/camera_3d.h"
#include "engine/scene3d/light_3d.h"
#include "engine/scene3d/multi_mesh.h"
#include "scripts/overview/orbit_camera.h"
#include "scripts/overview/overview.h"
#include "scripts/overview/overview_agents.h"

#ifndef NOWRUZ_CONTENT_DIR
#define NOWRUZ_CONTENT_DIR "content"
#endif

namespace {

constexpr glm::ivec2 SIZE{960, 540};

struct Gl {
  std::unique_ptr<eng::GlContext> ctx;
  std::unique_ptr<eng::Renderer> renderer;
};
Gl& gl() {
  static Gl g = [] {
    Gl out;
    std::string err;
    out.ctx = eng::create_headless_context(SIZE, false, &err);
    if (out.ctx) out.renderer = eng::Renderer::create(eng::RendererTier::Desktop, false, &err);
    if (!out.renderer) std::fprintf(stderr, "no renderer: %s\n", err.c_str());
    return out;
  }();
  return g;
}

// A content root holding a made-up crowd of n agents of eight kinds on 256
// routes of 100 m, on 64 spots of a lattice inside one 1 km square, so that
// batches and their culling boxes stay the same whatever n is (from 512
// agents on).
std::string synthetic_crowd(int n) {
  namespace fs = std::filesystem;
  std::string dir = (fs::temp_directory_path() / ("nowruz_bench_crowd_" + std::to_string(n))).string();
  fs::create_directories(dir + "/data/overview");
  fs::create_directories(dir + "/shaders");
  for (const char* s : {"ov_agent.shader", "ov_flame.shader"})
    fs::copy_file(std::string(NOWRUZ_CONTENT_DIR) + "/shaders/" + s, dir + "/shaders/" + s,
                  fs::copy_options::overwrite_existing);
  const int k = 8, rows = 256;
  eng::Rng rng(7);
  std::vector<float> img;
  std::string bbox = "[", agents = "[";
  for (int r = 0; r < rows; ++r) {
    int spot = r % 64;
    float x0 = -450.0f + 100.0f * float(spot % 8) + float(rng.randf_range(0, 5));
    float z0 = -450.0f + 100.0f * float(spot / 8) + float(rng.randf_range(0, 5)), y = 0.0f;
    float lo_x = x0, hi_x = x0, lo_z = z0, hi_z = z0, dist = 0.0f;
    for (int i = 0; i < k; ++i) {
      float x = x0 + 100.0f * i / (k - 1), z = z0 + 10.0f * float(i % 2);
      if (i > 0) dist += 14.3f;
      float v[8] = {x, y, z, 8.0f * i, 1.5708f, dist, 0.0f, 1.0f};
      img.insert(img.end(), v, v + 8);
      lo_x = std::min(lo_x, x), hi_x = std::max(hi_x, x), lo_z = std::min(lo_z, z), hi_z = std::max(hi_z, z);
    }
    char b[160];
    std::snprintf(b, sizeof b, "%s[%.2f,0,%.2f,%.2f,0,%.2f]", r ? "," : "", lo_x, lo_z, hi_x, hi_z);
    bbox += b;
  }
  const char* kinds[] = {"persian", "mede", "horse", "sheep", "woman", "bird", "cart", "camel"};
  for (int i = 0; i < n; ++i) {
    char a[160];
    std::snprintf(a, sizeof a, "%s[\"%s\",%d,%.2f,\"8a3324\",\"e2d2b0\",\"d8c8a6\",1.0]", i ? "," : "", kinds[i % 8],
                  (i / 8) % rows, 2.0 * (i / (8 * rows)));
    agents += a;
  }
  std::ofstream(dir + "/data/overview/agents.json")
      << "{\"K\":" << k << ",\"rows\":" << rows << ",\"bbox\":" << bbox << "],\"agents\":" << agents
      << "],\"props\":{}}";
  std::ofstream(dir + "/data/overview/routes.bin", std::ios::binary)
      .write(reinterpret_cast<const char*>(img.data()), std::streamsize(img.size() * 4));
  return dir;
}

void BM_CrowdFile(benchmark::State& state) {
  eng::ContentRoot::set_dir(NOWRUZ_CONTENT_DIR);
  std::size_t batches = 0;
  for (auto _ : state) {
    ov::Overview o;
    o.crowds().place();
    batches = o.find_children_of<eng::MultiMeshInstance3D>(false).size();
  }
  state.counters["batches"] = double(batches);
}
BENCHMARK(BM_CrowdFile)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CrowdPlacement(benchmark::State& state) {
  eng::ContentRoot::set_dir(synthetic_crowd(int(state.range(0))));
  for (auto _ : state) {
    ov::Overview o;
    o.crowds().place();
  }
  eng::ContentRoot::set_dir(NOWRUZ_CONTENT_DIR);
}
BENCHMARK(BM_CrowdPlacement)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CrowdFrameCpu(benchmark::State& state) {
  Gl& g = gl();
  if (!g.renderer) return state.SkipWithError("no renderer");
  eng::ContentRoot::set_dir(synthetic_crowd(int(state.range(0))));
  eng::SceneTree tree;
  auto* root = static_cast<eng::Node3D*>(tree.set_root(std::make_unique<eng::Node3D>()));
  ov::Overview crowd;
  crowd.crowds().place();
  std::size_t batches = crowd.child_count();
  while (crowd.child_count() > 0) root->add_child(crowd.remove_child(crowd.child(0)));
  auto* cam = root->add_new<eng::Camera3D>();
  cam->far = 5000.0f;
  cam->set_transform(eng::Transform3D::looking_at({0, 300, 600}, {0, 0, 0}));
  cam->make_current();
  auto* sun = root->add_new<eng::DirectionalLight3D>();
  sun->shadow_enabled = true;
  sun->shadow_max_distance = 600.0f;
  sun->set_transform(eng::Transform3D::looking_at({40, 80, 30}, {0, 0, 0}));
  g.renderer->set_submission_enabled(false);
  double t = 0.0;
  for (auto _ : state) {
    t += 1.0 / 60.0;
    g.renderer->set_global("ov_time", float(t));
    g.renderer->set_global("ov_cam", cam->global_position());
    tree.process_frame(1.0 / 60.0);
    g.renderer->render_frame(tree, SIZE, g.ctx->target_framebuffer(), {});
  }
  g.renderer->set_submission_enabled(true);
  state.counters["batches"] = double(batches);
  state.counters["draws"] = double(g.renderer->stats().draw_calls);
  eng::ContentRoot::set_dir(NOWRUZ_CONTENT_DIR);
}
BENCHMARK(BM_CrowdFrameCpu)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);

void BM_OverviewFrame(benchmark::State& state) {
  Gl& g = gl();
  if (!g.renderer) return state.SkipWithError("no renderer");
  eng::ContentRoot::set_dir(NOWRUZ_CONTENT_DIR);
  eng::SceneTree tree;
  tree.set_service<eng::Renderer>(g.renderer.get());
  auto* o = static_cast<ov::Overview*>(tree.set_root(std::make_unique<ov::Overview>()));
  if (state.range(0) == 0)
    o->rig->set_view(ov::Overview::site_to_scene(-330.0, 60.0, 8.0), -62.0f, -30.0f, 1250.0f);
  else
    o->rig->set_view({-185.0f, 10.0f, -185.0f}, -75.0f, -32.0f, 90.0f);
  const bool agents = state.range(1) != 0;
  for (eng::Node* n : tree.nodes_in_group("perf_agents"))
    if (auto* n3 = dynamic_cast<eng::Node3D*>(n)) n3->set_visible(agents);
  o->sim_time = 200.0;
  for (int i = 0; i < 2; ++i) {  // uploads and program builds
    tree.process_frame(1.0 / 60.0);
    g.renderer->render_frame(tree, SIZE, g.ctx->target_framebuffer(), {});
  }
  glFinish();
  for (auto _ : state) {
    tree.process_frame(1.0 / 60.0);
    g.renderer->render_frame(tree, SIZE, g.ctx->target_framebuffer(), {});
    glFinish();
  }
  state.counters["draws"] = double(g.renderer->stats().draw_calls);
  state.counters["prims"] = double(g.renderer->stats().primitives);
  state.counters["cpu_ms"] = g.renderer->stats().process_time_ms;
  tree.set_root(nullptr);
}
BENCHMARK(BM_OverviewFrame)
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
