/*
 * Rasterises shapes into three per-texel arrays, height, paint and paint flag, then turns them
 * into stone, painted and normal images. The filled shapes end in put, where the highest surface
 * wins. groove bypasses put and only lowers height already there, so it must follow the shape it
 * carves, and a later shape at least as high covers it again. The image methods leave the arrays
 * unchanged and take relief from height differences between neighbouring texels.
 */
#include "tools/content/textures/canvas.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {
std::uint32_t hash3(int x, int y, unsigned s) {
  std::uint32_t h = std::uint32_t(x) * 0x27d4eb2du ^ std::uint32_t(y) * 0x165667b1u ^ s * 0x9e3779b9u;
  h ^= h >> 15;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  return h;
}
}  // namespace

float tile_noise(float x, float y, int period, unsigned seed) {
  float fx = std::floor(x), fy = std::floor(y);
  int ix = int(fx), iy = int(fy);
  float tx = x - fx, ty = y - fy;
  auto v = [&](int a, int b) {
    // The second modulo brings negative cells into range: with period 4, cell -1 gives -1, then 3.
    // The period must be positive.
    int px = ((ix + a) % period + period) % period, py = ((iy + b) % period + period) % period;
    return float(hash3(px, py, seed) & 0xffffu) / 65535.0f;
  };
  float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  float a = v(0, 0) + (v(1, 0) - v(0, 0)) * sx;
  float b = v(0, 1) + (v(1, 1) - v(0, 1)) * sx;
  return a + (b - a) * sy;
}

float tile_fbm(float x, float y, int period, int octaves, unsigned seed) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * tile_noise(x, y, period, seed + unsigned(i) * 31u);
    norm += amp;
    x *= 2.0f;
    y *= 2.0f;
    // The period doubles with the coordinates, so each octave still repeats over the caller's
    // original span.
    period *= 2;
    amp *= 0.5f;
  }
  return sum / norm;
}

glm::vec4 to_srgb(const glm::vec3& c) {
  auto f = [](float v) {
    // Clamping first keeps negative input out of pow.
    v = std::clamp(v, 0.0f, 1.0f);
    return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
  };
  return {f(c.r), f(c.g), f(c.b), 1.0f};
}

Canvas::Canvas(int w, int h) : w_(w), h_(h), height_(std::size_t(w * h), 0.0f), paint_(std::size_t(w * h), glm::vec3(0)), mask_(std::size_t(w * h), 0) {}

void Canvas::put(int x, int y, float hgt, const glm::vec3& paint) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  std::size_t i = idx(x, y);
  // A tie goes to the later shape, so drawing order matters at equal heights. A negative red
  // channel marks bare stone, which also clears the flag of paint beneath it.
  if (hgt >= height_[i]) {
    height_[i] = hgt;
    const bool laid = paint.x >= 0.0f;
    paint_[i] = laid ? paint : glm::vec3(0.0f);
    mask_[i] = laid ? 1 : 0;
  }
}

void Canvas::ellipse(glm::vec2 c, glm::vec2 r, float top, glm::vec3 paint, bool dome) {
  int x0 = int(std::floor(c.x - r.x)), x1 = int(std::ceil(c.x + r.x));
  int y0 = int(std::floor(c.y - r.y)), y1 = int(std::ceil(c.y + r.y));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      float dx = (float(x) + 0.5f - c.x) / r.x, dy = (float(y) + 0.5f - c.y) / r.y;
      float d = dx * dx + dy * dy;
      if (d > 1.0f) continue;
      // The dome starts at 0.55 of top on the rim: with top 0.8 it runs from 0.44 to 0.8, so a
      // flat shape at 0.6 hides the rim but not the middle.
      float hgt = dome ? top * (0.55f + 0.45f * std::sqrt(1.0f - d)) : top;
      put(x, y, hgt, paint);
    }
}

void Canvas::rect(glm::vec2 lo, glm::vec2 hi, float top, glm::vec3 paint, bool dome) {
  for (int y = int(std::floor(lo.y)); y < int(std::ceil(hi.y)); ++y)
    for (int x = int(std::floor(lo.x)); x < int(std::ceil(hi.x)); ++x) {
      float hgt = top;
      if (dome) {
        float u = (float(x) + 0.5f - lo.x) / (hi.x - lo.x) * 2.0f - 1.0f;
        // The curve runs across x only, like an upright half column. Bounds are rounded outward,
        // so a border texel's centre can give u beyond 1, hence the max before the root.
        hgt = top * (0.6f + 0.4f * std::sqrt(std::max(0.0f, 1.0f - u * u)));
      }
      put(x, y, hgt, paint);
    }
}

void Canvas::polygon(const std::vector<glm::vec2>& pts, float top, glm::vec3 paint) {
  if (pts.size() < 3) return;
  float miny = 1e9f, maxy = -1e9f;
  for (auto& p : pts) miny = std::min(miny, p.y), maxy = std::max(maxy, p.y);
  for (int y = int(std::floor(miny)); y <= int(std::ceil(maxy)); ++y) {
    float py = float(y) + 0.5f;
    std::vector<float> xs;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const auto& a = pts[i];
      const auto& b = pts[j];
      // The half-open test counts a shared vertex once and skips level edges, which keeps the
      // crossings paired and the divisor nonzero.
      if ((a.y > py) != (b.y > py)) xs.push_back(a.x + (py - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    // Pairs of sorted crossings bound the filled spans. Rounding outward keeps thin strokes
    // visible: crossings at 3.2 and 3.4 still fill texel 3.
    for (std::size_t k = 0; k + 1 < xs.size(); k += 2)
      for (int x = int(std::floor(xs[k])); x < int(std::ceil(xs[k + 1])); ++x) put(x, y, top, paint);
  }
}

void Canvas::line(glm::vec2 a, glm::vec2 b, float width, float top, glm::vec3 paint) {
  glm::vec2 d = b - a;
  float len = glm::length(d);
  if (len < 1e-3f) return;
  glm::vec2 n = glm::vec2(-d.y, d.x) / len * (width * 0.5f);
  polygon({a - n, b - n, b + n, a + n}, top, paint);
}

void Canvas::groove(glm::vec2 a, glm::vec2 b, float width, float depth) {
  glm::vec2 d = b - a;
  float len = glm::length(d);
  if (len < 1e-3f) return;
  // Stamps lie at most one texel apart and their cuts add up, so depth is the cut per stamp. Width
  // is the stamp's radius here, not the full thickness as in line.
  int n = int(std::ceil(len));
  for (int k = 0; k <= n; ++k) {
    glm::vec2 p = a + d * (float(k) / float(n));
    for (int y = int(p.y - width); y <= int(p.y + width); ++y)
      for (int x = int(p.x - width); x <= int(p.x + width); ++x) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) continue;
        float r = glm::length(glm::vec2(float(x) + 0.5f, float(y) + 0.5f) - p) / width;
        if (r > 1.0f) continue;
        float& hh = height_[idx(x, y)];
        // Ground at zero stays untouched, and paint and flag are kept.
        if (hh > 0.0f) hh = std::max(0.0f, hh - depth * (1.0f - r));
      }
  }
}

eng::Image Canvas::plain(glm::vec3 stone, unsigned seed) const {
  eng::Image img(w_, h_, eng::Image::Format::RGB8);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      // Neighbours are clamped at the border, so the difference there spans one texel instead of
      // two.
      float hx = h(std::min(w_ - 1, x + 1), y) - h(std::max(0, x - 1), y);
      float hy = h(x, std::min(h_ - 1, y + 1)) - h(x, std::max(0, y - 1));
      // Light from the upper left: carving edges catch it or fall in shade.
      float shade = 1.0f + (-hx - hy) * 2.2f;
      // The huge period keeps the grain from repeating within any ordinary image size.
      float grain = 0.9f + 0.2f * tile_fbm(float(x) / 16.0f, float(y) / 16.0f, 1 << 20, 3, seed);
      float lift = 1.0f + 0.08f * h(x, y);  // polished carving reads lighter
      img.set_pixel(x, y, to_srgb(stone * std::clamp(shade, 0.55f, 1.4f) * grain * lift));
    }
  return img;
}

eng::Image Canvas::painted_image(glm::vec3 stone, unsigned seed) const {
  eng::Image base = plain(stone, seed);
  eng::Image img(w_, h_, eng::Image::Format::RGB8);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      glm::vec4 b = base.get_pixel(x, y);
      if (!painted(x, y)) {
        img.set_pixel(x, y, b);
        continue;
      }
      // Paint over the shading: the shading modulates the pigment.
      float lum = (b.r + b.g + b.b) / 3.0f;
      glm::vec4 p = to_srgb(paint(x, y));
      // A base texel averaging 0.44 scales the pigment by 0.8; the limits keep deep shade from
      // blackening it.
      float k = std::clamp(lum / 0.55f, 0.5f, 1.3f);
      img.set_pixel(x, y, glm::vec4(glm::vec3(p) * k, 1.0f));
    }
  return img;
}

eng::Image Canvas::normal_map(float strength) const {
  eng::Image img(w_, h_, eng::Image::Format::RGB8);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      float hx = h(std::min(w_ - 1, x + 1), y) - h(std::max(0, x - 1), y);
      float hy = h(x, std::min(h_ - 1, y + 1)) - h(x, std::max(0, y - 1));
      // Texture v grows downward; the tangent frame's +y is up the image.
      glm::vec3 n = glm::normalize(glm::vec3(-hx * strength, hy * strength, 1.0f));
      // Maps -1..1 to 0..1, so flat ground is stored as (0.5, 0.5, 1).
      img.set_pixel(x, y, glm::vec4(n * 0.5f + 0.5f, 1.0f));
    }
  return img;
}

}  // namespace content
