#pragma once
// The sectioned key-value settings file. Values keep their type: texts,
// numbers, booleans and arrays of texts. The text form:
//
//   [ui]
//   lang="fa"
//
//   [visited]
//   ids=["apadana", "gate"]
//
// Saving writes the whole file atomically; a crash never leaves half a file.
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace eng {

using ConfigValue = std::variant<std::string, double, bool, std::vector<std::string>>;

class ConfigFile {
 public:
  // Loads a file; false (and `error` set, the object left empty) when it is
  // missing or malformed.
  bool load(const std::string& path, std::string* error = nullptr);
  bool parse(const std::string& text, const std::string& source, std::string* error = nullptr);
  bool save(const std::string& path, std::string* error = nullptr) const;
  std::string to_text() const;

  bool has(const std::string& section, const std::string& key) const;
  const ConfigValue* get(const std::string& section, const std::string& key) const;
  std::string get_string(const std::string& section, const std::string& key, const std::string& def = {}) const;
  double get_number(const std::string& section, const std::string& key, double def = 0.0) const;
  bool get_bool(const std::string& section, const std::string& key, bool def = false) const;
  std::vector<std::string> get_strings(const std::string& section, const std::string& key) const;

  void set(const std::string& section, const std::string& key, ConfigValue value);
  void erase(const std::string& section, const std::string& key);
  void clear() { sections_.clear(); order_.clear(); }
  std::vector<std::string> sections() const { return order_; }

 private:
  std::map<std::string, std::map<std::string, ConfigValue>> sections_;
  std::vector<std::string> order_;  // sections in first-seen order
};

}  // namespace eng
