// Headless captures of the quiz panel in Persian and Japanese, over a sky
// tone: a question after a wrong and a right answer, and the result screen.
// Probed by pixels: the prompt drawn, the result line in its colour, the
// head row mirrored in Persian.
#include <gtest/gtest.h>


#include "engine/io/content_root.h"
#include "engine/resource/image.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "scripts/i18n.h"
#include "scripts/overview/quiz.h"
#include "tests/support/test_support.h"
#include "tests/ui_render/canvas_capture.h"
#include "ui_fixture.h"

namespace {

using namespace eng;

class QuizCapture : public uitest::CanvasCapture<960, 540> {
 protected:
  void SetUp() override {
    ContentRoot::set_dir(test::content_dir());
    I18n::reset();
  }
  void TearDown() override { I18n::reset(); }

  static std::shared_ptr<Image> capture(SceneTree& tree, UiSystem& ui, const std::string& name) {
    return CanvasCapture::capture(tree, ui, "quiz_" + name);
  }
  static bool light_text(glm::vec4 c) { return c.r > 0.8f && c.g > 0.78f && c.b > 0.68f; }
  static bool right_green(glm::vec4 c) { return c.g > 0.8f && c.r > 0.5f && c.r < 0.85f && c.b < 0.7f; }
};

struct LangCase {
  const char* lang;
  bool rtl;
};

class QuizInLanguage : public QuizCapture, public ::testing::WithParamInterface<LangCase> {};

TEST_P(QuizInLanguage, QuestionAndResultScreen) {
  const LangCase c = GetParam();
  I18n::set_lang(c.lang, false);
  std::string err;
  auto places = ov::load_label_records("data/overview/labels.json", &err);
  ASSERT_FALSE(places.empty()) << err;

  SceneTree tree;
  tree.set_root(std::make_unique<Node>("Scene"));
  UiSystem ui(tree);
  ui.set_viewport_override(glm::vec2(SIZE), 1.0f);
  auto* layer = tree.root()->add_new<CanvasLayer>("Ui");
  auto* root = layer->add_new<Panel>("Sky");
  root->set_full_rect();
  PanelStyle sky;
  sky.color = {0.55f, 0.66f, 0.80f, 1.0f};
  root->set_style(sky);
  if (c.rtl) root->set_layout_direction(LayoutDirection::Rtl);
  auto* quiz = root->add_new<ov::Quiz>(c.lang, places);
  // Centred above the bar, as the overview places it.
  quiz->set_anchors(0.5f, 1, 0.5f, 1);
  quiz->set_offsets(-420, -72, 420, -72);
  quiz->set_grow(GrowDirection::Both, GrowDirection::Begin);
  quiz->start();
  ASSERT_GE(quiz->questions.size(), 10u);

  // A wrong answer, then a right one.
  quiz->answer("plain");
  quiz->answer(quiz->questions[0].answers.front());
  auto img = capture(tree, ui, std::string(c.lang) + "_question");
  EXPECT_GT(count(*img, quiz->_prompt->rect(), light_text), 200) << "prompt";
  EXPECT_GT(count(*img, quiz->_result->rect(), right_green), 100) << "the right answer's line in green";
  EXPECT_EQ(quiz->_counter->rect().pos.x < quiz->_title->rect().pos.x, c.rtl) << "head row mirrored in Persian";
  EXPECT_GT(count(*img, quiz->_counter->rect(), [](glm::vec4 p) { return p.r > 0.6f && p.g > 0.55f; }), 10);

  quiz->go(int(quiz->questions.size()));
  img = capture(tree, ui, std::string(c.lang) + "_result");
  EXPECT_GT(count(*img, quiz->_prompt->rect(), light_text), 200) << "result text";
  EXPECT_GT(count(*img, quiz->_next->rect(), light_text), 20) << "play again";
  EXPECT_FALSE(quiz->_hint->is_visible_in_tree());
}

INSTANTIATE_TEST_SUITE_P(Languages, QuizInLanguage, ::testing::Values(LangCase{"fa", true}, LangCase{"ja", false}),
                         [](const auto& info) { return std::string(info.param.lang); });

}  // namespace
