#pragma once
// A perspective camera: field of view, near and far planes, and an optional
// off-centre frustum (the near-plane window shifted, for a lens shift). It
// answers the questions picking needs: a point's screen position, the ray
// through a screen point, and whether a point lies behind the camera.
#include <glm/glm.hpp>

#include "engine/core/node3d.h"

namespace eng {

class Camera3D : public Node3D {
 public:
  using Node3D::Node3D;

  enum class Projection { Perspective, Frustum };

  Projection projection = Projection::Perspective;
  float fov = 75.0f;  // vertical, degrees
  float near = 0.05f;
  float far = 4000.0f;
  // Frustum mode: the near-plane window is `frustum_size` high (metres at
  // the near plane) and shifted by `frustum_offset` (same units).
  float frustum_size = 1.0f;
  glm::vec2 frustum_offset{0.0f};

  // The tree's current camera draws the frame; making one current clears
  // the flag of every other camera in the tree.
  void make_current();
  void clear_current();
  bool is_current() const { return current_; }
  // The camera the renderer uses for a tree: the current one, else the
  // first visible camera in tree order, else null.
  static Camera3D* current_in(const Node* root);

  // Sets up the off-centre frustum for a vertical lens shift of `shift`
  // screen heights (positive moves the picture up), keeping the field of
  // view; |shift| below 0.002 returns to a plain perspective.
  void set_lens_shift(float shift);

  // OpenGL clip-space projection for a viewport aspect (width / height).
  glm::mat4 projection_matrix(float aspect) const;
  glm::mat4 view_matrix() const;

  // Pixels from the top left of a viewport of `viewport` pixels.
  glm::vec2 unproject_position(const glm::vec3& world, glm::vec2 viewport) const;
  glm::vec3 project_ray_origin(glm::vec2 screen, glm::vec2 viewport) const;
  glm::vec3 project_ray_normal(glm::vec2 screen, glm::vec2 viewport) const;
  bool is_position_behind(const glm::vec3& world) const;
  // The same, with the display's window size.
  glm::vec2 unproject_position(const glm::vec3& world) const;
  glm::vec3 project_ray_origin(glm::vec2 screen) const;
  glm::vec3 project_ray_normal(glm::vec2 screen) const;

 protected:
  void on_enter_tree() override;

 private:
  bool current_ = false;
};

}  // namespace eng
