// PNG decoding of what a model or a texture file may hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/resource/image.h"

namespace {

// An image-data chunk with no data: length 0, "IDAT", its CRC.
const std::vector<std::uint8_t> kEmptyData = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E};
constexpr std::size_t kAfterHeader = 8 + 12 + 13;  // the signature, then the IHDR chunk

std::vector<std::uint8_t> with_empty_data_at(std::vector<std::uint8_t> png, std::size_t at) {
  png.insert(png.begin() + std::ptrdiff_t(at), kEmptyData.begin(), kEmptyData.end());
  return png;
}

TEST(ImageDecode, EmptyDataChunksAreNothing) {
  eng::Image img(3, 2, eng::Image::Format::RGBA8);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) img.set_pixel(x, y, {x / 2.0f, y * 1.0f, 0.5f, 1.0f});
  const auto png = img.encode_png();
  ASSERT_GT(png.size(), kAfterHeader + 12);
  const auto iend = png.size() - 12;
  const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
      {"first, before the data", with_empty_data_at(png, kAfterHeader)},
      {"twice at the start", with_empty_data_at(with_empty_data_at(png, kAfterHeader), kAfterHeader)},
      {"after the data", with_empty_data_at(png, iend)},
  };
  for (const auto& [where, bytes] : cases) {
    std::string err;
    auto got = eng::Image::decode(bytes.data(), bytes.size(), &err);
    ASSERT_TRUE(got) << where << ": " << err;
    EXPECT_EQ(got->width(), 3) << where;
    EXPECT_EQ(got->height(), 2) << where;
    EXPECT_EQ(got->data(), img.data()) << where;
  }
  // A file of nothing but an empty data chunk has no picture to give.
  std::vector<std::uint8_t> hollow(png.begin(), png.begin() + std::ptrdiff_t(kAfterHeader));
  hollow.insert(hollow.end(), kEmptyData.begin(), kEmptyData.end());
  hollow.insert(hollow.end(), png.begin() + std::ptrdiff_t(iend), png.end());
  std::string err;
  EXPECT_FALSE(eng::Image::decode(hollow.data(), hollow.size(), &err));
  EXPECT_FALSE(err.empty());
}

}  // namespace
