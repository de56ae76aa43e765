#pragma once
// The overview on a museum screen (--kiosk). Nobody at the screen for
// TOUR_AFTER seconds: the guided tour starts on automatic advance and
// starts again from the first stop after the last. The first input after
// that stops the tour (and does nothing else). Once a visitor has used the
// screen and left it alone for RESET_AFTER seconds, the start view, the
// default language and a closed panel come back, ready for the next one.
// A part of the overview root.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/input/input_event.h"

namespace ov {

class Overview;

// The idle clock alone, so that its rules can be tested without a scene.
class KioskClock {
 public:
  static constexpr double RESET_AFTER = 60.0;
  static constexpr double TOUR_AFTER = 90.0;
  enum class Event { None, Reset, StartTour, StopTour };

  // Any input of a visitor.
  Event input();
  // Time passing without input; at most one event per call.
  Event tick(double seconds);
  bool touring() const { return touring_; }
  double idle() const { return idle_; }

 private:
  double idle_ = 0.0;
  bool touring_ = false;
  bool used_ = false;  // a visitor has used the screen since the last reset
};

class Kiosk {
 public:
  explicit Kiosk(Overview& root) : root_(root) {}

  // Turns the kiosk behaviour on; the language now is the default one.
  void enable();
  bool enabled() const { return enabled_; }
  // Every input event, before the interface sees it; true consumes it.
  bool input(const eng::InputEvent& e);
  // The clock's step in the root's frame.
  void frame(double delta);
  const KioskClock& clock() const { return clock_; }
  const std::string& default_language() const { return default_lang_; }

 private:
  void reset();
  void start_tour();
  void keep_touring();
  Overview& root_;
  bool enabled_ = false;
  KioskClock clock_;
  std::string default_lang_;
  std::optional<eng::InputEvent> woke_;  // the press that stopped the tour
  std::uint64_t last_frame_us_ = 0;
};

}  // namespace ov
