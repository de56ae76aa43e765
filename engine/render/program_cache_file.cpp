/*
 * Turns a program binary into a self-describing byte block and back. Encoding writes a fixed
 * header and then the payload; decoding reads the same fields at fixed offsets and refuses at the
 * first mismatch. One hash function serves the driver key, the source key and the payload check,
 * so changing it invalidates the files already stored.
 */
#include "engine/render/program_cache_file.h"

#include <cstdio>
#include <cstring>

namespace eng::gl {
namespace {

constexpr char MAGIC[8] = {'N', 'W', 'Z', 'P', 'R', 'O', 'G', '1'};
// 48 bytes: magic at 0, format at 8, reserved at 12, driver hash at 16, source hash at 24, length
// at 32, payload hash at 40. The decoder's literal offsets must follow any change here.
constexpr std::size_t HEADER = 8 + 4 + 4 + 8 * 4;

template <class T>
void put(std::vector<std::uint8_t>& out, T v) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
  out.insert(out.end(), p, p + sizeof v);
}

template <class T>
T get(const std::uint8_t* p) {
  T v;
  // Copying bytes avoids a misaligned read through a cast pointer.
  std::memcpy(&v, p, sizeof v);
  return v;
}

}  // namespace

std::uint64_t hash64(const void* data, std::size_t size, std::uint64_t h) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    h ^= p[i];
    h *= 0x100000001b3ull;
  }
  return h;
}

std::string ProgramKey::file_name() const {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%016llx-%016llx.bin", static_cast<unsigned long long>(sources),
                static_cast<unsigned long long>(driver));
  return buf;
}

ProgramKey program_key(const std::string& driver, const std::string& vertex, const std::string& fragment) {
  ProgramKey k;
  k.driver = hash64(driver);
  // Lengths first, so that moving text from one source to the other makes
  // another key.
  std::uint64_t lengths[2] = {vertex.size(), fragment.size()};
  // Each hash seeds the next. Sources "ab" and "c" join to the same bytes as "a" and "bc", but
  // their lengths (2, 1) and (1, 2) separate them.
  k.sources = hash64(fragment, hash64(vertex, hash64(lengths, sizeof lengths)));
  return k;
}

std::vector<std::uint8_t> encode_program_file(const ProgramKey& key, std::uint32_t format,
                                              const std::vector<std::uint8_t>& binary) {
  std::vector<std::uint8_t> out(MAGIC, MAGIC + 8);
  put<std::uint32_t>(out, format);
  put<std::uint32_t>(out, 0);
  put<std::uint64_t>(out, key.driver);
  put<std::uint64_t>(out, key.sources);
  put<std::uint64_t>(out, binary.size());
  put<std::uint64_t>(out, hash64(binary.data(), binary.size()));
  out.insert(out.end(), binary.begin(), binary.end());
  return out;
}

bool decode_program_file(const std::vector<std::uint8_t>& bytes, const ProgramKey& key, std::uint32_t* format,
                         std::vector<std::uint8_t>* binary, std::string* problem) {
  auto refuse = [&](const char* why) {
    *problem = why;
    return false;
  };
  // Must come first: the reads below assume 48 bytes, and the subtraction in the length check
  // would wrap on a shorter file.
  if (bytes.size() < HEADER) return refuse("shorter than its header");
  const std::uint8_t* p = bytes.data();
  if (std::memcmp(p, MAGIC, 8) != 0) return refuse("not a program binary of this program");
  if (get<std::uint64_t>(p + 16) != key.driver) return refuse("made by another GL driver");
  if (get<std::uint64_t>(p + 24) != key.sources) return refuse("made from other shader sources");
  const std::uint64_t length = get<std::uint64_t>(p + 32);
  if (length == 0) return refuse("holds no binary");
  if (length != bytes.size() - HEADER) return refuse("truncated or with bytes after its end");
  if (hash64(p + HEADER, std::size_t(length)) != get<std::uint64_t>(p + 40)) return refuse("damaged (its check fails)");
  *format = get<std::uint32_t>(p + 8);
  // Outputs are written only after the checks pass, so a refusal leaves them as they were.
  binary->assign(p + HEADER, p + HEADER + length);
  return true;
}

}  // namespace eng::gl
