#pragma once
// Rasterized glyphs packed into atlas pages (8-bit coverage, read from the
// red channel). A glyph is rasterized once per face, size and outline width
// and stays for the life of the program; pages are added as they fill.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/resource/texture.h"

namespace eng {

class FontFace;

struct AtlasGlyph {
  int page = -1;         // -1: nothing to draw (a space)
  glm::vec2 uv0{0.0f}, uv1{0.0f};
  glm::vec2 offset{0.0f};  // top-left of the bitmap from the pen, y down
  glm::vec2 size{0.0f};    // pixels
};

class GlyphAtlas {
 public:
  static constexpr int PAGE_SIZE = 1024;
  static GlyphAtlas& get();

  // Sizes are quantized to a quarter pixel.
  const AtlasGlyph& glyph(FontFace* face, std::uint32_t glyph, float px, float outline_px);
  const std::shared_ptr<Texture>& page(int i) const { return pages_[std::size_t(i)].texture; }
  int page_count() const { return int(pages_.size()); }
  std::size_t glyph_count() const { return glyphs_.size(); }

 private:
  GlyphAtlas() = default;
  struct Page {
    std::shared_ptr<Texture> texture;
    int shelf_y = 0, shelf_h = 0, cursor_x = 0;
  };
  bool place(int w, int h, int& page, int& x, int& y);

  std::vector<Page> pages_;
  std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
};

}  // namespace eng
