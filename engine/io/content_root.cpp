/*
 * Locates the program's content, user-data and cache folders and reads files from disk. Each
 * folder is worked out on first use unless it was set beforehand, and then kept. Content reads
 * pass through two checks: a textual one on the relative path, then one on the real location after
 * symbolic links are followed. The plain read functions take any path and check only that it names
 * a regular file.
 */
#include "engine/io/content_root.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace eng {
namespace {
std::string& content_dir() {
  static std::string d;
  return d;
}
// The root with its own symbolic links resolved, for comparing real paths.
std::string& real_root() {
  static std::string d;
  return d;
}
std::string& user_dir() {
  static std::string d;
  return d;
}
}  // namespace

std::string executable_dir() {
  std::error_code ec;
  auto p = fs::read_symlink("/proc/self/exe", ec);
  // When /proc cannot be read, the working directory stands in for the executable's folder.
  if (ec) return fs::current_path(ec).string();
  return p.parent_path().string();
}

void ContentRoot::set_dir(const std::string& d) {
  std::error_code ec;
  // Made absolute so that a later change of working directory does not move the root. The loop
  // below drops trailing slashes, since path adds its own, but keeps a lone "/".
  content_dir() = fs::absolute(d, ec).lexically_normal().string();
  while (content_dir().size() > 1 && content_dir().back() == '/') content_dir().pop_back();
  // The resolved form belongs to the old root; emptying it makes resolve compute it again.
  real_root().clear();
}

const std::string& ContentRoot::dir() {
  if (content_dir().empty()) set_dir(executable_dir() + "/content");
  return content_dir();
}

bool ContentRoot::is_safe(const std::string& rel) {
  if (rel.empty() || rel[0] == '/' || rel.find('\0') != std::string::npos) return false;
  if (rel.find('\\') != std::string::npos) return false;
  // Compares whole components, so a name such as a..b is accepted while a/../b is refused, even
  // though it would stay inside.
  for (const auto& part : fs::path(rel))
    if (part == "..") return false;
  return true;
}

std::string ContentRoot::path(const std::string& rel) {
  if (!is_safe(rel)) return {};
  return dir() + "/" + rel;
}

// Returns the path as joined, not its link-free form, or an empty string with the reason in why. A
// missing file still yields a path, so the read that follows reports the error.
std::string ContentRoot::resolve(const std::string& rel, std::string* why) {
  std::string p = path(rel);
  if (p.empty()) {
    if (why) *why = "not a path inside the content root";
    return {};
  }
  std::error_code ec;
  fs::path real = fs::canonical(p, ec);
  if (ec) return p;  // missing (or unreachable): reading it fails on its own
  if (real_root().empty()) {
    real_root() = fs::canonical(dir(), ec).string();
    if (ec) real_root() = dir();
  }
  const std::string& root = real_root();
  const std::string r = real.string();
  // The character after the prefix must be a slash: with the root /data/content, the file
  // /data/content2/x shares the prefix but is outside. The root "/" already ends in one. A path
  // that resolves to the root itself is refused too.
  if (r.size() <= root.size() || r.compare(0, root.size(), root) != 0 || (root != "/" && r[root.size()] != '/')) {
    if (why) *why = "leads out of the content root through a symbolic link";
    return {};
  }
  return p;
}

bool ContentRoot::exists(const std::string& rel) {
  std::string p = resolve(rel);
  std::error_code ec;
  return !p.empty() && fs::exists(p, ec);
}

std::vector<std::string> ContentRoot::list_dir(const std::string& rel) {
  std::vector<std::string> out;
  // An empty name means the root, which resolve would turn down, so it is taken directly.
  std::string p = rel.empty() ? dir() : resolve(rel);
  if (p.empty()) return out;
  std::error_code ec;
  for (fs::directory_iterator it(p, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (it->is_directory(ec)) name += "/";
    out.push_back(std::move(name));
  }
  // Directory iteration has no defined order; sorting makes the listing repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

namespace {
// Only regular files are read: a folder reads as nothing, and a device or a
// pipe may never end (/dev/zero) or never begin.
bool openable(const std::string& p, std::string* error) {
  // stat follows links, so a link to a regular file can be read.
  struct stat st;
  if (::stat(p.c_str(), &st) != 0) {
    if (error) *error = printable(p) + ": cannot open: " + std::strerror(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    if (error) *error = printable(p) + (S_ISDIR(st.st_mode) ? ": is a folder, not a file" : ": not a regular file");
    return false;
  }
  return true;
}
}  // namespace

std::optional<std::string> read_text_file(const std::string& p, std::string* error) {
  if (!openable(p, error)) return std::nullopt;
  std::ifstream in(p, std::ios::binary);
  if (!in) {
    if (error) *error = printable(p) + ": cannot open: " + std::strerror(errno);
    return std::nullopt;
  }
  std::ostringstream ss;
  // An empty file gives an empty string, not nullopt, so callers can tell it from a failed read.
  ss << in.rdbuf();
  return ss.str();
}

std::optional<std::vector<std::uint8_t>> read_binary_file(const std::string& p, std::string* error) {
  if (!openable(p, error)) return std::nullopt;
  std::ifstream in(p, std::ios::binary);
  if (!in) {
    if (error) *error = printable(p) + ": cannot open: " + std::strerror(errno);
    return std::nullopt;
  }
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::optional<std::string> ContentRoot::read_text(const std::string& rel, std::string* error) {
  std::string why;
  std::string p = resolve(rel, &why);
  if (p.empty()) {
    if (error) *error = printable(rel) + ": " + why;
    return std::nullopt;
  }
  return read_text_file(p, error);
}

std::optional<std::vector<std::uint8_t>> ContentRoot::read_bytes(const std::string& rel, std::string* error) {
  std::string why;
  std::string p = resolve(rel, &why);
  if (p.empty()) {
    if (error) *error = printable(rel) + ": " + why;
    return std::nullopt;
  }
  return read_binary_file(p, error);
}

void UserDir::set_dir(const std::string& d) { user_dir() = d; }

namespace {
// The application's folder under an XDG base directory: $<xdg_var>/nowruz,
// else ~/<home_rel>/nowruz, else <temp>/<temp_name>.
std::string xdg_app_dir(const char* xdg_var, const char* home_rel, const char* temp_name) {
  const char* xdg = std::getenv(xdg_var);
  const char* home = std::getenv("HOME");
  // A variable that is set but empty counts as unset, otherwise the folder would land at /nowruz.
  if (xdg && *xdg) return std::string(xdg) + "/nowruz";
  if (home && *home) return std::string(home) + "/" + home_rel + "/nowruz";
  return fs::temp_directory_path().string() + "/" + temp_name;
}
}  // namespace

const std::string& UserDir::dir() {
  // The environment is consulted once and the answer kept. Setting an empty folder makes the next
  // call work it out again.
  if (user_dir().empty()) user_dir() = xdg_app_dir("XDG_DATA_HOME", ".local/share", "nowruz");
  return user_dir();
}

std::string UserDir::path(const std::string& file) { return dir() + "/" + file; }

namespace {
std::string& cache_dir() {
  static std::string d;
  return d;
}
}  // namespace

void CacheDir::set_dir(const std::string& d) { cache_dir() = d; }

const std::string& CacheDir::dir() {
  // The temporary-folder fallback has its own name, so cache files do not mix with user data when
  // neither variable is set.
  if (cache_dir().empty()) cache_dir() = xdg_app_dir("XDG_CACHE_HOME", ".cache", "nowruz-cache");
  return cache_dir();
}

}  // namespace eng
