// A whole-file write is durable in order: the new bytes are flushed before
// they replace the old file, and the folder's entry is flushed after the
// rename, so that a power loss at any moment leaves the old or the new file.
// The test program's own fsync stands in front of the system's to watch.
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/atomic_file.h"
#include "engine/io/config_file.h"
#include "engine/io/content_root.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

struct Flush {
  std::string path;    // what was flushed
  std::string target;  // what the watched file held at that moment
};
std::vector<Flush>* g_flushes = nullptr;
std::string g_watched;

}  // namespace

extern "C" int fsync(int fd) {
  if (g_flushes) {
    std::error_code ec;
    std::string path = fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec).string();
    g_flushes->push_back({path, eng::read_text_file(g_watched).value_or("(none)")});
  }
  return int(::syscall(SYS_fsync, fd));
}

namespace {

class DurableWrite : public ::testing::Test {
 protected:
  void watch(const std::string& file) {
    g_watched = file;
    g_flushes = &flushes;
  }
  void TearDown() override { g_flushes = nullptr; }
  std::vector<Flush> flushes;
};

TEST_F(DurableWrite, TheBytesBeforeTheRenameAndTheFolderAfterIt) {
  const std::string dir = fs::canonical(test::temp_dir("durable")).string();
  const std::string path = dir + "/settings.cfg";
  ASSERT_TRUE(eng::write_file_atomic(path, std::string("old")));
  watch(path);
  ASSERT_TRUE(eng::write_file_atomic(path, std::string("new")));
  ASSERT_EQ(flushes.size(), 2u);
  EXPECT_EQ(flushes[0].path, path + ".tmp." + std::to_string(::getpid()));
  EXPECT_EQ(flushes[0].target, "old") << "flushed before it replaced the old file";
  EXPECT_EQ(flushes[1].path, dir) << "the folder's entry";
  EXPECT_EQ(flushes[1].target, "new") << "flushed after the rename";
}

TEST_F(DurableWrite, ThroughALinkTheTargetsFolderIsFlushed) {
  const std::string dir = fs::canonical(test::temp_dir("durable_link")).string();
  fs::create_directories(dir + "/dotfiles");
  fs::create_directories(dir + "/config");
  const std::string target = dir + "/dotfiles/nowruz.cfg";
  fs::create_symlink("../dotfiles/nowruz.cfg", dir + "/config/settings.cfg");
  eng::ConfigFile cfg;
  cfg.set("ui", "lang", std::string("fa"));
  watch(target);
  std::string err;
  ASSERT_TRUE(cfg.save(dir + "/config/settings.cfg", &err)) << err;
  ASSERT_EQ(flushes.size(), 2u);
  EXPECT_EQ(flushes[0].path.rfind(target + ".tmp.", 0), 0u) << flushes[0].path;
  EXPECT_EQ(flushes[1].path, dir + "/dotfiles");
  EXPECT_NE(flushes[1].target.find("fa"), std::string::npos) << flushes[1].target;
  EXPECT_TRUE(fs::is_symlink(dir + "/config/settings.cfg"));
}

}  // namespace
