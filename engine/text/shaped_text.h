#pragma once
// Results of the text engine: a paragraph shaped into runs (logical order,
// each of one font, script and direction) and a layout of positioned glyphs
// on lines (visual order). Everything is in pixels at the size it was made.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/text/unicode_text.h"

namespace eng {

class FontFace;

struct ShapedGlyph {
  std::uint32_t glyph = 0;
  std::uint32_t cluster = 0;  // byte offset of its first character in the text
  float advance = 0.0f;
  glm::vec2 offset{0.0f};  // x right, y up
  bool unsafe_to_break = false;
};

struct ShapedRun {
  std::uint32_t start = 0, end = 0;  // byte range in the text
  std::uint8_t level = 0;            // bidi embedding level; odd is right to left
  std::uint32_t script = 0;          // HarfBuzz script tag
  FontFace* face = nullptr;
  std::vector<ShapedGlyph> glyphs;   // visual order (left to right)
  float width = 0.0f;
  bool rtl() const { return level & 1; }
};

struct ShapedParagraph {
  std::string text;
  float px = 16.0f;
  bool bold = false;
  bool rtl = false;  // resolved paragraph direction
  std::vector<ShapedRun> runs;
  float ascent = 0.0f, descent = 0.0f;
  float width = 0.0f;
  // Per code point, in logical order: the code points with their offsets,
  // bidi levels and whether a line may start there.
  std::vector<CodepointAt> cps;
  std::vector<std::uint8_t> levels;
  std::vector<std::uint8_t> wrap;
};

struct LaidGlyph {
  FontFace* face = nullptr;
  std::uint32_t glyph = 0;
  std::uint32_t cluster = 0;  // byte offset in the source text (ellipsis: text size)
  glm::vec2 pos{0.0f};        // pen position: x from the layout's left, y of the baseline (down)
  bool rtl = false;
};

struct TextLine {
  std::uint32_t start = 0, end = 0;  // byte range shown on this line
  float x = 0.0f;                    // left edge after alignment
  float width = 0.0f;
  float baseline = 0.0f;
  std::uint32_t first_glyph = 0, glyph_count = 0;
};

struct TextLayout {
  std::string text;
  float px = 16.0f;  // pixel size it was made at
  float scale = 1.0f;  // pixels per interface unit it was made for
  std::vector<LaidGlyph> glyphs;
  std::vector<TextLine> lines;
  glm::vec2 size{0.0f};  // pixels: widest line (or the given width) by the lines' height
  float line_height = 0.0f;
  float ascent = 0.0f;
  bool trimmed = false;  // something was cut and an ellipsis added
  bool rtl = false;
  // Size in interface units.
  glm::vec2 size_units() const { return size / scale; }
};

}  // namespace eng
