// The overview's interface as the visitor meets it: the bar's controls in
// their order with their states and focus, what each does, the help line
// and the overlay on desktops and phones, the phone margins, the panels'
// width, right to left in Persian, and a bar that stays whole on small
// windows.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/h_slider.h"
#include "engine/ui/label.h"
#include "engine/ui/option_button.h"
#include "engine/ui/switch_button.h"
#include "engine/ui/tool_bar.h"
#include "scripts/overview/minimap.h"
#include "scripts/overview/orbit_camera.h"
#include "scripts/overview/overview_lighting.h"
#include "scripts/overview/overview_materials.h"
#include "scripts/overview/overview_quiz.h"
#include "scripts/overview/overview_tour.h"
#include "scripts/overview/quiz.h"
#include "scripts/overview/tour.h"
#include "scripts/ui/perf_overlay.h"
#include "tests/overview_logic/overview_ui_fixture.h"

namespace {

class OverviewBar : public ovtest::OverviewUi {
 protected:
  void TearDown() override {
    eng::Display::get().phone = false;
    eng::Display::get().set_window_size({1280, 720});
    OverviewUi::TearDown();
  }
  // The overview made again, on a phone or not, for a window in pixels.
  void remake(bool phone, glm::vec2 px = {1280, 720}, float scale = 1.0f) {
    tree.set_root(nullptr);
    eng::Display::get().phone = phone;
    eng::Display::get().set_window_size(glm::ivec2(px));
    ui->set_viewport_override(px, scale);
    o = static_cast<ov::Overview*>(tree.set_root(std::make_unique<ov::Overview>()));
    frame();
  }
  void frame() {
    tree.process_frame(1.0 / 60.0);
    ui->update_layout();
  }
  const ov::Bar& bar() { return o->interface().bar(); }
  // The bar's controls in their order (without the fold button).
  std::vector<eng::Control*> controls() {
    std::vector<eng::Control*> out;
    bar().bar->for_each_child_control([&](eng::Control* c) {
      if (c != bar().bar->fold_button()) out.push_back(c);
    });
    return out;
  }
  void land() { o->rig->_fly_t = -1.0f; }
};

TEST_F(OverviewBar, EveryControlInItsOrderStateAndFocus) {
  std::vector<std::string> names;
  for (auto* c : controls()) names.push_back(c->name());
  // No processions in this content: no follow button.
  EXPECT_EQ(names, (std::vector<std::string>{"HourLabel", "HourSlider", "LightPresets", "TourButton", "QuizButton",
                                             "Languages", "Home", "About", "Paint", "Today", "Names"}));
  const ov::Bar& b = bar();
  EXPECT_EQ(b.follow, nullptr);
  EXPECT_EQ(b.hour_label->text(), I18n::t("ov.time") + "  15:48");
  EXPECT_NEAR(b.slider->value(), 15.8, 0.05);
  EXPECT_EQ(b.presets->selected(), -1);
  EXPECT_EQ(b.presets->text(), I18n::t("light.title"));
  ASSERT_EQ(b.presets->item_count(), 5);
  EXPECT_EQ(b.presets->item_text(0), I18n::t("light.sunrise"));
  EXPECT_EQ(b.tour->text(), I18n::t("tour.start"));
  EXPECT_EQ(b.quiz->text(), I18n::t("quiz.start"));
  EXPECT_EQ(b.languages->selected(), 0);
  EXPECT_EQ(b.about->text(), I18n::t("ov.about"));
  EXPECT_EQ(b.paint->text(), I18n::t("ov.paint"));
  EXPECT_EQ(b.today->text(), I18n::t("ov.today"));
  EXPECT_EQ(b.names->text(), I18n::t("ov.names"));
  EXPECT_EQ(b.paint->is_pressed(), o->materials().painted());
  EXPECT_EQ(b.today->is_pressed(), o->now_mode());
  EXPECT_EQ(b.names->is_pressed(), o->labels().labels_on());
  // Lists, buttons and the paint and today switches leave the keys to the
  // view; the slider and the names switch take the focus when clicked.
  for (eng::Control* c : std::initializer_list<eng::Control*>{b.presets, b.tour, b.quiz, b.languages, b.home, b.about,
                                                               b.paint, b.today, bar().bar->fold_button()})
    EXPECT_EQ(c->focus_mode(), eng::FocusMode::None) << c->name();
  EXPECT_NE(b.slider->focus_mode(), eng::FocusMode::None);
  EXPECT_NE(b.names->focus_mode(), eng::FocusMode::None);
  // The sizes the bar keeps.
  EXPECT_EQ(b.hour_label->custom_minimum_size().x, 170.0f);
  EXPECT_EQ(b.slider->custom_minimum_size(), glm::vec2(260, 30));
  EXPECT_EQ(b.presets->custom_minimum_size(), glm::vec2(150, 44));
  EXPECT_EQ(b.tour->custom_minimum_size(), glm::vec2(150, 44));
  EXPECT_EQ(b.languages->custom_minimum_size(), glm::vec2(130, 44));
}

TEST_F(OverviewBar, TheSwitchesAndTheSliderActOnTheScene) {
  const ov::Bar& b = bar();
  b.slider->set_value(9.5);
  EXPECT_DOUBLE_EQ(o->hour(), 9.5);
  EXPECT_EQ(b.hour_label->text(), I18n::t("ov.time") + "  09:30");
  b.paint->set_pressed(false);
  EXPECT_FALSE(o->materials().painted());
  b.today->set_pressed(true);
  EXPECT_TRUE(o->now_mode());
  o->set_now(false);
  EXPECT_FALSE(b.today->is_pressed()) << "set_now moves the switch";
  // The N key changes the labels, not the switch; a click on the switch
  // then sets the labels to the switch's new state.
  ASSERT_TRUE(b.names->is_pressed());
  eng::Input::inject(tree, eng::InputEvent::key_event(SDLK_n, true, false, 0, SDL_SCANCODE_N));
  EXPECT_FALSE(o->labels().labels_on());
  EXPECT_TRUE(b.names->is_pressed());
  b.names->set_pressed(false);
  EXPECT_FALSE(o->labels().labels_on()) << "the state already in force";
  b.names->set_pressed(true);
  EXPECT_TRUE(o->labels().labels_on());
}

TEST_F(OverviewBar, APresetEasesTheHourAndTheListReadsItsCaptionAgain) {
  const ov::Bar& b = bar();
  const auto& preset = ov::Lighting::LIGHT_PRESETS[1];
  const double from = o->hour();
  b.presets->open();
  ASSERT_TRUE(b.presets->popup_list());
  b.presets->popup_list()->chosen.emit(1);
  EXPECT_EQ(b.presets->selected(), -1);
  EXPECT_EQ(b.presets->text(), I18n::t("light.title"));
  for (int i = 0; i < 75; ++i) frame();  // 1.25 s
  EXPECT_GT(std::fabs(o->hour() - from), 0.2);
  EXPECT_GT(std::fabs(o->hour() - preset.hour), 0.2);
  for (int i = 0; i < 80; ++i) frame();
  EXPECT_NEAR(o->hour(), preset.hour, 1e-9);
}

TEST_F(OverviewBar, TheTourButtonEndsTheQuizAndAboutShowsThenHides) {
  o->quiz().start_quiz();
  ASSERT_TRUE(o->quiz().panel()->showing());
  bar().tour->pressed.emit();
  EXPECT_FALSE(o->quiz().panel()->showing());
  EXPECT_EQ(o->quiz().panel()->index, -1);
  EXPECT_TRUE(o->tour().panel()->showing());
  EXPECT_EQ(o->tour().panel()->index, 0);
  o->tour().panel()->stop_tour();

  o->_show_info(record("gate"), false);
  bar().about->pressed.emit();
  EXPECT_EQ(o->labels().info().kind, ov::Labels::InfoData::Kind::About) << "About replaces the place";
  EXPECT_TRUE(o->labels().info_showing());
  bar().about->pressed.emit();
  EXPECT_FALSE(o->labels().info_showing());
  bar().about->pressed.emit();
  EXPECT_TRUE(o->labels().info_showing());
}

TEST_F(OverviewBar, TheHelpLineShowsOnlyWhileNeitherTourNorQuizDoes) {
  auto* help = o->interface().help();
  frame();
  EXPECT_TRUE(help->visible());
  o->tour().panel()->start(0);
  frame();
  EXPECT_FALSE(help->visible());
  o->tour().panel()->stop_tour();
  frame();
  EXPECT_TRUE(help->visible());
  o->quiz().start_quiz();
  frame();
  EXPECT_FALSE(help->visible());
  o->quiz().panel()->stop_quiz();
  frame();
  EXPECT_TRUE(help->visible());
}

TEST_F(OverviewBar, DesktopAndPhoneHelpLinesAndOverlay) {
  struct Case {
    bool phone;
    const char* help;
  } cases[] = {{false, "ov.help"}, {true, "ov.help_touch"}};
  for (auto c : cases) {
    remake(c.phone);
    EXPECT_EQ(o->interface().help()->text(), I18n::t(c.help)) << c.phone;
    ASSERT_TRUE(o->interface().perf()) << c.phone;
    EXPECT_EQ(o->interface().perf()->visible(), c.phone);
    EXPECT_TRUE(o->interface().perf()->top_centre);
    // The plan keeps its place, the overlay shown or not; the title steps
    // down under the overlay's figures and still ends above the plan.
    for (int turn = 0; turn < 2; ++turn) {
      auto* perf = o->interface().perf();
      const eng::Rect2 title = o->interface().title()->rect(), root = o->interface().ui_root()->rect();
      const eng::Rect2 map = o->interface().minimap()->rect();
      const float title_top = perf->visible() ? ov::Interface::TITLE_TOP_UNDER_OVERLAY : 12.0f;
      EXPECT_EQ(title.pos, root.pos + glm::vec2(18, title_top)) << c.phone;
      EXPECT_EQ(map.pos, root.pos + glm::vec2(18, 56)) << c.phone;
      EXPECT_LE(title.end().y, map.pos.y) << c.phone;
      EXPECT_FLOAT_EQ(title.end().x, root.end().x - 18.0f) << c.phone;
      perf->set_visible(!perf->visible());
      frame();
    }
  }
}

TEST_F(OverviewBar, TheTitleGivesWayToTheInformationPanel) {
  for (const char* lang : {"en", "fa"}) {
    o->interface().set_language(lang);
    frame();
    o->_show_about();
    frame();
    const eng::Rect2 title = o->interface().title()->rect(), panel = o->labels().panel()->rect();
    EXPECT_TRUE(title.end().x <= panel.pos.x || panel.end().x <= title.pos.x) << lang;
    o->labels().hide_info();
    frame();
    EXPECT_FLOAT_EQ(o->interface().title()->rect().size.x, 1280 - 36) << lang;
  }
}

TEST_F(OverviewBar, PhoneMarginsKeepClearOfTheEdges) {
  remake(true, {1000, 2000});
  auto& d = eng::Display::get();
  d.safe_area = {0, 0, 1000, 2000};  // the whole window is safe
  o->interface()._safe_margins();
  auto* root = o->interface().ui_root();
  EXPECT_FLOAT_EQ(root->offset(eng::Side::Left), 45.0f);
  EXPECT_FLOAT_EQ(root->offset(eng::Side::Top), 80.0f);
  EXPECT_FLOAT_EQ(root->offset(eng::Side::Right), -45.0f);
  EXPECT_FLOAT_EQ(root->offset(eng::Side::Bottom), -80.0f);
  // An inset wider than the least margin wins.
  d.safe_area = {100, 120, 800, 1700};
  o->interface()._safe_margins();
  EXPECT_FLOAT_EQ(root->offset(eng::Side::Left), 100.0f);
  EXPECT_FLOAT_EQ(root->offset(eng::Side::Top), 120.0f);
  EXPECT_FLOAT_EQ(root->offset(eng::Side::Right), -100.0f);
  EXPECT_FLOAT_EQ(root->offset(eng::Side::Bottom), -180.0f);
  // Left and top unchanged: nothing is set, even when the bottom would move.
  d.safe_area = {100, 120, 800, 1600};
  o->interface()._safe_margins();
  EXPECT_FLOAT_EQ(root->offset(eng::Side::Bottom), -180.0f);
  // The first pass runs by itself at the end of the first frame.
  remake(true, {1000, 2000});
  EXPECT_GT(o->interface().ui_root()->offset(eng::Side::Left), 0.0f);
}

TEST_F(OverviewBar, TourAndQuizPanelsAreAtMost840Wide) {
  struct Case {
    glm::vec2 px;
    float width;
  } cases[] = {{{1920, 1080}, 840.0f}, {{600, 900}, 564.0f}};
  for (auto c : cases) {
    ui->set_viewport_override(c.px, 1.0f);
    o->tour().panel()->start(0);
    frame();
    EXPECT_FLOAT_EQ(o->tour().panel()->size().x, c.width) << c.px.x;
    o->quiz().start_quiz();
    frame();
    EXPECT_FLOAT_EQ(o->quiz().panel()->size().x, c.width) << c.px.x;
    o->quiz().panel()->stop_quiz();
  }
}

TEST_F(OverviewBar, PersianRunsRightToLeftWithItsOwnNamesAndWesternTallies) {
  o->interface().set_language("fa");
  frame();
  EXPECT_TRUE(o->interface().ui_root()->is_rtl());
  const ov::Bar& b = bar();
  EXPECT_EQ(b.languages->item_text(0), "English");
  EXPECT_EQ(b.languages->item_text(1), "\xD9\x81\xD8\xA7\xD8\xB1\xD8\xB3\xDB\x8C");
  EXPECT_EQ(b.languages->item_text(2), "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E");
  EXPECT_EQ(b.languages->selected(), 1);
  // Along each row the controls run from the right edge leftward.
  auto cs = controls();
  EXPECT_EQ(cs.front()->rect().end().x, 1280 - 18);
  for (std::size_t i = 1; i < cs.size(); ++i) {
    const auto &a = cs[i - 1]->rect(), &c = cs[i]->rect();
    if (std::fabs(a.center().y - c.center().y) < 1.0f)
      EXPECT_LT(c.end().x, a.pos.x) << cs[i]->name();
    else
      EXPECT_GT(c.center().y, a.center().y) << cs[i]->name();
  }
  // The plan's tally keeps Western digits.
  o->_show_info(record("gate"), false);
  EXPECT_EQ(o->interface().minimap()->counter_text().find_first_not_of("0123456789 /"), std::string::npos);
}

TEST_F(OverviewBar, ThePersianHelpLineReadsFromTheRight) {
  o->interface().set_language("fa");
  frame();
  eng::Label* help = o->interface().help();
  const eng::TextLayout& l = help->text_layout();
  ASSERT_FALSE(l.glyphs.empty());
  const std::string& text = l.text;
  auto x_of = [&](std::size_t byte) {
    // The glyph of the cluster holding that byte.
    float x = -1.0f;
    std::uint32_t best = 0;
    for (const auto& g : l.glyphs)
      if (g.cluster <= byte && g.cluster >= best && g.cluster < text.size()) {
        best = g.cluster;
        x = g.pos.x;
      }
    return x;
  };
  // The first item stands at the right end; each key stands to the right of
  // its action ("N: names" reads N first, from the right).
  const float first = x_of(0);
  for (const auto& g : l.glyphs) EXPECT_LE(g.pos.x, first + 0.01f);
  for (const char* key : {"WASD", "N:", "T:"}) {
    std::size_t k = text.find(key);
    ASSERT_NE(k, std::string::npos) << key;
    std::size_t action = text.find(' ', k) + 1;
    EXPECT_GT(x_of(k), x_of(action)) << key;
  }
}

TEST_F(OverviewBar, GrownFromAFoldedBarEveryControlHasItsWholeWidthAgain) {
  ui->set_viewport_override({320, 240}, 0.75f);
  frame();
  ASSERT_TRUE(bar().bar->folded());
  ui->set_viewport_override({1100, 700}, 700.0f / 720.0f);
  frame();
  frame();
  EXPECT_FALSE(bar().bar->folded());
  for (auto* k : controls()) {
    if (!k->visible() || k == bar().slider) continue;
    EXPECT_GE(k->rect().size.x + 0.5f, k->combined_minimum_size().x) << k->name();
  }
}

TEST_F(OverviewBar, TheBarStaysWholeOnSmallWindowsAndAfterAResize) {
  struct Case {
    glm::vec2 px;
    float scale;
  } cases[] = {{{1280, 720}, 1.0f}, {{800, 600}, 600.0f / 720.0f}, {{320, 240}, 0.75f}, {{1920, 1080}, 1.5f}};
  for (auto c : cases) {
    ui->set_viewport_override(c.px, c.scale);
    frame();
    const glm::vec2 root = o->interface().ui_root()->size();
    eng::ToolBar* tb = bar().bar;
    for (bool unfold : {false, true}) {
      if (unfold) {
        if (!tb->folded()) continue;
        const float help_bottom = o->interface().help()->rect().end().y;
        tb->set_unfolded(true);
        frame();
        EXPECT_FALSE(tb->folded()) << c.px.x;
        // Open over the view like a menu: the help line, whose place it
        // covers, hides; the panels above it stay where they were.
        EXPECT_FALSE(o->interface().help()->visible()) << c.px.x;
        EXPECT_EQ(o->interface().help()->rect().end().y, help_bottom) << c.px.x;
      }
      std::vector<eng::Control*> shown;
      for (auto* k : controls())
        if (k->visible()) shown.push_back(k);
      if (tb->fold_button()->visible()) shown.push_back(tb->fold_button());
      EXPECT_GE(shown.size(), 2u) << c.px.x;
      EXPECT_TRUE(bar().slider->visible()) << c.px.x << ": the hour is always at hand";
      for (auto* k : shown) {
        const eng::Rect2 r = k->rect();
        EXPECT_GE(r.pos.x, 0.0f) << k->name() << " " << c.px.x;
        EXPECT_LE(r.end().x, root.x + 0.01f) << k->name() << " " << c.px.x;
        EXPECT_GE(r.pos.y, 0.0f) << k->name() << " " << c.px.x;
        EXPECT_LE(r.end().y, root.y - 14.0f + 0.01f) << k->name() << " " << c.px.x;
      }
      for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
          const eng::Rect2 a = shown[i]->rect(), b = shown[j]->rect();
          EXPECT_TRUE(a.end().x <= b.pos.x || b.end().x <= a.pos.x || a.end().y <= b.pos.y || b.end().y <= a.pos.y)
              << shown[i]->name() << " and " << shown[j]->name() << " at " << c.px.x;
        }
      if (!unfold) {
        // Folded or not, the bar takes at most a quarter of the height
        // (one row at least), and the help line stands above it.
        EXPECT_LE(tb->rect().size.y, std::max(44.0f, root.y * 0.25f)) << c.px.x;
        EXPECT_LE(o->interface().help()->rect().end().y, tb->rect().pos.y) << c.px.x;
      }
      if (unfold) continue;
      // Whatever is open stands above the bar.
      o->tour().panel()->start(0);
      frame();
      EXPECT_LE(o->tour().panel()->rect().end().y, tb->rect().pos.y) << c.px.x;
      o->tour().panel()->stop_tour();
    }
    tb->set_unfolded(false);
    frame();
    EXPECT_TRUE(o->interface().help()->visible()) << c.px.x;
  }
  // Back at the first size, nothing is folded.
  ui->set_viewport_override({1280, 720}, 1.0f);
  frame();
  EXPECT_FALSE(bar().bar->folded());
  for (auto* k : controls()) EXPECT_TRUE(k->visible()) << k->name();
}

TEST_F(OverviewBar, ALanguageSwitchCarriesTheOverlayWithoutAFlight) {
  o->interface().perf()->show();
  o->tour().panel()->start(3);
  o->tour().panel()->set_auto(true);
  land();
  const glm::vec3 target = o->rig->_t_target;
  o->interface().set_language("ja");
  frame();
  EXPECT_TRUE(o->interface().perf()->visible());
  EXPECT_TRUE(o->tour().panel()->showing());
  EXPECT_EQ(o->tour().panel()->index, 3);
  EXPECT_TRUE(o->tour().panel()->auto_advance);
  EXPECT_FALSE(o->rig->is_flying());
  EXPECT_EQ(o->rig->_t_target, target);
  EXPECT_EQ(bar().languages->selected(), 2);
  EXPECT_EQ(bar().tour->text(), I18n::t("tour.start"));
  o->interface().perf()->hide();
  o->interface().set_language("en");
  frame();
  EXPECT_FALSE(o->interface().perf()->visible());
}

}  // namespace
