/*
 * Places a hidden panel beside an anchor, shows it and registers it with the UiSystem. Closing can
 * start here or in UiSystem::close_popup(), and the two call each other; each clears its own state
 * first, which ends the recursion.
 */
#include "engine/ui/popup_panel.h"

#include "engine/ui/canvas_layer.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui_system.h"

namespace eng {

PopupPanel::PopupPanel(std::string name) : PanelContainer(std::move(name)) {
  set_style(Theme::get().popup);
  set_visible(false);
}

PopupPanel::~PopupPanel() = default;

void PopupPanel::popup_at(const Rect2& anchor, float min_width) {
  CanvasLayer* l = layer();
  if (!l) return;
  set_custom_minimum_size({min_width, 0.0f});
  glm::vec2 m = combined_minimum_size();
  glm::vec2 vp = l->viewport_size();
  const float gap = 4.0f;
  float y = anchor.end().y + gap;
  // Flips above only if it overflows below and fits above: anchor 500 to 530, height 100, viewport
  // 600 turns y = 534 into 396.
  if (y + m.y > vp.y && anchor.pos.y - gap - m.y >= 0.0f) y = anchor.pos.y - gap - m.y;
  // Aligned with the anchor's start edge: its right edge in right-to-left layout.
  float x = is_rtl() ? anchor.end().x - m.x : anchor.pos.x;
  x = std::clamp(x, 0.0f, std::max(vp.x - m.x, 0.0f));
  y = std::clamp(y, 0.0f, std::max(vp.y - m.y, 0.0f));
  set_anchors(0, 0, 0, 0);
  set_offsets(x, y, x + m.x, y + m.y);
  set_visible(true);
  if (UiSystem* u = ui()) u->open_popup(this);
}

void PopupPanel::close() {
  if (!visible()) return;
  // Hidden before close_popup(), which would otherwise find the panel open and emit `closed`
  // twice.
  set_visible(false);
  if (UiSystem* u = ui(); u && u->popup() == this) u->close_popup();
  closed.emit();
}

bool PopupPanel::gui_input(const InputEvent& e) {
  if (e.type == InputType::Key && e.pressed && e.key == SDLK_ESCAPE) {
    close();
    return true;
  }
  return false;
}

}  // namespace eng
