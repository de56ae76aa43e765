// The overview's interface layer: the title, the bar of controls, the help
// line and the information panel; rebuilt in a new language on a switch.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/config_file.h"
#include "engine/platform/display.h"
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
#include "scripts/overview/overview.h"
#include "scripts/overview/overview_labels.h"
#include "scripts/overview/overview_lighting.h"

namespace ov {
namespace {

const glm::vec4 OUTLINE_DARK{0.0f, 0.0f, 0.0f, 0.7f};

}  // namespace

std::string Overview::_lang() const { return I18n::lang(); }

void Overview::_build_ui() {
  _layer = add_new<eng::CanvasLayer>("Interface");
  _ui = _layer->add_new<eng::Control>("UiRoot");
  _ui->set_full_rect();
  _ui->set_mouse_filter(eng::MouseFilter::Pass);

  // Title line across the top.
  _title = _ui->add_new<eng::Label>(I18n::t("app.title") + "  \xC2\xB7  " + I18n::t("ov.subtitle"), "Title");
  _title->set_anchors(0, 0, 1, 0);
  _title->set_offsets(18, 12, -18, 48);
  _title->set_font_size(26);
  _title->set_outline(6, OUTLINE_DARK);
  _title->set_mouse_filter(eng::MouseFilter::Ignore);

  // The bar along the bottom.
  auto* bar = _ui->add_new<eng::HBoxContainer>("Bar");
  bar->set_anchors(0, 1, 1, 1);
  bar->set_offsets(18, -58, -18, -14);
  bar->set_separation(14);
  bar->set_mouse_filter(eng::MouseFilter::Pass);

  _hour_label = bar->add_new<eng::Label>("", "HourLabel");
  _hour_label->set_custom_minimum_size({170, 0});
  _hour_label->set_valign(eng::VAlign::Center);
  _hour_label->set_outline(5, OUTLINE_DARK);

  _slider = bar->add_new<eng::HSlider>("HourSlider");
  _slider->set_custom_minimum_size({260, 30});
  _slider->set_range(Lighting::HOUR_MIN, Lighting::HOUR_MAX);
  _slider->set_step(0.05);
  _slider->set_value_no_signal(hour());
  _slider->set_v_size_flags(eng::SIZE_SHRINK_CENTER);
  _slider->value_changed.connect(*this, [this](double v) { _set_hour(v); });

  auto* presets = bar->add_new<eng::OptionButton>("LightPresets");
  presets->set_custom_minimum_size({150, 44});
  presets->set_caption(I18n::t("light.title"));
  for (auto& p : Lighting::LIGHT_PRESETS) presets->add_item(I18n::t(p.key));
  presets->set_focus_mode(eng::FocusMode::None);
  presets->item_selected.connect(*this, [this, presets](int i) {
    if (i < 0 || i >= int(Lighting::LIGHT_PRESETS.size())) return;
    ease_hour(Lighting::LIGHT_PRESETS[std::size_t(i)].hour, 2.5);
    presets->select(-1);  // the list always reads "light.title"
  });

  auto* langs = bar->add_new<eng::OptionButton>("Languages");
  langs->set_custom_minimum_size({130, 44});
  for (auto code : I18n::LANGS) langs->add_item(I18n::NAMES.find(code)->second);
  for (std::size_t i = 0; i < I18n::LANGS.size(); ++i)
    if (I18n::LANGS[i] == _lang()) langs->select(int(i));
  langs->set_tooltip("Language / \xD8\xB2\xD8\xA8\xD8\xA7\xD9\x86 / \xE8\xA8\x80\xE8\xAA\x9E");
  langs->set_focus_mode(eng::FocusMode::None);
  langs->item_selected.connect(*this, [this](int i) {
    if (i < 0 || i >= int(I18n::LANGS.size())) return;
    std::string code(I18n::LANGS[std::size_t(i)]);
    // The list belongs to the layer that the switch destroys.
    tree()->call_deferred([this, code] { _set_language(code); });
  });

  auto* about = bar->add_new<eng::Button>(I18n::t("ov.about"), "About");
  about->set_custom_minimum_size({0, 44});
  about->set_focus_mode(eng::FocusMode::None);
  about->pressed.connect(*this, [this] {
    if (labels_->info_showing() && labels_->info().kind == Labels::InfoData::Kind::About)
      labels_->hide_info();
    else
      _show_about();
  });

  auto* names = bar->add_new<eng::SwitchButton>(I18n::t("ov.names"), "Names");
  names->set_pressed_no_signal(labels_->labels_on());
  names->toggled.connect(*this, [this](bool on) { labels_->set_labels_on(on); });

  // Help line above the bar.
  bool phone = eng::Display::get().phone;
  _help = _ui->add_new<eng::Label>(I18n::t(phone ? "ov.help_touch" : "ov.help"), "Help");
  _help->set_anchors(0, 1, 1, 1);
  _help->set_offsets(18, -84, -18, -62);
  _help->set_font_size(15);
  _help->set_outline(5, OUTLINE_DARK);
  _help->set_trim(true);
  _help->set_align(eng::HAlign::End);
  _help->set_mouse_filter(eng::MouseFilter::Ignore);

  // The information panel, hung from the top-right corner.
  labels_->build_panel(_ui);

  if (I18n::rtl()) _ui->set_layout_direction(eng::LayoutDirection::Rtl);
}

void Overview::_on_hour_shown(double h) {
  if (_slider) _slider->set_value_no_signal(h);
  if (_hour_label) _hour_label->set_text(Lighting::hour_label_text(h));
}

void Overview::_set_language(const std::string& l) {
  if (l == _lang() || !I18n::is_lang(l)) return;
  I18n::set_lang(l, true);
  labels_->relabel(l);
  Labels::InfoData shown = labels_->info_showing() ? labels_->info() : Labels::InfoData{};
  if (_layer) {
    _layer->queue_free();
    // The old widgets go at the end of the frame; forget them now.
    _layer = nullptr;
    labels_->forget_panel();
  }
  _build_ui();
  _set_hour(hour());
  if (shown.kind == Labels::InfoData::Kind::About)
    _show_about();
  else if (shown.kind == Labels::InfoData::Kind::Place)
    _show_info(shown.place, false);
}

}  // namespace ov
