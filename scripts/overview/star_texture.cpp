#include "scripts/overview/star_texture.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/rng.h"

namespace ov {

std::shared_ptr<eng::Image> make_star_image() {
  const int W = 2048, H = 1024;
  auto img = std::make_shared<eng::Image>(W, H, eng::Image::Format::RGB8);
  img->fill({0.004f, 0.006f, 0.012f, 1.0f});
  eng::Rng rng(STAR_SEED);
  // Stars in the upper half (rows 0..512), which is the sky above the horizon.
  for (int i = 0; i < 5200; ++i) {
    int col = int(rng.randi_range(0, W - 1));
    int row = int(rng.randi_range(0, 512));
    double u = rng.randf();
    float b = float(std::pow(u, 6.0) * 0.9 + 0.05);
    float k = float(rng.randf());
    glm::vec3 tint = glm::mix(glm::vec3(1.0f, 0.95f, 0.85f), glm::vec3(0.8f, 0.88f, 1.0f), k);
    img->set_pixel(col, row, glm::vec4(tint * b, 1.0f));
  }
  // The Milky Way: a band that waves once across the width around row 225.
  for (int i = 0; i < 26000; ++i) {
    double t = rng.randf();
    int col = std::min(int(t * W), W - 1);
    double g = rng.randfn(0.0, H * 0.035);
    int row = int(std::trunc(H * 0.22 + std::sin(2.0 * M_PI * t) * H * 0.12 + g));
    if (row < 0 || row > 511) continue;
    float v = float(rng.randf());
    glm::vec4 old = img->get_pixel(col, row);
    img->set_pixel(col, row, old + glm::vec4(0.05f, 0.05f, 0.06f, 0.0f) * v);
  }
  return img;
}

}  // namespace ov
