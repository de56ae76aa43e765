#pragma once
// Shared helpers for the tests: paths of the build's content root and the
// source tree, temporary folders, and a log capture.
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace test {

// The content root of this build (NOWRUZ_CONTENT, set by CTest).
std::string content_dir();
// The source tree (NOWRUZ_SOURCE), for fixtures under tests/fixtures.
std::string source_dir();
std::string fixture(const std::string& rel);
std::string build_dir();
// Environment of a test process for the software rasterizer (call first).
void prepare_test_process();
// A fresh empty directory under the system's temporary folder.
std::string temp_dir(const std::string& tag);

// Collects everything logged while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  std::vector<std::string> warnings, errors, infos;
  bool contains(const std::string& needle) const;
};

}  // namespace test
