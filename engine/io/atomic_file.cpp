/*
 * Replaces whole files by writing a temporary sibling and renaming it over the target. Each write
 * first follows symbolic links to the real target, refuses anything there that is not a regular
 * file, and then creates, fills, optionally flushes and renames the temporary. A failure before
 * the rename removes the temporary and leaves the old file untouched. The process id in the
 * temporary's name lets a later cleanup tell abandoned files from those of running writers.
 */
#include "engine/io/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace eng {
namespace {

constexpr int kMaxLinks = 40;  // as the kernel's own limit on a path

std::string parent_of(const std::string& path) {
  std::string p = fs::path(path).parent_path().string();
  return p.empty() ? "." : p;
}

// Flushes a folder's entries, so that a rename inside it survives a power
// loss.
bool sync_dir(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // EINVAL: nothing to flush there
  ::close(fd);
  return ok;
}

// Signal 0 delivers nothing and only tests whether the process exists. Only ESRCH counts as gone:
// EPERM means it runs under another user. Ids of 0 and below address process groups, so they are
// ruled out first.
bool process_gone(long pid) { return pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH; }

}  // namespace

bool make_dirs(const std::string& dir) {
  std::error_code ec;
  if (dir.empty()) return true;
  fs::create_directories(dir, ec);
  // Asks for the final state because create_directories also returns false when the folder was
  // already there.
  return fs::is_directory(dir, ec);
}

std::string write_target(const std::string& path) {
  std::string target = path;
  for (int i = 0; i < kMaxLinks; ++i) {
    struct stat st;
    // lstat looks at the link itself. A name that does not exist ends the chain too, so a write
    // can create the file a dangling link points to.
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
    std::error_code ec;
    fs::path link = fs::read_symlink(target, ec);
    if (ec) return {};
    // A relative link counts from the folder that holds it, not from the working directory:
    // /a/b/cfg pointing to ../c/cfg becomes /a/c/cfg.
    target = link.is_absolute() ? link.string() : (fs::path(parent_of(target)) / link).lexically_normal().string();
  }
  return {};
}

int remove_stale_temp_files(const std::string& path) {
  std::string target = write_target(path);
  if (target.empty()) return 0;
  std::string dir = parent_of(target);
  std::string prefix = fs::path(target).filename().string() + ".tmp.";
  DIR* d = ::opendir(dir.c_str());
  if (!d) return 0;
  int removed = 0;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    std::string digits = name.substr(prefix.size());
    // At most nine digits keep stol within the range of even a 32-bit long, so it cannot throw
    // here.
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    long pid = std::stol(digits);
    if (pid == long(::getpid()) || !process_gone(pid)) continue;
    std::string full = dir + "/" + name;
    struct stat st;
    if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(full.c_str()) == 0) ++removed;
  }
  ::closedir(d);
  return removed;
}

bool write_file_atomic(const std::string& path, const void* data, std::size_t size, std::string* error,
                       Durability durability) {
  const bool flushed = durability == Durability::Flushed;
  auto fail = [&](const std::string& what, bool with_errno = true) {
    if (error) *error = path + ": " + what + (with_errno ? std::string(": ") + std::strerror(errno) : "");
    return false;
  };
  std::string target = write_target(path);
  if (target.empty()) return fail("too many levels of symbolic links", false);
  struct stat st;
  bool exists = ::lstat(target.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    std::string what = S_ISDIR(st.st_mode) ? "a folder" : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device"
                     : S_ISFIFO(st.st_mode) ? "a pipe" : S_ISSOCK(st.st_mode) ? "a socket" : "not a regular file";
    return fail("is " + what + ", not a regular file; left as it is", false);
  }
  std::string dir = parent_of(target);
  make_dirs(dir);
  std::string tmp = target + ".tmp." + std::to_string(::getpid());
  ::unlink(tmp.c_str());  // our own leftover from an earlier write
  // O_EXCL insists on a new file, so nothing already at that name is opened or followed. Being in
  // the target's folder keeps the later rename within one file system.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot create a temporary file beside it");
  // A replaced file keeps its permissions.
  if (exists) (void)::fchmod(fd, st.st_mode & 07777);
  auto abandon = [&](const std::string& what) {
    // close and unlink may change errno, which fail still has to turn into the message.
    int saved = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    errno = saved;
    return fail(what);
  };
  const char* p = static_cast<const char*>(data);
  std::size_t left = size;
  // write may accept only part of the data: if it takes 4 of 10 bytes, the loop goes on with the
  // remaining 6. A size of 0 skips the loop and produces an empty file.
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return abandon("write failed");
    }
    p += n;
    left -= std::size_t(n);
  }
  // The contents must reach the disk before the rename, or a power loss could leave the new name
  // on missing data. EINVAL means this kind of file cannot be flushed and is tolerated.
  if (flushed && ::fsync(fd) != 0 && errno != EINVAL) return abandon("fsync failed");
  if (::close(fd) != 0) {
    int saved = errno;
    ::unlink(tmp.c_str());
    errno = saved;
    return fail("close failed");
  }
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
    int saved = errno;
    ::unlink(tmp.c_str());
    errno = saved;
    return fail("rename failed");
  }
  // The file is in place; a folder that cannot be flushed only loses the
  // guarantee against a power loss in the next moments.
  if (flushed) (void)sync_dir(dir);
  return true;
}

}  // namespace eng
