/*
 * Runs the quiz panel within the overview: it loads the questions, builds the panel, and carries
 * its state over when the interface is rebuilt. `forget_panel` has to run while the old panel
 * still exists, since it reads the question and score from it; the next `build_panel` puts them
 * back.
 */
#include "scripts/overview/overview_quiz.h"

#include <set>

#include "engine/core/log.h"
#include "engine/ui/control.h"
#include "scripts/i18n.h"
#include "scripts/overview/orbit_camera.h"
#include "scripts/overview/overview.h"
#include "scripts/overview/overview_follow.h"
#include "scripts/overview/overview_labels.h"
#include "scripts/overview/panel_dock.h"
#include "scripts/overview/quiz.h"

namespace ov {

const QuizFile& PlaceQuiz::questions() {
  if (!loaded_) {
    std::set<std::string> ids;
    // The ids of the existing labels are passed to the loader, so the labels must be in place
    // before the first call.
    for (const auto& e : root_.labels().entries()) ids.insert(e.data.id);
    file_ = load_quiz_file(ids);
    for (const auto& p : file_.problems) eng::log_warning("overview: " + p);
    file_.problems.clear();  // said once, not again with every panel
    loaded_ = true;
  }
  return file_;
}

void PlaceQuiz::build_panel(eng::Control* ui_root) {
  std::vector<LabelRecord> records;
  for (const auto& e : root_.labels().entries()) records.push_back(e.data);
  quiz_ = ui_root->add_new<Quiz>(I18n::lang(), records, questions());
  dock_bottom_panel(*quiz_, ui_root->size().x);
  quiz_->hint.connect(root_, [this](const std::string& id) { _quiz_hint(id); });
  root_.activities.quiz = quiz_;
  // An index of -1 means that the quiz was not showing. The score is set before `go`, so it is in
  // place when the question or result is shown.
  if (carried_index_ >= 0) {
    quiz_->show();
    quiz_->score = carried_score_;
    quiz_->go(carried_index_);
  }
  carried_index_ = -1;
  carried_score_ = 0;
}

void PlaceQuiz::forget_panel() {
  if (!quiz_) return;
  carried_index_ = quiz_->showing() ? quiz_->index : -1;
  carried_score_ = quiz_->score;
  // Cleared only if the root still points to this panel, so another one installed meanwhile stays.
  if (root_.activities.quiz == quiz_) root_.activities.quiz = nullptr;
  quiz_ = nullptr;
}

void PlaceQuiz::start_quiz() {
  if (root_.activities.tour && root_.activities.tour->showing()) root_.activities.tour->stop();
  if (root_.activities.follow) root_.activities.follow->stop();
  root_.labels().hide_info();
  if (root_.now_mode()) root_.set_now(false);  // the quiz is played on the reconstruction
  if (quiz_) quiz_->start();
  if (root_.rig)
    root_.rig->fly_to(Overview::site_to_scene(Overview::HOME_X, Overview::HOME_Y, Overview::HOME_Z),
                      Overview::HOME_DIST, Overview::HOME_PITCH, Overview::HOME_YAW);
}

void PlaceQuiz::_quiz_hint(const std::string& id) {
  if (!root_.rig) return;
  for (const auto& e : root_.labels().entries()) {
    // An id without a label leaves the camera where it is.
    if (e.data.id != id) continue;
    const auto& p = e.data.pos;
    root_.rig->fly_to(Overview::site_to_scene(p.x, p.y, p.z), hint_distance(e.data), HINT_PITCH);
    return;
  }
}

}  // namespace ov
