#pragma once
// Off-screen targets: a colour texture (optional) with an optional depth
// texture, behind one framebuffer. Memory is counted on the device.
#include "engine/render/gl_device.h"

namespace eng::gl {

GLuint create_texture(Device& d, int w, int h, GLenum internal, GLenum format, GLenum type, bool linear,
                      std::size_t bytes_per_pixel, std::size_t* bytes_out);

class RenderTarget {
 public:
  RenderTarget() = default;
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;
  ~RenderTarget() { release(); }

  // Colour format 0: depth only. `shared_depth` attaches an existing depth
  // texture instead of making one (0 with `own_depth` false: no depth).
  bool create(Device& d, int w, int h, GLenum color_internal, bool own_depth, GLuint shared_depth = 0,
              bool depth_compare = false);
  void release();
  bool matches(int w, int h) const { return fbo && w == w_ && h == h_; }

  GLuint fbo = 0, color = 0, depth = 0;
  int width() const { return w_; }
  int height() const { return h_; }

 private:
  Device* d_ = nullptr;
  int w_ = 0, h_ = 0;
  bool owns_depth_ = false;
  std::size_t bytes_ = 0;
};

}  // namespace eng::gl
