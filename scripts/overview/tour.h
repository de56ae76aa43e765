#pragma once
// The guided tour: a panel at the bottom of the overview that steps through
// the stops of the tour file, by its buttons, by keys, or by itself. It only
// reports: `changed` with each stop it announces (the scene moves the camera,
// the light and the then-and-now state) and `ended` when it closes. Auto-
// advance waits for the camera's flight to a stop (`set_flight`), then
// lingers for a time that grows with the length of the stop's text.
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/ui/panel.h"
#include "scripts/overview/activity.h"
#include "scripts/overview/tour_stops.h"

namespace eng {
class Button;
class Label;
class ProgressBar;
}  // namespace eng

namespace ov {

class Tour : public eng::PanelContainer, public Activity {
 public:
  static constexpr double FIRST_DWELL = 12.0;  // before any stop was entered

  // Reads the tour file of the content root; a file that cannot be read
  // gives a tour that says so when started, and a warning naming the file.
  explicit Tour(std::string lang = "en", const std::string& file = TOUR_FILE);
  // A tour over stops already read.
  Tour(std::string lang, TourFile file, std::string source);

  // --- state ---
  std::vector<TourStop> stops;
  int index = -1;             // the stop shown, -1 while closed
  bool auto_advance = false;  // steps on by itself
  std::string lang;           // of every text the panel shows
  double _auto_t = 0.0;       // seconds dwelt on the current stop
  double _dwell = FIRST_DWELL;
  double _wait = 0.0;         // flight seconds still to wait before dwelling

  eng::Signal<const TourStop&> changed;
  eng::Signal<> ended;

  // Shows the panel at stop i (announcing it again when it is the current one).
  void start(int i = 0);
  void stop_tour();
  void set_auto(bool on);
  // Moves to stop i; past the last stop the tour ends. Without `announce` the
  // panel shows the stop but nothing else moves.
  void go(int i, bool announce = true);
  void set_flight(double seconds) { _wait = seconds; }

  bool showing() const override { return visible(); }
  // Another activity starts.
  void stop() override { stop_tour(); }
  // False when the tour file was missing or not a tour file.
  bool readable() const { return _readable; }
  const std::string& source() const { return _source; }

  void process(double delta) override;
  void unhandled_input(eng::InputEvent& e) override;

  // The panel's parts, for the interface's tests.
  eng::Label* _title = nullptr;
  eng::Label* _counter = nullptr;
  eng::Label* _text = nullptr;
  eng::ProgressBar* _bar = nullptr;
  eng::Button* _back = nullptr;
  eng::Button* _auto_btn = nullptr;
  eng::Button* _end = nullptr;
  eng::Button* _next = nullptr;

 private:
  void _build();
  // The panel without a stop: an empty tour, or one whose file is unreadable.
  void _show_no_stop();
  bool _readable = false;
  std::string _source;
};

}  // namespace ov
