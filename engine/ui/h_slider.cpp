/*
 * Turns pointer, touch, wheel and key input into a number within a range, and draws that number as
 * a knob on a track. Input and both setters go through apply(), which snaps, compares, stores, and
 * emits only when asked to. Pointer positions become values in value_at(), and draw() runs the
 * same mapping the other way through ratio(), so the two must change together. Both mirror the
 * horizontal axis in right-to-left layout.
 */
#include "engine/ui/h_slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/class_registry.h"
#include "engine/ui/canvas_painter.h"
#include "engine/ui/theme.h"

namespace eng {

HSlider::HSlider(std::string name) : Control(std::move(name)) { set_focus_mode(FocusMode::All); }

// Keeps min_ <= max_: a maximum below the minimum is raised to it, leaving a range of one value.
// The current value is moved into the new range without emitting value_changed.
void HSlider::set_range(double mn, double mx) {
  min_ = mn;
  max_ = std::max(mx, mn);
  value_ = snapped(value_);
  queue_redraw();
}

// A step of zero, which negative steps become, turns snapping off and leaves the value continuous.
void HSlider::set_step(double s) {
  step_ = std::max(s, 0.0);
  value_ = snapped(value_);
  queue_redraw();
}

// Steps are counted from min_, not from zero, and clamping comes last so that a range that is not
// a whole number of steps still reaches its maximum. With range 0 to 10 and step 4, 9 gives 8,
// while 10 rounds to 12 and is clamped to 10. A value that is not finite becomes the minimum.
double HSlider::snapped(double v) const {
  if (!std::isfinite(v)) v = min_;
  if (step_ > 0.0) v = min_ + std::round((v - min_) / step_) * step_;
  return std::clamp(v, min_, max_);
}

// The comparison uses the snapped value, so a drag that stays within one step neither redraws nor
// emits. The value is stored before the signal, so a handler that calls value() reads the new one.
bool HSlider::apply(double v, bool report) {
  v = snapped(v);
  if (v == value_) return false;
  value_ = v;
  queue_redraw();
  if (report) value_changed.emit(value_);
  return true;
}

void HSlider::set_value(double v) { apply(v, true); }
void HSlider::set_value_no_signal(double v) { apply(v, false); }

double HSlider::ratio() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0; }

// The knob's centre travels between one radius from each end, so that much is taken off both
// sides. At width 216 the usable length is 200, and x = 58 gives t = 0.25: 25 in a range of 0 to
// 100, or 75 in right-to-left layout. The lower bound of 1 avoids dividing by zero in a very
// narrow slider.
double HSlider::value_at(float x) const {
  float usable = std::max(size().x - 2.0f * GRABBER_RADIUS, 1.0f);
  double t = std::clamp((x - GRABBER_RADIUS) / usable, 0.0f, 1.0f);
  if (is_rtl()) t = 1.0 - t;
  return min_ + t * (max_ - min_);
}

void HSlider::draw(CanvasPainter& p) {
  const Theme& th = Theme::get();
  float cy = size().y * 0.5f, r = GRABBER_RADIUS;
  float x0 = r, x1 = std::max(size().x - r, r);
  float t = float(ratio());
  float gx = is_rtl() ? x1 - t * (x1 - x0) : x0 + t * (x1 - x0);
  p.rounded_rect({{x0 - 2.0f, cy - 2.0f}, {x1 - x0 + 4.0f, 4.0f}}, 2.0f, th.track);
  Rect2 fill = is_rtl() ? Rect2{{gx, cy - 2.0f}, {x1 - gx + 2.0f, 4.0f}} : Rect2{{x0 - 2.0f, cy - 2.0f}, {gx - x0 + 2.0f, 4.0f}};
  if (fill.size.x > 0.5f) p.rounded_rect(fill, 2.0f, th.accent);
  if (has_focus()) p.ring({gx, cy}, r + 3.5f, 1.5f, th.focus_ring);
  p.disc({gx, cy + 1.0f}, r + 1.0f, glm::vec4(0, 0, 0, 0.35f));
  p.disc({gx, cy}, r, is_hovered() || dragging_ ? th.knob_hover : th.knob);
  p.disc({gx, cy}, 3.0f, th.accent);
}

bool HSlider::gui_input(const InputEvent& e) {
  switch (e.type) {
    case InputType::MouseButton:
      if (e.button != MOUSE_LEFT) return false;
      [[fallthrough]];
    case InputType::TouchPress:
      // Holds from press to release and is what lets motion events change the value; motion
      // without a press is declined.
      dragging_ = e.pressed;
      if (e.pressed) apply(value_at(e.position.x), true);
      queue_redraw();
      return true;
    case InputType::MouseMotion:
    case InputType::TouchDrag:
      if (!dragging_) return false;
      apply(value_at(e.position.x), true);
      return true;
    case InputType::MouseWheel: {
      // Without a step, one notch moves a hundredth of the range, as the arrow keys do.
      double s = step_ > 0.0 ? step_ : (max_ - min_) / 100.0;
      if (e.wheel.y != 0.0f) apply(value_ + (e.wheel.y > 0.0f ? s : -s), true);
      return true;
    }
    case InputType::Key: {
      bool ours = holds_key(e.key) || e.key == SDLK_HOME || e.key == SDLK_END;
      // A release changes nothing but is still claimed for the keys the slider acts on, so that
      // press and release are answered alike.
      if (!e.pressed) return ours;
      double s = step_ > 0.0 ? step_ : (max_ - min_) / 100.0;
      // The arrows follow the screen: in right-to-left layout, left is up.
      int dir = e.key == SDLK_RIGHT ? 1 : e.key == SDLK_LEFT ? -1 : 0;
      if (is_rtl()) dir = -dir;
      if (e.key == SDLK_UP) dir = 1;
      if (e.key == SDLK_DOWN) dir = -1;
      if (dir != 0) {
        apply(value_ + dir * s, true);
        return true;
      }
      if (e.key == SDLK_HOME || e.key == SDLK_END) {
        apply(e.key == SDLK_HOME ? min_ : max_, true);
        return true;
      }
      return false;
    }
    default: return false;
  }
}

bool HSlider::holds_key(SDL_Keycode key) const {
  return key == SDLK_LEFT || key == SDLK_RIGHT || key == SDLK_UP || key == SDLK_DOWN;
}

ENG_REGISTER_NODE_CLASS("HSlider", HSlider);

}  // namespace eng
