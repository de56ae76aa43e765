/*
 * Draws a button's background, text and focus ring and works out the size its text needs. The base
 * class supplies the state, style_now() maps it to a theme style, and draw() paints background,
 * then text, then ring. Setters that can change the text's extent ask for a new minimum size as
 * well as a redraw, while purely visual ones only redraw.
 */
#include "engine/ui/button.h"

#include "engine/scene/class_registry.h"
#include "engine/ui/canvas_layer.h"
#include "engine/ui/canvas_painter.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui_system.h"

namespace eng {

Button::Button(std::string text, std::string name) : BaseButton(std::move(name)) {
  text_.text = std::move(text);
  text_.style.size = Theme::get().font_size;
}

float Button::scale() const {
  if (layer() && layer()->scale() > 0.0f) return layer()->scale();
  if (UiSystem* u = ui()) return u->scale();
  return 1.0f;
}

TextStyle Button::text_style() const {
  TextStyle st = text_.style;
  st.direction = is_rtl() ? TextDirection::Rtl : TextDirection::Ltr;
  return st;
}

void Button::set_text(std::string t) {
  if (t == text_.text) return;
  text_.text = std::move(t);
  update_minimum_size();
  queue_redraw();
}

void Button::set_font_size(float s) {
  text_.style.size = s;
  update_minimum_size();
  queue_redraw();
}

void Button::set_text_align(HAlign a) {
  align_ = a;
  queue_redraw();
}

void Button::set_flat(bool f) {
  flat_ = f;
  queue_redraw();
}

void Button::on_direction_changed() {
  update_minimum_size();
  queue_redraw();
}

glm::vec2 Button::minimum_size() const {
  // Measuring has its own block, so the layout at width 0 leaves alone the width, alignment and
  // trimming that draw_text() sets up in text_.
  measure_.text = text_.text;
  measure_.style = text_style();
  const TextLayout& l = measure_.layout(0.0f, scale());
  const Theme& th = Theme::get();
  // The layout is in pixels; at scale 1.5 a text of 120 by 30 needs 80 by 20 units before padding.
  return l.size / l.scale + 2.0f * th.button_padding + glm::vec2(end_room(), 0.0f);
}

const PanelStyle& Button::style_now() const {
  const Theme& th = Theme::get();
  switch (draw_state()) {
    case DrawState::Disabled: return th.button_disabled;
    // A toggle resting in its on state has a look of its own; while held down it shows the pressed
    // one.
    case DrawState::Pressed: return toggle_mode() && is_pressed() && !is_held() ? th.button_on : th.button_pressed;
    case DrawState::Hover: return th.button_hover;
    default: return th.button_normal;
  }
}

void Button::draw_focus(CanvasPainter& p, float radius) {
  if (!has_focus()) return;
  p.rounded_rect(Rect2{{0, 0}, size()}.grown(2.0f), radius + 2.0f, glm::vec4(0.0f), 1.5f, Theme::get().focus_ring);
}

void Button::draw_text(CanvasPainter& p, const glm::vec4& color) {
  if (text_.text.empty()) return;
  const Theme& th = Theme::get();
  text_.style = text_style();
  bool rtl = is_rtl();
  float room = end_room();
  float inner = std::max(size().x - 2.0f * th.button_padding.x - room, 0.0f);
  // Start means left in left-to-right and right in right-to-left layout; a value other than Start
  // and Center gives the opposite side.
  TextAlign a = align_ == HAlign::Center ? TextAlign::Center
                : (align_ == HAlign::Start) != rtl ? TextAlign::Left
                                                   : TextAlign::Right;
  text_.params.align = a;
  text_.params.trim = true;
  const TextLayout& l = text_.layout(inner, scale());
  glm::vec2 ts = l.size / l.scale;
  // In right-to-left layout the end is on the left, so end_room() shifts the text.
  float x = th.button_padding.x + (rtl ? room : 0.0f);
  float y = (size().y - ts.y) * 0.5f;
  TextPaint paint;
  paint.color = color;
  p.text(l, {x, y}, paint);
}

void Button::draw(CanvasPainter& p) {
  const Theme& th = Theme::get();
  const PanelStyle& st = style_now();
  bool quiet = flat_ && draw_state() == DrawState::Normal;
  if (!quiet) st.draw(p, {{0, 0}, size()});
  draw_text(p, disabled() ? th.text_disabled : th.text);
  draw_focus(p, st.corner_radius);
}

ENG_REGISTER_NODE_CLASS("Button", Button);

}  // namespace eng
