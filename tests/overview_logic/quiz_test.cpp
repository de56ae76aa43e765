// The quiz panel on its own: answering, scoring, the result screen, the
// buttons, and quiz files that cannot be read.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>

#include "engine/core/log.h"
#include "engine/io/content_root.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/theme.h"
#include "scripts/i18n.h"
#include "scripts/overview/quiz.h"
#include "tests/support/test_support.h"
#include "tests/overview_logic/panel_fixture.h"
#include "tests/ui/ui_fixture.h"

namespace {

// Names and texts are made from the id, so a test can write out the expected message: "gate" gives
// "Name of gate" and "Text of gate.".
ov::LabelRecord place(const std::string& id, const std::string& tier = "site") {
  ov::LabelRecord r;
  r.id = id;
  r.tier = tier;
  r.name = {{"en", "Name of " + id}, {"fa", "نام " + id}, {"ja", id + "の名"}};
  r.text = {{"en", "Text of " + id + "."}, {"fa", "متن " + id}, {"ja", id + "の説明"}};
  return r;
}

const std::vector<ov::LabelRecord> kPlaces = {place("gate"), place("apadana"), place("east_stairs"),
                                              place("north_stairs"), place("camp", "land")};

// The first answer also goes into the English prompt. Braced initialisers are evaluated from left
// to right, so answers.front() is read before the list is moved away; swapping the two parts would
// read from a list already given up.
ov::QuizQuestion question(std::vector<std::string> answers) {
  return {{{"en", "Where is " + answers.front() + "?"}, {"fa", "کجاست؟"}, {"ja", "どこ？"}}, std::move(answers)};
}

// The middle question has two right answers; the tests that need that jump to it with go(1).
ov::QuizFile three_questions() {
  ov::QuizFile f;
  f.readable = true;
  f.questions = {question({"gate"}), question({"east_stairs", "north_stairs"}), question({"camp"})};
  return f;
}

class QuizPanel : public ovtest::PanelFixture {
 protected:
  // Sets the language before the panel is made, so that the texts the tests look up match the
  // language the quiz is given. The quiz is not started here and stays hidden until start(). The
  // layer holds it; the fixture keeps only a pointer to the latest one.
  ov::Quiz* make(ov::QuizFile f = three_questions(), const std::string& lang = "en") {
    I18n::set_lang(lang, false);
    quiz = layer->add_new<ov::Quiz>(lang, kPlaces, std::move(f));
    // The hints and the count of endings belong to the fixture, so they add up over all the
    // quizzes a test makes.
    quiz->hint.connect([this](const std::string& id) { hints.push_back(id); });
    quiz->ended.connect([this] { ++ends; });
    return quiz;
  }
  ov::Quiz* quiz = nullptr;
  std::vector<std::string> hints;
  int ends = 0;
};

TEST_F(QuizPanel, APointOnlyForARightFirstAnswer) {
  struct Case {
    std::vector<std::string> answers;  // chosen in turn for the first question
    int score;
    bool solved;
  } cases[] = {
      {{"gate"}, 1, true},
      {{"apadana", "gate"}, 0, true},
      {{"apadana", "camp", "gate"}, 0, true},
      {{"apadana", "camp"}, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answers.size());
    make()->start();
    // A true result means that the answer was taken, not that it was right: "apadana" is taken
    // too, and spoils the point.
    for (const auto& a : c.answers) EXPECT_TRUE(quiz->answer(a));
    EXPECT_EQ(quiz->score, c.score);
    EXPECT_EQ(quiz->_solved, c.solved);
    EXPECT_EQ(quiz->_tries, int(c.answers.size()));
    EXPECT_EQ(quiz->_next->visible(), c.solved) << "moving on only after a right answer";
    EXPECT_EQ(quiz->_hint->visible(), !c.solved);
    EXPECT_EQ(quiz->_result->color(), c.solved ? ov::Quiz::RIGHT_COLOUR : ov::Quiz::WRONG_COLOUR);
    // The next round makes a quiz of its own, so this one is given up before the pointer moves on.
    quiz->queue_free();
  }
}

TEST_F(QuizPanel, RightAndWrongMessagesNameThePlace) {
  make()->start();
  EXPECT_EQ(quiz->_result->text(), I18n::t("quiz.tap"));
  EXPECT_EQ(quiz->_result->color(), eng::Theme::get().text);
  quiz->answer("apadana");
  EXPECT_EQ(quiz->_result->text(), I18n::t("quiz.wrong", {{"name", "Name of apadana"}}));
  quiz->answer("nowhere");  // a label the quiz was not given: its id stands in
  EXPECT_EQ(quiz->_result->text(), I18n::t("quiz.wrong", {{"name", "nowhere"}}));
  quiz->answer("gate");
  // The right answer is followed by the place's own text, two spaces after the message.
  EXPECT_EQ(quiz->_result->text(), I18n::t("quiz.correct") + "  Text of gate.");
}

TEST_F(QuizPanel, TwoRightAnswersCountAlikeAndTheHintNamesTheFirst) {
  for (const char* right : {"east_stairs", "north_stairs"}) {
    SCOPED_TRACE(right);
    make()->start();
    quiz->go(1);
    // The hint is asked for before answering, and the score below is still 1: a hint costs no
    // point.
    quiz->_hint->pressed.emit();
    EXPECT_TRUE(quiz->answer(right));
    EXPECT_TRUE(quiz->_solved);
    EXPECT_EQ(quiz->score, 1);
    quiz->queue_free();
  }
  // One hint from each round. It names the first answer in the list, even in the round that goes
  // on to choose the north stairs.
  EXPECT_EQ(hints, (std::vector<std::string>{"east_stairs", "east_stairs"}));
}

// A refused answer must leave no trace: the message, the count of tries and the score stay as they
// were, whether the quiz is hidden, already solved or on its result screen.
TEST_F(QuizPanel, NothingIsTakenOnceSolvedOrWhenNoQuestionIsOpen) {
  make();
  EXPECT_FALSE(quiz->answer("gate")) << "hidden";
  EXPECT_EQ(quiz->_tries, 0);
  quiz->start();
  quiz->go(1);
  ASSERT_TRUE(quiz->answer("north_stairs"));
  const std::string message = quiz->_result->text();
  EXPECT_FALSE(quiz->answer("east_stairs")) << "a second right label after solving";
  EXPECT_FALSE(quiz->answer("camp"));
  EXPECT_EQ(quiz->_result->text(), message);
  EXPECT_EQ(quiz->_tries, 1);
  EXPECT_EQ(quiz->score, 1);
  // Three questions have the indices 0 to 2, so 3 is one past the last and stands for the result
  // screen. "camp" would be right for the last question, yet is refused there.
  quiz->go(3);  // the result screen
  EXPECT_TRUE(quiz->on_result_screen());
  EXPECT_FALSE(quiz->answer("camp"));
  EXPECT_EQ(quiz->score, 1);
}

TEST_F(QuizPanel, AsAnActivityItAnswersClicksOnLabelsOnly) {
  // Clicks, showing and stopping go through the base class here, while the outcome is read from
  // the quiz itself.
  ov::Activity& a = *make();
  EXPECT_FALSE(a.showing());
  quiz->start();
  EXPECT_TRUE(a.showing());
  a.click("");  // empty ground: nothing happens
  EXPECT_EQ(quiz->_tries, 0);
  EXPECT_EQ(quiz->_result->text(), I18n::t("quiz.tap"));
  a.click("apadana");
  a.click("gate");
  EXPECT_TRUE(quiz->_solved);
  EXPECT_EQ(quiz->_tries, 2);
  // Stopping hides the panel, sets the index back to -1 and sends the ended signal once.
  a.stop();
  EXPECT_FALSE(a.showing());
  EXPECT_EQ(quiz->index, -1);
  EXPECT_EQ(ends, 1);
}

TEST_F(QuizPanel, NextEndAndPlayAgain) {
  make()->start();
  EXPECT_EQ(quiz->index, 0);
  // The index counts from 0 and the counter from 1, so index 0 of three questions reads "1 / 3".
  EXPECT_EQ(quiz->_counter->text(), "1 / 3");
  quiz->answer("gate");
  quiz->_next->pressed.emit();
  EXPECT_EQ(quiz->index, 1);
  EXPECT_FALSE(quiz->_solved) << "the next question is open";
  EXPECT_EQ(quiz->_tries, 0);
  EXPECT_EQ(quiz->_prompt->text(), "Where is east_stairs?");
  // Wrong first, then right: the question is solved but earns nothing. With a point each for the
  // first and the last question, the result below is 2 of 3.
  quiz->answer("camp");
  quiz->answer("north_stairs");
  quiz->_next->pressed.emit();
  quiz->answer("camp");
  quiz->_next->pressed.emit();
  ASSERT_TRUE(quiz->on_result_screen());
  EXPECT_EQ(quiz->index, 3);
  EXPECT_EQ(quiz->_counter->text(), "");
  EXPECT_EQ(quiz->_prompt->text(), I18n::t("quiz.done", {{"n", "2"}, {"total", "3"}}));
  EXPECT_FALSE(quiz->_hint->visible());
  EXPECT_TRUE(quiz->_next->visible());
  // On the result screen the same button offers another round, and pressing it goes back to index
  // 0 instead of on.
  EXPECT_EQ(quiz->_next->text(), I18n::t("quiz.again"));
  // Again: a fresh score from the first question.
  quiz->_next->pressed.emit();
  EXPECT_EQ(quiz->index, 0);
  EXPECT_EQ(quiz->score, 0);
  EXPECT_EQ(quiz->_next->text(), I18n::t("quiz.next"));
  // Playing again is not an ending: the signal comes only with the end button below.
  EXPECT_EQ(ends, 0);
  quiz->_end->pressed.emit();
  EXPECT_FALSE(quiz->showing());
  EXPECT_EQ(quiz->index, -1);
  EXPECT_EQ(ends, 1);
}

TEST_F(QuizPanel, PersianWritesTheResultAndTheCounterInPersianDigits) {
  ov::QuizFile f;
  f.readable = true;
  // Twelve questions give the counter and the result a number of two digits, so digit order is
  // covered as well.
  for (int i = 0; i < 12; ++i) f.questions.push_back(question({"gate"}));
  make(f, "fa")->start();
  EXPECT_EQ(quiz->_counter->text(), "\xDB\xB1 \xD8\xA7\xD8\xB2 \xDB\xB1\xDB\xB2");  // ۱ از ۱۲
  EXPECT_EQ(quiz->_prompt->text(), "کجاست؟");
  for (int i = 0; i < 12; ++i) {
    // True for i = 0, 4 and 8. Those three questions lose their point, which leaves 12 - 3 = 9.
    if (i % 4 == 0) quiz->answer("camp");  // three of twelve wrong first
    quiz->answer("gate");
    quiz->_next->pressed.emit();
  }
  ASSERT_TRUE(quiz->on_result_screen());
  EXPECT_EQ(quiz->score, 9);
  const std::string done = quiz->_prompt->text();
  EXPECT_EQ(done, I18n::t("quiz.done", {{"n", "\xDB\xB9"}, {"total", "\xDB\xB1\xDB\xB2"}}));  // ۹ of ۱۲
  // Looks for ASCII digits byte by byte. This cannot misfire on Persian text, since no byte of a
  // longer UTF-8 sequence falls in the ASCII range.
  for (char c : done) EXPECT_FALSE(c >= '0' && c <= '9') << done;
}

TEST_F(QuizPanel, AnEmptyQuizGoesStraightToNoughtOfNought) {
  // With no questions, index 0 is already one past the last, so starting leads directly to the
  // result screen.
  make(ov::QuizFile{})->start();
  EXPECT_TRUE(quiz->on_result_screen());
  EXPECT_EQ(quiz->index, 0);
  EXPECT_EQ(quiz->_prompt->text(), I18n::t("quiz.done", {{"n", "0"}, {"total", "0"}}));
  EXPECT_FALSE(quiz->answer("gate"));
  // Sent through the signal, so it arrives although the button is of no use here; with no question
  // open there is no place to hint at.
  quiz->_hint->pressed.emit();
  EXPECT_TRUE(hints.empty());
}

TEST_F(QuizPanel, APromptLackingTheLanguageShowsItsEnglish) {
  ov::QuizFile f;
  // Only English is given, and the readable flag is left at its default; the question is asked all
  // the same.
  f.questions = {{{{"en", "Where is the gate?"}}, {"gate"}}};
  make(f, "ja")->start();
  EXPECT_EQ(quiz->_prompt->text(), "Where is the gate?");
}

// --- quiz files ---

const std::set<std::string> kIds = {"gate", "apadana", "camp"};

// The faulty question stands between two good ones, so a count of 2 shows that reading goes on
// after it. Questions are numbered from 1 in the warnings, which makes it "question 2". One
// unknown id is enough to drop the whole question, even beside a known one, and a dropped question
// gives a single warning, with none about its missing translations.
TEST(QuizFile, UnreadableQuestionsAreSkippedAndNamed) {
  const std::string good = R"({"prompt": {"en": "G?", "fa": "G؟", "ja": "G？"}, "answers": ["gate"]})";
  struct Case {
    std::string question;
    const char* problem;  // part of the one warning
  } cases[] = {
      {R"({"prompt": {"en": "Where?"}, "answers": ["gate", "palace_z"]})", "unknown label id \"palace_z\""},
      {R"({"prompt": {"en": "Where?"}, "answers": []})", "needs \"answers\""},
      {R"({"prompt": {"en": "Where?"}})", "needs \"answers\""},
      {R"({"prompt": {"en": "Where?"}, "answers": [3]})", "not a label id"},
      {R"({"prompt": {"fa": "کجا؟"}, "answers": ["gate"]})", "English"},
      {R"({"answers": ["gate"]})", "English"},
      {R"("gate")", "English"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.question);
    ov::QuizFile f = ov::parse_quiz("{\"questions\": [" + good + ", " + c.question + ", " + good + "]}",
                                    "quiz.json", kIds);
    EXPECT_TRUE(f.readable);
    EXPECT_EQ(f.questions.size(), 2u) << "only the faulty question is skipped";
    ASSERT_EQ(f.problems.size(), 1u);
    EXPECT_NE(f.problems[0].find("quiz.json: question 2"), std::string::npos) << f.problems[0];
    EXPECT_NE(f.problems[0].find(c.problem), std::string::npos) << f.problems[0];
  }
}

// Unlike a missing English prompt, a missing translation does not drop the question: it gives one
// warning per language, and the English text stands in.
TEST(QuizFile, AMissingLanguageIsKeptAndSaid) {
  ov::QuizFile f = ov::parse_quiz(R"({"questions": [{"prompt": {"en": "Where?"}, "answers": ["camp"]}]})",
                                  "quiz.json", kIds);
  ASSERT_EQ(f.questions.size(), 1u);
  EXPECT_EQ(f.questions[0].answers, (std::vector<std::string>{"camp"}));
  EXPECT_EQ(f.problems.size(), 2u) << "no \"fa\", no \"ja\"";
  EXPECT_EQ(ov::quiz_text(f.questions[0].prompt, "fa"), "Where?");
}

// Broken JSON is reported with its line number, "quiz.json:1:", while valid JSON of the wrong
// shape is reported by what it lacks. Either way the file counts as unreadable and gives no
// questions.
TEST(QuizFile, MalformedOrMissingFilesGiveNoQuestions) {
  struct Case {
    const char* text;
    const char* problem;
  } cases[] = {
      {"{\"questions\": [", "quiz.json:1:"},
      {"{\"question\": []}", "quiz.json: no \"questions\" array"},
      {"[1, 2]", "quiz.json: no \"questions\" array"},
  };
  for (const auto& c : cases) {
    ov::QuizFile f = ov::parse_quiz(c.text, "quiz.json", kIds);
    EXPECT_FALSE(f.readable) << c.text;
    EXPECT_TRUE(f.questions.empty());
    ASSERT_EQ(f.problems.size(), 1u) << c.text;
    EXPECT_NE(f.problems[0].find(c.problem), std::string::npos) << f.problems[0];
  }
  eng::ContentRoot::set_dir(test::content_dir());
  ov::QuizFile missing = ov::load_quiz_file(kIds, "data/overview/no_such_quiz.json");
  EXPECT_FALSE(missing.readable);
  ASSERT_EQ(missing.problems.size(), 1u);
  EXPECT_NE(missing.problems[0].find("no_such_quiz.json"), std::string::npos) << missing.problems[0];
}

TEST_F(QuizPanel, TheQuizWarnsNamingTheFileAndTheId) {
  namespace fs = std::filesystem;
  std::string dir = test::temp_dir("quiz_content");
  fs::create_directories(dir + "/data/overview");
  // The quiz file is the only made-up part of this content root; the string tables are the
  // project's own.
  fs::copy(test::content_dir() + "/i18n", dir + "/i18n");
  std::FILE* out = std::fopen((dir + "/data/overview/quiz.json").c_str(), "w");
  std::fputs(R"({"questions": [{"prompt": {"en": "A", "fa": "ا", "ja": "あ"}, "answers": ["palace_z"]},
                              {"prompt": {"en": "B", "fa": "ب", "ja": "い"}, "answers": ["gate"]}]})",
             out);
  std::fclose(out);
  eng::ContentRoot::set_dir(dir);
  std::vector<std::string> warnings;
  // The sink has to be in place before the quiz is made, because the warnings come while it is
  // being constructed.
  eng::set_log_sink([&](eng::LogLevel l, std::string_view m) {
    if (l == eng::LogLevel::Warning) warnings.emplace_back(m);
  });
  // Given no quiz file, the panel reads the one under the content root, and checks its answers
  // against the ids in kPlaces, where "palace_z" is not found.
  auto* q = layer->add_new<ov::Quiz>("en", kPlaces);
  // The sink refers to the local list of warnings, so it is taken out before that list goes out of
  // scope.
  eng::set_log_sink({});
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("data/overview/quiz.json"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("palace_z"), std::string::npos) << warnings[0];
  EXPECT_EQ(q->questions.size(), 1u);
  q->start();
  EXPECT_EQ(q->_prompt->text(), "B");
}

TEST(QuizFile, TheShippedQuizAsksOfShippedPlaces) {
  eng::ContentRoot::set_dir(test::content_dir());
  std::string err;
  auto places = ov::load_label_records("data/overview/labels.json", &err);
  std::set<std::string> ids;
  for (const auto& p : places) ids.insert(p.id);
  ov::QuizFile f = ov::load_quiz_file(ids);
  EXPECT_TRUE(f.readable);
  // Every problem becomes a failure of its own. As a missing translation counts as a problem, the
  // shipped quiz needs its prompts in all three languages.
  for (const auto& p : f.problems) ADD_FAILURE() << p;
  EXPECT_GE(f.questions.size(), 10u);
  EXPECT_LE(f.questions.size(), 14u);
}

}  // namespace
