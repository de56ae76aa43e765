#pragma once
// Checks of a glTF binary container made before tinygltf sees it: the
// header and chunk layout, the JSON's nesting depth, and that every buffer
// view lies inside its buffer (tinygltf reads images through buffer views
// without checking that).
#include <cstdint>
#include <string>

namespace eng::gltf {

constexpr int MAX_JSON_DEPTH = 64;

// On success returns true and sets `json_size` to the JSON chunk's length
// (the chunk starts at byte 20).
bool check_glb(const std::uint8_t* data, std::size_t size, std::size_t* json_size, std::string* error);

}  // namespace eng::gltf
