#pragma once
// Shaping: a paragraph (no line breaks) is split into runs by bidi level,
// script and font (each character takes the first face that has it, so one
// text can mix Latin, Persian and Japanese), and each run is shaped with
// HarfBuzz. Arabic-script runs are shaped as Persian, CJK runs as Japanese.
#include <string_view>

#include "engine/text/shaped_text.h"
#include "engine/text/text_style.h"

namespace eng {

ShapedParagraph shape_paragraph(std::string_view text, float px, bool bold, TextDirection direction);

// Shapes bytes [start, end) of `text` with one face and direction. With
// `context`, the characters around the range take part in joining (used for
// whole runs); without, the range is shaped as if it stood alone (a line
// broken inside a word).
void shape_range(std::string_view text, std::uint32_t start, std::uint32_t end, FontFace* face,
                 std::uint32_t script, bool rtl, float px, bool context, std::vector<ShapedGlyph>& out);

}  // namespace eng
