#include "scripts/overview/kiosk.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/input/input_event.h"
#include "scripts/i18n.h"
#include "scripts/overview/overview.h"
#include "scripts/overview/overview_labels.h"
#include "scripts/overview/overview_tour.h"
#include "scripts/overview/overview_ui.h"
#include "scripts/overview/tour.h"

namespace ov {

KioskClock::Event KioskClock::input() {
  idle_ = 0.0;
  used_ = true;
  if (!touring_) return Event::None;
  touring_ = false;
  return Event::StopTour;
}

KioskClock::Event KioskClock::tick(double seconds) {
  idle_ += seconds;
  if (touring_) return Event::None;
  if (used_ && idle_ >= RESET_AFTER) {
    used_ = false;
    return Event::Reset;
  }
  if (idle_ >= TOUR_AFTER) {
    touring_ = true;
    return Event::StartTour;
  }
  return Event::None;
}

void Kiosk::enable() {
  enabled_ = true;
  default_lang_ = I18n::lang();
}

bool Kiosk::input(const eng::InputEvent& e) {
  if (!enabled_) return false;
  using T = eng::InputType;
  const bool press = e.pressed && (e.type == T::Key || e.type == T::MouseButton || e.type == T::TouchPress);
  // The release of the press that woke the screen goes with it.
  if (woke_ && !e.pressed && e.type == woke_->type && e.key == woke_->key && e.button == woke_->button &&
      e.index == woke_->index) {
    woke_.reset();
    return true;
  }
  // A key let go or a pointer released ends what its press began; only
  // what a visitor starts counts.
  const bool counts =
      press || e.type == T::MouseMotion || e.type == T::TouchDrag || e.type == T::MouseWheel || e.type == T::Text;
  if (!counts) return false;
  if (clock_.input() != KioskClock::Event::StopTour) return false;
  if (root_.activities.tour && root_.activities.tour->showing()) root_.activities.tour->stop();
  // The press that woke the screen is not also a click on it.
  if (press) woke_ = e;
  return press;
}

void Kiosk::frame(double delta) {
  if (!enabled_) return;
  // The frame's time is held at a quarter second when frames are slow; the
  // idle clock is the visitor's, the wall clock.
  const std::uint64_t now = eng::ticks_usec();
  const double wall = last_frame_us_ ? double(now - last_frame_us_) / 1e6 : 0.0;
  last_frame_us_ = now;
  switch (clock_.tick(std::max(delta, wall))) {
    case KioskClock::Event::Reset: reset(); break;
    case KioskClock::Event::StartTour: start_tour(); break;
    default: break;
  }
  if (clock_.touring()) keep_touring();
}

void Kiosk::reset() {
  for (Activity* a : {root_.activities.follow, root_.activities.tour, root_.activities.quiz})
    if (a && a->showing()) a->stop();
  root_.labels().hide_info();
  if (I18n::lang() != default_lang_) root_.interface().set_language(default_lang_);
  root_.go_home();
}

void Kiosk::start_tour() {
  reset();
  root_.tour().open();
  if (Tour* t = root_.tour().panel()) t->set_auto(true);
}

// The tour ends its automatic advance at its last stop, and a language
// switch makes a new panel: on a museum screen it goes on from the start.
void Kiosk::keep_touring() {
  Tour* t = root_.tour().panel();
  if (!t || t->stops.empty()) return;
  if (!t->showing()) {
    t->start(0);
    t->set_auto(true);
  } else if (!t->auto_advance) {
    t->go(t->index == int(t->stops.size()) - 1 ? 0 : t->index);
    t->set_auto(true);
  }
}

}  // namespace ov
