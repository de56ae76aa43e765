#pragma once
// The guided tour as a part of the overview root. Its panel is made into
// the interface root with every build of the layer, and a rebuild in
// another language shows the same stop with the same auto-advance. Each
// stop the panel announces hides the information panel, lifts the view
// above the panel, marks the place visited, shows the festival day or
// today's ruins as the stop asks, highlights the place's label, flies the
// camera to the stop's view and eases the hour over that flight; the end
// of the tour clears the highlight and the lift and leaves the rest as the
// last stop left it.
#include <optional>

#include "scripts/overview/tour_stops.h"

namespace eng {
class Control;
}

namespace ov {

class Overview;
class Tour;

class GuidedTour {
 public:
  // Of the screen's height: the view's target stands this far above the
  // centre, clear of the panel below it.
  static constexpr float LENS_SHIFT = 0.17f;

  explicit GuidedTour(Overview& root) : root_(root) {}

  // Makes the panel into the interface root, docked above the bar, and
  // installs it as the root's tour.
  void build_panel(eng::Control* ui_root);
  // The interface layer goes: remembers the stop (when showing) and the
  // auto-advance for the next build.
  void forget_panel();
  Tour* panel() const { return tour_; }

  // The tour button: the quiz gives way; the current stop (or the first)
  // is announced again.
  void open();

  void _on_tour_stop(const TourStop& s);
  void _on_tour_ended();

 private:
  Overview& root_;
  // The tour file, read at the first build and kept for the scene: a file
  // that cannot be read is reported once, not again with every rebuild.
  std::optional<TourFile> file_;
  Tour* tour_ = nullptr;
  int carried_index_ = -1;
  bool carried_auto_ = false;
};

}  // namespace ov
