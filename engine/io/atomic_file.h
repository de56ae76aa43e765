#pragma once
// Whole-file writes that never leave a half-written file and never destroy
// what is not ours to replace.
//
// The bytes go to a temporary file beside the target ("<name>.tmp.<pid>"),
// are flushed to disk, then renamed over it, and the folder is flushed too,
// so that after a power loss the old or the new file is there, never none.
// A target that is a symbolic link is written through: the link stays and
// the file it names is replaced. A target that exists and is not a regular
// file (a device, a folder, a pipe) is refused and left as it is.
#include <cstddef>
#include <string>

namespace eng {

// Whether the write is flushed to disk before and after the rename. Caches
// skip the flushes: after a power loss their file may be gone or old, but
// still never half-written.
enum class Durability { Flushed, Unflushed };

bool write_file_atomic(const std::string& path, const void* data, std::size_t size,
                       std::string* error = nullptr, Durability durability = Durability::Flushed);
inline bool write_file_atomic(const std::string& path, const std::string& text,
                              std::string* error = nullptr) {
  return write_file_atomic(path, text.data(), text.size(), error);
}

// The file a write to `path` replaces: `path` with its chain of symbolic
// links followed (the last one may name a file that does not exist yet).
// "" when the links loop or run too deep.
std::string write_target(const std::string& path);

// Removes the temporary files that interrupted writes to `path` left beside
// its target: "<name>.tmp.<pid>" of processes that no longer run. Returns
// how many were removed.
int remove_stale_temp_files(const std::string& path);

// Creates a directory and its parents; true when it exists afterwards.
bool make_dirs(const std::string& dir);

}  // namespace eng
