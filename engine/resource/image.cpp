/*
 * Stores images as tightly packed rows in one byte buffer and moves them between files, memory and
 * pixel values. Loading reads the whole file, checks the chunk structure of a PNG, lets stb_image
 * read the dimensions, then decodes and hands the bytes to the size-checked builder. Saving runs
 * the other way: libpng appends to a vector, and the finished bytes go out in one atomic write.
 * Failures come back as a null image, an empty vector or false, with a message when the caller
 * passed a place for it.
 */
#include "engine/resource/image.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb_image.h>

#include "engine/io/atomic_file.h"

namespace eng {

int Image::channels(Format f) {
  switch (f) {
    case Format::L8: case Format::RF: return 1;
    case Format::RG8: case Format::RGF: return 2;
    case Format::RGB8: case Format::RGBF: return 3;
    case Format::RGBA8: case Format::RGBAF: return 4;
  }
  // Reached only by a value outside the enumeration.
  return 4;
}

// Negative sizes become 0, which leaves an empty image. The buffer starts at zero, so a new RGBA8
// image is transparent black.
Image::Image(int w, int h, Format f) : width_(std::max(0, w)), height_(std::max(0, h)), format_(f) {
  data_.assign(std::size_t(width_) * height_ * bytes_per_pixel(f), 0);
}

glm::vec4 Image::get_pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return glm::vec4(0.0f);
  int n = channels(format_);
  // Rows have no padding: in an RGB8 image 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 3 =
  // 27.
  std::size_t at = (std::size_t(y) * width_ + x) * bytes_per_pixel(format_);
  float v[4] = {0, 0, 0, 1};
  for (int c = 0; c < n; ++c) {
    if (is_float(format_)) {
      // The buffer holds plain bytes, so floats are copied in and out rather than read through a
      // cast pointer.
      std::memcpy(&v[c], &data_[at + c * 4], 4);
    } else {
      v[c] = data_[at + c] / 255.0f;
    }
  }
  // Covers RF as well as L8: the one channel is repeated into red, green and blue.
  if (n == 1) return {v[0], v[0], v[0], 1.0f};
  return {v[0], v[1], v[2], v[3]};
}

void Image::set_pixel(int x, int y, const glm::vec4& col) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  int n = channels(format_);
  std::size_t at = (std::size_t(y) * width_ + x) * bytes_per_pixel(format_);
  for (int c = 0; c < n; ++c) {
    if (is_float(format_)) {
      float f = col[c];
      std::memcpy(&data_[at + c * 4], &f, 4);
    } else {
      // Clamping first keeps the rounded value within a byte: 0.5 gives 127.5, stored as 128, and
      // 1.7 gives 255. Float formats above store the value as given.
      float f = std::clamp(col[c], 0.0f, 1.0f);
      data_[at + c] = static_cast<std::uint8_t>(std::lround(f * 255.0f));
    }
  }
}

void Image::fill(const glm::vec4& c) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) set_pixel(x, y, c);
}

// Takes over the buffer without copying it. The byte count must match exactly, 12 for a 2 x 2 RGB8
// image, because pixel access computes offsets from the dimensions alone.
std::shared_ptr<Image> Image::from_raw(int w, int h, Format f, std::vector<std::uint8_t> bytes) {
  if (w <= 0 || h <= 0 || bytes.size() != std::size_t(w) * h * bytes_per_pixel(f)) return nullptr;
  auto img = std::make_shared<Image>();
  img->width_ = w;
  img->height_ = h;
  img->format_ = f;
  img->data_ = std::move(bytes);
  return img;
}

namespace {

// What a PNG's chunks ask of stb_image, checked before it sees them. It
// makes room for a data chunk's claimed length before it reads the chunk
// (gigabytes for a file of a few bytes that claims them), and it copies an
// empty first data chunk into no buffer (a copy from a null pointer,
// undefined even of no bytes). A chunk that claims more than the file holds
// is refused with `why`; empty data chunks carry nothing, and `out` gets the
// file without them when it has any.
enum class PngChunks { Sound, Cleaned, Refused };
// Walks the chunks, each a 4-byte length, a 4-byte type, the data and a 4-byte checksum, so 12
// bytes plus data. `out` is written only for Cleaned, and `why` only for Refused.
PngChunks check_png_chunks(const std::uint8_t* bytes, std::size_t size, std::vector<std::uint8_t>& out,
                           std::string& why) {
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size < 8 || std::memcmp(bytes, kSignature, 8) != 0) return PngChunks::Sound;  // not a PNG
  std::vector<std::pair<std::size_t, std::size_t>> empty;  // [begin, end) of each empty IDAT chunk
  // The subtraction cannot wrap: `pos` starts at 8 with `size` at least 8, and the length check
  // below keeps each step inside the file. A tail shorter than 12 bytes ends the walk.
  for (std::size_t pos = 8; size - pos >= 12;) {
    // The length is big-endian: bytes 0, 0, 1, 2 mean 258. Widening before the shift keeps a high
    // first byte out of the sign bit of an int.
    std::size_t length = std::size_t(bytes[pos]) << 24 | std::size_t(bytes[pos + 1]) << 16 |
                         std::size_t(bytes[pos + 2]) << 8 | std::size_t(bytes[pos + 3]);
    // With 100 bytes and a chunk at 8, 80 bytes of data can follow, so a claim of 81 is refused.
    // Comparing this way round avoids a sum that could overflow.
    if (length > size - pos - 12) {
      why = "a PNG chunk at byte " + std::to_string(pos) + " claims " + std::to_string(length) +
            " bytes; the file holds " + std::to_string(size - pos - 12) + " more";
      return PngChunks::Refused;
    }
    if (length == 0 && std::memcmp(bytes + pos + 4, "IDAT", 4) == 0) empty.emplace_back(pos, pos + 12);
    if (std::memcmp(bytes + pos + 4, "IEND", 4) == 0) break;
    pos += 12 + length;
  }
  if (empty.empty()) return PngChunks::Sound;
  out.clear();
  std::size_t from = 0;
  // Copies the stretches between the empty chunks: with one at [33, 45) in an 80-byte file, bytes
  // 0 to 32 and 45 to 79 remain, 68 in all.
  for (auto [begin, end] : empty) {
    out.insert(out.end(), bytes + from, bytes + begin);
    from = end;
  }
  out.insert(out.end(), bytes + from, bytes + size);
  return PngChunks::Cleaned;
}

}  // namespace

std::shared_ptr<Image> Image::decode(const std::uint8_t* bytes, std::size_t size, std::string* error) {
  // stb_image takes the length as an int, hence the upper limit.
  if (!bytes || size == 0 || size > std::size_t(INT32_MAX)) {
    if (error) *error = "empty image data";
    return nullptr;
  }
  // Must outlive both stb_image calls, since `bytes` may point into it.
  std::vector<std::uint8_t> cleaned;
  std::string why;
  switch (check_png_chunks(bytes, size, cleaned, why)) {
    case PngChunks::Sound: break;
    case PngChunks::Cleaned:
      bytes = cleaned.data();
      size = cleaned.size();
      break;
    case PngChunks::Refused:
      if (error) *error = why;
      return nullptr;
  }
  int w = 0, h = 0, n = 0;
  // Reads only the header, so the size limit below applies before memory for the pixels is
  // claimed.
  if (!stbi_info_from_memory(bytes, int(size), &w, &h, &n)) {
    if (error) *error = std::string("not a PNG or JPEG image: ") + stbi_failure_reason();
    return nullptr;
  }
  // The limit is 268435456 pixels: 16384 x 16384 just passes. The product is taken in 64 bits
  // because two ints could overflow.
  if (w <= 0 || h <= 0 || std::int64_t(w) * h > (1 << 28)) {
    if (error) *error = "image too large";
    return nullptr;
  }
  // Asking for the file's own channel count avoids a conversion, and picks the matching format
  // below.
  int want = n == 1 ? 1 : n == 2 ? 2 : n == 3 ? 3 : 4;
  unsigned char* px = stbi_load_from_memory(bytes, int(size), &w, &h, &n, want);
  if (!px) {
    if (error) *error = std::string("image decoding failed: ") + stbi_failure_reason();
    return nullptr;
  }
  Format f = want == 1 ? Format::L8 : want == 2 ? Format::RG8 : want == 3 ? Format::RGB8 : Format::RGBA8;
  // stb_image owns its buffer, so the pixels are copied out before it is freed.
  std::vector<std::uint8_t> data(px, px + std::size_t(w) * h * want);
  stbi_image_free(px);
  return from_raw(w, h, f, std::move(data));
}

std::shared_ptr<Image> Image::load_file(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = path + ": cannot open";
    return nullptr;
  }
  // Stream buffer iterators deliver every byte, whitespace included. An unreadable or empty file
  // yields no bytes, which decode rejects.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string err;
  auto img = decode(bytes.data(), bytes.size(), &err);
  if (!img && error) *error = path + ": " + err;
  return img;
}

namespace {
// The io pointer is the vector that write_png_rows registered with png_set_write_fn.
void png_write_to_vector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
void png_flush_noop(png_structp) {}
}  // namespace

namespace {
// libpng reports errors by longjmp: keep that frame free of objects that
// need unwinding.
bool write_png_rows(std::vector<std::uint8_t>* out, const std::uint8_t* pixels, int w, int h, int type,
                    std::size_t stride) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    if (png) png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Returns 0 on the first pass; an error in a later libpng call jumps back here with a nonzero
  // value. `out` may then hold part of a file, which encode_png discards.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, png_write_to_vector, png_flush_noop);
  png_set_IHDR(png, info, w, h, 8, type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // Captures are written often and large: favour speed over size.
  png_set_compression_level(png, 1);
  // One fixed filter spares libpng from trying several on each row.
  png_set_filter(png, 0, PNG_FILTER_SUB);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) png_write_row(png, const_cast<png_bytep>(pixels + stride * y));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}
}  // namespace

// An empty result means failure, and save_png relies on that.
std::vector<std::uint8_t> Image::encode_png(std::string* error) const {
  std::vector<std::uint8_t> out;
  if (is_float(format_) || empty()) {
    if (error) *error = "PNG needs a non-empty 8-bit image";
    return out;
  }
  int type = format_ == Format::L8 ? PNG_COLOR_TYPE_GRAY
           : format_ == Format::RG8 ? PNG_COLOR_TYPE_GRAY_ALPHA
           : format_ == Format::RGB8 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA;
  if (!write_png_rows(&out, data_.data(), width_, height_, type, std::size_t(width_) * bytes_per_pixel(format_))) {
    if (error) *error = "PNG encoding failed";
    return {};
  }
  return out;
}

bool Image::save_png(const std::string& path, std::string* error) const {
  std::string err;
  auto bytes = encode_png(&err);
  if (bytes.empty()) {
    if (error) *error = path + ": " + err;
    return false;
  }
  return write_file_atomic(path, bytes.data(), bytes.size(), error);
}

}  // namespace eng
