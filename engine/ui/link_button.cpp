/*
 * Draws a single unwrapped line of text with an underline and opens its address when activated.
 * Measuring and drawing set the same direction and ask the text block for the same unlimited
 * width, so they can share one remembered layout. Setters that alter the text's size must also
 * update the minimum size, or the control keeps room for the old text.
 */
#include "engine/ui/link_button.h"

#include "engine/scene/class_registry.h"
#include "engine/ui/canvas_layer.h"
#include "engine/ui/canvas_painter.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/url_opener.h"

namespace eng {

LinkButton::LinkButton(std::string text, std::string url, std::string name)
    : BaseButton(std::move(name)), url_(std::move(url)) {
  text_.text = std::move(text);
  text_.style.size = Theme::get().font_size;
}

float LinkButton::scale() const {
  if (layer() && layer()->scale() > 0.0f) return layer()->scale();
  if (UiSystem* u = ui()) return u->scale();
  return 1.0f;
}

void LinkButton::set_text(std::string t) {
  text_.text = std::move(t);
  update_minimum_size();
  queue_redraw();
}

void LinkButton::set_font_size(float s) {
  text_.style.size = s;
  update_minimum_size();
  queue_redraw();
}

void LinkButton::on_direction_changed() {
  update_minimum_size();
  queue_redraw();
}

// The direction is written into the mutable text block before the layout is requested, because it
// is part of what the block compares. The 4 extra units of height leave 2 above and 2 below the
// text, which draw() centres.
glm::vec2 LinkButton::minimum_size() const {
  text_.style.direction = is_rtl() ? TextDirection::Rtl : TextDirection::Ltr;
  const TextLayout& l = text_.layout(0.0f, scale());
  return l.size / l.scale + glm::vec2(0.0f, 4.0f);
}

void LinkButton::draw(CanvasPainter& p) {
  const Theme& th = Theme::get();
  text_.style.direction = is_rtl() ? TextDirection::Rtl : TextDirection::Ltr;
  const TextLayout& l = text_.layout(0.0f, scale());
  glm::vec2 ts = l.size / l.scale;
  // In right-to-left layout the text sits against the right edge: width 120 with a text of 80
  // starts at 40.
  float x = is_rtl() ? size().x - ts.x : 0.0f;
  float y = (size().y - ts.y) * 0.5f;
  TextPaint paint;
  auto state = draw_state();
  paint.color = state == DrawState::Disabled ? th.text_disabled
                : state == DrawState::Normal ? th.link
                                             : th.link_hover;
  p.text(l, {x, y}, paint);
  // The underline hangs 2.5 units below the first line's baseline, found from the ascent converted
  // to units.
  float base = y + l.ascent / l.scale + 2.5f;
  p.polyline({{x, base}, {x + ts.x, base}}, paint.color * glm::vec4(1, 1, 1, 0.8f), 1.0f);
  if (has_focus()) p.rounded_rect(Rect2{{0, 0}, size()}.grown(2.0f), 4.0f, glm::vec4(0.0f), 1.5f, th.focus_ring);
}

// An empty address makes this do nothing, so the control then acts as a plain button.
void LinkButton::on_activated() {
  if (!url_.empty()) open_url(url_);
}

ENG_REGISTER_NODE_CLASS("LinkButton", LinkButton);

}  // namespace eng
