#include "engine/text/shaped_label_rasterizer.h"

#include "engine/text/text_bitmap.h"

namespace eng {

LabelBitmap ShapedLabelRasterizer::rasterize(const std::string& utf8, int font_px, int outline_px) {
  TextBitmap tb = rasterize_text(utf8, float(font_px), float(std::max(outline_px, 0)));
  LabelBitmap out;
  out.image = tb.image;
  out.text_width = tb.text_width;
  out.text_height = tb.text_height;
  return out;
}

ShapedLabelRasterizer& ShapedLabelRasterizer::instance() {
  static ShapedLabelRasterizer r;
  return r;
}

namespace {
// The rasterizer hook holds a plain pointer (constant-initialized), so
// setting it during static initialization is safe.
const bool registered = (LabelTextRasterizer::set(&ShapedLabelRasterizer::instance()), true);
}  // namespace

}  // namespace eng
