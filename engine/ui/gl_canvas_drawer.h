#pragma once
// A small GL drawer for canvas draw lists, for the interface's own headless
// captures while no renderer draws them: one shader, straight-alpha
// blending, coverage textures read from the red channel, clip rectangles as
// scissors. Needs a current GL context (3.3 core or ES 3.0).
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/canvas.h"

namespace eng {

class GlCanvasDrawer {
 public:
  explicit GlCanvasDrawer(bool gles);
  ~GlCanvasDrawer();
  GlCanvasDrawer(const GlCanvasDrawer&) = delete;
  GlCanvasDrawer& operator=(const GlCanvasDrawer&) = delete;

  bool ok() const { return program_ != 0; }
  void draw(const std::vector<const CanvasDrawList*>& lists, glm::ivec2 size, unsigned fbo);

 private:
  struct Tex;
  unsigned texture_for(const std::shared_ptr<Texture>& t);
  bool gles_;
  unsigned program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
  int u_size_ = -1, u_mode_ = -1, u_tex_ = -1;
  std::vector<std::unique_ptr<Tex>> textures_;
};

}  // namespace eng
