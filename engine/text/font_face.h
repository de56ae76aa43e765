#pragma once
// One font file (or one face of a collection): HarfBuzz shapes with it,
// FreeType rasterizes its glyphs. Shaping is resolution-independent (the
// HarfBuzz font is scaled per request); rasterizing sets the pixel size.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct hb_font_t;
struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace eng {

// Vertical metrics at one pixel size, y up from the baseline.
struct FontMetrics {
  float ascent = 0.0f;
  float descent = 0.0f;  // positive, below the baseline
  float line_gap = 0.0f;
};

// A rasterized glyph: 8-bit coverage rows, placed relative to the pen
// (left bearing to the right, top above the baseline).
struct GlyphBitmap {
  int width = 0, height = 0;
  int left = 0, top = 0;
  std::vector<std::uint8_t> coverage;  // width * height, top row first
};

class FontFace {
 public:
  // Null when the file cannot be opened as a font; `error` says why.
  static std::unique_ptr<FontFace> open(FT_LibraryRec_* ft, const std::string& path, int index,
                                        std::uint16_t id, std::string* error);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  std::uint16_t id() const { return id_; }
  const std::string& family() const { return family_; }
  const std::string& path() const { return path_; }
  bool bold() const { return bold_; }

  bool has_glyph(char32_t cp) const;
  std::uint32_t glyph_for(char32_t cp) const;  // 0 when missing
  // The glyph's name in the font ("uniFEB3"), for diagnostics and tests.
  std::string glyph_name(std::uint32_t glyph) const;
  // The HarfBuzz font scaled to `px` pixels per em (26.6 fixed point).
  hb_font_t* hb_font_at(float px) const;
  FontMetrics metrics(float px) const;

  // Coverage of one glyph at `px`, optionally grown by an outline of
  // `outline_px` around it (the outline shape includes the glyph's inside).
  bool rasterize(std::uint32_t glyph, float px, float outline_px, GlyphBitmap& out) const;

 private:
  FontFace() = default;
  std::uint16_t id_ = 0;
  std::string path_, family_;
  bool bold_ = false;
  FT_FaceRec_* ft_ = nullptr;
  hb_font_t* hb_ = nullptr;
  int upem_ = 1000;
};

}  // namespace eng
