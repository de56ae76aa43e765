/*
 * Validates a glTF binary held in memory. check_glb works from the outside in: file header, JSON
 * chunk, optional binary chunk, then nesting depth, the parse and the buffer views. Later stages
 * rely on bounds proved by earlier ones, so the order matters. The first failure fills the error
 * text and returns false, leaving json_size untouched.
 */
#include "engine/gltf/glb_container.h"

#include <cstring>

#include <nlohmann/json.hpp>

namespace eng::gltf {
namespace {

// Assembles a little-endian value byte by byte, so neither the host's byte order nor the pointer's
// alignment matters.
std::uint32_t u32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// Deepest nesting of arrays and objects, strings skipped.
int json_depth(const char* s, std::size_t n) {
  int depth = 0, deepest = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < n; ++i) {
    char c = s[i];
    if (in_string) {
      // Skips the escaped character, so an escaped quote does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

// An absent key yields def and still succeeds, so callers pass UINT64_MAX to recognise a missing
// required value. Negative or fractional numbers fail.
bool as_size(const nlohmann::json& o, const char* key, std::uint64_t def, std::uint64_t* out) {
  auto it = o.find(key);
  if (it == o.end()) {
    *out = def;
    return true;
  }
  if (!it->is_number_unsigned()) return false;
  *out = it->get<std::uint64_t>();
  return true;
}

bool check_views(const nlohmann::json& doc, std::string* error) {
  auto bit = doc.find("buffers");
  auto vit = doc.find("bufferViews");
  if (vit == doc.end()) return true;
  if (!vit->is_array() || (bit != doc.end() && !bit->is_array())) {
    *error = "\"buffers\" and \"bufferViews\" must be arrays";
    return false;
  }
  // Without a "buffers" array the count is zero, so a view fails the index test below before bit
  // is dereferenced.
  std::size_t nb = bit == doc.end() ? 0 : bit->size();
  for (std::size_t i = 0; i < vit->size(); ++i) {
    const auto& v = (*vit)[i];
    std::string what = "buffer view " + std::to_string(i);
    if (!v.is_object()) {
      *error = what + " is not an object";
      return false;
    }
    std::uint64_t b = 0, off = 0, len = 0, blen = 0;
    if (!as_size(v, "buffer", UINT64_MAX, &b) || b >= nb) {
      *error = what + " names a buffer that does not exist";
      return false;
    }
    const auto& buf = (*bit)[std::size_t(b)];
    if (!buf.is_object() || !as_size(buf, "byteLength", UINT64_MAX, &blen) || blen == UINT64_MAX) {
      *error = "buffer " + std::to_string(b) + " has no valid byteLength";
      return false;
    }
    if (!as_size(v, "byteOffset", 0, &off) || !as_size(v, "byteLength", UINT64_MAX, &len) || len == UINT64_MAX) {
      *error = what + " has no valid byteOffset and byteLength";
      return false;
    }
    // Subtracting avoids a sum that could wrap: with blen 100 and off 90, a len of 20 exceeds the
    // remaining 10 and is refused.
    if (off > blen || len > blen - off) {
      *error = what + " reaches past the end of buffer " + std::to_string(b);
      return false;
    }
  }
  return true;
}

}  // namespace

bool check_glb(const std::uint8_t* data, std::size_t size, std::size_t* json_size, std::string* error) {
  if (size < 20) {
    *error = size == 0 ? "empty file" : "truncated: too short for a glTF binary header";
    return false;
  }
  if (std::memcmp(data, "glTF", 4) != 0) {
    *error = "not a glTF binary file (bad magic)";
    return false;
  }
  if (u32(data + 4) != 2) {
    *error = "unsupported glTF binary version " + std::to_string(u32(data + 4));
    return false;
  }
  std::uint64_t length = u32(data + 8);
  if (length > size) {
    *error = "truncated: the header declares " + std::to_string(length) + " bytes, the file has " +
             std::to_string(size);
    return false;
  }
  std::uint64_t json_len = u32(data + 12);
  if (u32(data + 16) != 0x4E4F534Au || json_len == 0 || 20 + json_len > length) {
    *error = "the JSON chunk is missing or longer than the file";
    return false;
  }
  // Cannot go below zero, as the JSON chunk was just shown to fit in length. For a length of 100
  // and 40 JSON bytes, 40 remain, which leaves room for at most 32 bytes of binary data after its
  // 8-byte chunk header.
  std::uint64_t rest = length - 20 - json_len;
  if (rest != 0) {
    if (rest < 8) {
      *error = "truncated chunk header after the JSON chunk";
      return false;
    }
    const std::uint8_t* c = data + 20 + json_len;
    std::uint64_t bin_len = u32(c);
    if (u32(c + 4) != 0x004E4942u || bin_len + 8 > rest || bin_len % 4 != 0) {
      *error = "the binary chunk is malformed or longer than the file";
      return false;
    }
  }
  const char* text = reinterpret_cast<const char*>(data + 20);
  if (json_depth(text, std::size_t(json_len)) > MAX_JSON_DEPTH) {
    *error = "JSON nested deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels";
    return false;
  }
  // With exceptions turned off, a syntax error comes back as a discarded value.
  auto doc = nlohmann::json::parse(text, text + json_len, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    *error = "the JSON chunk is not a valid JSON object";
    return false;
  }
  if (!check_views(doc, error)) return false;
  *json_size = std::size_t(json_len);
  return true;
}

}  // namespace eng::gltf
