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
// A line that cannot be read is skipped and reported; every other line is
// kept, and the first save over such a file keeps the old one aside as
// "<file>.bad".
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace eng {

using ConfigValue = std::variant<std::string, double, bool, std::vector<std::string>>;

class ConfigFile {
 public:
  // Loads a file; false (and `error` set) when it is missing (the object
  // left empty) or has lines that cannot be read (the object holds every
  // line that could be read; problems() lists the others).
  bool load(const std::string& path, std::string* error = nullptr);
  bool parse(const std::string& text, const std::string& source, std::string* error = nullptr);
  // Writes the whole file (through a symbolic link to its target), first
  // removing temporary files that interrupted saves left beside it. When
  // this object was loaded from `path` and some of its lines could not be
  // read, the old file is first kept as "<path>.bad", with a warning.
  bool save(const std::string& path, std::string* error = nullptr);
  // The unreadable lines met by the last load or parse, as "file:line: why".
  const std::vector<std::string>& problems() const { return problems_; }
  std::string to_text() const;

  bool has(const std::string& section, const std::string& key) const;
  const ConfigValue* get(const std::string& section, const std::string& key) const;
  std::string get_string(const std::string& section, const std::string& key, const std::string& def = {}) const;
  double get_number(const std::string& section, const std::string& key, double def = 0.0) const;
  bool get_bool(const std::string& section, const std::string& key, bool def = false) const;
  std::vector<std::string> get_strings(const std::string& section, const std::string& key) const;

  void set(const std::string& section, const std::string& key, ConfigValue value);
  void erase(const std::string& section, const std::string& key);
  void clear() {
    sections_.clear();
    order_.clear();
    problems_.clear();
    damaged_path_.clear();
  }
  std::vector<std::string> sections() const { return order_; }

 private:
  std::map<std::string, std::map<std::string, ConfigValue>> sections_;
  std::vector<std::string> order_;  // sections in first-seen order
  std::vector<std::string> problems_;
  std::string damaged_path_;  // the file loaded with unreadable lines
};

}  // namespace eng
