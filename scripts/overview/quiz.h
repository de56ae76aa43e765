#pragma once
// The quiz: a panel at the bottom of the overview that asks, one question
// after another, where a place is. The visitor answers by choosing a place
// label in the view (the scene hands the chosen id to `answer`); a point is
// scored only when the first label chosen for a question is right. The
// panel only reports: `hint` with the place the camera should show, and
// `ended` when it closes.
#include <map>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/ui/panel.h"
#include "scripts/overview/activity.h"
#include "scripts/overview/place_labels.h"
#include "scripts/overview/quiz_questions.h"

namespace eng {
class Button;
class Label;
}  // namespace eng

namespace ov {

class Quiz : public eng::PanelContainer, public Activity {
 public:
  static constexpr glm::vec4 RIGHT_COLOUR{0.7f, 0.95f, 0.6f, 1.0f};
  static constexpr glm::vec4 WRONG_COLOUR{1.0f, 0.65f, 0.5f, 1.0f};

  // Reads the quiz file of the content root against the places of the
  // scene; every problem is a warning naming the file, and a question that
  // names an unknown place is skipped.
  Quiz(std::string lang, const std::vector<LabelRecord>& labels, const std::string& file = QUIZ_FILE);
  // A quiz over questions already read.
  Quiz(std::string lang, const std::vector<LabelRecord>& labels, QuizFile file);

  // --- state ---
  std::vector<QuizQuestion> questions;
  int index = -1;    // the question shown; its count on the result screen; -1 while closed
  std::string lang;  // of every text the panel shows
  int score = 0;     // questions answered right at the first try
  int _tries = 0;    // answers given to the current question
  bool _solved = false;
  std::map<std::string, LabelRecord> _labels;  // by id

  eng::Signal<const std::string&> hint;
  eng::Signal<> ended;

  // From the first question with a fresh score.
  void start();
  void stop_quiz();
  // Question i, or the result screen when i is at or past the last.
  void go(int i);
  // Takes a chosen label: false when nothing was open to answer (the panel
  // hidden, the result screen, or the question already solved).
  bool answer(const std::string& label_id);

  // The face the scene sees: the quiz takes every click on the scene while
  // its panel shows, and a click on no label does nothing.
  bool showing() const override { return visible(); }
  void stop() override { stop_quiz(); }
  void click(const std::string& label_id) override {
    if (!label_id.empty()) answer(label_id);
  }
  bool on_result_screen() const { return index >= int(questions.size()); }

  // The panel's parts, for the interface's tests.
  eng::Label* _title = nullptr;
  eng::Label* _counter = nullptr;
  eng::Label* _prompt = nullptr;
  eng::Label* _result = nullptr;
  eng::Button* _hint = nullptr;
  eng::Button* _end = nullptr;
  eng::Button* _next = nullptr;

 private:
  void _build();
  void _show_result_screen();
  void _set_result(const std::string& text, const glm::vec4& colour);
  // A number as this language writes it (Persian digits in Persian).
  std::string _num(int n) const;
};

}  // namespace ov
