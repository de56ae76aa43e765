// The quiz inside the overview: clicks on the scene answer it, its hints
// fly the camera by the place's tier, starting it clears the view, and a
// language switch asks the same question with the same score.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/log.h"
#include "engine/scene3d/camera_3d.h"
#include "engine/scene3d/label_3d.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "scripts/overview/orbit_camera.h"
#include "scripts/overview/overview_follow.h"
#include "scripts/overview/overview_quiz.h"
#include "scripts/overview/overview_tour.h"
#include "scripts/overview/quiz.h"
#include "scripts/overview/tour.h"
#include "tests/overview_logic/fake_activity.h"
#include "tests/overview_logic/overview_ui_fixture.h"

namespace {

using ovtest::FakeActivity;

// Plays the quiz through the overview's own entry points: scene clicks, the hint button, the start
// button and language switches. click_place() aims the rig at a place, runs a frame and sends a
// click beside its label, and the tests then read the quiz panel's state and the rig's planned
// flight. The panel is replaced whenever the interface is rebuilt, so quiz() fetches it anew on
// each call. Starting the quiz sets off a camera flight, which land() must end before a test sets
// a view of its own or checks that no new flight began.
class OverviewQuiz : public ovtest::OverviewUi {
 protected:
  // Throws when there is no panel, which fails the test at once instead of following a null
  // pointer. The reference holds only until the next language switch.
  ov::Quiz& quiz() {
    ov::Quiz* q = o->quiz().panel();
    if (!q) throw std::runtime_error("no quiz panel");
    return *q;
  }
  // Returns the zero-based index of the first question that lists the id among its answers, so
  // tests do not depend on the order of the quiz file.
  int question_of(const std::string& answer) {
    for (std::size_t i = 0; i < quiz().questions.size(); ++i)
      for (const auto& a : quiz().questions[i].answers)
        if (a == answer) return int(i);
    throw std::runtime_error("no question answered by " + answer);
  }
  // A negative _fly_t means no flight. The camera stays where it is and is not moved to the
  // flight's destination.
  void land() { o->rig->_fly_t = -1.0f; }
  // Looks at a place from `dist` and clicks next to its label (a click the
  // label search takes when the label shows).
  void click_place(const std::string& id, float dist = 400.0f) {
    const auto& r = record(id);
    glm::vec3 p = ov::Overview::site_to_scene(r.pos.x, r.pos.y, r.pos.z);
    // A flight still running would carry the camera away from the view set next.
    land();
    o->rig->set_view(p, -62.0f, -30.0f, dist);
    // The camera and the labels take up the new view during a frame, so the place is projected to
    // the screen only after it.
    tree.process_frame(1.0 / 60.0);
    o->_on_click(o->rig->cam->unproject_position(p) + glm::vec2(3, 2));
  }
};

TEST_F(OverviewQuiz, TheShippedQuizIsInstalledHidden) {
  EXPECT_EQ(o->activities.quiz, o->quiz().panel());
  EXPECT_EQ(quiz().questions.size(), 13u);
  EXPECT_FALSE(quiz().showing());
  EXPECT_EQ(quiz().index, -1);
}

TEST_F(OverviewQuiz, ClicksOnLabelsAnswerAndScoreOnlyARightFirstChoice) {
  // Only the first choice can score. For example, "apadana" then "gate" solves the question but
  // leaves the score at 0, while "gate" then "apadana" keeps both the 1 and the text of the gate.
  struct Case {
    const char* what;
    std::vector<const char*> clicks;
    int score;
    const char* result_place;  // whose text the result line shows
  } cases[] = {
      {"right first", {"gate"}, 1, "gate"},
      {"wrong, then right", {"apadana", "gate"}, 0, "gate"},
      {"a second right label after solving changes nothing", {"gate", "apadana"}, 1, "gate"},
  };
  for (const auto& c : cases) {
    o->quiz().start_quiz();
    // The cases rest on this: the first question accepts the gate alone, so "apadana" is a wrong
    // answer to it.
    ASSERT_EQ(quiz().questions[0].answers, std::vector<std::string>{"gate"});
    for (const char* id : c.clicks) click_place(id);
    EXPECT_TRUE(quiz()._solved) << c.what;
    EXPECT_EQ(quiz().score, c.score) << c.what;
    EXPECT_EQ(quiz()._result->text(),
              I18n::t("quiz.correct") + "  " + ov::localised(record(c.result_place).text, "en"))
        << c.what;
    EXPECT_FALSE(o->labels().info_showing()) << c.what << ": the panel stays shut during the quiz";
    quiz().stop_quiz();
  }
}

TEST_F(OverviewQuiz, EitherOfTwoRightAnswersCountsAndTheHintFliesToTheFirst) {
  const int q = question_of("apadana_north_stairs");
  const auto answers = quiz().questions[std::size_t(q)].answers;
  ASSERT_EQ(answers.size(), 2u);
  for (const auto& chosen : answers) {
    o->quiz().start_quiz();
    quiz().go(q);
    click_place(chosen, 120.0f);  // close enough that the hall's label leaves room for the stairs'
    EXPECT_TRUE(quiz()._solved) << chosen;
    EXPECT_EQ(quiz().score, 1) << chosen;
    // The question is asked again before the hint is pressed. The flight must go to answers[0]
    // whichever of the two was chosen just before.
    quiz().go(q);
    quiz()._hint->pressed.emit();
    const auto& first = record(answers[0]);
    EXPECT_EQ(o->rig->_fly_to.t, ov::Overview::site_to_scene(first.pos.x, first.pos.y, first.pos.z)) << chosen;
  }
}

TEST_F(OverviewQuiz, EmptyGroundAndHiddenLabelsAreNoAnswer) {
  o->quiz().start_quiz();
  // A place label faded out by distance cannot be chosen (a land label
  // near it on the screen may be).
  click_place("gate", 6000.0f);
  for (const auto& e : o->labels().entries()) {
    if (e.data.id == "gate") {
      EXPECT_FALSE(e.node->visible());
    }
  }
  EXPECT_FALSE(quiz()._solved);
  // rfind with position 0 matches only at the start of the text, so this says that the result line
  // does not begin with the message for a right answer.
  EXPECT_NE(quiz()._result->text().rfind(I18n::t("quiz.correct"), 0), 0u);
  // Nor can empty ground; the information panel stays as it was, hidden.
  quiz().go(0);
  // With the labels off, a click near the corner has nothing to choose. It must not count as a
  // try, and the line asking for a tap stays.
  o->labels().set_labels_on(false);
  tree.process_frame(1.0 / 60.0);
  o->_on_click({5, 5});
  EXPECT_EQ(quiz()._tries, 0);
  EXPECT_FALSE(o->labels().info_showing());
  EXPECT_EQ(quiz()._result->text(), I18n::t("quiz.tap"));
}

TEST_F(OverviewQuiz, HintsFlyByTierKeepingTheYaw) {
  struct Case {
    const char* answer;
    float dist;
  } cases[] = {{"gate", 520.0f}, {"camp", 1400.0f}};
  for (auto c : cases) {
    // Ties each distance to its tier: 520 for the gate as a "site" place, 1400 for the camp as a
    // "land" place.
    ASSERT_EQ(record(c.answer).tier, c.dist > 1000.0f ? "land" : "site");
    o->quiz().start_quiz();
    land();
    // Set after the start, because starting flies the camera too. The yaw of 40 differs from the
    // opening view's -62, so finding 40 in the planned flight shows that the hint kept it.
    o->rig->set_view(o->rig->target, 40.0f, -30.0f, 900.0f);
    quiz().go(question_of(c.answer));
    quiz()._hint->pressed.emit();
    ASSERT_TRUE(o->rig->is_flying()) << c.answer;
    const auto& r = record(c.answer);
    EXPECT_EQ(o->rig->_fly_to.t, ov::Overview::site_to_scene(r.pos.x, r.pos.y, r.pos.z)) << c.answer;
    EXPECT_EQ(o->rig->_fly_to.d, c.dist) << c.answer;
    // The planned flight holds its angles in radians, hence the conversion before comparing.
    EXPECT_NEAR(glm::degrees(o->rig->_fly_to.p), -38.0f, 1e-4) << c.answer;
    EXPECT_NEAR(glm::degrees(o->rig->_fly_to.y), 40.0f, 1e-4) << c.answer;
  }
  // The last hint is still flying. Ending it first means that a flight seen below could only come
  // from the unknown id.
  land();
  o->quiz()._quiz_hint("no_such_place");
  EXPECT_FALSE(o->rig->is_flying());
}

TEST_F(OverviewQuiz, StartingFromTodaysViewClearsTheSceneForTheQuiz) {
  // Everything that the start must clear is switched on first: the follow activity, today's view,
  // the tour, the information panel and an old score. Otherwise the checks below would pass
  // without any clearing.
  FakeActivity follow;
  follow.shown = true;
  o->activities.follow = &follow;
  o->set_now(true);
  o->tour().panel()->start(1);
  o->_show_info(record("gate"), false);
  quiz().score = 5;
  auto* button = dynamic_cast<eng::Button*>(o->interface().ui_root()->find_child("QuizButton", true));
  ASSERT_TRUE(button);
  EXPECT_EQ(button->text(), I18n::t("quiz.start"));
  button->pressed.emit();
  EXPECT_FALSE(o->now_mode()) << "the quiz is played on the reconstruction";
  EXPECT_FALSE(o->tour().panel()->showing());
  EXPECT_FALSE(follow.shown);
  EXPECT_FALSE(o->labels().info_showing());
  EXPECT_TRUE(quiz().showing());
  EXPECT_EQ(quiz().index, 0);
  EXPECT_EQ(quiz().score, 0);
  ASSERT_TRUE(o->rig->is_flying());
  // The same point that the rig looks at when the overview opens.
  EXPECT_EQ(o->rig->_fly_to.t, ov::Overview::site_to_scene(-330.0, 60.0, 8.0));
  EXPECT_EQ(o->rig->_fly_to.d, 1250.0f);
  EXPECT_NEAR(glm::degrees(o->rig->_fly_to.p), -30.0f, 1e-4);
  EXPECT_NEAR(glm::degrees(o->rig->_fly_to.y), -62.0f, 1e-4);
  // The fake lives on this test's stack, so the root gets its real follow activity back before the
  // fake goes.
  o->activities.follow = &o->follow();
}

TEST_F(OverviewQuiz, ALanguageSwitchAsksTheSameQuestionWithTheSameScore) {
  struct Case {
    const char* what;
    // Questions run from 0 to 12, so 13 is one past the last.
    int index;  // -1: closed; 13: the result screen
    int score;
    bool solved;
  } cases[] = {{"an open question", 4, 2, false},
               {"a solved question, asked afresh", 4, 3, true},
               {"the result screen", 13, 7, false},
               {"a closed quiz", -1, 0, false}};
  // One language for each case. Neighbours differ, so every later switch is a real change.
  const char* langs[] = {"fa", "ja", "en", "fa"};
  int n = 0;
  for (const auto& c : cases) {
    if (c.index >= 0) {
      quiz().start();
      quiz().go(c.index);
      quiz().score = c.score;
      // The right answer adds a point to the score set above, so 3 becomes 4. The new panel must
      // show 4 with the question open again.
      if (c.solved) quiz().answer(quiz().questions[4].answers[0]);
    } else {
      quiz().stop_quiz();
    }
    // Ends the flight begun by the start, so that the check after the switch shows that the
    // rebuilt quiz began none.
    land();
    ov::Quiz* old = o->quiz().panel();
    const std::string lang = langs[n++];
    o->interface().set_language(lang);
    tree.process_frame(1.0 / 60.0);
    ov::Quiz& q = quiz();
    EXPECT_NE(&q, old) << c.what;
    EXPECT_EQ(o->activities.quiz, &q) << c.what;
    EXPECT_EQ(q.lang, lang) << c.what;
    EXPECT_FALSE(o->rig->is_flying()) << c.what;
    if (c.index < 0) {
      EXPECT_FALSE(q.showing()) << c.what;
      EXPECT_EQ(q.index, -1) << c.what;
      continue;
    }
    EXPECT_TRUE(q.showing()) << c.what;
    EXPECT_EQ(q.index, c.index) << c.what;
    EXPECT_EQ(q.score, c.score + (c.solved ? 1 : 0)) << c.what;
    EXPECT_FALSE(q._solved) << c.what;
    if (c.index == 13) {
      EXPECT_EQ(q._prompt->text(), I18n::t("quiz.done", {{"n", I18n::number_text(c.score, lang)},
                                                         {"total", I18n::number_text(13, lang)}}))
          << c.what;
    } else {
      EXPECT_EQ(q._prompt->text(), ov::quiz_text(q.questions[std::size_t(c.index)].prompt, lang)) << c.what;
      // The counter is one-based: index 4 reads as 5 of 13, in the digits of the language.
      EXPECT_EQ(q._counter->text(), I18n::counter_text(c.index + 1, 13, lang)) << c.what;
    }
  }
}

TEST_F(OverviewQuiz, ABrokenQuizFileIsNamedOnceAndItsBadQuestionsSkipped) {
  struct Case {
    const char* what;
    const char* json;
    std::size_t questions;
    const char* named;  // besides the file
  } cases[] = {
      {"an unknown place", R"({"questions": [{"prompt": {"en": "A", "fa": "ا", "ja": "あ"}, "answers": ["palace_z"]},
                                   {"prompt": {"en": "B", "fa": "ب", "ja": "い"}, "answers": ["gate"]}]})",
       1, "palace_z"},
      {"not JSON", "{\"questions\": [", 0, ""},
      {"no file", nullptr, 0, ""},
  };
  for (const auto& c : cases) {
    const std::string path = dir + "/data/overview/quiz.json";
    // Removed in every case, so that the case without a file does not find the one written before
    // it.
    std::remove(path.c_str());
    if (c.json) {
      std::FILE* f = std::fopen(path.c_str(), "w");
      std::fputs(c.json, f);
      std::fclose(f);
    }
    std::vector<std::string> warnings;
    // The sink writes to a local vector, so it is taken off again before the first ASSERT, which
    // could leave the function early.
    eng::set_log_sink([&](eng::LogLevel l, std::string_view m) {
      if (l == eng::LogLevel::Warning && m.find("quiz.json") != std::string_view::npos) warnings.emplace_back(m);
    });
    tree.set_root(nullptr);
    // The case before this one ended in Japanese.
    I18n::set_lang("en", false);
    o = static_cast<ov::Overview*>(tree.set_root(std::make_unique<ov::Overview>()));
    tree.process_frame(1.0 / 60.0);
    o->interface().set_language("ja");  // a rebuild reads nothing again
    tree.process_frame(1.0 / 60.0);
    eng::set_log_sink({});
    ASSERT_EQ(warnings.size(), 1u) << c.what;
    EXPECT_NE(warnings[0].find("data/overview/quiz.json"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(c.named), std::string::npos) << warnings[0];
    EXPECT_EQ(quiz().questions.size(), c.questions) << c.what;
    o->quiz().start_quiz();
    // With no usable question the quiz opens straight on its result screen. With one bad question
    // of two skipped, it asks the other.
    EXPECT_EQ(quiz().on_result_screen(), c.questions == 0) << c.what;
  }
}

}  // namespace
