#pragma once
// The quiz as a part of the overview root. The questions are read once
// (their problems warned about once); each build of the interface layer
// makes the panel anew in its language, and a rebuild while the quiz
// shows asks the same question (or shows the result screen) with the same
// score. Starting the quiz clears the view for it: the tour and the follow
// mode stop, the information panel closes, today's ruins give way to the
// reconstruction and the camera flies back to the starting view. A hint
// flies the camera to the answer's place.
#include <string>

#include "scripts/overview/quiz_questions.h"

namespace eng {
class Control;
}

namespace ov {

class Overview;
class Quiz;

class PlaceQuiz {
 public:
  static constexpr float HINT_PITCH = -38.0f;

  explicit PlaceQuiz(Overview& root) : root_(root) {}

  // Makes the panel into the interface root, docked above the bar, and
  // installs it as the root's quiz.
  void build_panel(eng::Control* ui_root);
  // The interface layer goes: remembers the question (when showing) and
  // the score for the next build.
  void forget_panel();
  Quiz* panel() const { return quiz_; }

  // The bar's quiz button.
  void start_quiz();
  // The panel's hint: the camera shows the place of that label id.
  void _quiz_hint(const std::string& id);

 private:
  const QuizFile& questions();

  Overview& root_;
  Quiz* quiz_ = nullptr;
  QuizFile file_;
  bool loaded_ = false;
  int carried_index_ = -1;
  int carried_score_ = 0;
};

}  // namespace ov
