/*
 * Draws styled backgrounds and fits children into a rect less its margins. In a margin container,
 * minimum_size() reports the largest visible child plus margins, and layout_children() later gives
 * each visible child that same inner area through fit_child(), so several children overlap.
 * PanelContainer adds a style whose content margin becomes the container's margin.
 */
#include "engine/ui/panel.h"

#include "engine/scene/class_registry.h"
#include "engine/ui/canvas_painter.h"
#include "engine/ui/theme.h"

namespace eng {

void fit_child(Control* c, const Rect2& area, bool rtl) {
  fit_child(c, area, rtl, c->h_size_flags(), c->v_size_flags());
}

// Each axis is handled alone. Filling takes the whole area but never less than the child's
// minimum; otherwise the child gets its minimum and is shifted within the spare room. For a child
// of 40 in an area of 100, the offset is 0 at the begin, 30 centred and 60 at the end.
// Right-to-left layout swaps begin and end horizontally; the vertical axis is not mirrored.
void fit_child(Control* c, const Rect2& area, bool rtl, std::uint8_t hf, std::uint8_t vf) {
  glm::vec2 m = c->combined_minimum_size();
  Rect2 r = area;
  auto axis = [](float& pos, float& size, float min, std::uint8_t flags, bool flip) {
    if (flags & SIZE_FILL) {
      size = std::max(size, min);
      return;
    }
    float spare = size - min;
    size = min;
    float at = (flags & SIZE_SHRINK_CENTER) ? spare * 0.5f : (flags & SIZE_SHRINK_END) ? spare : 0.0f;
    if (flip && !(flags & SIZE_SHRINK_CENTER)) at = spare - at;
    pos += at;
  };
  axis(r.pos.x, r.size.x, m.x, hf, rtl);
  axis(r.pos.y, r.size.y, m.y, vf, false);
  c->set_rect(r);
}

// The theme's style is copied, so a later change of theme does not reach an existing panel by
// itself.
Panel::Panel(std::string name) : Control(std::move(name)) { style_ = Theme::get().panel; }

void Panel::set_style(const PanelStyle& s) {
  style_ = s;
  queue_redraw();
}

void Panel::draw(CanvasPainter& p) { style_.draw(p, {{0, 0}, size()}); }

MarginContainer::MarginContainer(std::string name) : Control(std::move(name)) {
  set_mouse_filter(MouseFilter::Pass);
}

void MarginContainer::set_margins_inside(glm::vec4 m) {
  margins_ = m;
  update_minimum_size();
}

// Takes the maximum on each axis, not the sum, because the children share one area. Hidden
// children take no room.
glm::vec2 MarginContainer::minimum_size() const {
  glm::vec2 m{0.0f};
  for_each_child_control([&](Control* c) {
    if (c->visible()) m = glm::max(m, c->combined_minimum_size());
  });
  return m + glm::vec2(margins_.x + margins_.z, margins_.y + margins_.w);
}

void MarginContainer::layout_children() {
  bool rtl = is_rtl();
  // Margins of 10 left and 20 right become 20 left and 10 right in right-to-left layout.
  float l = rtl ? margins_.z : margins_.x, r = rtl ? margins_.x : margins_.z;
  Rect2 area = rect().inset(l, margins_.y, r, margins_.w);
  for_each_child_control([&](Control* c) {
    if (c->visible()) fit_child(c, area, rtl);
  });
}

// The base constructor has set the mouse filter to Pass, so Stop has to be set here, after it.
PanelContainer::PanelContainer(std::string name) : MarginContainer(std::move(name)) {
  set_mouse_filter(MouseFilter::Stop);
  set_style(Theme::get().panel);
}

// Also overwrites margins set earlier with set_margins_inside(), so custom margins must be set
// after the style.
void PanelContainer::set_style(const PanelStyle& s) {
  style_ = s;
  set_margins_inside(s.content_margin);
  queue_redraw();
}

void PanelContainer::draw(CanvasPainter& p) { style_.draw(p, {{0, 0}, size()}); }

ENG_REGISTER_NODE_CLASS("Panel", Panel);
ENG_REGISTER_NODE_CLASS("MarginContainer", MarginContainer);
ENG_REGISTER_NODE_CLASS("PanelContainer", PanelContainer);

}  // namespace eng
