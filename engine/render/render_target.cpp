/*
 * Creates and frees framebuffers with their textures while keeping the device's memory count in
 * step. Texture creation adds its size both to the device and to the target's own total, and
 * release subtracts that total again. A depth texture borrowed from elsewhere is attached but
 * neither counted nor deleted. The Device must outlive the targets made with it, because release
 * writes to it.
 */
#include "engine/render/render_target.h"

#include "engine/render/gpu_resources.h"

namespace eng::gl {

GLuint create_texture(Device& d, int w, int h, GLenum internal, GLenum format, GLenum type, bool linear,
                      std::size_t bpp, std::size_t* bytes_out) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glActiveTexture(GL_TEXTURE0 + UPLOAD_UNIT);
  glBindTexture(GL_TEXTURE_2D, t);
  // The null pointer reserves storage without filling it, so the contents are undefined until
  // something is drawn.
  glTexImage2D(GL_TEXTURE_2D, 0, GLint(internal), w, h, 0, format, type, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A computed size, not one asked from the driver: 1920 x 1080 at 8 bytes counts as 16,588,800.
  std::size_t bytes = std::size_t(w) * std::size_t(h) * bpp;
  d.video_memory += std::int64_t(bytes);
  if (bytes_out) *bytes_out += bytes;
  d.invalidate();
  return t;
}

static std::size_t bytes_per_pixel(GLenum internal) {
  switch (internal) {
    case GL_RGBA16F: return 8;
    case GL_RGBA32F: return 16;
    case GL_R16F: return 2;
    case GL_R8: return 1;
    case GL_RG8: return 2;
    default: return 4;
  }
}

bool RenderTarget::create(Device& d, int w, int h, GLenum color_internal, bool own_depth, GLuint shared_depth,
                          bool depth_compare) {
  // Frees what an earlier call made, so the same object can be created again at another size.
  release();
  d_ = &d;
  w_ = w;
  h_ = h;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  if (color_internal) {
    GLenum format = GL_RGBA, type = GL_UNSIGNED_BYTE;
    if (color_internal == GL_RGBA16F) type = GL_HALF_FLOAT;
    if (color_internal == GL_R16F) format = GL_RED, type = GL_HALF_FLOAT;
    if (color_internal == GL_R8) format = GL_RED;
    color = create_texture(d, w, h, color_internal, format, type, true, bytes_per_pixel(color_internal), &bytes_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  } else {
    // Without a colour texture both buffers are set to none; some GL versions otherwise call the
    // framebuffer incomplete.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
  }
  if (own_depth) {
    // The compare flag also selects linear filtering, which lets a shadow lookup blend
    // neighbouring comparison results. The compare parameters below rely on create_texture leaving
    // the new texture bound.
    depth = create_texture(d, w, h, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, depth_compare, 4, &bytes_);
    if (depth_compare) {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
    owns_depth_ = true;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
  } else if (shared_depth) {
    // owns_depth_ stays false here, which is what keeps release from deleting another owner's
    // texture.
    depth = shared_depth;
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
  }
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  d.invalidate();
  return ok;
}

void RenderTarget::release() {
  // Makes repeated calls harmless, including the destructor's after an explicit release.
  if (!fbo) return;
  glDeleteFramebuffers(1, &fbo);
  if (color) glDeleteTextures(1, &color);
  if (owns_depth_ && depth) glDeleteTextures(1, &depth);
  if (d_) d_->video_memory -= std::int64_t(bytes_);
  fbo = color = depth = 0;
  bytes_ = 0;
  owns_depth_ = false;
}

}  // namespace eng::gl
