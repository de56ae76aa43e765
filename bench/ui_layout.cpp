// Interface cost per frame: 200 controls with mixed-script text (Latin,
// Persian, Japanese) laid out and drawn. When nothing changes a frame
// should cost next to nothing: no shaping, no layout, no drawing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/text/text_server.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_layer.h"
#include "engine/ui/h_slider.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/switch_button.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace eng;

const char* const TEXTS[] = {
    "Apadana \u0622\u067E\u0627\u062F\u0627\u0646\u0627 \u30A2\u30D1\u30C0\u30FC\u30CA",
    "Gate of All Nations \u062F\u0631\u0648\u0627\u0632\u0647 \u0645\u0644\u0644 \u4E07\u56FD\u306E\u9580",
    "Hall of a Hundred Columns \u06A9\u0627\u062E \u0635\u062F \u0633\u062A\u0648\u0646",
    "\u30C6\u30E9\u30B9\u306E\u968E\u6BB5 Stairs 1404 \u067E\u0644\u06A9\u0627\u0646",
};

struct Ui {
  SceneTree tree;
  std::unique_ptr<UiSystem> ui;
  CanvasLayer* layer = nullptr;
  std::vector<Label*> labels;
  std::vector<const CanvasDrawList*> lists;
  int controls = 0;

  Ui() {
    tree.set_root(std::make_unique<Node>("Scene"));
    ui = std::make_unique<UiSystem>(tree);
    ui->set_viewport_override({1920, 1080}, 1.5f);
    layer = tree.root()->add_new<CanvasLayer>("Ui");
    auto* panel = layer->add_new<PanelContainer>();
    panel->set_full_rect(10, 10, 10, 10);
    auto* col = panel->add_new<VBoxContainer>();
    controls = 2;
    // 40 rows of five widgets (and their row): 200 widgets in all.
    for (int r = 0; r < 40; ++r) {
      auto* row = col->add_new<HBoxContainer>();
      auto* l = row->add_new<Label>(std::string(TEXTS[r % 4]) + " " + std::to_string(r));
      l->set_h_size_flags(SIZE_EXPAND_FILL);
      l->set_trim(true);
      labels.push_back(l);
      row->add_new<Button>(r % 2 ? "\u0628\u0639\u062F\u06CC" : "\u6B21\u3078 Next");
      row->add_new<SwitchButton>("Names")->set_pressed_no_signal(r % 3 == 0);
      auto* s = row->add_new<HSlider>();
      s->set_custom_minimum_size({160, 20});
      s->set_value_no_signal(r * 2.5);
      auto* p = row->add_new<ProgressBar>();
      p->set_custom_minimum_size({120, 4});
      p->set_v_size_flags(SIZE_SHRINK_CENTER);
      p->set_value(r / 40.0);
      controls += 6;
    }
  }
  std::size_t frame() {
    lists.clear();
    ui->collect_canvas(lists);
    return lists.empty() ? 0 : lists[0]->vertices.size();
  }
};

void BM_UiFrameNothingChanged(benchmark::State& state) {
  Ui u;
  u.frame();
  u.frame();
  TextServer::get().reset_stats();
  std::uint64_t version = u.lists[0]->version;
  for (auto _ : state) benchmark::DoNotOptimize(u.frame());
  const auto& st = TextServer::get().stats();
  if (u.lists[0]->version != version || st.shaped || st.laid_out) state.SkipWithError("work was redone");
  state.counters["controls"] = u.controls;
  state.counters["vertices"] = double(u.lists[0]->vertices.size());
}
BENCHMARK(BM_UiFrameNothingChanged);

void BM_UiFrameOneLabelChanged(benchmark::State& state) {
  Ui u;
  u.frame();
  int i = 0;
  for (auto _ : state) {
    u.labels[7]->set_text(i++ % 2 ? "\u062A\u062E\u062A \u062C\u0645\u0634\u06CC\u062F Persepolis" : "Persepolis");
    benchmark::DoNotOptimize(u.frame());
  }
}
BENCHMARK(BM_UiFrameOneLabelChanged);

void BM_UiFrameWindowResized(benchmark::State& state) {
  // Every control is placed and drawn again; texts come from the cache.
  Ui u;
  u.frame();
  int i = 0;
  for (auto _ : state) {
    u.ui->set_viewport_override({1920.0f + float(i++ % 2) * 40.0f, 1080}, 1.5f);
    benchmark::DoNotOptimize(u.frame());
  }
}
BENCHMARK(BM_UiFrameWindowResized);

void BM_UiFirstFrameColdText(benchmark::State& state) {
  // Building and the first frame with nothing shaped yet (glyphs stay in
  // the atlas, as they do in a running program after the first frames).
  for (auto _ : state) {
    TextServer::get().clear_cache();
    Ui u;
    benchmark::DoNotOptimize(u.frame());
  }
}
BENCHMARK(BM_UiFirstFrameColdText)->Unit(benchmark::kMillisecond);

}  // namespace
