/*
 * Sends log messages to one replaceable sink, or to standard error with a level tag when the sink
 * is empty, and escapes outside text for use in them. The log_* functions all pass through emit,
 * which looks the sink up on each call, so a replacement takes effect from the next message.
 * print_line bypasses the sink and writes to standard output.
 */
#include "engine/core/log.h"

#include <iostream>

namespace eng {
namespace {
// A function-local static is built on first use, so messages logged during static initialisation
// elsewhere find a constructed sink.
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

std::string printable(std::string_view s, std::size_t max) {
  std::string out;
  auto hex = [&](unsigned char c) {
    static const char* digits = "0123456789abcdef";
    out += "\\x";
    out += digits[c >> 4];
    out += digits[c & 15];
  };
  std::size_t i = 0;
  // The limit is tested between pieces, so an escape or UTF-8 sequence is never split; one begun
  // at max - 1 runs up to three bytes past it.
  while (i < s.size() && out.size() < max) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '\\') {
      out += "\\\\";
      ++i;
    } else if (c < 0x20 || c == 0x7f) {
      hex(c);
      ++i;
    } else if (c < 0x80) {
      out += char(c);
      ++i;
    } else {
      // A whole UTF-8 sequence is kept when it is well formed and not a C1
      // control (U+0080..U+009F, which terminals obey like escapes).
      std::size_t n = c >= 0xF5 ? 0 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
      // n is 0 for a stray continuation byte, for C0 and C1 (overlong) and above F4. The length
      // test keeps the reads below inside s.
      bool ok = n > 0 && i + n <= s.size();
      for (std::size_t k = 1; ok && k < n; ++k) ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
      if (ok && n == 2 && c == 0xC2 && static_cast<unsigned char>(s[i + 1]) < 0xA0) ok = false;
      if (ok && n == 3) {
        unsigned char d = static_cast<unsigned char>(s[i + 1]);
        ok = !(c == 0xE0 && d < 0xA0) && !(c == 0xED && d >= 0xA0);  // overlong, surrogates
      }
      if (ok && n == 4) {
        unsigned char d = static_cast<unsigned char>(s[i + 1]);
        ok = !(c == 0xF0 && d < 0x90) && !(c == 0xF4 && d >= 0x90);
      }
      if (ok) {
        out.append(s.substr(i, n));
        i += n;
      } else {
        // Only the lead byte is escaped and decoding resumes at the next one: E2 82 41 becomes
        // \xe2\x82A.
        hex(c);
        ++i;
      }
    }
  }
  if (i < s.size()) out += "...";
  return out;
}

void set_log_sink(LogSink s) { sink() = std::move(s); }
void log_info(std::string_view msg) { emit(LogLevel::Info, msg); }
void log_warning(std::string_view msg) { emit(LogLevel::Warning, msg); }
void log_error(std::string_view msg) { emit(LogLevel::Error, msg); }
void print_line(std::string_view line) {
  std::cout << line << '\n';
  std::cout.flush();
}

}  // namespace eng
