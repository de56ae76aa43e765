/*
 * Turns quiz JSON, from a content file or from text in memory, into questions plus a list of
 * problems. Both entry points parse first and then share read_questions, so the same rules hold
 * for each. Label ids are checked here, against the set the caller passes, so that the quiz can
 * rely on the answers of the questions it gets.
 */
#include "scripts/overview/quiz_questions.h"

#include "engine/io/content_root.h"
#include "scripts/i18n.h"

namespace ov {
namespace {

QuizFile read_questions(const eng::Json& doc, const std::string& source, const std::set<std::string>& label_ids) {
  QuizFile f;
  const eng::Json& list = eng::json_member(doc, "questions");
  if (!list.is_array()) {
    f.problems.push_back(source + ": no \"questions\" array");
    return f;
  }
  // Set as soon as the array is found, so a file whose questions are all dropped, or whose list is
  // empty, still counts as readable.
  f.readable = true;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Questions are numbered from 1 in messages: the first element is "question 1".
    const std::string where = source + ": question " + std::to_string(i + 1);
    const eng::Json& q = list[i];
    const eng::Json& prompt = eng::json_member(q, "prompt");
    // English is the fallback in quiz_text, so a prompt without it could come out blank in another
    // language.
    if (eng::json_string(prompt, "en").empty()) {
      f.problems.push_back(where + " needs a prompt with an English text; skipped");
      continue;
    }
    const eng::Json& answers = eng::json_member(q, "answers");
    if (!answers.is_array() || answers.empty()) {
      f.problems.push_back(where + " needs \"answers\", a list of label ids; skipped");
      continue;
    }
    QuizQuestion out{prompt, {}};
    // The breaks below leave only the inner loop; this flag carries the failure out so that one
    // bad answer drops the whole question, even if others were valid.
    bool ok = true;
    for (const eng::Json& a : answers) {
      if (!a.is_string()) {
        f.problems.push_back(where + ": an answer that is not a label id; skipped");
        ok = false;
        break;
      }
      std::string id = a.get<std::string>();
      if (!label_ids.count(id)) {
        f.problems.push_back(where + ": unknown label id \"" + id + "\"; skipped");
        ok = false;
        break;
      }
      out.answers.push_back(std::move(id));
    }
    if (!ok) continue;
    // Runs only for questions that are kept, so a dropped one is not also reported for its
    // translations. A gap here is a notice and the question stays.
    for (std::string_view code : I18n::LANGS)
      if (eng::json_string(prompt, code).empty())
        f.problems.push_back(where + ": the prompt has no \"" + std::string(code) + "\" text; English is shown");
    f.questions.push_back(std::move(out));
  }
  return f;
}

}  // namespace

QuizFile load_quiz_file(const std::set<std::string>& label_ids, const std::string& rel) {
  std::string error;
  auto doc = eng::load_json(rel, &error);
  if (!doc) {
    QuizFile f;
    f.problems.push_back(error.empty() ? rel + ": cannot be read" : error);
    // Makes sure a failed load leaves at least one message that names the file, even when the
    // loader gave no text.
    return f;
  }
  return read_questions(*doc, rel, label_ids);
}

QuizFile parse_quiz(std::string_view text, const std::string& source, const std::set<std::string>& label_ids) {
  std::string error;
  auto doc = eng::parse_json(text, source, &error);
  if (!doc) {
    QuizFile f;
    f.problems.push_back(error);
    return f;
  }
  return read_questions(*doc, source, label_ids);
}

std::string quiz_text(const eng::Json& localised, const std::string& lang) {
  std::string s = eng::json_string(localised, lang);
  // A translation that is present but empty is treated like a missing one.
  return s.empty() ? eng::json_string(localised, "en") : s;
}

}  // namespace ov
