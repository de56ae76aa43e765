// The one place that compiles stb_image_write's implementation.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#include "tools/content/textures/textures.h"

namespace content {

std::vector<std::uint8_t> encode_jpeg(const eng::Image& img, int quality) {
  std::vector<std::uint8_t> out;
  // Anything but a non-empty RGB8 image yields an empty vector, which callers can test for; the 3
  // channels passed below rely on this check.
  if (img.format() != eng::Image::Format::RGB8 || img.empty()) return out;
  stbi_write_jpg_to_func(
      [](void* ctx, void* data, int size) {
        // The encoder may deliver its output in several pieces, so each is appended.
        auto* v = static_cast<std::vector<std::uint8_t>*>(ctx);
        auto* p = static_cast<std::uint8_t*>(data);
        v->insert(v->end(), p, p + size);
      },
      &out, img.width(), img.height(), 3, img.data().data(), quality);
  return out;
}

}  // namespace content
