/*
 * Runs the start-up steps either in one go or as a coroutine that draws a loading screen between
 * them. `run` picks the way; the coroutine builds the screen, then for each step shows its name,
 * waits a frame and runs it. The screen's pointers are set only while it is up, and the methods
 * that read them check for null. Both ways clear active_ before calling `done`, so `done` already
 * sees the loading as over.
 */
#include "scripts/overview/overview_loading.h"

#include <map>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/canvas_layer.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/progress_bar.h"
#include "scripts/i18n.h"
#include "scripts/overview/overview.h"

namespace ov {
namespace {

const glm::vec4 SCREEN{0.055f, 0.047f, 0.04f, 1.0f};
const glm::vec4 DIM_TEXT{0.85f, 0.8f, 0.72f, 1.0f};
constexpr int SCREEN_LAYER = 50;  // above the interface as it is built

}  // namespace

void Loading::run(std::vector<Step> steps, bool stepwise_start, std::function<void()> done) {
  active_ = true;
  progress_ = 0.0f;
  // The coroutine needs the tree to wait for frames, so without one the steps run here too, before
  // `run` returns.
  if (!stepwise_start || !root_.tree()) {
    for (auto& s : steps) s.run();
    progress_ = 1.0f;
    active_ = false;
    done();
    return;
  }
  root_.tree()->spawn(stepwise(std::move(steps), std::move(done)), &root_);
}

// The parameters are taken by value so that they live in the coroutine's frame; references would
// dangle once `run` has returned.
eng::Task<> Loading::stepwise(std::vector<Step> steps, std::function<void()> done) {
  build_screen();
  // The tiny start keeps the divisions below from dividing by zero when no step has any weight.
  float weights = 1e-6f;
  for (const auto& s : steps) weights += s.weight;
  float before = 0.0f;
  // What each kind of step cost, for the statistics line at the end.
  std::map<std::string, std::uint64_t> spent;
  const std::uint64_t start = eng::ticks_usec();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    Step& s = steps[i];
    // The name of what comes next shows while it runs.
    show(before / weights, s.key);
    // The frame lets the new name and bar be drawn before the step blocks the thread. The clock
    // starts after it, so the wait counts to the screen's frames.
    co_await root_.tree()->frames(1);
    const std::uint64_t t0 = eng::ticks_usec();
    s.run();
    // The first frame of the finished scene, drawn beneath the screen, is
    // the last step's.
    if (i + 1 == steps.size()) co_await root_.tree()->frames(1);
    // Added up, since several steps may share a key.
    spent[s.key] += eng::ticks_usec() - t0;
    before += s.weight;
  }
  show(1.0f, steps.empty() ? std::string() : steps.back().key);
  // Everything else was the frames of the screen itself.
  std::uint64_t total_us = eng::ticks_usec() - start, in_steps = 0;
  std::string line = "START " + std::to_string(total_us / 1000) + " ms:";
  for (const auto& [key, us] : spent) {
    // "load.parts" is printed as "parts". A key without a dot stays whole, because npos + 1 wraps
    // to 0.
    line += " " + key.substr(key.find('.') + 1) + " " + std::to_string(us / 1000);
    in_steps += us;
  }
  line += "; screen frames " + std::to_string((total_us - in_steps) / 1000);
  eng::print_line(line);
  layer_->queue_free();
  // The label and bar go with the layer, so all three pointers are cleared together.
  layer_ = nullptr;
  step_ = nullptr;
  bar_ = nullptr;
  active_ = false;
  done();
}

void Loading::build_screen() {
  layer_ = root_.add_new<eng::CanvasLayer>("Loading", SCREEN_LAYER);
  auto* back = layer_->add_new<eng::Panel>("Screen");
  back->set_full_rect();
  eng::PanelStyle style;
  style.color = SCREEN;
  back->set_style(style);

  auto* column = back->add_new<eng::VBoxContainer>("Column");
  column->set_anchors(0.5f, 0.5f, 0.5f, 0.5f);
  // Offsets from the centre anchors: a column 520 wide and 140 high.
  column->set_offsets(-260, -70, 260, 70);
  column->set_grow(eng::GrowDirection::Both, eng::GrowDirection::Both);
  column->set_separation(14);
  auto* title = column->add_new<eng::Label>(I18n::t("app.title"), "Title");
  title->set_font_size(34);
  title->set_align(eng::HAlign::Center);
  auto* subtitle = column->add_new<eng::Label>(I18n::t("ov.subtitle"), "Subtitle");
  subtitle->set_font_size(17);
  subtitle->set_color(DIM_TEXT);
  subtitle->set_align(eng::HAlign::Center);
  subtitle->set_wrap(true);
  bar_ = column->add_new<eng::ProgressBar>("Progress");
  bar_->set_custom_minimum_size({0, 6});
  bar_->set_range(0.0, 1.0);
  step_ = column->add_new<eng::Label>("", "Step");
  step_->set_font_size(15);
  step_->set_color(DIM_TEXT);
  step_->set_align(eng::HAlign::Center);
  if (I18n::rtl()) layer_->set_layout_direction(eng::LayoutDirection::Rtl);
}

void Loading::show(float progress, const std::string& key) {
  progress_ = progress;
  if (bar_) bar_->set_value(progress);
  if (step_) step_->set_text(I18n::t(key));
}

std::string Loading::step_text() const { return step_ ? step_->text() : std::string(); }

}  // namespace ov
