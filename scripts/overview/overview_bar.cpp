/*
 * Builds the controls in one pass: each is added to the tool bar, given its starting state from
 * the root, and connected to a handler that passes later changes on to the root or one of its
 * parts. The follow mode, materials and labels are read while building, so they must be ready
 * before `build` runs. Texts are looked up once, at creation, which is why a change of language
 * goes through the interface and a new layer instead of relabelling the controls. The handlers
 * hold references to the root and the interface, and both must outlive the connections.
 */
#include "scripts/overview/overview_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/h_slider.h"
#include "engine/ui/label.h"
#include "engine/ui/option_button.h"
#include "engine/ui/switch_button.h"
#include "engine/ui/tool_bar.h"
#include "scripts/i18n.h"
#include "scripts/overview/overview.h"
#include "scripts/overview/overview_follow.h"
#include "scripts/overview/overview_labels.h"
#include "scripts/overview/overview_lighting.h"
#include "scripts/overview/overview_materials.h"
#include "scripts/overview/overview_quiz.h"
#include "scripts/overview/overview_tour.h"
#include "scripts/overview/overview_ui.h"

namespace ov {
namespace {

const glm::vec4 OUTLINE_DARK{0.0f, 0.0f, 0.0f, 0.7f};

// A button of the bar: never takes the keyboard focus (keys stay the view's).
eng::Button* bar_button(eng::Control* bar, const char* key, const char* name, float min_width) {
  auto* b = bar->add_new<eng::Button>(I18n::t(key), name);
  b->set_custom_minimum_size({min_width, Bar::ROW_HEIGHT});
  b->set_focus_mode(eng::FocusMode::None);
  return b;
}

// The starting state is set without a signal, so building the bar does not count as a toggle by
// the visitor. The focus mode is left alone here, unlike in `bar_button`; a caller that wants no
// focus sets it itself.
eng::SwitchButton* bar_switch(eng::Control* bar, const char* key, const char* name, bool on) {
  auto* s = bar->add_new<eng::SwitchButton>(I18n::t(key), name);
  s->set_custom_minimum_size({0, Bar::ROW_HEIGHT});
  s->set_pressed_no_signal(on);
  return s;
}

}  // namespace

// Solves n * ROW_HEIGHT + (n - 1) * ROW_GAP <= root_height * MAX_SHARE for n; the added ROW_GAP
// stands for the gap that the last row lacks. For a height of 720 the share is 180, and (180 + 8)
// / 52 rounds down to 3 rows, which take 148, while 4 would take 200. A very low root still gets
// one row.
int Bar::max_rows_for(float root_height) {
  return std::max(1, int(std::floor((root_height * MAX_SHARE + ROW_GAP) / (ROW_HEIGHT + ROW_GAP))));
}

Bar Bar::build(Overview& root, Interface& ui, eng::Control* ui_root) {
  Bar b;
  b.bar = ui_root->add_new<eng::ToolBar>("Bar");
  b.bar->set_anchors(0, 1, 1, 1);
  // Both vertical offsets count from the bottom edge, so one row spans -58 to -14. Growing towards
  // the beginning makes further rows extend upwards and keeps the bottom margin.
  b.bar->set_offsets(MARGIN, -(BOTTOM + ROW_HEIGHT), -MARGIN, -BOTTOM);
  b.bar->set_grow(eng::GrowDirection::End, eng::GrowDirection::Begin);
  b.bar->set_separation(SEPARATION);
  b.bar->set_row_gap(ROW_GAP);
  b.bar->set_row_height(ROW_HEIGHT);
  b.bar->fold_button()->set_tooltip(I18n::t("ov.more"));
  eng::ToolBar* bar = b.bar;

  b.hour_label = bar->add_new<eng::Label>("", "HourLabel");
  b.hour_label->set_custom_minimum_size({170, 0});
  b.hour_label->set_valign(eng::VAlign::Center);
  b.hour_label->set_outline(5, OUTLINE_DARK);
  b.hour_label->set_trim(true);
  bar->set_compact_width(b.hour_label, HOUR_LABEL_COMPACT);

  // The slider keeps the default focus of a slider: a click gives it the
  // arrow keys.
  b.slider = bar->add_new<eng::HSlider>("HourSlider");
  b.slider->set_custom_minimum_size({260, 30});
  b.slider->set_range(Lighting::HOUR_MIN, Lighting::HOUR_MAX);
  // In hours: 0.05 is a step of three minutes.
  b.slider->set_step(0.05);
  b.slider->set_value_no_signal(root.hour());
  b.slider->set_v_size_flags(eng::SIZE_SHRINK_CENTER);
  b.slider->value_changed.connect(root, [&root](double v) { root._set_hour(v); });
  b.slider->set_tooltip(I18n::t("tip.hour"));
  bar->set_compact_width(b.slider, SLIDER_COMPACT);

  b.presets = bar->add_new<eng::OptionButton>("LightPresets");
  b.presets->set_custom_minimum_size({150, ROW_HEIGHT});
  b.presets->set_caption(I18n::t("light.title"));
  for (auto& p : Lighting::LIGHT_PRESETS) b.presets->add_item(I18n::t(p.key));
  b.presets->set_focus_mode(eng::FocusMode::None);
  b.presets->set_tooltip(I18n::t("tip.light"));
  // The handler copies this pointer and does not capture `b`, a local that is gone once `build`
  // has returned.
  eng::OptionButton* presets = b.presets;
  presets->item_selected.connect(root, [&root, presets](int i) {
    if (i < 0 || i >= int(Lighting::LIGHT_PRESETS.size())) return;
    root.ease_hour(Lighting::LIGHT_PRESETS[std::size_t(i)].hour, 2.5);
    presets->select(-1);  // the list always reads "light.title"
  });

  b.tour = bar_button(bar, "tour.start", "TourButton", 150);
  b.tour->set_tooltip(I18n::t("tip.tour"));
  b.tour->pressed.connect(root, [&root] { root.tour().open(); });

  // Decided once per build: without processions at this moment the button is not made, and
  // `follow` stays null for whoever uses the returned struct.
  if (root.follow().available()) {
    b.follow = bar_button(bar, "follow.button", "Follow", 0);
    b.follow->set_tooltip(I18n::t("tip.follow"));
    b.follow->pressed.connect(root, [&root] { root.follow().start_follow(); });
  }

  b.quiz = bar_button(bar, "quiz.start", "QuizButton", 0);
  b.quiz->set_tooltip(I18n::t("tip.quiz"));
  b.quiz->pressed.connect(root, [&root] { root.quiz().start_quiz(); });

  b.languages = bar->add_new<eng::OptionButton>("Languages");
  b.languages->set_custom_minimum_size({130, ROW_HEIGHT});
  // Every code in LANGS needs an entry in NAMES, because the result of `find` is dereferenced
  // directly. Items are added in the order of LANGS, so an item's index is also the index of its
  // code, both for the selection below and in the handler.
  for (auto code : I18n::LANGS) b.languages->add_item(I18n::NAMES.find(code)->second);
  for (std::size_t i = 0; i < I18n::LANGS.size(); ++i)
    if (I18n::LANGS[i] == I18n::lang()) b.languages->select(int(i));
  b.languages->set_tooltip("Language / \xD8\xB2\xD8\xA8\xD8\xA7\xD9\x86 / \xE8\xA8\x80\xE8\xAA\x9E");
  b.languages->set_focus_mode(eng::FocusMode::None);
  b.languages->item_selected.connect(root, [&root, &ui](int i) {
    if (i < 0 || i >= int(I18n::LANGS.size())) return;
    std::string code(I18n::LANGS[std::size_t(i)]);
    // The list belongs to the layer that the switch destroys.
    root.tree()->call_deferred([&ui, code] { ui.set_language(code); });
  });

  b.home = bar_button(bar, "ov.home", "Home", 0);
  b.home->set_tooltip(I18n::t("tip.home"));
  b.home->pressed.connect(root, [&root] { root.go_home(); });

  b.about = bar_button(bar, "ov.about", "About", 0);
  b.about->set_tooltip(I18n::t("tip.about"));
  // Closes the panel only if it is showing About; with another subject on display, the button
  // opens About.
  b.about->pressed.connect(root, [&root] {
    if (root.labels().info_showing() && root.labels().info().kind == Labels::InfoData::Kind::About)
      root.labels().hide_info();
    else
      root._show_about();
  });

  b.paint = bar_switch(bar, "ov.paint", "Paint", root.materials().painted());
  b.paint->set_focus_mode(eng::FocusMode::None);
  b.paint->set_tooltip(I18n::t("tip.paint"));
  b.paint->toggled.connect(root, [&root](bool on) { root.set_painted(on); });

  b.today = bar_switch(bar, "ov.today", "Today", root.now_mode());
  b.today->set_focus_mode(eng::FocusMode::None);
  b.today->set_tooltip(I18n::t("tip.today"));
  b.today->toggled.connect(root, [&root](bool on) { root.set_now(on); });

  // The names switch keeps a switch's default focus; the N key changes the
  // labels without moving it.
  b.names = bar_switch(bar, "ov.names", "Names", root.labels().labels_on());
  b.names->set_tooltip(I18n::t("tip.names"));
  b.names->toggled.connect(root, [&root](bool on) { root.labels().set_labels_on(on); });
  return b;
}

}  // namespace ov
