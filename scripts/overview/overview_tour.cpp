/*
 * Turns what the tour panel announces into changes of the camera, labels, map, day and hour.
 * build_panel() connects the panel's signals to the two handlers. forget_panel() must run while
 * the old panel still exists, since it reads the stop and auto-advance that the next build_panel()
 * restores.
 */
#include "scripts/overview/overview_tour.h"

#include <algorithm>

#include "engine/ui/control.h"
#include "scripts/i18n.h"
#include "scripts/overview/orbit_camera.h"
#include "scripts/overview/overview.h"
#include "scripts/overview/overview_labels.h"
#include "scripts/overview/panel_dock.h"
#include "scripts/overview/tour.h"

namespace ov {

void GuidedTour::build_panel(eng::Control* ui_root) {
  if (!file_) file_ = load_tour_file();
  tour_ = ui_root->add_new<Tour>(I18n::lang(), *file_, TOUR_FILE);
  file_->problems.clear();  // the first panel reported them
  dock_bottom_panel(*tour_, ui_root->size().x);
  ui_root->resized.connect(*tour_, [this, ui_root] {
    if (tour_) dock_bottom_panel(*tour_, ui_root->size().x);
  });
  tour_->changed.connect(root_, [this](const TourStop& s) { _on_tour_stop(s); });
  tour_->ended.connect(root_, [this] { _on_tour_ended(); });
  root_.activities.tour = tour_;
  // -1 means that the tour was not showing, so the new panel stays as built.
  if (carried_index_ >= 0) {
    tour_->go(carried_index_, false);
    tour_->show();
    tour_->set_auto(carried_auto_);
  }
  carried_index_ = -1;
  carried_auto_ = false;
}

void GuidedTour::forget_panel() {
  if (!tour_) return;
  carried_index_ = tour_->showing() ? tour_->index : -1;
  carried_auto_ = tour_->auto_advance;
  // Cleared only if it is still this panel, so another tour installed there is left alone.
  if (root_.activities.tour == tour_) root_.activities.tour = nullptr;
  tour_ = nullptr;
}

void GuidedTour::open() {
  if (!tour_) return;
  if (root_.activities.quiz && root_.activities.quiz->showing()) root_.activities.quiz->stop();
  // An index below 0, before any stop, becomes the first stop.
  tour_->start(std::max(tour_->index, 0));
}

void GuidedTour::_on_tour_stop(const TourStop& s) {
  root_.labels().hide_info();  // a followed delegation is dropped with it
  OrbitCamera* rig = root_.rig;
  if (rig) rig->lens_shift = LENS_SHIFT;
  if (root_.activities.map && !s.label.empty()) root_.activities.map->mark_visited(s.label);
  if (s.now != root_.now_mode()) root_.set_now(s.now);
  root_.labels().set_highlight(s.label);
  if (!rig) return;
  const TourView& v = s.view;
  // The flight's duration also paces the panel and the easing of the hour below.
  float flight = rig->fly_to(Overview::site_to_scene(v.at.x, v.at.y, v.at.z), float(v.dist), float(v.pitch),
                             float(v.yaw));
  if (tour_) tour_->set_flight(flight);
  if (auto to = tour_hour_change(s, root_.hour())) root_.ease_hour(*to, flight);
}

void GuidedTour::_on_tour_ended() {
  root_.labels().set_highlight("");
  if (root_.rig) root_.rig->lens_shift = 0.0f;
}

}  // namespace ov
