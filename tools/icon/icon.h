#pragma once
// The program's icon: a few flat shapes on a 256 x 256 canvas (standing
// columns with bull capitals on the terrace, the spring sun rising behind
// them, a dawn sky on a rounded tile), written as SVG and rasterised to PNG
// from the same list, so that every size shows one drawing.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/resource/image.h"

namespace icon {

struct Shape {
  enum class Kind { Polygon, Circle } kind = Kind::Polygon;
  std::vector<glm::vec2> points;  // polygon corners, or the circle's centre
  float radius = 0.0f;
  glm::vec3 color{0.0f};  // sRGB, 0..1
};

struct Drawing {
  float size = 256.0f;
  float corner = 44.0f;  // radius of the tile's rounded corners
  glm::vec3 sky_top{0.0f}, sky_bottom{0.0f};  // the tile's vertical gradient
  std::vector<Shape> shapes;  // painted in order over the tile
};

Drawing nowruz_icon();

std::string to_svg(const Drawing& d);
// RGBA, transparent outside the tile, 4 x 4 samples per pixel.
std::shared_ptr<eng::Image> rasterize(const Drawing& d, int pixels);

}  // namespace icon
