/*
 * Shows a text by asking the text server for a layout and painting the result. TextBlock remembers
 * its last layout, and Label keeps two blocks: block_ for the text as drawn at the current width,
 * measure_ for the minimum size, so that measuring does not push out the drawn layout. Setters
 * that affect measurement go through changed(), while those for colour, outline, shadow and
 * alignment only queue a redraw. Layout sizes are divided by the layout's scale to get back to
 * interface units.
 */
#include "engine/ui/label.h"

#include <cmath>

#include "engine/scene/class_registry.h"
#include "engine/text/text_server.h"
#include "engine/ui/canvas_layer.h"
#include "engine/ui/canvas_painter.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui_system.h"

namespace eng {

// Only one result is kept, so asking in turn for two widths lays out the text each time. The paint
// is not part of the comparison because it does not affect the layout. Use the returned reference
// before the next call with other inputs, which replaces the memo.
const TextLayout& TextBlock::layout(float width, float scale) {
  TextLayoutParams p = params;
  p.width = width;
  const TextStyle& st = style;
  if (memo_ && memo_scale_ == scale && memo_params_ == p && memo_style_ == st && memo_text_ == text) return *memo_;
  memo_ = TextServer::get().layout(text, st, p, scale);
  memo_text_ = text;
  memo_style_ = st;
  memo_params_ = p;
  memo_scale_ = scale;
  return *memo_;
}

Label::Label(std::string text, std::string name) : Control(std::move(name)) {
  block_.text = std::move(text);
  block_.style.size = Theme::get().font_size;
  block_.paint.color = Theme::get().text;
  set_mouse_filter(MouseFilter::Ignore);
}

// The layer's own scale wins if it is positive, then the interface's, then 1.
float Label::scale() const {
  if (layer() && layer()->scale() > 0.0f) return layer()->scale();
  if (UiSystem* u = ui()) return u->scale();
  return 1.0f;
}

// direction_set_ is separate from direction_ because Auto is itself a valid choice: a label set to
// Auto follows its text, while one never set follows the layout direction.
TextStyle Label::style_now() const {
  TextStyle st = block_.style;
  st.direction = direction_set_ ? direction_ : (is_rtl() ? TextDirection::Rtl : TextDirection::Ltr);
  return st;
}

// Start and End depend on the reading direction, so Start becomes Right in right-to-left layout;
// Center is the same in both.
TextAlign Label::absolute_align() const {
  bool rtl = is_rtl();
  switch (align_) {
    case HAlign::Center: return TextAlign::Center;
    case HAlign::End: return rtl ? TextAlign::Left : TextAlign::Right;
    default: return rtl ? TextAlign::Right : TextAlign::Left;
  }
}

void Label::changed() {
  update_minimum_size();
  queue_redraw();
}

void Label::set_text(std::string t) {
  if (t == block_.text) return;
  block_.text = std::move(t);
  changed();
}
void Label::set_font_size(float s) {
  if (s == block_.style.size) return;
  block_.style.size = s;
  changed();
}
void Label::set_bold(bool b) {
  block_.style.bold = b;
  changed();
}
void Label::set_color(const glm::vec4& c) {
  if (c == block_.paint.color) return;
  block_.paint.color = c;
  queue_redraw();
}
void Label::set_outline(float size, const glm::vec4& color) {
  block_.paint.outline_size = size;
  block_.paint.outline_color = color;
  queue_redraw();
}
void Label::set_shadow(glm::vec2 offset, const glm::vec4& color) {
  block_.paint.shadow_offset = offset;
  block_.paint.shadow_color = color;
  queue_redraw();
}
void Label::set_wrap(bool w) {
  block_.params.wrap = w;
  changed();
}
void Label::set_trim(bool t) {
  block_.params.trim = t;
  changed();
}
void Label::set_max_lines(int n) {
  block_.params.max_lines = n;
  changed();
}
void Label::set_align(HAlign a) {
  align_ = a;
  queue_redraw();
}
void Label::set_valign(VAlign a) {
  valign_ = a;
  queue_redraw();
}
void Label::set_text_direction(TextDirection d) {
  direction_set_ = true;
  direction_ = d;
  changed();
}

void Label::on_direction_changed() { changed(); }

// Direction and alignment are resolved again on each call, so a change of layout direction needs
// no stored state to be updated. The memo notices if either differs.
const TextLayout& Label::text_layout() {
  block_.style = style_now();
  block_.params.align = absolute_align();
  return block_.layout(size().x, scale());
}

glm::vec2 Label::minimum_size() const {
  measure_.text = block_.text;
  measure_.style = style_now();
  // Parameters are reset because a previous call may have left the wrapping ones here. Line
  // spacing is carried over since it affects the height.
  measure_.params = {};
  measure_.params.line_spacing = block_.params.line_spacing;
  if (block_.params.wrap) {
    // Height for the width this label has (or will at least have).
    measure_.params = block_.params;
    float w = size().x > 0.0f ? size().x : custom_minimum_size().x;
    // With no width known yet, wrapping has nothing to work from, so the height of a single line
    // is reported.
    if (w <= 0.0f) {
      const TextLayout& one = measure_.layout(0.0f, scale());
      return {0.0f, one.line_height / one.scale};
    }
    const TextLayout& l = measure_.layout(w, scale());
    // A wrapping label asks for no width of its own, only for the height its text takes at the
    // width it has.
    return {0.0f, l.size.y / l.scale};
  }
  const TextLayout& l = measure_.layout(0.0f, scale());
  glm::vec2 s = l.size / l.scale;
  if (block_.params.trim) s.x = 0.0f;  // any width will do: the rest is cut
  // Lines beyond the limit are taken off the height: 5 lines of 20 with a limit of 3 give 100 - 2
  // * 20 = 60.
  if (block_.params.max_lines > 0 && int(l.lines.size()) > block_.params.max_lines)
    s.y = (l.size.y - float(int(l.lines.size()) - block_.params.max_lines) * l.line_height) / l.scale;
  return s;
}

// Remembering the width keeps a change of height alone, such as one that follows from the new
// minimum size, from asking for another update.
void Label::on_resized() {
  // A wrapping text's height follows its width.
  if (block_.params.wrap && size().x != last_wrap_width_) {
    last_wrap_width_ = size().x;
    update_minimum_size();
  }
}

void Label::draw(CanvasPainter& p) {
  if (block_.text.empty()) return;
  const TextLayout& l = text_layout();
  float h = l.size.y / l.scale;
  // A text taller than the label gets a negative offset unless it is aligned to the top: height 30
  // in a label of 20 starts at -5 when centred, and so sticks out equally on both sides.
  float y = valign_ == VAlign::Top ? 0.0f : valign_ == VAlign::Center ? (size().y - h) * 0.5f : size().y - h;
  p.text(l, {0.0f, y}, block_.paint);
}

ENG_REGISTER_NODE_CLASS("Label", Label);

}  // namespace eng
