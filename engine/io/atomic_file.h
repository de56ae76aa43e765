#pragma once
// Whole-file writes that never leave a half-written file: the bytes go to a
// temporary file beside the target, are flushed to disk, then renamed over it.
#include <cstddef>
#include <string>

namespace eng {

bool write_file_atomic(const std::string& path, const void* data, std::size_t size,
                       std::string* error = nullptr);
inline bool write_file_atomic(const std::string& path, const std::string& text,
                              std::string* error = nullptr) {
  return write_file_atomic(path, text.data(), text.size(), error);
}
// Creates a directory and its parents; true when it exists afterwards.
bool make_dirs(const std::string& dir);

}  // namespace eng
