#pragma once
// Line layout of shaped paragraphs: wrapping at word boundaries and between
// CJK characters, trimming with an ellipsis, bidi reordering of each line
// (rule L2) and alignment. Glyph positions come out in visual order.
#include <string>
#include <vector>

#include "engine/text/shaped_text.h"
#include "engine/text/text_style.h"

namespace eng {

struct ParagraphRef {
  const ShapedParagraph* shaped = nullptr;
  std::uint32_t offset = 0;  // byte offset of the paragraph in the whole text
};

// `params.width` is in pixels here. Paragraphs are the text's lines split at
// '\n'; each starts a new line.
TextLayout build_layout(const std::vector<ParagraphRef>& paragraphs, std::string text, float px, float scale,
                        const TextLayoutParams& params);

}  // namespace eng
