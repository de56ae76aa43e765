#pragma once
// A text: one line or wrapped at word boundaries, optionally cut with an
// ellipsis, aligned to the start, centre or end of its rect (the start is
// the right edge in right-to-left layout), with outline and drop shadow.
// The text is shaped and laid out again only when the text, its style or
// its width changed.
#include <memory>
#include <string>

#include "engine/text/shaped_text.h"
#include "engine/text/text_style.h"
#include "engine/ui/control.h"

namespace eng {

enum class HAlign : std::uint8_t { Start, Center, End };
enum class VAlign : std::uint8_t { Top, Center, Bottom };

// Shared by every control that shows a text: style, paint and a memo of
// the last layout asked for.
class TextBlock {
 public:
  std::string text;
  TextStyle style;
  TextPaint paint;
  TextLayoutParams params;
  // The layout for this width (units) at this scale, from the memo when
  // nothing changed.
  const TextLayout& layout(float width, float scale);

 private:
  std::shared_ptr<const TextLayout> memo_;
  std::string memo_text_;
  TextStyle memo_style_;
  TextLayoutParams memo_params_;
  float memo_scale_ = 0.0f;
};

class Label : public Control {
 public:
  explicit Label(std::string text = {}, std::string name = {});

  void set_text(std::string t);
  const std::string& text() const { return block_.text; }
  void set_font_size(float s);
  float font_size() const { return block_.style.size; }
  void set_bold(bool b);
  void set_color(const glm::vec4& c);
  const glm::vec4& color() const { return block_.paint.color; }
  void set_outline(float size, const glm::vec4& color);
  void set_shadow(glm::vec2 offset, const glm::vec4& color);
  void set_wrap(bool w);
  bool wrap() const { return block_.params.wrap; }
  void set_trim(bool t);  // cut with an ellipsis what does not fit
  void set_max_lines(int n);
  void set_align(HAlign a);
  void set_valign(VAlign a);
  // Paragraph direction; by default that of the layout (Auto follows the text).
  void set_text_direction(TextDirection d);

  // The layout as drawn (at the current width); tests read it.
  const TextLayout& text_layout();
  bool is_trimmed() { return text_layout().trimmed; }

 protected:
  glm::vec2 minimum_size() const override;
  void draw(CanvasPainter& p) override;
  void on_resized() override;
  void on_direction_changed() override;

 private:
  TextAlign absolute_align() const;
  float scale() const;
  TextStyle style_now() const;
  void changed();

  mutable TextBlock block_;
  mutable TextBlock measure_;  // unconstrained, for the minimum size
  HAlign align_ = HAlign::Start;
  VAlign valign_ = VAlign::Top;
  bool direction_set_ = false;
  TextDirection direction_ = TextDirection::Auto;
  float last_wrap_width_ = -1.0f;
};

}  // namespace eng
