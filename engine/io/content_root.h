#pragma once
// The read-only content root and the user data directory.
//
// Content paths are relative ("data/overview/labels.json"). A path that is
// absolute or climbs out with ".." is refused, and so is one that reaches a
// file outside the root through a symbolic link inside it: data files name
// other content files, and those names must not reach outside the root.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class ContentRoot {
 public:
  // Defaults to the folder "content" beside the executable.
  static void set_dir(const std::string& dir);
  static const std::string& dir();

  // True for a relative path that stays inside the root.
  static bool is_safe(const std::string& rel);
  // Absolute path of a content file, or "" when `rel` is not safe.
  static std::string path(const std::string& rel);
  // Absolute path of a content file to read: "" with `why` set when `rel`
  // is not safe or when the file it reaches (symbolic links followed) lies
  // outside the root. A file that does not exist resolves to its path.
  static std::string resolve(const std::string& rel, std::string* why = nullptr);
  // Resource presence test.
  static bool exists(const std::string& rel);
  // Names (not paths) of the entries of a content directory, sorted; a
  // trailing "/" marks a directory.
  static std::vector<std::string> list_dir(const std::string& rel);
  static std::optional<std::string> read_text(const std::string& rel, std::string* error = nullptr);
  static std::optional<std::vector<std::uint8_t>> read_bytes(const std::string& rel,
                                                             std::string* error = nullptr);
};

// Reads any file (outside the content root too, such as a capture line file
// named on the command line).
std::optional<std::string> read_text_file(const std::string& path, std::string* error = nullptr);
std::optional<std::vector<std::uint8_t>> read_binary_file(const std::string& path, std::string* error = nullptr);

class UserDir {
 public:
  // The XDG data directory of the application ($XDG_DATA_HOME/nowruz or
  // ~/.local/share/nowruz) unless overridden (--user-dir=DIR).
  static void set_dir(const std::string& dir);
  static const std::string& dir();
  static std::string path(const std::string& file);
};

// The XDG cache directory of the application ($XDG_CACHE_HOME/nowruz or
// ~/.cache/nowruz): what can be made again and is kept only to save time
// (the GL driver's program binaries).
class CacheDir {
 public:
  static void set_dir(const std::string& dir);
  static const std::string& dir();
};

// Folder of the running executable.
std::string executable_dir();

}  // namespace eng
