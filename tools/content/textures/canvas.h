#pragma once
// A painting surface for the generated textures: per texel a carved height
// (0 the ground of a relief, up to 1 the boldest carving), a painted colour
// and a flag whether paint was laid there. Shapes are given in texel units.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/resource/image.h"

namespace content {

class Canvas {
 public:
  Canvas(int w, int h);
  int width() const { return w_; }
  int height() const { return h_; }

  // The paint "colour" of carving left as bare stone.
  static constexpr glm::vec3 BARE{-1.0f, -1.0f, -1.0f};

  // Raised shapes: the height inside rises to `top` (domed toward the
  // middle when `dome`), the paint colour is set where the shape is topmost
  // (with BARE, paint laid there before is taken off).
  void ellipse(glm::vec2 c, glm::vec2 r, float top, glm::vec3 paint, bool dome = true);
  void rect(glm::vec2 lo, glm::vec2 hi, float top, glm::vec3 paint, bool dome = false);
  void polygon(const std::vector<glm::vec2>& pts, float top, glm::vec3 paint);
  // A thick line (a spear, a stem, a leg).
  void line(glm::vec2 a, glm::vec2 b, float width, float top, glm::vec3 paint);
  // Cuts a groove (carved detail: feathers, folds, curls).
  void groove(glm::vec2 a, glm::vec2 b, float width, float depth);

  float h(int x, int y) const { return height_[idx(x, y)]; }
  const glm::vec3& paint(int x, int y) const { return paint_[idx(x, y)]; }
  bool painted(int x, int y) const { return mask_[idx(x, y)] != 0; }

  // The bare stone: a base colour shaded by the carving, with grain.
  eng::Image plain(glm::vec3 stone, unsigned seed) const;
  // The painted version: paint over the shaded stone where laid.
  eng::Image painted_image(glm::vec3 stone, unsigned seed) const;
  // A tangent-space normal map of the carving (strength in texels of
  // height per unit).
  eng::Image normal_map(float strength) const;

 private:
  std::size_t idx(int x, int y) const { return std::size_t(y) * std::size_t(w_) + std::size_t(x); }
  void put(int x, int y, float hgt, const glm::vec3& paint);
  int w_, h_;
  std::vector<float> height_;
  std::vector<glm::vec3> paint_;
  std::vector<std::uint8_t> mask_;
};

// Tileable value noise in [0, 1] with the given period (in lattice cells).
float tile_noise(float x, float y, int period, unsigned seed);
float tile_fbm(float x, float y, int period, int octaves, unsigned seed);

// Linear colour to an 8-bit sRGB image value.
glm::vec4 to_srgb(const glm::vec3& linear);

}  // namespace content
