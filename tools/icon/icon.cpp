/*
 * Builds the icon as an ordered list of flat polygons and circles, then turns that list into
 * either SVG text or pixels. Both outputs walk the shapes in list order, so a later shape covers
 * an earlier one, and both cut the result to the same rounded tile. Coordinates are drawing units
 * with y growing downwards, and colours are held as sRGB in 0..1 until the rasteriser averages
 * them.
 */
#include "tools/icon/icon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace icon {
namespace {

Shape rect(float x0, float y0, float x1, float y1, glm::vec3 c) {
  return {Shape::Kind::Polygon, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, 0.0f, c};
}

Shape circle(glm::vec2 centre, float r, glm::vec3 c) { return {Shape::Kind::Circle, {centre}, r, c}; }

// Takes 0xRRGGBB: for 0xf0a95e the red byte is 240, giving 240 / 255 = 0.94.
glm::vec3 hex(unsigned v) { return glm::vec3((v >> 16) & 255, (v >> 8) & 255, v & 255) / 255.0f; }

// A column of the Apadana as it stands: shaft, and a capital of two bulls
// back to back (a bar with a head at each end) where it still has one.
void add_column(std::vector<Shape>& s, float x, float top, bool capital) {
  // A smaller `top` makes a taller column, since y grows downwards and the foot stays at 190, the
  // terrace's upper edge. With top = 92 the shaft spans 92 to 190, the bar 82 to 92, and the heads
  // are centred at y = 80.
  const glm::vec3 stone = hex(0xf1e6cc), shade = hex(0xcdbb98);
  s.push_back(rect(x - 7, top, x + 7, 190, stone));
  // Must follow the shaft, as it darkens the shaft's right-hand 4 units by painting over them.
  s.push_back(rect(x + 3, top, x + 7, 190, shade));
  s.push_back(rect(x - 10, 182, x + 10, 190, stone));  // base
  if (!capital) return;
  s.push_back(rect(x - 17, top - 10, x + 17, top, stone));
  s.push_back(circle({x - 18, top - 12}, 6.5f, stone));
  s.push_back(circle({x + 18, top - 12}, 6.5f, stone));
  s.push_back(rect(x - 9, top - 4, x + 9, top, shade));
}

// Even-odd test: a ray from q towards +x flips `in` at every edge it crosses. Comparing both ends
// with the same strict > counts a corner shared by two edges once, and skips horizontal edges, so
// the division never meets a zero height. In a square from 0 to 10, the point (5, 5) crosses only
// the right edge, one flip, and is inside.
bool inside_polygon(const std::vector<glm::vec2>& p, glm::vec2 q) {
  bool in = false;
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
    if ((p[i].y > q.y) != (p[j].y > q.y) && q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
      in = !in;
  return in;
}

bool inside(const Shape& s, glm::vec2 q) {
  if (s.kind == Shape::Kind::Circle) return glm::length(q - s.points[0]) <= s.radius;
  return inside_polygon(s.points, q);
}

bool inside_tile(const Drawing& d, glm::vec2 q) {
  // The nearest point of the inner square, 44 to 212 by default. Along the straight sides q
  // differs from it on one axis only; near a corner the distance becomes the rounding. So (10,
  // 128) is 34 away and inside, while (10, 10) is 48.1 away and outside.
  glm::vec2 c = glm::clamp(q, glm::vec2(d.corner), glm::vec2(d.size - d.corner));
  return q.x >= 0 && q.y >= 0 && q.x <= d.size && q.y <= d.size && glm::length(q - c) <= d.corner;
}

// sRGB <-> linear, so that edges are averaged as light is.
glm::vec3 to_linear(glm::vec3 c) { return glm::pow(c, glm::vec3(2.2f)); }
// The max keeps negative input from pow, which would give NaN for a fractional exponent.
glm::vec3 to_srgb(glm::vec3 c) { return glm::pow(glm::max(c, glm::vec3(0.0f)), glm::vec3(1.0f / 2.2f)); }

std::string css(glm::vec3 c) {
  // Exactly '#', six digits and the terminator; the clamp in `b` holds each channel to two digits.
  char buf[8];
  auto b = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", b(c.r), b(c.g), b(c.b));
  return buf;
}

}  // namespace

Drawing nowruz_icon() {
  Drawing d;
  d.sky_top = hex(0x27407a);
  d.sky_bottom = hex(0xf0a95e);
  auto& s = d.shapes;
  // Order matters from here on: sun, columns, then the terrace, which hides the part of the sun
  // below y = 190.
  s.push_back(circle({128, 168}, 54, hex(0xffd98a)));  // the sun behind the terrace
  s.push_back(circle({128, 168}, 42, hex(0xfff1c4)));
  add_column(s, 58, 92, true);
  add_column(s, 102, 72, true);
  add_column(s, 154, 72, true);
  add_column(s, 198, 124, false);  // broken off
  // The terrace and its stairway.
  s.push_back(rect(0, 190, 256, 256, hex(0xb99b70)));
  s.push_back(rect(0, 190, 256, 198, hex(0xd9c197)));
  // Each step is 12 lower and 14 wider on both sides: the first spans x 70 to 186 at y = 206, the
  // last 28 to 228 at y = 242.
  for (int i = 0; i < 4; ++i) {
    float y = 206 + i * 12.0f, inset = 70 - i * 14.0f;
    s.push_back(rect(inset, y, 256 - inset, y + 5, hex(0xd9c197)));
  }
  return d;
}

std::string to_svg(const Drawing& d) {
  std::ostringstream o;
  o << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << d.size << "\" height=\"" << d.size << "\" viewBox=\"0 0 "
    << d.size << " " << d.size << "\">\n"
    << "  <defs>\n"
    << "    <linearGradient id=\"sky\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n"
    << "      <stop offset=\"0\" stop-color=\"" << css(d.sky_top) << "\"/>\n"
    << "      <stop offset=\"1\" stop-color=\"" << css(d.sky_bottom) << "\"/>\n"
    << "    </linearGradient>\n"
    << "    <clipPath id=\"tile\"><rect width=\"" << d.size << "\" height=\"" << d.size << "\" rx=\"" << d.corner
    << "\"/></clipPath>\n"
    << "  </defs>\n"
    << "  <g clip-path=\"url(#tile)\">\n"
    << "    <rect width=\"" << d.size << "\" height=\"" << d.size << "\" fill=\"url(#sky)\"/>\n";
  // Written in list order because SVG also paints later elements over earlier ones.
  for (const auto& s : d.shapes) {
    if (s.kind == Shape::Kind::Circle) {
      o << "    <circle cx=\"" << s.points[0].x << "\" cy=\"" << s.points[0].y << "\" r=\"" << s.radius << "\" fill=\""
        << css(s.color) << "\"/>\n";
    } else {
      o << "    <polygon points=\"";
      for (std::size_t i = 0; i < s.points.size(); ++i) o << (i ? " " : "") << s.points[i].x << "," << s.points[i].y;
      o << "\" fill=\"" << css(s.color) << "\"/>\n";
    }
  }
  o << "  </g>\n</svg>\n";
  return o.str();
}

std::shared_ptr<eng::Image> rasterize(const Drawing& d, int pixels) {
  auto img = std::make_shared<eng::Image>(pixels, pixels, eng::Image::Format::RGBA8);
  constexpr int N = 4;
  // Drawing units per pixel: 256 / 48 = 5.33 for a 48-pixel image, so the whole drawing fits at
  // any size.
  float unit = d.size / float(pixels);
  for (int y = 0; y < pixels; ++y)
    for (int x = 0; x < pixels; ++x) {
      glm::vec3 sum(0.0f);
      int covered = 0;
      for (int sy = 0; sy < N; ++sy)
        for (int sx = 0; sx < N; ++sx) {
          // Samples sit at the centres of a 4 x 4 grid, at 0.125, 0.375, 0.625 and 0.875 of the
          // pixel, so none lies on its border.
          glm::vec2 q((float(x) + (float(sx) + 0.5f) / N) * unit, (float(y) + (float(sy) + 0.5f) / N) * unit);
          if (!inside_tile(d, q)) continue;
          // The gradient runs in sRGB, as an SVG viewer draws it.
          glm::vec3 c = glm::mix(d.sky_top, d.sky_bottom, q.y / d.size);
          // Runs through the whole list without stopping at a hit, because the last shape holding
          // the sample is the one on top.
          for (const auto& s : d.shapes)
            if (inside(s, q)) c = s.color;
          sum += to_linear(c);
          ++covered;
        }
      // Also keeps the division by `covered` below from dividing by zero.
      if (covered == 0) {
        img->set_pixel(x, y, glm::vec4(0.0f));
        continue;
      }
      // Colour of the covered part; coverage as alpha (not premultiplied).
      img->set_pixel(x, y, glm::vec4(to_srgb(sum / float(covered)), float(covered) / float(N * N)));
    }
  return img;
}

}  // namespace icon
