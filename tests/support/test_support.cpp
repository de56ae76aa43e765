#include "tests/support/test_support.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "engine/io/content_root.h"

namespace test {

std::string content_dir() {
  const char* c = std::getenv("NOWRUZ_CONTENT");
  // Run by hand: test programs live in <build>/tests/ beside <build>/content/.
  return c ? c : eng::executable_dir() + "/../content";
}

std::string source_dir() {
  const char* s = std::getenv("NOWRUZ_SOURCE");
  return s ? s : ".";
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
