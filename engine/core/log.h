#pragma once
// Logging: warnings and errors go to standard error with a prefix that names
// their source (the caller writes it); statistics lines go to standard output.
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Info, Warning, Error };

// Replaceable sink, so tests can capture what a component warned about.
using LogSink = std::function<void(LogLevel, std::string_view)>;
void set_log_sink(LogSink sink);  // empty restores the default (stderr)

void log_info(std::string_view msg);
void log_warning(std::string_view msg);
void log_error(std::string_view msg);

// Text from outside (file contents, names, command-line values) made safe
// to put in a message: control bytes, bytes that are not UTF-8 and C1
// controls written as \xNN, backslashes doubled, and cut to `max` bytes
// with "..." after.
std::string printable(std::string_view text, std::size_t max = 200);

// Statistics for the capture modes and the overlay: one line on stdout, flushed.
void print_line(std::string_view line);

}  // namespace eng
