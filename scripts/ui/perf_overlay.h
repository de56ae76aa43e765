#pragma once
// Live frame statistics in one line over a scene, and a "PERF" line on
// standard output every five seconds whether the overlay shows or not, so
// that runs can be compared from their logs.
//
// Two modes: top-centre, a short line centred across the top that lets
// every click through to the scene; and corner, a full line at the top
// left. F3 (auto-repeats too) or a third finger put down shows and hides
// it.
#include <string>
#include <string_view>

#include "engine/render/renderer.h"
#include "engine/ui/label.h"

namespace ui {

class PerfOverlay : public eng::Label {
 public:
  static constexpr double REFRESH = 0.25;      // seconds between text refreshes, at most
  static constexpr double LOG_INTERVAL = 5.0;  // seconds between log lines
  static constexpr float FONT_SIZE = 18.0f;
  static constexpr float OUTLINE_SIZE = 4.0f;
  static constexpr int TOGGLE_FINGER = 2;      // the third finger down

  PerfOverlay();

  // The mode; set before the overlay enters the scene.
  bool top_centre = false;

  // The log line and the shown text for a frame's counters.
  static std::string log_line(const eng::FrameStats& s);
  static std::string shown_text(const eng::FrameStats& s, bool top_centre, std::string_view method);

  void toggle() { set_visible(!visible()); }

  void ready() override;
  void process(double delta) override;
  void input(eng::InputEvent& e) override;

 private:
  double _t = 0.0;      // since the text was refreshed
  double _log_t = 0.0;  // since the last log line
};

}  // namespace ui
