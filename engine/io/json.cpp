/*
 * Parses JSON text into nlohmann values and reads fields out of them with fallbacks. The loaders
 * fetch text, either from the content root or from a path as given, and hand it to one shared
 * template, which turns a library exception into an empty optional and a message. The keyed
 * readers share one member lookup, so a missing key and a value of the wrong type both end in the
 * caller's default.
 */
#include "engine/io/json.h"

#include <cmath>

#include "engine/io/content_root.h"

namespace eng {
namespace {
// Static lifetime lets json_member return a reference even when it finds nothing.
const Json& null_json() {
  static const Json n;
  return n;
}

template <class J>
std::optional<J> parse_as(std::string_view text, const std::string& source, std::string* error) {
  try {
    return J::parse(text.begin(), text.end());
  } catch (const typename J::parse_error& e) {
    // e.byte is 1-based position of the offending byte.
    std::size_t at = e.byte > 0 ? e.byte - 1 : 0;
    // Keeps the scan below inside the text when the error is at the end of input.
    if (at > text.size()) at = text.size();
    int line = 1, col = 1;
    for (std::size_t i = 0; i < at; ++i) {
      if (text[i] == '\n') {
        ++line;
        col = 1;
      } else {
        ++col;
      }
    }
    if (error) {
      std::string what = e.what();
      // nlohmann says "[json.exception...] parse error at line L, column C: why";
      // we name the place ourselves, so keep only the why.
      auto p = what.find("parse error");
      if (p != std::string::npos) what = what.substr(p);
      auto colon = what.find(": ");
      if (what.rfind("parse error at line", 0) == 0 && colon != std::string::npos) what = what.substr(colon + 2);
      *error = source + ":" + std::to_string(line) + ":" + std::to_string(col) + ": " + what;
    }
  } catch (const std::exception& e) {
    // Other exceptions carry no byte position, so the message names only the source.
    if (error) *error = source + ": " + e.what();
  }
  return std::nullopt;
}

}  // namespace

std::optional<Json> parse_json(std::string_view text, const std::string& source, std::string* error) {
  return parse_as<Json>(text, source, error);
}

std::optional<OrderedJson> parse_json_ordered(std::string_view text, const std::string& source, std::string* error) {
  return parse_as<OrderedJson>(text, source, error);
}

std::optional<Json> load_json(const std::string& rel, std::string* error) {
  auto text = ContentRoot::read_text(rel, error);
  if (!text) return std::nullopt;
  return parse_json(*text, rel, error);
}

std::optional<Json> load_json_file(const std::string& path, std::string* error) {
  auto text = read_text_file(path, error);
  if (!text) return std::nullopt;
  return parse_json(*text, path, error);
}

// The reference points into `j` or at the shared null, so it must not outlive `j`.
const Json& json_member(const Json& j, std::string_view key) {
  if (!j.is_object()) return null_json();
  auto it = j.find(key);
  return it == j.end() ? null_json() : *it;
}

double json_number(const Json& j, std::string_view key, double def) {
  const Json& v = json_member(j, key);
  return v.is_number() ? v.get<double>() : def;
}

int json_int(const Json& j, std::string_view key, int def) {
  const Json& v = json_member(j, key);
  if (!v.is_number()) return def;
  double d = v.get<double>();
  // Tested before the cast, because converting a double outside the range of int is undefined. A
  // value of -2.7 passes and gives -2; 3e9 gives the default.
  if (!std::isfinite(d) || d > 2147483647.0 || d < -2147483648.0) return def;
  return static_cast<int>(std::trunc(d));
}

std::string json_string(const Json& j, std::string_view key, const std::string& def) {
  const Json& v = json_member(j, key);
  return v.is_string() ? v.get<std::string>() : def;
}

bool json_bool(const Json& j, std::string_view key, bool def) {
  const Json& v = json_member(j, key);
  return v.is_boolean() ? v.get<bool>() : def;
}

double json_at(const Json& arr, std::size_t i, double def) {
  if (!arr.is_array() || i >= arr.size() || !arr[i].is_number()) return def;
  return arr[i].get<double>();
}

}  // namespace eng
