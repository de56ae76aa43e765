#pragma once
// Reading glTF accessors with every offset, stride and count checked against
// the buffers first: a file cannot make the loader read outside its data.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/gltf/tinygltf_config.h"

namespace eng::gltf {

// Largest element count of one accessor (guards allocations).
constexpr std::size_t MAX_ACCESSOR_COUNT = std::size_t(1) << 26;

// Reads accessor `index` as floats, `*components` per element (1 to 4;
// matrices are refused). Integer components are converted, normalised ones
// scaled to [0, 1] or [-1, 1] as glTF defines. Sparse accessors are applied.
bool read_floats(const tinygltf::Model& model, int index, std::vector<float>* out, int* components,
                 std::string* error);
// Reads a scalar accessor of unsigned integers (an index array).
bool read_indices(const tinygltf::Model& model, int index, std::vector<std::uint32_t>* out,
                  std::string* error);

}  // namespace eng::gltf
