#include "tests/support/test_support.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "engine/io/content_root.h"

namespace test {

// The build tells the tests where its trees are; NOWRUZ_CONTENT and
// NOWRUZ_SOURCE override that (to run a test program against another tree).
std::string content_dir() {
  const char* c = std::getenv("NOWRUZ_CONTENT");
  return c ? c : NOWRUZ_CONTENT_DIR;
}

std::string source_dir() {
  const char* s = std::getenv("NOWRUZ_SOURCE");
  return s ? s : NOWRUZ_SOURCE_DIR;
}

std::string build_dir() { return NOWRUZ_BUILD_DIR; }

void prepare_test_process() {
  // The software rasterizer: two threads per test program, since CTest runs
  // several at once, and Mesa's shader cache inside the build tree.
  setenv("LP_NUM_THREADS", "2", 0);
  setenv("MESA_SHADER_CACHE_DIR", (build_dir() + "/mesa_cache").c_str(), 0);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

std::string fixture(const std::string& rel) { return source_dir() + "/tests/fixtures/" + rel; }

std::string temp_dir(const std::string& tag) {
  static std::atomic<int> counter{0};
  auto p = std::filesystem::temp_directory_path() /
           ("nowruz_test_" + tag + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p.string();
}

LogCapture::LogCapture() {
  eng::set_log_sink([this](eng::LogLevel l, std::string_view m) {
    (l == eng::LogLevel::Warning ? warnings : l == eng::LogLevel::Error ? errors : infos).emplace_back(m);
  });
}
LogCapture::~LogCapture() { eng::set_log_sink(nullptr); }

bool LogCapture::contains(const std::string& needle) const {
  for (auto* list : {&warnings, &errors, &infos})
    for (auto& m : *list)
      if (m.find(needle) != std::string::npos) return true;
  return false;
}

}  // namespace test
