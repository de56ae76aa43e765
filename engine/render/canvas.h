#pragma once
// 2D drawing handed from the interface toolkit to the renderer: triangles in
// window pixels (origin top left, y down) with a texture per command and a
// clip rectangle. Colours are sRGB-encoded with straight alpha. The
// interface fills these lists; the renderer draws them over the 3D view in
// the order the provider gives.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/resource/texture.h"

namespace eng {

struct CanvasVertex {
  glm::vec2 pos;
  glm::vec2 uv;
  glm::vec4 color;
};

struct CanvasCommand {
  std::shared_ptr<Texture> texture;  // null: plain colour
  // The texture holds coverage in its red channel (a glyph atlas): the
  // vertex colour is multiplied by it instead of by the texel.
  bool coverage_texture = false;
  std::uint32_t first_index = 0;
  std::uint32_t index_count = 0;
  glm::ivec4 clip{0, 0, -1, -1};  // x, y, width, height in pixels; width < 0: no clip
};

struct CanvasDrawList {
  std::vector<CanvasVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<CanvasCommand> commands;
  std::uint64_t version = 1;  // bumped by the producer when the content changes

  void clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
};

// Whatever owns the interface layers (the toolkit) provides the lists.
class CanvasProvider {
 public:
  virtual ~CanvasProvider() = default;
  virtual void collect_canvas(std::vector<const CanvasDrawList*>& out) = 0;
};

}  // namespace eng
