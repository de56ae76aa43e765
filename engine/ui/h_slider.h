#pragma once
// A horizontal slider over a range with a step: dragged with the pointer,
// stepped with the arrow keys while focused (right and up raise it) or with
// the wheel; Home and End take it to its ends. It reports
// `value_changed` for every change the user makes and for `set_value`;
// `set_value_no_signal` moves it silently. In right-to-left layout the
// minimum is at the right end.
#include "engine/ui/control.h"

namespace eng {

class HSlider : public Control {
 public:
  explicit HSlider(std::string name = {});

  void set_range(double min, double max);
  void set_step(double step);
  double min_value() const { return min_; }
  double max_value() const { return max_; }
  double step() const { return step_; }
  double value() const { return value_; }
  // The value is clamped to the range and snapped to the step.
  void set_value(double v);
  void set_value_no_signal(double v);
  double ratio() const;

  Signal<double> value_changed;

  static constexpr float GRABBER_RADIUS = 8.0f;

  bool holds_key(SDL_Keycode key) const override;

 protected:
  glm::vec2 minimum_size() const override { return {2.0f * GRABBER_RADIUS + 40.0f, 2.0f * GRABBER_RADIUS + 4.0f}; }
  void draw(CanvasPainter& p) override;
  bool gui_input(const InputEvent& e) override;
  void on_hover_changed(bool) override { queue_redraw(); }

 private:
  double snapped(double v) const;
  bool apply(double v, bool report);
  double value_at(float local_x) const;
  double min_ = 0.0, max_ = 100.0, step_ = 1.0, value_ = 0.0;
  bool dragging_ = false;
};

}  // namespace eng
