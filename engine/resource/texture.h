#pragma once
// A texture: an image plus how it is sampled. The renderer uploads it on
// first use and again whenever `version` moves.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/resource/image.h"

namespace eng {

class Texture {
 public:
  enum class Filter { Nearest, Linear };
  explicit Texture(std::shared_ptr<Image> img = nullptr) : image_(std::move(img)) {}
  static std::shared_ptr<Texture> from_image(std::shared_ptr<Image> img) {
    return std::make_shared<Texture>(std::move(img));
  }

  const std::shared_ptr<Image>& image() const { return image_; }
  void set_image(std::shared_ptr<Image> img) {
    image_ = std::move(img);
    ++version_;
  }
  // Call after editing the image's pixels in place.
  void mark_changed() { ++version_; }
  std::uint64_t version() const { return version_; }

  bool mipmaps = true;
  bool repeat = true;
  bool srgb = true;  // colour data; false for normals, masks and data maps
  Filter filter = Filter::Linear;
  std::string path;  // where it was loaded from, for messages

  // Opaque slot for the renderer's GPU object.
  std::shared_ptr<void> gpu;

 private:
  std::shared_ptr<Image> image_;
  std::uint64_t version_ = 1;
};

}  // namespace eng
