/*
 * Builds the quiz panel once and then runs it by changing texts and visibility. start() clears the
 * score and enters go(), which opens a question with Next hidden; answer() reveals Next when the
 * choice is right, and pressing it calls go() again until the list runs out and the result screen
 * appears. The methods share index, _tries and _solved, and go() resets the last two for each
 * question.
 */
#include "scripts/overview/quiz.h"

#include <algorithm>
#include <set>

#include "engine/core/log.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/theme.h"
#include "scripts/i18n.h"

namespace ov {
namespace {

eng::PanelStyle quiz_style() {
  eng::PanelStyle s = eng::Theme::get().panel;
  s.corner_radius = 10.0f;
  s.set_content_margin(16.0f);
  return s;
}

eng::Button* quiz_button(eng::Control* row, const std::string& key, const char* name) {
  auto* b = row->add_new<eng::Button>(I18n::t(key), name);
  b->set_custom_minimum_size({110, 52});
  b->set_font_size(20);
  b->set_focus_mode(eng::FocusMode::None);
  return b;
}

std::set<std::string> ids_of(const std::vector<LabelRecord>& labels) {
  std::set<std::string> ids;
  for (const auto& r : labels) ids.insert(r.id);
  return ids;
}

}  // namespace

// Moving l is harmless to the other arguments, because the ids are taken from labels alone.
Quiz::Quiz(std::string l, const std::vector<LabelRecord>& labels, const std::string& file)
    : Quiz(std::move(l), labels, load_quiz_file(ids_of(labels), file)) {}

Quiz::Quiz(std::string l, const std::vector<LabelRecord>& labels, QuizFile file)
    : PanelContainer("Quiz"), questions(std::move(file.questions)), lang(std::move(l)) {
  for (const auto& p : file.problems) eng::log_warning("overview: " + p);
  // emplace leaves an existing entry alone, so of two labels with the same id the first one is
  // kept.
  for (const auto& r : labels) _labels.emplace(r.id, r);
  _build();
}

void Quiz::_build() {
  set_style(quiz_style());
  set_mouse_filter(eng::MouseFilter::Stop);
  // The panel starts hidden, which also makes showing() false until start() is called.
  hide();
  auto* box = add_new<eng::VBoxContainer>("QuizBox");
  box->set_separation(8);

  auto* head = box->add_new<eng::HBoxContainer>("Head");
  head->set_separation(12);
  _title = head->add_new<eng::Label>(I18n::t("quiz.start"), "QuizTitle");
  _title->set_font_size(22);
  _title->set_h_size_flags(eng::SIZE_EXPAND_FILL);
  _counter = head->add_new<eng::Label>("", "Counter");
  _counter->set_color(eng::Theme::get().text_dim);
  _counter->set_v_size_flags(eng::SIZE_SHRINK_CENTER);

  _prompt = box->add_new<eng::Label>("", "Prompt");
  _prompt->set_font_size(21);
  _prompt->set_wrap(true);
  _prompt->set_custom_minimum_size({300, 0});

  _result = box->add_new<eng::Label>("", "Result");
  _result->set_font_size(17);
  _result->set_wrap(true);

  auto* row = box->add_new<eng::HBoxContainer>("Buttons");
  row->set_separation(10);
  _hint = quiz_button(row, "quiz.hint", "Hint");
  _hint->pressed.connect(*this, [this] {
    // The range test covers the closed state and the result screen, where index names no question.
    // The quiz reader drops questions with an empty answer list, so front() has an element for
    // those it kept.
    if (index >= 0 && index < int(questions.size())) hint.emit(questions[std::size_t(index)].answers.front());
  });
  row->add_new<eng::Spacer>("Gap")->set_h_size_flags(eng::SIZE_EXPAND_FILL);
  _end = quiz_button(row, "quiz.end", "End");
  _end->pressed.connect(*this, [this] { stop_quiz(); });
  _next = quiz_button(row, "quiz.next", "Next");
  _next->pressed.connect(*this, [this] {
    // One button serves as both Next and Again; the state of index decides which, not its text.
    if (on_result_screen())
      start();
    else
      go(index + 1);
  });
}

std::string Quiz::_num(int n) const { return I18n::number_text(n, lang); }

void Quiz::_set_result(const std::string& text, const glm::vec4& colour) {
  _result->set_text(text);
  _result->set_color(colour);
  // Hiding the label takes it out of the box's layout, and the next non-empty text brings it back.
  _result->set_visible(!text.empty());  // no blank line on the result screen
}

void Quiz::start() {
  score = 0;
  _next->set_text(I18n::t("quiz.next"));
  show();
  go(0);
}

void Quiz::stop_quiz() {
  hide();
  // The state is already closed when ended is emitted, so a listener that asks showing() gets
  // false.
  index = -1;
  ended.emit();
}

void Quiz::go(int i) {
  const int n = int(questions.size());
  // With no questions, go(0) lands here at once and the result screen reads 0 of 0.
  if (i >= n) {
    _show_result_screen();
    return;
  }
  // Negative numbers open the first question; the upper end was dealt with above.
  index = std::max(i, 0);
  _tries = 0;
  _solved = false;
  _counter->set_text(I18n::counter_text(index + 1, n, lang));
  _prompt->set_text(quiz_text(questions[std::size_t(index)].prompt, lang));
  _set_result(I18n::t("quiz.tap"), eng::Theme::get().text);
  _hint->show();
  _next->set_text(I18n::t("quiz.next"));
  // Next stays hidden until answer() accepts a choice, so the visitor cannot skip a question with
  // it.
  _next->hide();
}

void Quiz::_show_result_screen() {
  // This value, one past the last question, is what on_result_screen() tests and what makes
  // answer() refuse further choices.
  index = int(questions.size());
  _counter->set_text("");
  _prompt->set_text(I18n::t("quiz.done", {{"n", _num(score)}, {"total", _num(int(questions.size()))}}));
  _set_result("", eng::Theme::get().text);
  _hint->hide();
  _next->set_text(I18n::t("quiz.again"));
  _next->show();
}

bool Quiz::answer(const std::string& label_id) {
  // Once solved, further clicks must be refused, or they would raise _tries and overwrite the
  // result text.
  if (!showing() || index < 0 || index >= int(questions.size()) || _solved) return false;
  // Counted before the check, so a right first choice sees 1 and scores. A wrong choice followed
  // by the right one sees 2: the question is solved but the score stays.
  ++_tries;
  const QuizQuestion& q = questions[std::size_t(index)];
  auto rec = _labels.find(label_id);
  if (std::find(q.answers.begin(), q.answers.end(), label_id) != q.answers.end()) {
    _solved = true;
    if (_tries == 1) ++score;
    std::string text = rec == _labels.end() ? "" : localised(rec->second.text, lang);
    _set_result(I18n::t("quiz.correct") + "  " + text, RIGHT_COLOUR);
    _hint->hide();
    _next->show();
  } else {
    // An id without a record is shown as it is, so the sentence still names something.
    std::string name = rec == _labels.end() ? label_id : localised(rec->second.name, lang);
    _set_result(I18n::t("quiz.wrong", {{"name", name}}), WRONG_COLOUR);
  }
  return true;
}

}  // namespace ov
