#pragma once
// Writes generated files into a content root, creating folders as needed,
// and keeps a list of what was written (for the summary and the tests).
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace content {

class Output {
 public:
  explicit Output(std::string root) : root_(std::move(root)) {}
  const std::string& root() const { return root_; }
  std::string path(const std::string& rel) const { return root_ + "/" + rel; }
  bool bytes(const std::string& rel, const std::vector<std::uint8_t>& data);
  bool text(const std::string& rel, const std::string& data);
  // JSON with a stable key order and two-space indentation (rows stay on
  // one line each when `compact_rows` is set).
  bool json(const std::string& rel, const nlohmann::ordered_json& j, bool compact_rows = false);
  // A model as glTF binary.
  bool model(const std::string& rel, const class Model& m);
  bool ok() const { return errors_ == 0; }
  const std::vector<std::string>& written() const { return written_; }

 private:
  std::string root_;
  std::vector<std::string> written_;
  int errors_ = 0;
};

// Rounds to a fixed number of decimals so that data files stay small and
// their text does not depend on float noise.
double round_to(double v, int decimals = 3);

}  // namespace content
