#include "scripts/ui/perf_overlay.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_event.h"
#include "engine/scene/class_registry.h"

namespace ui {
namespace {

const glm::vec4 OUTLINE{0.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec2 CORNER{12.0f, 8.0f};

double mebibytes(std::uint64_t bytes) { return double(bytes) / 1048576.0; }

}  // namespace

ENG_REGISTER_NODE_CLASS("scripts/ui/perf_overlay", PerfOverlay);

PerfOverlay::PerfOverlay() : eng::Label({}, "PerfOverlay") {
  set_process(true);  // controls rest by default; this one keeps its clocks running
}

std::string PerfOverlay::log_line(const eng::FrameStats& s) {
  // Whole numbers are cut toward zero: tris=1234k for 1234567 primitives.
  char buf[160];
  std::snprintf(buf, sizeof buf, "PERF fps=%lld draws=%lld tris=%lldk vram=%lldMB frame_ms=%.1f",
                static_cast<long long>(s.fps), static_cast<long long>(s.draw_calls),
                static_cast<long long>(s.primitives / 1000), static_cast<long long>(mebibytes(s.video_memory_bytes)),
                s.process_time_ms);
  return buf;
}

std::string PerfOverlay::shown_text(const eng::FrameStats& s, bool top_centre, std::string_view method) {
  // The shown figures are rounded: 1235k tris for 1234567 primitives.
  char buf[200];
  double ktris = double(s.primitives) / 1000.0;
  if (top_centre) {
    std::snprintf(buf, sizeof buf, "%lld fps  \xC2\xB7  %lld draws  \xC2\xB7  %.0fk tris",
                  static_cast<long long>(s.fps), static_cast<long long>(s.draw_calls), ktris);
  } else {
    std::snprintf(buf, sizeof buf, "%lld fps  |  %lld draws  |  %.0fk tris  |  %.0f MB VRAM  |  %.*s",
                  static_cast<long long>(s.fps), static_cast<long long>(s.draw_calls), ktris,
                  mebibytes(s.video_memory_bytes), int(method.size()), method.data());
  }
  return buf;
}

void PerfOverlay::ready() {
  set_font_size(FONT_SIZE);
  set_outline(OUTLINE_SIZE, OUTLINE);
  // Figures and units read left to right in every interface language.
  set_text_direction(eng::TextDirection::Ltr);
  if (top_centre) {
    set_anchors(0, 0, 1, 0);
    set_offsets(0, 0, 0, 0);
    set_align(eng::HAlign::Center);
    set_mouse_filter(eng::MouseFilter::Ignore);  // the scene below keeps every click and touch
  } else {
    set_position(CORNER);
  }
}

void PerfOverlay::process(double delta) {
  _t += delta;
  _log_t += delta;
  auto* r = tree() ? tree()->service<eng::Renderer>() : nullptr;
  const eng::FrameStats s = r ? r->stats() : eng::FrameStats{};
  if (_log_t >= LOG_INTERVAL) {
    _log_t = 0.0;
    eng::print_line(log_line(s));
  }
  if (_t < REFRESH || !visible()) return;
  _t = 0.0;
  set_text(shown_text(s, top_centre, r ? r->tier_name() : "none"));
}

void PerfOverlay::input(eng::InputEvent& e) {
  // Sees every event first and consumes none: F3 and the third finger still
  // reach whatever else listens.
  bool f3 = e.type == eng::InputType::Key && e.pressed && e.key == SDLK_F3;
  bool third_finger = e.type == eng::InputType::TouchPress && e.pressed && e.index == TOGGLE_FINGER;
  if (f3 || third_finger) toggle();
}

}  // namespace ui
