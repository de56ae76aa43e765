#pragma once
// A text rasterized into an image of its own, for billboard labels in the
// 3D view: shaped, ordered and with font fallback like every other text.
// Red holds the glyphs' coverage, green the glyphs with their outline.
#include <memory>
#include <string_view>

#include "engine/resource/image.h"
#include "engine/text/text_style.h"

namespace eng {

struct TextBitmap {
  std::shared_ptr<Image> image;  // RG8, top row first; null for an empty text
  int text_width = 0, text_height = 0;  // the text's box, outline margin excluded
  int margin = 0;  // pixels around the text's box on every side
};

// `outline_px` is the outline's reach beyond the glyphs, in pixels.
TextBitmap rasterize_text(std::string_view text, float font_px, float outline_px,
                          TextDirection direction = TextDirection::Auto);

}  // namespace eng
