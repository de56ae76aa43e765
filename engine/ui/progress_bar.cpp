/*
 * Clamps a value to a range and paints a track with an accent fill over the share that ratio()
 * gives. The range is set before the value, because set_value() clamps to the range in force.
 */
#include "engine/ui/progress_bar.h"

#include <algorithm>

#include "engine/scene/class_registry.h"
#include "engine/ui/canvas_painter.h"
#include "engine/ui/theme.h"

namespace eng {

ProgressBar::ProgressBar(std::string name) : Control(std::move(name)) { set_mouse_filter(MouseFilter::Ignore); }

void ProgressBar::set_range(double mn, double mx) {
  min_ = mn;
  // A maximum below the minimum is raised to it, since std::clamp needs ordered bounds.
  max_ = std::max(mx, mn);
  queue_redraw();
}

void ProgressBar::set_value(double v) {
  v = std::clamp(v, min_, max_);
  if (v == value_) return;
  value_ = v;
  queue_redraw();
}

// Range 10 to 30 with value 15 gives 0.25; an empty range gives 0 instead of dividing by zero.
double ProgressBar::ratio() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0; }

void ProgressBar::draw(CanvasPainter& p) {
  const Theme& th = Theme::get();
  float r = std::min(size().y * 0.5f, 3.0f);
  p.rounded_rect({{0, 0}, size()}, r, th.track);
  float w = size().x * float(ratio());
  if (w <= 0.25f) return;
  Rect2 fill = is_rtl() ? Rect2{{size().x - w, 0.0f}, {w, size().y}} : Rect2{{0.0f, 0.0f}, {w, size().y}};
  p.rounded_rect(fill, r, th.accent);
}

ENG_REGISTER_NODE_CLASS("ProgressBar", ProgressBar);

}  // namespace eng
