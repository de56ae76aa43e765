#pragma once
// The billboard labels' rasterizer backed by the text engine: Persian is
// joined and ordered right to left, Japanese and any other script come from
// their own fonts. It replaces the renderer's simple built-in rasterizer for
// the whole program as soon as the program starts.
#include "engine/render/label_text.h"

namespace eng {

class ShapedLabelRasterizer final : public LabelTextRasterizer {
 public:
  // `outline_px`: how far the outline reaches beyond the glyphs, in pixels.
  LabelBitmap rasterize(const std::string& utf8, int font_px, int outline_px) override;
  static ShapedLabelRasterizer& instance();
};

}  // namespace eng
