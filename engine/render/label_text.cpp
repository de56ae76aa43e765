/*
 * Turns a label's text into a two-channel coverage image, using fontconfig to find a font and
 * FreeType to draw it. Rasterising runs in two passes: the first decodes the text, renders the
 * glyphs and adds up the pen position, the second blends them into an image sized from that sum.
 * The active rasteriser is process-wide state, and replacing it moves a generation counter that
 * users can compare.
 */
#include "engine/render/label_text.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <vector>

#include "engine/core/log.h"

namespace eng {
namespace {

LabelTextRasterizer* g_custom = nullptr;
std::uint64_t g_generation = 1;

// Bytes that cannot start a sequence are skipped and a sequence cut off at the end is dropped. For
// C3 A9, the lead byte gives 3 and the next adds 0x29, making U+00E9.
std::vector<char32_t> decode_utf8(const std::string& s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = (unsigned char)s[i];
    char32_t cp = 0;
    int n = 0;
    if (c < 0x80) cp = c, n = 1;
    else if ((c >> 5) == 6) cp = c & 0x1f, n = 2;
    else if ((c >> 4) == 14) cp = c & 0x0f, n = 3;
    else if ((c >> 3) == 30) cp = c & 0x07, n = 4;
    else { ++i; continue; }
    if (i + n > s.size()) break;
    for (int k = 1; k < n; ++k) cp = (cp << 6) | ((unsigned char)s[i + k] & 0x3f);
    out.push_back(cp);
    i += n;
  }
  return out;
}

// Fontconfig answers with the closest match, so another font may come back where Noto Sans is not
// installed. An empty path means failure.
std::string find_font_file() {
  std::string path;
  if (!FcInit()) return path;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("Noto Sans"));
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res;
  FcPattern* match = FcFontMatch(nullptr, pat, &res);
  if (match) {
    FcChar8* file = nullptr;
    // The file name belongs to the pattern, so it is copied into path before the match is
    // destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) path = reinterpret_cast<char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pat);
  return path;
}

}  // namespace

struct SimpleLabelRasterizer::Impl {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  FT_Stroker stroker = nullptr;
  // Set only when the constructor reached its end; until then rasterize returns a bitmap without
  // image.
  bool ok = false;
};

SimpleLabelRasterizer::SimpleLabelRasterizer() : impl_(std::make_unique<Impl>()) {
  if (FT_Init_FreeType(&impl_->lib)) return;
  std::string file = find_font_file();
  if (file.empty() || FT_New_Face(impl_->lib, file.c_str(), 0, &impl_->face)) {
    log_warning("label: no font found for billboard labels (Noto Sans through fontconfig)");
    return;
  }
  FT_Stroker_New(impl_->lib, &impl_->stroker);
  impl_->ok = true;
}

// The stroker and face belong to the library, so they go before it. The null checks cover a
// constructor that stopped early.
SimpleLabelRasterizer::~SimpleLabelRasterizer() {
  if (impl_->stroker) FT_Stroker_Done(impl_->stroker);
  if (impl_->face) FT_Done_Face(impl_->face);
  if (impl_->lib) FT_Done_FreeType(impl_->lib);
}

LabelBitmap SimpleLabelRasterizer::rasterize(const std::string& utf8, int font_px, int outline_px) {
  LabelBitmap out;
  if (!impl_->ok || utf8.empty() || font_px <= 0) return out;
  FT_Face face = impl_->face;
  FT_Set_Pixel_Sizes(face, 0, FT_UInt(font_px));
  outline_px = std::max(outline_px, 0);
  // FreeType metrics are in 1/64 pixel, hence the shift by 6. The descender is normally negative,
  // so 17 and -5 give a line height of 22.
  int ascender = int(face->size->metrics.ascender >> 6);
  int descender = int(face->size->metrics.descender >> 6);
  int line_h = ascender - descender;
  struct Placed {
    FT_BitmapGlyph fill = nullptr, border = nullptr;
    int pen = 0;
  };
  std::vector<Placed> glyphs;
  int pen = 0;
  // The stroker's radius is in 1/64 pixel too: an outline of 3 pixels becomes 192.
  if (outline_px > 0)
    FT_Stroker_Set(impl_->stroker, FT_Fixed(outline_px) * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
  FT_UInt prev = 0;
  for (char32_t cp : decode_utf8(utf8)) {
    FT_UInt gi = FT_Get_Char_Index(face, cp);
    // Index 0 is the font's missing glyph, so no kerning is applied next to one.
    if (prev && gi && FT_HAS_KERNING(face)) {
      FT_Vector k;
      FT_Get_Kerning(face, prev, gi, FT_KERNING_DEFAULT, &k);
      pen += int(k.x >> 6);
    }
    prev = gi;
    if (FT_Load_Glyph(face, gi, FT_LOAD_NO_BITMAP)) continue;
    Placed p;
    p.pen = pen;
    FT_Glyph g = nullptr;
    if (!FT_Get_Glyph(face->glyph, &g)) {
      FT_Glyph b = nullptr;
      // Stroking replaces the glyph it is given, so it works on a copy and g remains for the fill.
      if (outline_px > 0 && !FT_Glyph_Copy(g, &b) && !FT_Glyph_StrokeBorder(&b, impl_->stroker, 0, 1) &&
          !FT_Glyph_To_Bitmap(&b, FT_RENDER_MODE_NORMAL, nullptr, 1))
        p.border = reinterpret_cast<FT_BitmapGlyph>(b);
      if (!FT_Glyph_To_Bitmap(&g, FT_RENDER_MODE_NORMAL, nullptr, 1)) p.fill = reinterpret_cast<FT_BitmapGlyph>(g);
    }
    pen += int(face->glyph->advance.x >> 6);
    glyphs.push_back(p);
  }
  // The image has the outline plus one spare pixel on every side. A pen of 50, line height 22 and
  // outline 2 give 56 x 28.
  int w = pen + 2 * outline_px + 2, h = line_h + 2 * outline_px + 2;
  auto img = std::make_shared<Image>(w, h, Image::Format::RG8);
  auto& px = img->data();
  int base_x = outline_px + 1, base_y = outline_px + 1 + ascender;
  auto blit = [&](FT_BitmapGlyph bg, int pen_x, int channel) {
    if (!bg) return;
    const FT_Bitmap& bm = bg->bitmap;
    for (unsigned y = 0; y < bm.rows; ++y)
      for (unsigned x = 0; x < bm.width; ++x) {
        int tx = base_x + pen_x + bg->left + int(x), ty = base_y - bg->top + int(y);
        // Glyphs can reach beyond their advance or the line box, so stray pixels are clipped.
        if (tx < 0 || ty < 0 || tx >= w || ty >= h) continue;
        std::uint8_t v = bm.buffer[y * bm.pitch + x];
        std::uint8_t& d = px[(std::size_t(ty) * w + tx) * 2 + channel];
        // Taking the maximum keeps overlapping neighbours from erasing each other's coverage.
        d = std::max(d, v);
      }
  };
  for (auto& g : glyphs) {
    blit(g.fill, g.pen, 0);
    // The fill goes into the outline channel as well, so green covers the whole glyph even without
    // an outline.
    blit(g.fill, g.pen, 1);
    blit(g.border, g.pen, 1);
    if (g.fill) FT_Done_Glyph(reinterpret_cast<FT_Glyph>(g.fill));
    if (g.border) FT_Done_Glyph(reinterpret_cast<FT_Glyph>(g.border));
  }
  out.image = img;
  out.text_width = pen;
  out.text_height = line_h;
  return out;
}

LabelTextRasterizer& LabelTextRasterizer::get() {
  if (g_custom) return *g_custom;
  // Built on the first call that finds no custom rasteriser, so the font search is put off until
  // then.
  static SimpleLabelRasterizer builtin;
  return builtin;
}

// The object must outlive its time as the active one, since only the pointer is stored. Setting
// the same pointer again still moves the generation.
void LabelTextRasterizer::set(LabelTextRasterizer* r) {
  g_custom = r;
  ++g_generation;
}

std::uint64_t LabelTextRasterizer::generation() { return g_generation; }

}  // namespace eng
