#pragma once
// Text standing in the 3D scene as a billboard that always faces the camera.
// Its size is `pixel_size` metres per text pixel; with `fixed_size` the label
// keeps a constant size on screen instead (the same size it has at one
// metre's depth). With `no_depth_test` it is drawn over all geometry, in
// order of `render_priority`; otherwise geometry in front hides it.
// Colours are sRGB-encoded with straight alpha.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/node3d.h"

namespace eng {

class Label3D : public Node3D {
 public:
  using Node3D::Node3D;
  std::string text;
  int font_size = 32;      // pixels of the rasterised text
  float pixel_size = 0.005f;
  bool fixed_size = false;
  bool no_depth_test = false;
  int render_priority = 0;
  glm::vec4 modulate{1.0f};
  int outline_size = 12;   // pixels around the glyphs
  glm::vec4 outline_modulate{0.0f, 0.0f, 0.0f, 1.0f};
  glm::vec2 offset{0.0f};  // text pixels, moves the text within its plane
};

}  // namespace eng
