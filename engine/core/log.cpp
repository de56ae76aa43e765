#include "engine/core/log.h"

#include <iostream>

namespace eng {
namespace {
LogSink& sink() {
  static LogSink s;
  return s;
}
void emit(LogLevel level, std::string_view msg) {
  if (sink()) {
    sink()(level, msg);
    return;
  }
  const char* tag = level == LogLevel::Error ? "ERROR: " : level == LogLevel::Warning ? "WARNING: " : "";
  std::cerr << tag << msg << '\n';
}
}  // namespace

void set_log_sink(LogSink s) { sink() = std::move(s); }
void log_info(std::string_view msg) { emit(LogLevel::Info, msg); }
void log_warning(std::string_view msg) { emit(LogLevel::Warning, msg); }
void log_error(std::string_view msg) { emit(LogLevel::Error, msg); }
void print_line(std::string_view line) {
  std::cout << line << '\n';
  std::cout.flush();
}

}  // namespace eng
