#pragma once
// CPU images in 8-bit and 32-bit float formats, with pixel access, decoding
// from bytes (PNG, JPEG) and PNG writing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace eng {

class Image {
 public:
  enum class Format { L8, RG8, RGB8, RGBA8, RF, RGF, RGBF, RGBAF };

  Image() = default;
  Image(int width, int height, Format format);

  static int channels(Format f);
  static bool is_float(Format f) { return f >= Format::RF; }
  static int bytes_per_pixel(Format f) { return channels(f) * (is_float(f) ? 4 : 1); }

  int width() const { return width_; }
  int height() const { return height_; }
  Format format() const { return format_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  const std::vector<std::uint8_t>& data() const { return data_; }
  std::vector<std::uint8_t>& data() { return data_; }

  // Pixels as normalised RGBA (8-bit values / 255). Missing channels read 0
  // (alpha 1); L8 reads as grey. Out-of-range coordinates read zero.
  glm::vec4 get_pixel(int x, int y) const;
  void set_pixel(int x, int y, const glm::vec4& c);  // 8-bit formats clamp
  void fill(const glm::vec4& c);

  // Builds an image from raw bytes already in `format` (size must match).
  static std::shared_ptr<Image> from_raw(int w, int h, Format f, std::vector<std::uint8_t> bytes);
  // Decodes PNG or JPEG bytes; on failure returns null and sets `error`.
  static std::shared_ptr<Image> decode(const std::uint8_t* bytes, std::size_t size, std::string* error);
  static std::shared_ptr<Image> load_file(const std::string& path, std::string* error);

  // PNG of an 8-bit image (L8, RG8, RGB8 or RGBA8), fast compression.
  bool save_png(const std::string& path, std::string* error = nullptr) const;
  std::vector<std::uint8_t> encode_png(std::string* error = nullptr) const;

 private:
  int width_ = 0, height_ = 0;
  Format format_ = Format::RGBA8;
  std::vector<std::uint8_t> data_;
};

}  // namespace eng
