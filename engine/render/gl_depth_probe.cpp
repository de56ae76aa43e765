// The depth probe: one point per pixel of a one-row target, each compared
// in the fragment shader with the scene's depth at its own screen pixel,
// then the row read back. The scene's depth texture is sampled while another
// framebuffer is bound, so nothing reads what it draws into.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/gl_renderer.h"

namespace eng {
namespace {

// Must equal the length of u_points in PROBE_FS, since run_depth_probe() uploads up to this many
// points into that array.
constexpr int MAX_PROBE_POINTS = 128;

// Puts point i on the centre of pixel i. With four points, the first lands at 0.5 / 4 * 2 - 1 =
// -0.75, which is x = 0.5 in a viewport four pixels wide.
const char* const PROBE_VS = R"(
uniform int u_count;
flat out int v_index;
void main() {
  v_index = gl_VertexID;
  gl_Position = vec4((float(gl_VertexID) + 0.5) / float(u_count) * 2.0 - 1.0, 0.0, 0.0, 1.0);
  gl_PointSize = 1.0;
}
)";

// Points behind the camera or off the screen report 0, not hidden. For the rest, the stored depth
// d is turned back into a distance: with near 0.1 and far 100, u_proj_z is about (-1.002,
// -0.2002), so d = -1 gives 0.1.
const char* const PROBE_FS = R"(
flat in int v_index;
out vec4 o_color;
uniform sampler2D u_depth;
uniform mat4 u_view_proj;
uniform vec2 u_proj_z;  // the projection's [2][2] and [3][2]: depth back to metres
uniform float u_margin;
uniform vec4 u_points[128];
void main() {
  vec4 c = u_view_proj * vec4(u_points[v_index].xyz, 1.0);
  float hidden = 0.0;
  if (c.w > 0.0) {
    vec3 n = c.xyz / c.w;
    if (abs(n.x) < 1.0 && abs(n.y) < 1.0 && n.z < 1.0) {
      float d = texture(u_depth, n.xy * 0.5 + 0.5).r * 2.0 - 1.0;
      float scene = u_proj_z.y / (d + u_proj_z.x);  // metres in front of the camera
      hidden = scene < c.w - u_margin ? 1.0 : 0.0;
    }
  }
  o_color = vec4(hidden, 1.0, 0.0, 1.0);
}
)";

}  // namespace

// Replaces a request still waiting; points beyond the limit are dropped, so the answer can be
// shorter than the list passed in.
void GlRenderer::request_depth_probe(std::vector<glm::vec3> points, float margin) {
  if (points.size() > std::size_t(MAX_PROBE_POINTS)) points.resize(std::size_t(MAX_PROBE_POINTS));
  probe_points_ = std::move(points);
  probe_margin_ = margin;
}

// Each answer can be taken once; false leaves the output untouched.
bool GlRenderer::take_depth_probe(std::vector<std::uint8_t>* hidden) {
  if (!probe_answered_) return false;
  probe_answered_ = false;
  if (hidden) *hidden = probe_hidden_;
  return true;
}

void GlRenderer::run_depth_probe() {
  // With submission off or no depth texture yet, the request stays pending; the failures below
  // drop it instead, without an answer.
  if (probe_points_.empty() || !dev_.submit || !hdr_.depth) return;
  int n = int(probe_points_.size());
  if (!probe_target_.matches(MAX_PROBE_POINTS, 1) && !probe_target_.create(dev_, MAX_PROBE_POINTS, 1, GL_RGBA8, false)) {
    log_error("renderer: the depth probe's target cannot be made");
    probe_points_.clear();
    return;
  }
  GLuint p = builtin_program("depth_probe", PROBE_VS, "", PROBE_FS);
  if (!p) {
    probe_points_.clear();
    return;
  }
  std::vector<glm::vec4> pts;
  pts.reserve(probe_points_.size());
  for (const auto& q : probe_points_) pts.emplace_back(q, 1.0f);
  dev_.bind_framebuffer(probe_target_.fbo);
  // Only the first n pixels are drawn and read, and each is overwritten by its own point, so no
  // clear is needed.
  dev_.viewport(0, 0, n, 1);
  dev_.use_program(p);
  dev_.bind_vao(empty_vao_);
  dev_.set_depth(false, false);
  dev_.set_blend(gl::Device::Blend::None);
  dev_.set_cull(gl::Device::Cull::None);
  dev_.set_color_write(true);
  dev_.bind_texture(0, GL_TEXTURE_2D, hdr_.depth);
  glUniform1i(glGetUniformLocation(p, "u_depth"), 0);
  glUniform1i(glGetUniformLocation(p, "u_count"), n);
  glUniformMatrix4fv(glGetUniformLocation(p, "u_view_proj"), 1, GL_FALSE, &view_proj_[0][0]);
  glUniform2f(glGetUniformLocation(p, "u_proj_z"), proj_[2][2], proj_[3][2]);
  glUniform1f(glGetUniformLocation(p, "u_margin"), probe_margin_);
  glUniform4fv(glGetUniformLocation(p, "u_points"), n, &pts[0][0]);
  glDrawArrays(GL_POINTS, 0, n);
  std::vector<std::uint8_t> rgba(std::size_t(n) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, probe_target_.fbo);
  glReadPixels(0, 0, n, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // The read framebuffer was bound directly, behind the device's cache.
  dev_.invalidate();
  probe_hidden_.assign(std::size_t(n), 0);
  // Red comes back as 0 or 255, in the order of the requested points.
  for (int i = 0; i < n; ++i) probe_hidden_[std::size_t(i)] = rgba[std::size_t(i) * 4] > 127 ? 1 : 0;
  probe_answered_ = true;
  probe_points_.clear();
}

}  // namespace eng
