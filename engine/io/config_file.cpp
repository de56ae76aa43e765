/*
 * Reads and writes typed settings in a line-based text form. Parsing goes line by line, filing
 * good values under the current section and recording a problem for each bad line, so one mistake
 * costs only its own line, or its section if the header is bad. Loading remembers the path of a
 * file with problems, and saving to that same path first tries to copy the old file aside. The
 * typed getters all go through one lookup and fall back to a default, or an empty list, when the
 * key is missing or holds another type.
 */
#include "engine/io/config_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/core/log.h"
#include "engine/io/atomic_file.h"
#include "engine/io/content_root.h"

namespace eng {
namespace {

// A read position in a text it does not own: the string must outlive the cursor.
struct Cursor {
  const std::string& s;
  std::size_t i = 0;
  void skip_ws() {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  }
  bool eof() const { return i >= s.size(); }
};

// Expects the cursor on the opening quote and leaves it just after the closing one. Decoded
// characters are appended to out, so callers pass in an empty string.
bool parse_quoted(Cursor& c, std::string& out, std::string& err) {
  if (c.eof() || c.s[c.i] != '"') {
    err = "expected '\"'";
    return false;
  }
  ++c.i;
  while (!c.eof()) {
    char ch = c.s[c.i++];
    if (ch == '"') return true;
    if (ch == '\\') {
      if (c.eof()) break;
      char e = c.s[c.i++];
      switch (e) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        default: err = std::string("unknown escape \\") + e; return false;
      }
    } else {
      out += ch;
    }
  }
  err = "unterminated text";
  return false;
}

// The first character chooses the type: a quote starts a text, a bracket an array of texts, and
// anything else is a bare word read as a boolean or a number.
bool parse_value(const std::string& text, ConfigValue& out, std::string& err) {
  Cursor c{text};
  c.skip_ws();
  if (c.eof()) {
    err = "missing value";
    return false;
  }
  char first = c.s[c.i];
  if (first == '"') {
    std::string s;
    if (!parse_quoted(c, s, err)) return false;
    out = std::move(s);
  } else if (first == '[') {
    ++c.i;
    std::vector<std::string> items;
    c.skip_ws();
    // The empty array is handled apart because the loop below demands a text after the bracket and
    // after each comma. So [] is accepted but ["a",] is not.
    if (!c.eof() && c.s[c.i] == ']') {
      ++c.i;
    } else {
      for (;;) {
        c.skip_ws();
        std::string s;
        if (!parse_quoted(c, s, err)) return false;
        items.push_back(std::move(s));
        c.skip_ws();
        if (c.eof()) {
          err = "unterminated array";
          return false;
        }
        if (c.s[c.i] == ',') {
          ++c.i;
          continue;
        }
        if (c.s[c.i] == ']') {
          ++c.i;
          break;
        }
        err = "expected ',' or ']'";
        return false;
      }
    }
    out = std::move(items);
  } else {
    // A bare word runs to the next whitespace, so a comment after it needs a space: 5 ;x reads as
    // 5, while 5;x is rejected as a whole.
    std::size_t end = c.i;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
    std::string word = text.substr(c.i, end - c.i);
    c.i = end;
    if (word == "true" || word == "false") {
      out = word == "true";
    } else {
      double d = 0.0;
      auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), d);
      // The whole word must be consumed, so 12abc is an error rather than 12. from_chars also
      // accepts inf and nan, which are refused here. It ignores the locale, so the decimal sign is
      // a point.
      if (ec != std::errc() || p != word.data() + word.size() || !std::isfinite(d)) {
        err = "not a value: " + word;
        return false;
      }
      out = d;
    }
  }
  c.skip_ws();
  if (!c.eof() && c.s[c.i] != ';' && c.s[c.i] != '#') {
    err = "unexpected text after the value";
    return false;
  }
  return true;
}

// Escapes the same four characters that parse_quoted decodes. A raw newline would break the value
// across two lines, and parsing treats each line separately.
std::string quote(const std::string& s) {
  std::string out = "\"";
  for (char ch : s) {
    switch (ch) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default: out += ch;
    }
  }
  return out + "\"";
}

std::string format_number(double d) {
  char buf[64];
  // Whole numbers below 1e15 are exact in a double and print without a fraction, so 3.0 becomes 3.
  // Others get 17 significant digits, enough to read back the identical double, so 0.1 becomes
  // 0.10000000000000001.
  if (d == std::trunc(d) && std::fabs(d) < 1e15) {
    std::snprintf(buf, sizeof buf, "%.0f", d);
  } else {
    std::snprintf(buf, sizeof buf, "%.17g", d);
  }
  return buf;
}

}  // namespace

bool ConfigFile::parse(const std::string& text, const std::string& source, std::string* error) {
  clear();
  std::istringstream in(text);
  std::string line, section;
  int lineno = 0;
  while (std::getline(in, line)) {
    ++lineno;
    // getline removes only the newline, so files with CRLF endings still carry a carriage return
    // here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t a = line.find_first_not_of(" \t");
    if (a == std::string::npos || line[a] == ';' || line[a] == '#') continue;
    auto skip = [&](const std::string& what) {
      problems_.push_back(source + ":" + std::to_string(lineno) + ": " + what);
    };
    if (line[a] == '[') {
      std::size_t b = line.find(']', a);
      // The lines under a header that cannot be read belong to no known
      // section: they are skipped too, not filed under the one before.
      section.clear();
      if (b == std::string::npos) {
        skip("unterminated section header");
        continue;
      }
      std::string name = line.substr(a + 1, b - a - 1);
      if (name.empty()) {
        skip("empty section name");
        continue;
      }
      section = name;
      // A header that appears again continues the earlier section and does not add a second entry
      // to the order.
      if (!sections_.count(section)) {
        sections_[section];
        order_.push_back(section);
      }
      continue;
    }
    // The first equals sign splits the line, so a value may contain more of them but a key cannot.
    std::size_t eq = line.find('=', a);
    if (eq == std::string::npos) {
      skip("expected key=value");
      continue;
    }
    std::string key = line.substr(a, eq - a);
    while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
    if (key.empty()) {
      skip("empty key");
      continue;
    }
    if (section.empty()) {
      skip("key outside a section");
      continue;
    }
    ConfigValue v;
    std::string err;
    if (!parse_value(line.substr(eq + 1), v, err)) {
      skip(err);
      continue;
    }
    // A key repeated within a section takes the last readable value.
    sections_[section][key] = std::move(v);
  }
  if (problems_.empty()) return true;
  if (error) {
    *error = problems_.front();
    // With three bad lines the message is the first problem followed by "(and 2 more unreadable
    // lines)".
    if (problems_.size() > 1) *error += " (and " + std::to_string(problems_.size() - 1) + " more unreadable lines)";
  }
  return false;
}

bool ConfigFile::load(const std::string& path, std::string* error) {
  clear();
  auto text = read_text_file(path, error);
  if (!text) return false;
  if (parse(*text, path, error)) return true;
  // Must come after parse, which clears this field along with everything else.
  damaged_path_ = path;
  return false;
}

std::string ConfigFile::to_text() const {
  std::string out;
  // Sections keep their first-seen order, while keys come out sorted by the map. Comments in a
  // loaded file are not stored, so they do not appear in the output.
  for (const auto& name : order_) {
    auto it = sections_.find(name);
    if (it == sections_.end()) continue;
    if (!out.empty()) out += "\n";
    out += "[" + name + "]\n";
    for (const auto& [key, value] : it->second) {
      out += key + "=";
      if (auto* s = std::get_if<std::string>(&value)) out += quote(*s);
      else if (auto* d = std::get_if<double>(&value)) out += format_number(*d);
      else if (auto* b = std::get_if<bool>(&value)) out += *b ? "true" : "false";
      else if (auto* arr = std::get_if<std::vector<std::string>>(&value)) {
        out += "[";
        for (std::size_t i = 0; i < arr->size(); ++i) out += (i ? ", " : "") + quote((*arr)[i]);
        out += "]";
      }
      out += "\n";
    }
  }
  return out;
}

bool ConfigFile::save(const std::string& path, std::string* error) {
  remove_stale_temp_files(path);
  if (!damaged_path_.empty() && damaged_path_ == path) {
    // What could not be read is not thrown away: the old file stays beside
    // the new one for whoever wants to mend it by hand.
    std::string target = write_target(path);
    // The copy goes beside the real file, not beside a link that leads to it.
    std::string bad = (target.empty() ? path : target) + ".bad";
    std::string err;
    auto old = read_binary_file(path, &err);
    if (old && write_file_atomic(bad, old->data(), old->size(), &err))
      log_warning("settings: " + path + " has lines that cannot be read; kept it as " + bad +
                  " and wrote the lines that could be read");
    else
      log_warning("settings: " + path + " has lines that cannot be read and could not be kept as " + bad + ": " +
                  err);
  }
  if (!write_file_atomic(path, to_text(), error)) return false;
  // Cleared only after a successful write, so a failed save still knows that the file on disk is
  // damaged. From here on the file holds only what to_text wrote.
  damaged_path_.clear();
  problems_.clear();
  return true;
}

bool ConfigFile::has(const std::string& section, const std::string& key) const { return get(section, key); }

// The pointer refers into the map: it stays valid while other keys are added, but not after its
// own entry is erased or the object is cleared.
const ConfigValue* ConfigFile::get(const std::string& section, const std::string& key) const {
  auto s = sections_.find(section);
  if (s == sections_.end()) return nullptr;
  auto k = s->second.find(key);
  return k == s->second.end() ? nullptr : &k->second;
}

std::string ConfigFile::get_string(const std::string& s, const std::string& k, const std::string& def) const {
  auto* v = get(s, k);
  auto* p = v ? std::get_if<std::string>(v) : nullptr;
  return p ? *p : def;
}

double ConfigFile::get_number(const std::string& s, const std::string& k, double def) const {
  auto* v = get(s, k);
  auto* p = v ? std::get_if<double>(v) : nullptr;
  return p ? *p : def;
}

bool ConfigFile::get_bool(const std::string& s, const std::string& k, bool def) const {
  auto* v = get(s, k);
  auto* p = v ? std::get_if<bool>(v) : nullptr;
  return p ? *p : def;
}

std::vector<std::string> ConfigFile::get_strings(const std::string& s, const std::string& k) const {
  auto* v = get(s, k);
  auto* p = v ? std::get_if<std::vector<std::string>>(v) : nullptr;
  return p ? *p : std::vector<std::string>{};
}

void ConfigFile::set(const std::string& section, const std::string& key, ConfigValue value) {
  // Has to run before the next line, whose operator[] creates the section and would hide that it
  // is new.
  if (!sections_.count(section)) order_.push_back(section);
  sections_[section][key] = std::move(value);
}

void ConfigFile::erase(const std::string& section, const std::string& key) {
  auto s = sections_.find(section);
  // The section itself remains even when its last key goes, so its header is still written on
  // save.
  if (s != sections_.end()) s->second.erase(key);
}

}  // namespace eng
