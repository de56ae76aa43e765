#pragma once
// The file of one cached program binary: what the GL driver gave for one
// pair of shader sources, with what it was made by and for, so that a file
// of another driver or other sources, a truncated or damaged one, is known
// as such and not handed to the driver.
//
// Layout (little-endian as the machine writes it; a cache is not shared
// between machines): "NWZPROG1", then u32 binary format, u32 reserved (0),
// u64 hash of the driver's strings, u64 hash of the sources, u64 payload
// length, u64 hash of the payload, then the payload.
#include <cstdint>
#include <string>
#include <vector>

namespace eng::gl {

// 64-bit FNV-1a, for keys and checks (not for secrets).
std::uint64_t hash64(const void* data, std::size_t size, std::uint64_t seed = 0xcbf29ce484222325ull);
inline std::uint64_t hash64(const std::string& s, std::uint64_t seed = 0xcbf29ce484222325ull) {
  return hash64(s.data(), s.size(), seed);
}

struct ProgramKey {
  std::uint64_t driver = 0;   // vendor, renderer and version strings
  std::uint64_t sources = 0;  // the vertex and fragment sources
  // File name in the cache folder: both hashes, so that another driver's
  // binary of the same program does not replace this one.
  std::string file_name() const;
};
ProgramKey program_key(const std::string& driver, const std::string& vertex, const std::string& fragment);

std::vector<std::uint8_t> encode_program_file(const ProgramKey& key, std::uint32_t format,
                                              const std::vector<std::uint8_t>& binary);
// False with `problem` set when the bytes are not a whole file of this key.
bool decode_program_file(const std::vector<std::uint8_t>& bytes, const ProgramKey& key, std::uint32_t* format,
                         std::vector<std::uint8_t>* binary, std::string* problem);

}  // namespace eng::gl
