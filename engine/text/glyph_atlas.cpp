/*
 * Rasterizes glyphs on first request and packs them into square pages, remembering where each one
 * landed. On a miss, glyph gets the coverage from the face, has place find room and copies the
 * rows into the page's image. Packing is by shelves: glyphs go left to right, and a new shelf
 * starts below the tallest glyph of the last. Only the newest page is tried before another is
 * added.
 */
#include "engine/text/glyph_atlas.h"

#include <cmath>
#include <cstring>

#include "engine/text/font_face.h"

namespace eng {

GlyphAtlas& GlyphAtlas::get() {
  static GlyphAtlas atlas;
  return atlas;
}

bool GlyphAtlas::place(int w, int h, int& page, int& x, int& y) {
  constexpr int PAD = 1;
  // A glyph over 1022 pixels on a side is refused before any page is added; whatever passes is
  // sure to fit a fresh one.
  if (w + 2 * PAD > PAGE_SIZE || h + 2 * PAD > PAGE_SIZE) return false;
  auto fits = [&](Page& p) {
    if (p.cursor_x + w + PAD > PAGE_SIZE) {  // next shelf
      p.shelf_y += p.shelf_h;
      p.shelf_h = 0;
      p.cursor_x = PAD;
    }
    if (p.shelf_y + h + 2 * PAD > PAGE_SIZE) return false;
    x = p.cursor_x;
    y = p.shelf_y + PAD;
    // One pixel stays free between neighbours, so linear filtering does not mix them: a glyph 10
    // wide at x = 1 puts the next at x = 12.
    p.cursor_x += w + PAD;
    p.shelf_h = std::max(p.shelf_h, h + PAD);
    return true;
  };
  if (!pages_.empty() && fits(pages_.back())) {
    page = int(pages_.size()) - 1;
    return true;
  }
  Page p;
  auto img = std::make_shared<Image>(PAGE_SIZE, PAGE_SIZE, Image::Format::L8);
  p.texture = Texture::from_image(img);
  p.texture->mipmaps = false;
  p.texture->repeat = false;
  p.texture->srgb = false;
  p.texture->filter = Texture::Filter::Linear;
  p.texture->path = "glyph atlas page " + std::to_string(pages_.size());
  p.cursor_x = PAD;
  pages_.push_back(std::move(p));
  page = int(pages_.size()) - 1;
  return fits(pages_.back());
}

const AtlasGlyph& GlyphAtlas::glyph(FontFace* face, std::uint32_t glyph, float px, float outline_px) {
  // Sizes are rounded before both the lookup and the rasterizing, so 16.1 becomes 64 quarters and
  // shares the entry of 16.0.
  std::uint64_t qpx = std::uint64_t(std::lround(px * 4.0f)) & 0xFFFF;
  std::uint64_t qol = std::uint64_t(std::lround(outline_px * 4.0f)) & 0x3FF;
  std::uint64_t key = (std::uint64_t(face ? face->id() : 0xFFFF) << 48) | (qpx << 32) | (qol << 22) |
                      (glyph & 0x3FFFFF);
  // The entry exists before rasterizing, so a glyph that is blank, fails or is too large keeps
  // page -1 and is not tried again. References to map elements survive later insertions, so the
  // returned one stays valid.
  auto [it, fresh] = glyphs_.try_emplace(key);
  AtlasGlyph& ag = it->second;
  if (!fresh || !face) return ag;
  GlyphBitmap bm;
  if (!face->rasterize(glyph, float(qpx) / 4.0f, float(qol) / 4.0f, bm) || bm.width == 0 || bm.height == 0)
    return ag;
  int page = 0, x = 0, y = 0;
  if (!place(bm.width, bm.height, page, x, y)) return ag;
  Image& img = *pages_[std::size_t(page)].texture->image();
  for (int row = 0; row < bm.height; ++row)
    std::memcpy(img.data().data() + std::size_t(y + row) * PAGE_SIZE + x,
                bm.coverage.data() + std::size_t(row) * bm.width, std::size_t(bm.width));
  pages_[std::size_t(page)].texture->mark_changed();
  const float inv = 1.0f / float(PAGE_SIZE);
  ag.page = page;
  ag.uv0 = {float(x) * inv, float(y) * inv};
  ag.uv1 = {float(x + bm.width) * inv, float(y + bm.height) * inv};
  // The bitmap's top counts upward from the baseline and the offset downward: a top of 12 gives
  // -12.
  ag.offset = {float(bm.left), float(-bm.top)};
  ag.size = {float(bm.width), float(bm.height)};
  return ag;
}

}  // namespace eng
