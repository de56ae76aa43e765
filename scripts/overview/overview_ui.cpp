#include "scripts/overview/overview_ui.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/config_file.h"
#include "engine/platform/display.h"
#include "engine/scene/class_registry.h"
#include "engine/scene3d/label_3d.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_layer.h"
#include "engine/ui/h_slider.h"
#include "engine/ui/label.h"
#include "engine/ui/link_button.h"
#include "engine/ui/option_button.h"
#include "engine/ui/panel.h"
#include "engine/ui/switch_button.h"
#include "engine/ui/theme.h"
#include "scripts/i18n.h"
#include "scripts/overview/minimap.h"
#include "scripts/overview/overview.h"
#include "scripts/overview/overview_follow.h"
#include "scripts/overview/overview_labels.h"
#include "scripts/overview/overview_lighting.h"
#include "scripts/ui/perf_overlay.h"
#include "scripts/overview/overview_tour.h"
#include "scripts/overview/tour.h"

namespace ov {
namespace {

const glm::vec4 OUTLINE_DARK{0.0f, 0.0f, 0.0f, 0.7f};
constexpr const char* SITE_FILE = "data/site.json";
constexpr glm::vec2 MINIMAP_AT{18.0f, 56.0f};

}  // namespace

void Interface::build() {
  layer_ = root_.add_new<eng::CanvasLayer>("Interface");
  ui_ = layer_->add_new<eng::Control>("UiRoot");
  ui_->set_full_rect();
  ui_->set_mouse_filter(eng::MouseFilter::Pass);
  bool phone = eng::Display::get().phone;

  // The statistics overlay, shown from the start on phones and tablets.
  auto overlay = eng::ClassRegistry::create("scripts/ui/perf_overlay");
  perf_ = dynamic_cast<ui::PerfOverlay*>(overlay.get());
  if (perf_) {
    perf_->top_centre = true;  // read once, as it enters the scene
    perf_->set_visible(phone);
    ui_->add_child(std::move(overlay));
  }

  // Title line across the top.
  title_ = ui_->add_new<eng::Label>(I18n::t("app.title") + "  \xC2\xB7  " + I18n::t("ov.subtitle"), "Title");
  title_->set_anchors(0, 0, 1, 0);
  title_->set_offsets(18, 12, -18, 48);
  title_->set_font_size(26);
  title_->set_outline(6, OUTLINE_DARK);
  title_->set_mouse_filter(eng::MouseFilter::Ignore);

  // The terrace plan; its visited places come back from the settings file.
  std::string error;
  std::vector<glm::vec2> outline = Minimap::load_outline(SITE_FILE, &error);
  if (!error.empty()) eng::log_warning("overview: " + error);
  std::vector<LabelRecord> records;
  for (const auto& e : root_.labels().entries()) records.push_back(e.data);
  minimap_ = ui_->add_new<Minimap>(std::move(outline), records, I18n::settings_path());
  minimap_->set_position(MINIMAP_AT);
  minimap_->picked.connect(root_, [this](const std::string& id) {
    for (const auto& e : root_.labels().entries())
      if (e.data.id == id) root_._show_info(e.data, true);
  });
  root_.activities.map = minimap_;

  // The bar along the bottom.
  auto* bar = ui_->add_new<eng::HBoxContainer>("Bar");
  bar_ = bar;
  bar->set_anchors(0, 1, 1, 1);
  bar->set_offsets(18, -58, -18, -14);
  bar->set_separation(14);
  bar->set_mouse_filter(eng::MouseFilter::Pass);

  hour_label_ = bar->add_new<eng::Label>("", "HourLabel");
  hour_label_->set_custom_minimum_size({170, 0});
  hour_label_->set_valign(eng::VAlign::Center);
  hour_label_->set_outline(5, OUTLINE_DARK);

  slider_ = bar->add_new<eng::HSlider>("HourSlider");
  slider_->set_custom_minimum_size({260, 30});
  slider_->set_range(Lighting::HOUR_MIN, Lighting::HOUR_MAX);
  slider_->set_step(0.05);
  slider_->set_value_no_signal(root_.hour());
  slider_->set_v_size_flags(eng::SIZE_SHRINK_CENTER);
  slider_->set_tooltip(I18n::t("tip.hour"));
  slider_->value_changed.connect(root_, [this](double v) { root_._set_hour(v); });

  auto* presets = bar->add_new<eng::OptionButton>("LightPresets");
  presets->set_custom_minimum_size({150, 44});
  presets->set_caption(I18n::t("light.title"));
  for (auto& p : Lighting::LIGHT_PRESETS) presets->add_item(I18n::t(p.key));
  presets->set_focus_mode(eng::FocusMode::None);
  presets->set_tooltip(I18n::t("tip.light"));
  presets->item_selected.connect(root_, [this, presets](int i) {
    if (i < 0 || i >= int(Lighting::LIGHT_PRESETS.size())) return;
    root_.ease_hour(Lighting::LIGHT_PRESETS[std::size_t(i)].hour, 2.5);
    presets->select(-1);  // the list always reads "light.title"
  });

  auto* tour = bar->add_new<eng::Button>(I18n::t("tour.start"), "TourButton");
  tour->set_custom_minimum_size({150, 44});
  tour->set_focus_mode(eng::FocusMode::None);
  tour->set_tooltip(I18n::t("tip.tour"));
  tour->pressed.connect(root_, [this] { root_.tour().open(); });

  if (root_.follow().available()) {
    auto* follow = bar->add_new<eng::Button>(I18n::t("follow.button"), "Follow");
    follow->set_custom_minimum_size({0, 44});
    follow->set_focus_mode(eng::FocusMode::None);
    follow->set_tooltip(I18n::t("tip.follow"));
    follow->pressed.connect(root_, [this] { root_.follow().start_follow(); });
  }

  auto* langs = bar->add_new<eng::OptionButton>("Languages");
  langs->set_custom_minimum_size({130, 44});
  for (auto code : I18n::LANGS) langs->add_item(I18n::NAMES.find(code)->second);
  for (std::size_t i = 0; i < I18n::LANGS.size(); ++i)
    if (I18n::LANGS[i] == I18n::lang()) langs->select(int(i));
  langs->set_tooltip("Language / \xD8\xB2\xD8\xA8\xD8\xA7\xD9\x86 / \xE8\xA8\x80\xE8\xAA\x9E");
  langs->set_focus_mode(eng::FocusMode::None);
  langs->item_selected.connect(root_, [this](int i) {
    if (i < 0 || i >= int(I18n::LANGS.size())) return;
    std::string code(I18n::LANGS[std::size_t(i)]);
    // The list belongs to the layer that the switch destroys.
    root_.tree()->call_deferred([this, code] { set_language(code); });
  });

  auto* home = bar->add_new<eng::Button>(I18n::t("ov.home"), "Home");
  home->set_custom_minimum_size({0, 44});
  home->set_focus_mode(eng::FocusMode::None);
  home->set_tooltip(I18n::t("tip.home"));
  home->pressed.connect(root_, [this] { root_.go_home(); });

  auto* about = bar->add_new<eng::Button>(I18n::t("ov.about"), "About");
  about->set_custom_minimum_size({0, 44});
  about->set_focus_mode(eng::FocusMode::None);
  about->set_tooltip(I18n::t("tip.about"));
  about->pressed.connect(root_, [this] {
    if (root_.labels().info_showing() && root_.labels().info().kind == Labels::InfoData::Kind::About)
      root_.labels().hide_info();
    else
      root_._show_about();
  });

  auto* names = bar->add_new<eng::SwitchButton>(I18n::t("ov.names"), "Names");
  names->set_pressed_no_signal(root_.labels().labels_on());
  names->set_tooltip(I18n::t("tip.names"));
  names->toggled.connect(root_, [this](bool on) { root_.labels().set_labels_on(on); });

  // Help line above the bar.
  help_ = ui_->add_new<eng::Label>(I18n::t(phone ? "ov.help_touch" : "ov.help"), "Help");
  help_->set_anchors(0, 1, 1, 1);
  help_->set_offsets(18, -84, -18, -62);
  help_->set_font_size(15);
  help_->set_outline(5, OUTLINE_DARK);
  help_->set_trim(true);
  help_->set_align(eng::HAlign::End);
  help_->set_mouse_filter(eng::MouseFilter::Ignore);

  // The information panel, hung from the top-right corner.
  root_.labels().build_panel(ui_);
  // The tour's panel, centred above the bar.
  root_.tour().build_panel(ui_);

  if (I18n::rtl()) ui_->set_layout_direction(eng::LayoutDirection::Rtl);
}

void Interface::show_hour(double h) {
  if (slider_) slider_->set_value_no_signal(h);
  if (hour_label_) hour_label_->set_text(Lighting::hour_label_text(h));
}

void Interface::set_language(const std::string& l) {
  if (l == I18n::lang() || !I18n::is_lang(l)) return;
  I18n::set_lang(l, true);
  root_.labels().relabel(l);
  Labels::InfoData shown = root_.labels().info_showing() ? root_.labels().info() : Labels::InfoData{};
  bool perf_shown = perf_ && perf_->visible();
  if (layer_) {
    layer_->queue_free();
    // The old widgets go at the end of the frame; forget them now.
    layer_ = nullptr;
    root_.labels().forget_panel();
    root_.activities.map = nullptr;
    minimap_ = nullptr;
    bar_ = nullptr;
    perf_ = nullptr;
    root_.tour().forget_panel();
  }
  build();
  if (perf_) perf_->set_visible(perf_shown);
  root_._set_hour(root_.hour());
  if (shown.kind == Labels::InfoData::Kind::About)
    root_._show_about();
  else if (shown.kind == Labels::InfoData::Kind::Place)
    root_._show_info(shown.place, false);
  else if (shown.kind == Labels::InfoData::Kind::Follow)
    root_.follow()._show_follow();
}

std::vector<eng::Rect2> Interface::covers() const {
  std::vector<eng::Rect2> out;
  if (!layer_ || !layer_->visible()) return out;
  const eng::Control* over[] = {bar_, minimap_, root_.tour().panel()};
  for (const eng::Control* c : over)
    if (c && c->is_visible_in_tree()) out.push_back(c->rect());
  return out;
}

void Interface::show_help(bool on) {
  if (help_) help_->set_visible(on);
}

void Interface::set_today(bool on) {
  if (today_btn_) today_btn_->set_pressed_no_signal(on);
}

}  // namespace ov
