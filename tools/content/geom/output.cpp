/*
 * Turns text, JSON and models into bytes and sends them all through one atomic write, which
 * records the relative path on success. A failure to encode or write is logged and counted; the
 * count is never reset, so ok() stays false from then on.
 */
#include "tools/content/geom/output.h"

#include <cmath>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/gltf/gltf_writer.h"
#include "engine/io/atomic_file.h"
#include "tools/content/geom/model.h"

namespace content {

// Scales, rounds and scales back: 1.23456 at 3 decimals becomes 1235 / 1000 = 1.235.
double round_to(double v, int decimals) {
  double k = std::pow(10.0, decimals);
  double r = std::round(v * k) / k;
  // Negative zero compares equal to 0.0, so -0.0004 at 3 decimals leaves here as plain 0.0.
  return r == 0.0 ? 0.0 : r;  // no negative zero
}

bool Output::bytes(const std::string& rel, const std::vector<std::uint8_t>& data) {
  std::string p = path(rel);
  eng::make_dirs(std::filesystem::path(p).parent_path().string());
  std::string err;
  if (!eng::write_file_atomic(p, data.data(), data.size(), &err)) {
    eng::log_error("content: cannot write " + p + ": " + err);
    ++errors_;
    return false;
  }
  written_.push_back(rel);
  return true;
}

bool Output::text(const std::string& rel, const std::string& data) {
  return bytes(rel, std::vector<std::uint8_t>(data.begin(), data.end()));
}

bool Output::model(const std::string& rel, const Model& m) {
  auto tree = m.to_tree();
  std::string err;
  auto bytes_out = eng::encode_glb(*tree, &err);
  // Returning before bytes() runs counts the error once and leaves any existing file untouched.
  if (!bytes_out) {
    eng::log_error("content: cannot encode " + rel + ": " + err);
    ++errors_;
    return false;
  }
  return bytes(rel, *bytes_out);
}

namespace {
// Arrays of numbers and strings print on one line; containers of containers
// break lines.
void dump(const nlohmann::ordered_json& j, std::string& out, int indent) {
  auto flat = [](const nlohmann::ordered_json& a) {
    for (const auto& e : a)
      if (e.is_structured()) return false;
    return true;
  };
  std::string pad(std::size_t(indent) * 2, ' ');
  std::string pad2(std::size_t(indent + 1) * 2, ' ');
  if (j.is_array()) {
    if (j.empty() || flat(j)) {
      out += j.dump();
      return;
    }
    out += "[\n";
    for (std::size_t i = 0; i < j.size(); ++i) {
      out += pad2;
      dump(j[i], out, indent + 1);
      out += i + 1 < j.size() ? ",\n" : "\n";
    }
    out += pad + "]";
  } else if (j.is_object()) {
    if (j.empty()) {
      out += "{}";
      return;
    }
    out += "{\n";
    // Counts along with the iterator so that the last member gets no comma.
    std::size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
      // Wrapping the key in a JSON value lets the library add the quotes and escapes.
      out += pad2 + nlohmann::ordered_json(it.key()).dump() + ": ";
      dump(it.value(), out, indent + 1);
      out += i + 1 < j.size() ? ",\n" : "\n";
    }
    out += pad + "}";
  } else {
    out += j.dump();
  }
}
}  // namespace

bool Output::json(const std::string& rel, const nlohmann::ordered_json& j, bool compact_rows) {
  std::string s;
  if (compact_rows) dump(j, s, 0);
  else s = j.dump(2);
  s += "\n";
  return text(rel, s);
}

}  // namespace content
