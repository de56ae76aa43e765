#pragma once
// How a text is set (what shaping and layout depend on) and how it is
// painted (what only drawing depends on).
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace eng {

enum class TextDirection : std::uint8_t { Auto, Ltr, Rtl };

// Where lines sit across the layout width, in absolute terms.
enum class TextAlign : std::uint8_t { Left, Center, Right };

struct TextStyle {
  float size = 16.0f;  // pixels per em at scale 1 (interface units)
  bool bold = false;
  TextDirection direction = TextDirection::Auto;  // of the paragraph

  bool operator==(const TextStyle&) const = default;
};

// Everything a layout request depends on besides the text.
struct TextLayoutParams {
  float width = 0.0f;  // interface units; 0 or less: unlimited
  bool wrap = false;   // wrap at word boundaries (and between CJK characters)
  bool trim = false;   // cut what does not fit and end with an ellipsis
  int max_lines = 0;   // 0: as many as needed
  TextAlign align = TextAlign::Left;
  float line_spacing = 1.0f;

  bool operator==(const TextLayoutParams&) const = default;
};

// Painting: fill colour, an outline around the glyphs and a drop shadow.
// Colours are sRGB with straight alpha.
struct TextPaint {
  glm::vec4 color{1.0f};
  float outline_size = 0.0f;  // interface units; the outline reaches a third of it beyond the glyphs
  glm::vec4 outline_color{0.0f, 0.0f, 0.0f, 1.0f};
  glm::vec2 shadow_offset{0.0f};  // none when zero or the colour is clear
  glm::vec4 shadow_color{0.0f, 0.0f, 0.0f, 0.0f};

  bool operator==(const TextPaint&) const = default;
};

}  // namespace eng
