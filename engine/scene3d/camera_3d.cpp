/*
 * Keeps one camera current per tree and converts between world points and screen pixels. The
 * conversions share projection_matrix and view_matrix, so a lens shift set through set_lens_shift
 * also reaches picking. The overloads without a viewport use the display's window size.
 */
#include "engine/scene3d/camera_3d.h"

#include <cmath>

#include "engine/core/scene_tree.h"
#include "engine/platform/display.h"
#include "engine/scene/class_registry.h"

namespace eng {

void Camera3D::on_enter_tree() {
  Node3D::on_enter_tree();
  // A camera entering already marked current takes over from the others.
  if (current_) make_current();
}

void Camera3D::make_current() {
  current_ = true;
  // Outside a tree only the flag is set; on_enter_tree calls this again to clear the others.
  if (!tree() || !tree()->root()) return;
  Node* root = tree()->root();
  auto clear = [this](Node* n) {
    if (auto* c = dynamic_cast<Camera3D*>(n); c && c != this) c->current_ = false;
    return true;
  };
  clear(root);
  root->walk_descendants(clear);
}

void Camera3D::clear_current() { current_ = false; }

Camera3D* Camera3D::current_in(const Node* root) {
  if (!root) return nullptr;
  Camera3D* current = nullptr;
  Camera3D* first = nullptr;
  auto visit = [&](Node* n) {
    if (auto* c = dynamic_cast<Camera3D*>(n)) {
      // A current camera wins even when hidden; visibility counts only for the fallback.
      if (c->current_) {
        current = c;
        return false;
      }
      if (!first && c->is_visible_in_tree()) first = c;
    }
    return true;
  };
  if (visit(const_cast<Node*>(root))) root->walk_descendants(visit);
  return current ? current : first;
}

void Camera3D::set_lens_shift(float shift) {
  if (std::fabs(shift) < 0.002f) {
    projection = Projection::Perspective;
    frustum_offset = glm::vec2(0.0f);
    return;
  }
  projection = Projection::Frustum;
  // The height is computed here from `near` and `fov`, so changing either later needs another
  // call. With fov 90 and near 0.05 the window is 0.1 high, and a shift of 0.1 gives an offset of
  // -0.01: the window moves down, so the picture moves up.
  frustum_size = 2.0f * near * std::tan(glm::radians(fov) * 0.5f);
  frustum_offset = glm::vec2(0.0f, -shift * frustum_size);
}

glm::mat4 Camera3D::projection_matrix(float aspect) const {
  if (projection == Projection::Perspective) return glm::perspective(glm::radians(fov), aspect, near, far);
  float h = frustum_size * 0.5f, w = h * aspect;
  return glm::frustum(-w + frustum_offset.x, w + frustum_offset.x, -h + frustum_offset.y,
                      h + frustum_offset.y, near, far);
}

glm::mat4 Camera3D::view_matrix() const { return global_transform().inverse().to_mat4(); }

glm::vec2 Camera3D::unproject_position(const glm::vec3& world, glm::vec2 viewport) const {
  glm::vec4 clip = projection_matrix(viewport.x / viewport.y) * view_matrix() * glm::vec4(world, 1.0f);
  // Avoids dividing by zero for a point in the camera's own plane. Points behind the camera have a
  // negative w and still give a pixel, so callers need is_position_behind to tell them apart.
  if (std::fabs(clip.w) < 1e-12f) clip.w = 1e-12f;
  glm::vec2 ndc = glm::vec2(clip) / clip.w;
  // Screen y runs downward: ndc y of 1 becomes pixel 0.
  return {(ndc.x * 0.5f + 0.5f) * viewport.x, (0.5f - ndc.y * 0.5f) * viewport.y};
}

glm::vec3 Camera3D::project_ray_origin(glm::vec2 screen, glm::vec2 viewport) const {
  glm::vec2 ndc{screen.x / viewport.x * 2.0f - 1.0f, 1.0f - screen.y / viewport.y * 2.0f};
  glm::mat4 inv = glm::inverse(projection_matrix(viewport.x / viewport.y) * view_matrix());
  // Depth -1 is the near plane, so the ray starts there and not at the camera's position.
  glm::vec4 p = inv * glm::vec4(ndc, -1.0f, 1.0f);
  return glm::vec3(p) / p.w;
}

glm::vec3 Camera3D::project_ray_normal(glm::vec2 screen, glm::vec2 viewport) const {
  glm::vec2 ndc{screen.x / viewport.x * 2.0f - 1.0f, 1.0f - screen.y / viewport.y * 2.0f};
  glm::mat4 inv = glm::inverse(projection_matrix(viewport.x / viewport.y) * view_matrix());
  glm::vec4 a = inv * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 b = inv * glm::vec4(ndc, 1.0f, 1.0f);
  // The direction runs from the near-plane point to the far-plane point under the same pixel.
  return glm::normalize(glm::vec3(b) / b.w - glm::vec3(a) / a.w);
}

bool Camera3D::is_position_behind(const glm::vec3& world) const {
  const Transform3D& t = global_transform();
  glm::vec3 forward = -glm::normalize(t.basis[2]);
  // Points in front but nearer than the near plane also count as behind: 0.03 ahead with near 0.05
  // returns true.
  return glm::dot(world - t.origin, forward) < near;
}

glm::vec2 Camera3D::unproject_position(const glm::vec3& world) const {
  return unproject_position(world, glm::vec2(Display::get().window_size));
}
glm::vec3 Camera3D::project_ray_origin(glm::vec2 screen) const {
  return project_ray_origin(screen, glm::vec2(Display::get().window_size));
}
glm::vec3 Camera3D::project_ray_normal(glm::vec2 screen) const {
  return project_ray_normal(screen, glm::vec2(Display::get().window_size));
}

ENG_REGISTER_NODE_CLASS("Camera3D", Camera3D);

}  // namespace eng
