#pragma once
// The questions of the quiz (data/overview/quiz.json): a prompt in each
// language and the place labels that answer it.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/json.h"

namespace ov {

struct QuizQuestion {
  eng::Json prompt;                  // localised text
  std::vector<std::string> answers;  // label ids; the hint goes to the first
};

// What reading a quiz file gave: the questions that can be asked, and every
// problem met, each naming the file (and the question and label id).
// `readable` is false when the file as a whole was missing or not a quiz
// file; a readable file may still have dropped single questions.
struct QuizFile {
  bool readable = false;
  std::vector<QuizQuestion> questions;
  std::vector<std::string> problems;
};

inline constexpr const char* QUIZ_FILE = "data/overview/quiz.json";

// A question is kept only when every answer names one of `label_ids`.
QuizFile load_quiz_file(const std::set<std::string>& label_ids, const std::string& content_rel = QUIZ_FILE);
// The same rules over text already read (tests).
QuizFile parse_quiz(std::string_view json_text, const std::string& source, const std::set<std::string>& label_ids);

// A prompt in a language; one lacking that language shows its English text
// (the load has reported it).
std::string quiz_text(const eng::Json& localised, const std::string& lang);

}  // namespace ov
