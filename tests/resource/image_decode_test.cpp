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

// A chunk that claims more bytes than the file holds is refused before the
// decoder makes room for them (a file of a hundred bytes asked it for 1.7 GB).
TEST(ImageDecode, ChunksThatClaimMoreThanTheFileHoldsAreRefused) {
  eng::Image img(2, 2, eng::Image::Format::RGB8);
  const auto png = img.encode_png();
  const std::size_t data_at = kAfterHeader;  // the length of the first data chunk
  ASSERT_EQ(std::string(png.begin() + std::ptrdiff_t(data_at) + 4, png.begin() + std::ptrdiff_t(data_at) + 8), "IDAT");
  struct Case {
    const char* what;
    std::size_t at;
    std::uint32_t length;
  } cases[] = {
      {"data of 1.7 GB", data_at, 0x68000000u},
      {"data one byte past the end", data_at, std::uint32_t(png.size() - data_at - 12 + 1)},
      {"a header past the end", 8, 0xFFFFFFFFu},
  };
  for (const auto& c : cases) {
    auto bytes = png;
    for (int k = 0; k < 4; ++k) bytes[c.at + std::size_t(k)] = std::uint8_t(c.length >> (24 - 8 * k));
    std::string err;
    EXPECT_FALSE(eng::Image::decode(bytes.data(), bytes.size(), &err)) << c.what;
    EXPECT_NE(err.find("a PNG chunk at byte " + std::to_string(c.at) + " claims " + std::to_string(c.length) + " bytes"),
              std::string::npos)
        << c.what << ": " << err;
  }
  // Cut anywhere inside a chunk, the file is refused the same way.
  const std::vector<std::uint8_t> cut(png.begin(), png.end() - 13);
  std::string err;
  EXPECT_FALSE(eng::Image::decode(cut.data(), cut.size(), &err));
  EXPECT_NE(err.find("claims"), std::string::npos) << err;
}

}  // namespace
