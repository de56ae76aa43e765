/*
 * Makes an OpenGL or OpenGL ES context without a window and gives it a framebuffer object to stand
 * in for the screen. init() goes from display to config to context, makes the context current and
 * only then calls resize(), which needs working GL calls to build the framebuffer. Each failing
 * step leaves a message and returns false, and the destructor releases whatever was reached by
 * then. Renderers draw into target_framebuffer(), as no default framebuffer is attached.
 */
#include <cstdio>

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <glm/common.hpp>

#include "engine/platform/gl_context.h"

namespace eng {
namespace {

class EglContext final : public GlContext {
 public:
  ~EglContext() override {
    if (display_ != EGL_NO_DISPLAY) {
      // A context that is still current is only marked for deletion by eglDestroyContext, so it is
      // released first. Another context that happens to be current is left alone.
      if (eglGetCurrentContext() == context_) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
      if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
      // Every context shares the one surfaceless display, and it stays
      // initialised until the process ends: terminating it unloads the
      // driver, and a later context in the same process (tests make many)
      // would load it all again.
      --live_contexts();
    }
  }
  // Raised once a display is obtained and lowered by the destructor under the same condition, so
  // an init() that fails later still leaves the count balanced.
  static int& live_contexts() {
    static int n = 0;
    return n;
  }

  bool init(glm::ivec2 size, bool gles, std::string* error) {
    gles_ = gles;
    auto fail = [&](const char* what) {
      // eglGetError also resets the error, so it is read once, right after the failing call. When
      // eglChooseConfig succeeds but finds no config, the message shows 0x3000, EGL's code for
      // success.
      if (error) *error = std::string("headless GL: ") + what + " (EGL error 0x" + hex(eglGetError()) + ")";
      return false;
    };
    // The EXT entry point: EGL 1.5's eglGetPlatformDisplay aborts under
    // epoxy before a display exists.
    display_ = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display_ == EGL_NO_DISPLAY) return fail("no surfaceless EGL display");
    ++live_contexts();
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display_, &major, &minor)) return fail("eglInitialize failed");
    // The bound API decides which kind of context eglCreateContext makes, so this has to come
    // before it.
    if (!eglBindAPI(gles ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) return fail("eglBindAPI failed");
    // The surface type is named because EGL otherwise looks for configs that can draw to windows.
    // The sizes are minimums, and EGL_NONE ends the list.
    const EGLint config_attrs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                   EGL_RENDERABLE_TYPE, gles ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT,
                                   EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                   EGL_DEPTH_SIZE, 24, EGL_STENCIL_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display_, config_attrs, &config, 1, &count) || count < 1)
      return fail("no matching EGL config");
    const EGLint gl_attrs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                               EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    const EGLint es_attrs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, gles ? es_attrs : gl_attrs);
    if (context_ == EGL_NO_CONTEXT) return fail("eglCreateContext failed");
    if (!make_current()) return fail("eglMakeCurrent failed");
    resize(size);
    return true;
  }

  bool make_current() override {
    // Bound without any surface, which works because the picture goes to the framebuffer object.
    return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
  }
  // There is no back buffer to swap; flushing hands the queued commands to the driver without
  // waiting for them to finish.
  void swap_buffers() override { glFlush(); }
  glm::ivec2 size() const override { return size_; }

  // Headless, the "screen" is an FBO of our own with a colour and a
  // depth-stencil renderbuffer.
  void resize(glm::ivec2 size) override {
    // A zero or negative size becomes 1, so the attachments always have storage. The GL names are
    // made once and kept, which leaves target_framebuffer() unchanged across resizes, but the new
    // storage discards the old picture.
    size_ = glm::max(size, glm::ivec2(1));
    if (!fbo_) {
      glGenFramebuffers(1, &fbo_);
      glGenRenderbuffers(1, &color_);
      glGenRenderbuffers(1, &depth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size_.x, size_.y);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size_.x, size_.y);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // Leaves framebuffer 0 bound, so whoever draws next has to bind target_framebuffer() first.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  unsigned target_framebuffer() const override { return fbo_; }
  bool is_gles() const override { return gles_; }
  bool is_headless() const override { return true; }
  std::string description() const override {
    // glGetString gives null when no context is current; "?" then takes its place.
    const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string("headless EGL: ") + (v ? v : "?") + " on " + (r ? r : "?");
  }

 private:
  static std::string hex(EGLint v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04x", unsigned(v));
    return buf;
  }
  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLContext context_ = EGL_NO_CONTEXT;
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  glm::ivec2 size_{1, 1};
  bool gles_ = false;
};

}  // namespace

std::unique_ptr<GlContext> create_headless_context(glm::ivec2 size, bool gles, std::string* error) {
  auto ctx = std::make_unique<EglContext>();
  // On failure `ctx` goes out of scope here, and its destructor frees what init() had already
  // made.
  if (!ctx->init(size, gles, error)) return nullptr;
  return ctx;
}

}  // namespace eng
