/*
 * Creates shader programs, from cached binaries where possible, and filters draw-time state
 * changes so that GL sees only those that differ from the last one. Each setter compares with the
 * remembered value, records the new one, and calls GL only while submit is on. The record is thus
 * updated even when nothing is sent, and after submit is switched back on, or after direct GL
 * calls, invalidate() must run before the cache can be relied on.
 */
#include "engine/render/gl_device.h"

#include <cstring>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/start_log.h"
#include "engine/io/content_root.h"

namespace eng::gl {

Device::Device(bool gles)
    : programs_(ProgramCache::for_current_context(CacheDir::dir() + "/programs", gles)), gles_(gles) {
  // Linear filtering of 32-bit float textures is an extension on ES; on desktop the member keeps
  // its default of true.
  if (gles_) float_linear_ = epoxy_has_gl_extension("GL_OES_texture_float_linear");
  if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
      epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic")) {
    GLfloat most = 1.0f;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
    max_anisotropy_ = most;
  }
  invalidate();
}

std::string Device::prelude() const {
  if (gles_)
    return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
           "precision highp sampler2DShadow;\nprecision highp samplerCube;\n";
  return "#version 330 core\n";
}

static std::string shader_log(GLuint s) {
  GLint n = 0;
  glGetShaderiv(s, GL_INFO_LOG_LENGTH, &n);
  // One zero byte more than the log needs, so an empty log still yields a terminated string.
  std::vector<char> buf(std::size_t(n) + 1, 0);
  if (n > 0) glGetShaderInfoLog(s, n, nullptr, buf.data());
  return buf.data();
}

// Tries the cached binary first and otherwise compiles, links and stores the result. The sources
// must already contain the prelude, as nothing is added here.
GLuint Device::create_program(const std::string& vs, const std::string& fs, std::string* log) {
  const std::uint64_t t0 = ticks_usec();
  if (GLuint cached = programs_.load(vs, fs)) {
    StartLog::get().add("programs linked from cached binaries", double(ticks_usec() - t0) / 1000.0);
    ++programs_from_cache;
    return cached;
  }
  // Its destructor records the time on every way out from here, failed compiles included.
  struct Timed {
    std::uint64_t t0;
    ~Timed() { StartLog::get().add("programs compiled and linked", double(ticks_usec() - t0) / 1000.0); }
  } timed{t0};
  auto compile = [&](GLenum type, const std::string& src, const char* stage) -> GLuint {
    GLuint s = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      if (log) *log += std::string(stage) + " stage: " + shader_log(s);
      glDeleteShader(s);
      return 0;
    }
    return s;
  };
  GLuint v = compile(GL_VERTEX_SHADER, vs, "vertex");
  GLuint f = v ? compile(GL_FRAGMENT_SHADER, fs, "fragment") : 0;
  if (!v || !f) {
    if (v) glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  // The hint only counts if it is set before linking.
  if (programs_.enabled()) glProgramParameteri(p, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  glLinkProgram(p);
  // The shaders stay attached, so GL frees them together with the program.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint n = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &n);
    std::vector<char> buf(std::size_t(n) + 1, 0);
    if (n > 0) glGetProgramInfoLog(p, n, nullptr, buf.data());
    if (log) *log += std::string("link: ") + buf.data();
    glDeleteProgram(p);
    return 0;
  }
  programs_.store(p, vs, fs);
  return p;
}

void Device::invalidate() {
  // 0 is a real binding (none, or the default framebuffer), so an all-ones value marks the unknown
  // state and the next bind goes through.
  program_ = vao_ = fbo_ = ~0u;
  for (auto& t : textures_) t = ~0u;
  active_unit_ = -1;
  cull_known_ = blend_known_ = false;
  depth_state_ = color_write_ = -1;
  vp_[0] = -1;
}

void Device::use_program(GLuint p) {
  if (p == program_) return;
  program_ = p;
  if (submit) glUseProgram(p);
}

void Device::bind_vao(GLuint vao) {
  if (vao == vao_) return;
  vao_ = vao;
  if (submit) glBindVertexArray(vao);
}

// The unit indexes textures_ and must stay below 32. The active unit is tracked separately and
// only changes when something is really sent.
void Device::bind_texture(int unit, GLenum target, GLuint tex) {
  if (textures_[unit] == tex) return;
  textures_[unit] = tex;
  if (!submit) return;
  if (active_unit_ != unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    active_unit_ = unit;
  }
  glBindTexture(target, tex);
}

void Device::set_cull(Cull c) {
  if (cull_known_ && c == cull_) return;
  cull_known_ = true;
  cull_ = c;
  if (!submit) return;
  if (c == Cull::None) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(c == Cull::Back ? GL_BACK : GL_FRONT);
  }
}

void Device::set_depth(bool test, bool write, GLenum func) {
  // Packs the three settings into one integer for comparison: test and write on with GL_LEQUAL
  // (0x0203) gives 3 | 515 << 2 = 2063. The unknown state, -1, matches no such key.
  int key = (test ? 1 : 0) | (write ? 2 : 0) | int(func) << 2;
  if (key == depth_state_) return;
  depth_state_ = key;
  if (!submit) return;
  if (test) glEnable(GL_DEPTH_TEST); else glDisable(GL_DEPTH_TEST);
  glDepthMask(write ? GL_TRUE : GL_FALSE);
  glDepthFunc(func);
}

void Device::set_blend(Blend b) {
  if (blend_known_ && b == blend_) return;
  blend_known_ = true;
  blend_ = b;
  if (!submit) return;
  switch (b) {
    case Blend::None: glDisable(GL_BLEND); break;
    case Blend::Mix:
      glEnable(GL_BLEND);
      // Alpha has its own factors so that coverage accumulates: 0.5 drawn over 0.5 leaves 0.5 +
      // 0.5 * 0.5 = 0.75.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case Blend::PremultipliedMix:
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case Blend::Add:
      glEnable(GL_BLEND);
      // Adds light but keeps the target's alpha as it was.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      break;
  }
}

void Device::set_color_write(bool on) {
  if (color_write_ == int(on)) return;
  color_write_ = int(on);
  if (submit) glColorMask(on, on, on, on);
}

void Device::viewport(int x, int y, int w, int h) {
  if (vp_[0] == x && vp_[1] == y && vp_[2] == w && vp_[3] == h) return;
  vp_[0] = x, vp_[1] = y, vp_[2] = w, vp_[3] = h;
  if (submit) glViewport(x, y, w, h);
}

void Device::bind_framebuffer(GLuint fbo) {
  if (fbo == fbo_) return;
  fbo_ = fbo;
  if (submit) glBindFramebuffer(GL_FRAMEBUFFER, fbo);
}

void Device::draw_elements(GLsizei count, std::uintptr_t byte_offset, GLsizei instances) {
  // Counted before the submit test, so the statistics are the same with submission off.
  counters.draw_calls += 1;
  counters.primitives += std::uint64_t(count / 3) * std::uint64_t(instances);
  if (!submit) return;
  glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(byte_offset),
                          instances);
}

void Device::draw_arrays(GLenum mode, GLsizei count) {
  counters.draw_calls += 1;
  counters.primitives += std::uint64_t(count / 3);
  if (submit) glDrawArrays(mode, 0, count);
}

void Device::attrib4(GLuint loc, const float* v) {
  if (submit) glVertexAttrib4fv(loc, v);
}

}  // namespace eng::gl
