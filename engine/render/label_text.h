#pragma once
// How billboard labels get their pixels: a rasteriser turns a text into a
// two-channel coverage image (red: glyphs, green: glyphs with their outline).
// A process-wide hook, so the text engine can put its shaped version in
// place of the simple first one.
#include <memory>
#include <string>

#include "engine/resource/image.h"

namespace eng {

struct LabelBitmap {
  std::shared_ptr<Image> image;  // RG8, top row first
  // The text's own box within the image (outline margin excluded), pixels.
  int text_width = 0, text_height = 0;
};

class LabelTextRasterizer {
 public:
  virtual ~LabelTextRasterizer() = default;
  // An empty text (or a failure) gives a bitmap without image.
  virtual LabelBitmap rasterize(const std::string& utf8, int font_px, int outline_px) = 0;

  // The active rasteriser: the one set, else the built-in one.
  static LabelTextRasterizer& get();
  // Null restores the built-in one. The caller keeps ownership.
  static void set(LabelTextRasterizer* r);
  // Moves whenever the active rasteriser changes (labels then re-rasterise).
  static std::uint64_t generation();
};

// The built-in rasteriser: FreeType glyphs of the system's Noto Sans (found
// through fontconfig), laid out left to right without shaping.
class SimpleLabelRasterizer : public LabelTextRasterizer {
 public:
  SimpleLabelRasterizer();
  ~SimpleLabelRasterizer() override;
  LabelBitmap rasterize(const std::string& utf8, int font_px, int outline_px) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
