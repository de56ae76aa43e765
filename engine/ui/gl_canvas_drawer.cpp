/*
 * Renders canvas draw lists with OpenGL, using one shader program for plain colour, textures and
 * coverage masks. The constructor builds the program and the vertex layout; draw then uploads each
 * list's vertices and indices and issues one draw call per non-empty command. texture_for keeps GL
 * copies of the textures and refreshes them when their version changes. All of it, the destructor
 * included, needs the GL context to be current.
 */
#include "engine/ui/gl_canvas_drawer.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <string>

#include "engine/core/log.h"

namespace eng {

// One cached GL texture. The weak pointer keeps the cache from extending the source's life, and
// version records what was last uploaded.
struct GlCanvasDrawer::Tex {
  std::weak_ptr<Texture> source;
  GLuint id = 0;
  std::uint64_t version = 0;
};

namespace {

// Maps window pixels with y down to clip space with y up. In an 800 by 600 target, (0, 0) becomes
// (-1, 1) and (400, 300) becomes (0, 0). The #version line is prepended by the constructor.
const char* VS = R"(
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_size;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  vec2 ndc = a_pos / u_size * 2.0 - 1.0;
  gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

// In mode 2 the red channel scales only alpha, so the vertex colour tints a single-channel mask.
const char* FS = R"(
in vec2 v_uv;
in vec4 v_color;
uniform int u_mode;  // 0 colour, 1 texture, 2 coverage in red
uniform sampler2D u_tex;
out vec4 o_color;
void main() {
  vec4 c = v_color;
  if (u_mode == 1) c *= texture(u_tex, v_uv);
  else if (u_mode == 2) c.a *= texture(u_tex, v_uv).r;
  o_color = c;
}
)";

// A failed compile is logged but the shader name is still returned; the failure then shows up at
// the link check.
GLuint compile(GLenum type, const std::string& src) {
  GLuint s = glCreateShader(type);
  const char* p = src.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {0};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    log_error(std::string("ui: canvas shader: ") + log);
  }
  return s;
}

}  // namespace

GlCanvasDrawer::GlCanvasDrawer(bool gles) : gles_(gles) {
  std::string head = gles ? "#version 300 es\nprecision mediump float;\n" : "#version 330 core\n";
  GLuint vs = compile(GL_VERTEX_SHADER, head + VS), fs = compile(GL_FRAGMENT_SHADER, head + FS);
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // Attached shaders are only marked for deletion here and go away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    log_error("ui: canvas shader failed to link");
    glDeleteProgram(program_);
    // A zero program turns draw into a no-op.
    program_ = 0;
    return;
  }
  u_size_ = glGetUniformLocation(program_, "u_size");
  u_mode_ = glGetUniformLocation(program_, "u_mode");
  u_tex_ = glGetUniformLocation(program_, "u_tex");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  // The attribute numbers must match the locations in the vertex shader, and the types and offsets
  // must match CanvasVertex.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex),
                        reinterpret_cast<const void*>(offsetof(CanvasVertex, pos)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex),
                        reinterpret_cast<const void*>(offsetof(CanvasVertex, uv)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(CanvasVertex),
                        reinterpret_cast<const void*>(offsetof(CanvasVertex, color)));
  glBindVertexArray(0);
}

GlCanvasDrawer::~GlCanvasDrawer() {
  for (auto& t : textures_) glDeleteTextures(1, &t->id);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
}

// Finds or creates the GL texture and leaves it bound to the active unit, which draw relies on.
// Comparing locked pointers means an expired entry cannot match a new texture that reuses its
// address.
unsigned GlCanvasDrawer::texture_for(const std::shared_ptr<Texture>& t) {
  Tex* slot = nullptr;
  for (auto& k : textures_) {
    auto live = k->source.lock();
    if (live == t) {
      slot = k.get();
      break;
    }
  }
  if (!slot) {
    textures_.push_back(std::make_unique<Tex>());
    slot = textures_.back().get();
    slot->source = t;
    glGenTextures(1, &slot->id);
    slot->version = 0;
  }
  glBindTexture(GL_TEXTURE_2D, slot->id);
  // Without pixels the upload is skipped and the stored version stays, so a later call tries
  // again.
  if (slot->version != t->version() && t->image() && !t->image()->empty()) {
    const Image& img = *t->image();
    // Rows are tightly packed. With the default alignment of 4, a one-byte-per-pixel image 3 wide
    // would be read as 4 bytes per row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    bool one = img.format() == Image::Format::L8;
    glTexImage2D(GL_TEXTURE_2D, 0, one ? GL_R8 : GL_RGBA8, img.width(), img.height(), 0, one ? GL_RED : GL_RGBA,
                 GL_UNSIGNED_BYTE, img.data().data());
    // No mipmaps are uploaded, so the minifying filter must be a non-mipmap one or the texture
    // would be incomplete.
    GLint f = t->filter == Texture::Filter::Nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    slot->version = t->version();
  }
  return slot->id;
}

void GlCanvasDrawer::draw(const std::vector<const CanvasDrawList*>& lists, glm::ivec2 size, unsigned fbo) {
  if (!program_) return;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(0, 0, size.x, size.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the target's coverage adds up: 0.5 over an opaque pixel
  // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glUniform2f(u_size_, float(size.x), float(size.y));
  glUniform1i(u_tex_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  for (const CanvasDrawList* l : lists) {
    if (l->indices.empty()) continue;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(l->vertices.size() * sizeof(CanvasVertex)), l->vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(l->indices.size() * sizeof(std::uint32_t)), l->indices.data(),
                 GL_STREAM_DRAW);
    for (const CanvasCommand& c : l->commands) {
      if (c.index_count == 0) continue;
      // A negative width means no clip; a zero width is still a clip and hides everything.
      if (c.clip.z >= 0) {
        glEnable(GL_SCISSOR_TEST);
        // GL counts scissor rows from the bottom: a clip at y 100 and 50 high in a 600-pixel
        // target starts at 450.
        glScissor(c.clip.x, size.y - (c.clip.y + c.clip.w), c.clip.z, c.clip.w);
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      int mode = 0;
      if (c.texture) {
        texture_for(c.texture);
        mode = c.coverage_texture ? 2 : 1;
      }
      glUniform1i(u_mode_, mode);
      // The offset is in bytes, so first_index 6 becomes 24.
      glDrawElements(GL_TRIANGLES, GLsizei(c.index_count), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(std::uintptr_t(c.first_index) * sizeof(std::uint32_t)));
    }
  }
  // Later drawing must not inherit the last clip. The blend, depth and cull settings stay as set
  // above.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

}  // namespace eng
