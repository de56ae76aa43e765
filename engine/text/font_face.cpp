/*
 * Opens the same face in two libraries: FreeType draws the glyphs, and HarfBuzz answers glyph
 * lookups and metrics. Sizes go to both in 26.6 fixed point, so pixels are multiplied by 64 on the
 * way in and metrics divided by 64 on the way out. The size last set stays on the shared font
 * objects, so metrics and rasterize each set their own before reading.
 */
#include "engine/text/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <hb-ot.h>
#include <hb.h>

#include <cmath>
#include <cstring>

namespace eng {

std::unique_ptr<FontFace> FontFace::open(FT_LibraryRec_* ft, const std::string& path, int index, std::uint16_t id,
                                         std::string* error) {
  std::unique_ptr<FontFace> f(new FontFace());
  f->id_ = id;
  f->path_ = path;
  FT_Face face = nullptr;
  if (FT_Error e = FT_New_Face(ft, path.c_str(), index, &face)) {
    if (error) *error = "text: cannot open font " + path + " (FreeType error " + std::to_string(e) + ")";
    return nullptr;
  }
  // Stored at once, so that the destructor releases the FreeType face if the HarfBuzz half fails
  // below.
  f->ft_ = face;
  f->family_ = face->family_name ? face->family_name : "";
  f->bold_ = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
  f->upem_ = face->units_per_EM > 0 ? face->units_per_EM : 1000;

  hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
  if (!blob) {
    if (error) *error = "text: cannot read font " + path;
    return nullptr;
  }
  hb_face_t* hface = hb_face_create(blob, unsigned(index));
  // The HarfBuzz face keeps its own reference to the blob, and the font to the face, so the local
  // references are dropped as soon as each is handed on.
  hb_blob_destroy(blob);
  f->hb_ = hb_font_create(hface);
  hb_face_destroy(hface);
  hb_ot_font_set_funcs(f->hb_);
  return f;
}

FontFace::~FontFace() {
  if (hb_) hb_font_destroy(hb_);
  if (ft_) FT_Done_Face(ft_);
}

// Glyph 0 is the font's missing-glyph shape, so a mapping to it counts as not having the
// character.
bool FontFace::has_glyph(char32_t cp) const {
  hb_codepoint_t g = 0;
  return hb_font_get_nominal_glyph(hb_, cp, &g) && g != 0;
}

std::uint32_t FontFace::glyph_for(char32_t cp) const {
  hb_codepoint_t g = 0;
  return hb_font_get_nominal_glyph(hb_, cp, &g) ? g : 0;
}

std::string FontFace::glyph_name(std::uint32_t glyph) const {
  char buf[64] = {0};
  hb_font_get_glyph_name(hb_, glyph, buf, sizeof buf);
  return buf;
}

// Returns the one shared font after rescaling it, so a later call with another size also changes
// it for earlier holders of the pointer. A size of 16 sets a scale of 1024.
hb_font_t* FontFace::hb_font_at(float px) const {
  int s = int(std::lround(px * 64.0f));
  hb_font_set_scale(hb_, s, s);
  return hb_;
}

FontMetrics FontFace::metrics(float px) const {
  hb_font_extents_t e{};
  hb_font_get_h_extents(hb_font_at(px), &e);
  // HarfBuzz gives the descender as negative below the baseline, so -256 becomes a descent of 4
  // pixels.
  return {float(e.ascender) / 64.0f, float(-e.descender) / 64.0f, float(e.line_gap) / 64.0f};
}

bool FontFace::rasterize(std::uint32_t glyph, float px, float outline_px, GlyphBitmap& out) const {
  out = GlyphBitmap{};
  // At 72 dpi a point equals a pixel, so px can be passed as the point size.
  if (FT_Set_Char_Size(ft_, 0, FT_F26Dot6(std::lround(px * 64.0f)), 72, 72)) return false;
  // Light hinting snaps only vertically, so HarfBuzz's advances still hold.
  if (FT_Load_Glyph(ft_, glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP)) return false;
  FT_Glyph g = nullptr;
  if (FT_Get_Glyph(ft_->glyph, &g)) return false;
  if (outline_px > 0.0f && g->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(ft_->glyph->library, &stroker) == 0) {
      FT_Stroker_Set(stroker, FT_Fixed(std::lround(outline_px * 64.0f)), FT_STROKER_LINECAP_ROUND,
                     FT_STROKER_LINEJOIN_ROUND, 0);
      // The flags ask for the outside border and for the old glyph to be destroyed as g is
      // replaced.
      FT_Glyph_StrokeBorder(&g, stroker, false, true);
      FT_Stroker_Done(stroker);
    }
  }
  // On success g becomes a bitmap glyph and the outline is freed, which the cast below relies on;
  // on failure g is unchanged and still has to be released.
  if (FT_Glyph_To_Bitmap(&g, FT_RENDER_MODE_NORMAL, nullptr, true)) {
    FT_Done_Glyph(g);
    return false;
  }
  auto* bg = reinterpret_cast<FT_BitmapGlyph>(g);
  const FT_Bitmap& bm = bg->bitmap;
  out.width = int(bm.width);
  out.height = int(bm.rows);
  out.left = bg->left;
  out.top = bg->top;
  out.coverage.resize(std::size_t(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    // The pitch is the byte step between rows and can exceed the width, so rows are copied one at
    // a time into the tightly packed coverage.
    const unsigned char* row = bm.buffer + std::ptrdiff_t(y) * bm.pitch;
    if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
      std::memcpy(out.coverage.data() + std::size_t(y) * out.width, row, std::size_t(out.width));
    } else if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
      // One bit per pixel, highest bit first: x = 10 tests mask 0x20 of byte 1.
      for (int x = 0; x < out.width; ++x)
        out.coverage[std::size_t(y) * out.width + x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
    }
  }
  FT_Done_Glyph(g);
  return true;
}

}  // namespace eng
