#pragma once
// An OpenGL context to render into: a window's (SDL) or a headless one (EGL
// surfaceless with Mesa's software rasterizer). Both hand the renderer the
// framebuffer to draw the final picture into.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace eng {

class GlContext {
 public:
  virtual ~GlContext() = default;
  virtual bool make_current() = 0;
  virtual void swap_buffers() = 0;
  // Drawable size in pixels.
  virtual glm::ivec2 size() const = 0;
  virtual void resize(glm::ivec2 size) = 0;
  // The framebuffer that shows on screen (0 for a window; an FBO headless).
  virtual unsigned target_framebuffer() const = 0;
  virtual bool is_gles() const = 0;
  virtual bool is_headless() const = 0;
  virtual std::string description() const = 0;
};

// GL 3.3 core (or GLES 3.0 when `gles`) without any display. Null on failure
// with `error` set.
std::unique_ptr<GlContext> create_headless_context(glm::ivec2 size, bool gles, std::string* error);

}  // namespace eng
