#include "scripts/overview/overview_ui.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/platform/display.h"
#include "engine/scene/class_registry.h"
#include "engine/ui/canvas_layer.h"
#include "engine/ui/h_slider.h"
#include "engine/ui/label.h"
#include "engine/ui/switch_button.h"
#include "engine/ui/tool_bar.h"
#include "engine/ui/ui_system.h"
#include "scripts/i18n.h"
#include "scripts/overview/minimap.h"
#include "scripts/overview/overview.h"
#include "scripts/overview/overview_follow.h"
#include "scripts/overview/overview_labels.h"
#include "scripts/overview/overview_lighting.h"
#include "scripts/overview/overview_quiz.h"
#include "scripts/overview/overview_tour.h"
#include "scripts/overview/panel_dock.h"
#include "scripts/overview/quiz.h"
#include "scripts/overview/tour.h"
#include "scripts/ui/perf_overlay.h"

namespace ov {
namespace {

const glm::vec4 OUTLINE_DARK{0.0f, 0.0f, 0.0f, 0.7f};
constexpr const char* SITE_FILE = "data/site.json";
constexpr glm::vec2 MINIMAP_AT{18.0f, 56.0f};

}  // namespace

void Interface::build() {
  // 1-2. The layer, and the root over the whole window that lets clicks on
  // open ground through to the camera.
  layer_ = root_.add_new<eng::CanvasLayer>("Interface");
  ui_ = layer_->add_new<eng::Control>("UiRoot");
  ui_->set_full_rect();
  ui_->set_mouse_filter(eng::MouseFilter::Pass);
  // 3. A phone or tablet platform (not the renderer tier).
  const bool phone = eng::Display::get().phone;

  // 4. The statistics overlay, shown from the start on phones and tablets.
  auto overlay = eng::ClassRegistry::create("scripts/ui/perf_overlay");
  perf_ = dynamic_cast<ui::PerfOverlay*>(overlay.get());
  if (perf_) {
    perf_->top_centre = true;  // read once, as it enters the scene
    perf_->set_visible(phone);
    ui_->add_child(std::move(overlay));
    perf_->visibility_changed.connect(*ui_, [this] { _layout_top(); });
  }

  // 5. Phones keep clear of the display's unsafe edges; the viewport
  // outlives every layer, so its listener is attached once.
  if (phone) {
    ui_->resized.connect(*ui_, [this] { _safe_margins(); });
    if (auto* u = eng::UiSystem::of(root_.tree()); u && !viewport_hooked_) {
      u->viewport_changed.connect(root_, [this] { _safe_margins(); });
      viewport_hooked_ = true;
    }
    if (root_.tree()) root_.tree()->call_deferred([this] { _safe_margins(); });
  }

  // 6. The title line.
  title_ = ui_->add_new<eng::Label>(I18n::t("app.title") + "  \xC2\xB7  " + I18n::t("ov.subtitle"), "Title");
  title_->set_anchors(0, 0, 1, 0);
  title_->set_offsets(TITLE_MARGIN, TITLE_TOP, -TITLE_MARGIN, TITLE_TOP + TITLE_HEIGHT);
  title_->set_font_size(26);
  title_->set_outline(6, OUTLINE_DARK);
  title_->set_trim(true);
  title_->set_mouse_filter(eng::MouseFilter::Ignore);

  // 7. The terrace plan.
  build_minimap();

  // 8. The bar.
  bar_ = Bar::build(root_, *this, ui_);

  // 9. The help line above the bar.
  help_ = ui_->add_new<eng::Label>(I18n::t(phone ? "ov.help_touch" : "ov.help"), "Help");
  help_->set_anchors(0, 1, 1, 1);
  help_->set_font_size(15);
  help_->set_outline(5, OUTLINE_DARK);
  help_->set_trim(true);
  help_->set_align(eng::HAlign::End);
  help_->set_mouse_filter(eng::MouseFilter::Ignore);

  // 10. The information panel, hung from the top-right corner.
  root_.labels().build_panel(ui_);
  // 11-12. The tour's and the quiz's panels, centred above the bar; a
  // rebuild carries their state.
  root_.tour().build_panel(ui_);
  root_.quiz().build_panel(ui_);

  // 13. Their width, and everything above the bar, follow the root's size
  // and the bar's rows.
  ui_->resized.connect(*ui_, [this] {
    _layout_tour();
    _layout_top();
  });
  bar_.bar->resized.connect(*ui_, [this] { _layout_tour(); });
  _layout_tour();

  // The title gives way to the information panel.
  if (auto* info = root_.labels().panel()) {
    info->visibility_changed.connect(*ui_, [this] { _layout_top(); });
    info->resized.connect(*ui_, [this] { _layout_top(); });
  }
  _layout_top();

  // 14. Persian runs right to left, every widget inside with it.
  if (I18n::rtl()) ui_->set_layout_direction(eng::LayoutDirection::Rtl);
}

void Interface::build_minimap() {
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
}

void Interface::_layout_tour() {
  if (!ui_) return;
  const glm::vec2 size = ui_->size();
  if (bar_.bar) bar_.bar->set_max_rows(Bar::max_rows_for(size.y));
  // Unfolded, the bar opens over what stands above it, which stays put.
  if (bar_.bar && bar_.bar->unfolded()) return;
  // The bar grows upward with its rows; what stands above it moves with it.
  const float bar_top = Bar::BOTTOM + std::max(Bar::ROW_HEIGHT, bar_.bar ? bar_.bar->size().y : 0.0f);
  if (help_) help_->set_offsets(Bar::MARGIN, -(bar_top + HELP_ABOVE_BAR + HELP_HEIGHT), -Bar::MARGIN,
                                -(bar_top + HELP_ABOVE_BAR));
  const float lift = bar_top + PANEL_ABOVE_BAR;
  if (Tour* t = root_.tour().panel()) dock_bottom_panel(*t, size.x, lift);
  if (Quiz* q = root_.quiz().panel()) dock_bottom_panel(*q, size.x, lift);
}

void Interface::_layout_top() {
  if (!ui_ || !title_) return;
  // The title line gives way, cut short with an ellipsis, to the
  // information panel that shares the top of the root with it.
  float room = TITLE_MARGIN;  // kept free at the end edge
  if (auto* info = root_.labels().panel(); info && info->visible()) room += info->size().x + TITLE_MARGIN;
  title_->set_offset(eng::Side::Right, -room);
  const float top = (perf_ && perf_->visible()) ? TITLE_TOP_UNDER_OVERLAY : TITLE_TOP;
  title_->set_offset(eng::Side::Top, top);
  title_->set_offset(eng::Side::Bottom, top + TITLE_HEIGHT);
}

void Interface::_safe_margins() {
  if (!ui_) return;
  auto* u = eng::UiSystem::of(root_.tree());
  const eng::Display& d = eng::Display::get();
  const glm::vec2 vp = u ? u->viewport_size() : glm::vec2(d.window_size) / d.ui_scale;
  const glm::vec2 win = u ? u->window_size() : glm::vec2(d.window_size);
  const glm::vec2 k = (win.x > 0.0f && win.y > 0.0f) ? vp / win : glm::vec2(1.0f);
  const glm::vec4 safe(d.safe_area);  // x, y, width, height in window pixels
  const float side = vp.x * PHONE_SIDE, top_bottom = vp.y * PHONE_TOP_BOTTOM;
  const float left = std::max(safe.x * k.x, side);
  const float top = std::max(safe.y * k.y, top_bottom);
  const float right = safe.z > 0.0f ? std::max((win.x - (safe.x + safe.z)) * k.x, side) : side;
  const float bottom = safe.w > 0.0f ? std::max((win.y - (safe.y + safe.w)) * k.y, top_bottom) : top_bottom;
  constexpr float TOLERANCE = 1e-4f;
  if (std::fabs(left - ui_->offset(eng::Side::Left)) <= TOLERANCE &&
      std::fabs(top - ui_->offset(eng::Side::Top)) <= TOLERANCE)
    return;
  ui_->set_margins(left, top, right, bottom);
}

void Interface::show_hour(double h) {
  if (bar_.slider) bar_.slider->set_value_no_signal(h);
  if (bar_.hour_label) bar_.hour_label->set_text(Lighting::hour_label_text(h));
}

void Interface::drop_layer() {
  if (!layer_) return;
  layer_->queue_free();
  // The old widgets go at the end of the frame; forget them now.
  layer_ = nullptr;
  ui_ = nullptr;
  title_ = help_ = nullptr;
  bar_ = Bar{};
  root_.labels().forget_panel();
  root_.activities.map = nullptr;
  minimap_ = nullptr;
  perf_ = nullptr;
  root_.tour().forget_panel();
  root_.quiz().forget_panel();
}

void Interface::set_language(const std::string& l) {
  if (l == I18n::lang() || !I18n::is_lang(l)) return;
  I18n::set_lang(l, true);
  root_.labels().relabel(l);
  // What shows is carried across the rebuild: the tour's stop and
  // auto-advance and the quiz's question and score by their parts, the
  // panel's content and the overlay here.
  Labels::InfoData shown = root_.labels().info_showing() ? root_.labels().info() : Labels::InfoData{};
  const bool perf_shown = perf_ && perf_->visible();
  drop_layer();
  build();
  if (perf_) perf_->set_visible(perf_shown);
  root_._set_hour(root_.hour());
  if (shown.kind == Labels::InfoData::Kind::About)
    root_._show_about();
  else if (shown.kind == Labels::InfoData::Kind::Follow)
    root_.follow()._show_follow();
  else if (shown.kind == Labels::InfoData::Kind::Place)
    root_._show_info(shown.place, false);
}

std::vector<eng::Rect2> Interface::covers() const {
  std::vector<eng::Rect2> out;
  if (!layer_ || !layer_->visible()) return out;
  const eng::Control* over[] = {bar_.bar, minimap_, root_.tour().panel(), root_.quiz().panel()};
  for (const eng::Control* c : over)
    if (c && c->is_visible_in_tree()) out.push_back(c->rect());
  return out;
}

void Interface::show_help(bool on) {
  // The unfolded bar covers the help line's place.
  if (help_) help_->set_visible(on && !(bar_.bar && bar_.bar->unfolded()));
}

void Interface::set_today(bool on) {
  if (bar_.today) bar_.today->set_pressed_no_signal(on);
}

}  // namespace ov
