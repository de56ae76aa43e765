#pragma once
#include <memory>
// The renderer's only door to OpenGL: resource creation, and draw-time
// state changes and submissions through a small state cache. With
// `submit` off, every draw-time call is skipped (counted but not sent), which
// measures the CPU cost of our own frame preparation without the driver's.
#include <epoxy/gl.h>

#include <cstdint>
#include <string>

#include "engine/render/program_cache.h"

namespace eng::gl {

struct DrawCounters {
  std::uint64_t draw_calls = 0;
  std::uint64_t primitives = 0;
};

class Device {
 public:
  explicit Device(bool gles);

  // GPU objects outlive the renderer when the resources that hold them do
  // (caches released at exit): they watch this token and leave GL alone
  // once the device, and with it the context, is gone.
  std::weak_ptr<char> liveness() const { return alive_; }

  bool gles() const { return gles_; }
  bool float_linear() const { return float_linear_; }
  // The largest anisotropic filter the context offers (1: none).
  float max_anisotropy() const { return max_anisotropy_; }
  bool submit = true;
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);

  // Bytes of GPU memory our objects hold (buffers, textures, targets).
  std::int64_t video_memory = 0;
  DrawCounters counters;

  // Compiles and links, or links from the binary the program cache keeps
  // for these sources (and keeps the binary of a program it compiled);
  // returns 0 and fills `log` on failure.
  GLuint create_program(const std::string& vs, const std::string& fs, std::string* log);
  // Programs that came from the program cache.
  int programs_from_cache = 0;
  const ProgramCache& program_cache() const { return programs_; }
  // The version and precision lines every shader starts with.
  std::string prelude() const;

  // --- cached draw-time state ---
  void use_program(GLuint p);
  void bind_vao(GLuint vao);
  void bind_texture(int unit, GLenum target, GLuint tex);
  enum class Cull { None, Back, Front };
  void set_cull(Cull c);
  void set_depth(bool test, bool write, GLenum func = GL_LESS);
  enum class Blend { None, Mix, Add, PremultipliedMix };
  void set_blend(Blend b);
  void set_color_write(bool on);
  void viewport(int x, int y, int w, int h);
  void bind_framebuffer(GLuint fbo);
  // Forgets the cache (after GL calls made behind its back).
  void invalidate();

  void draw_elements(GLsizei count, std::uintptr_t byte_offset, GLsizei instances);
  void draw_arrays(GLenum mode, GLsizei count);
  void attrib4(GLuint loc, const float* v);

  void uniform1i(GLint loc, int v) {
    if (submit && loc >= 0) glUniform1i(loc, v);
  }
  void uniform1f(GLint loc, float v) {
    if (submit && loc >= 0) glUniform1f(loc, v);
  }

 private:
  ProgramCache programs_;
  bool gles_;
  bool float_linear_ = true;
  float max_anisotropy_ = 1.0f;
  GLuint program_ = ~0u, vao_ = ~0u, fbo_ = ~0u;
  GLuint textures_[32];
  int active_unit_ = -1;
  Cull cull_ = Cull::Back;
  bool cull_known_ = false;
  int depth_state_ = -1;
  Blend blend_ = Blend::None;
  bool blend_known_ = false;
  int color_write_ = -1;
  int vp_[4] = {-1, -1, -1, -1};
};

}  // namespace eng::gl
