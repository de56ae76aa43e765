/*
 * Lays out a text through TextServer, then copies its glyphs' coverage from the GlyphAtlas pages
 * into a two-channel image sized to the text plus a margin. The layout gives the pen positions,
 * the atlas gives the texels, and fill and outline glyphs go through the same clipped copy.
 */
#include "engine/text/text_bitmap.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/text/glyph_atlas.h"
#include "engine/text/text_server.h"

namespace eng {

TextBitmap rasterize_text(std::string_view text, float font_px, float outline_px, TextDirection direction) {
  TextBitmap out;
  if (text.empty() || !(font_px > 0.0f)) return out;
  outline_px = std::max(outline_px, 0.0f);
  TextStyle st;
  st.size = font_px;
  st.direction = direction;
  auto layout = TextServer::get().layout(text, st, {}, 1.0f);
  // Room for the outline plus one spare pixel: an outline of 1.5 gives 2 + 1 = 3 on every side.
  out.margin = int(std::ceil(outline_px)) + 1;
  out.text_width = int(std::ceil(layout->size.x));
  out.text_height = int(std::ceil(layout->size.y));
  const int w = out.text_width + 2 * out.margin, h = out.text_height + 2 * out.margin;
  // A text of nothing but spaces has width 0, as the layout drops trailing spaces; the sizes are
  // then set but the image stays null.
  if (w <= 2 * out.margin || h <= 2 * out.margin) return out;
  out.image = std::make_shared<Image>(w, h, Image::Format::RG8);
  auto& px = out.image->data();
  GlyphAtlas& atlas = GlyphAtlas::get();
  auto blit = [&](const AtlasGlyph& ag, glm::vec2 pen, int channel) {
    if (ag.page < 0) return;
    const Image& page = *atlas.page(ag.page)->image();
    glm::ivec2 src = glm::ivec2(glm::round(ag.uv0 * float(GlyphAtlas::PAGE_SIZE)));
    glm::ivec2 dst = glm::ivec2(glm::round(pen)) + glm::ivec2(ag.offset);
    for (int y = 0; y < int(ag.size.y); ++y) {
      int ty = dst.y + y;
      if (ty < 0 || ty >= h) continue;
      for (int x = 0; x < int(ag.size.x); ++x) {
        int tx = dst.x + x;
        if (tx < 0 || tx >= w) continue;
        std::uint8_t v = page.data()[std::size_t(src.y + y) * GlyphAtlas::PAGE_SIZE + std::size_t(src.x + x)];
        std::uint8_t& d = px[(std::size_t(ty) * w + tx) * 2 + channel];
        // Neighbouring glyph boxes can overlap; keeping the larger value stops one glyph's empty
        // edge from erasing another.
        d = std::max(d, v);
      }
    }
  };
  const glm::vec2 origin(float(out.margin));
  for (const auto& g : layout->glyphs) {
    glm::vec2 pen = origin + g.pos;
    const AtlasGlyph& fill = atlas.glyph(g.face, g.glyph, layout->px, 0.0f);
    blit(fill, pen, 0);
    blit(fill, pen, 1);
    if (outline_px > 0.0f) blit(atlas.glyph(g.face, g.glyph, layout->px, outline_px), pen, 1);
  }
  return out;
}

}  // namespace eng
