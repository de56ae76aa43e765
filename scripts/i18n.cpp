#include "scripts/i18n.h"

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/config_file.h"
#include "engine/io/content_root.h"
#include "engine/io/json.h"
#include "engine/platform/locale.h"

const std::map<std::string, std::string, std::less<>> I18n::NAMES = {
    {"en", "English"},
    {"fa", "فارسی"},
    {"ja", "日本語"},
};

std::string I18n::_lang;
std::map<std::string, std::string, std::less<>> I18n::_table;
std::map<std::string, std::string, std::less<>> I18n::_fallback;
bool I18n::_table_loaded = false;

namespace {

constexpr const char* kFallbackTable = "i18n/en.json";

// "en, fa, ja": what a warning about a language code offers instead.
std::string choices() {
  std::string out;
  for (auto l : I18n::LANGS) out += (out.empty() ? "" : ", ") + std::string(l);
  return out;
}

// A missing file is an empty one and says nothing; a file with lines that
// cannot be read is reported, and the lines that can be read are kept.
eng::ConfigFile load_settings(const std::string& path) {
  eng::ConfigFile cfg;
  std::string error;
  if (!cfg.load(path, &error) && !cfg.problems().empty())
    eng::log_warning("i18n: " + error + "; the other lines of the settings file are kept");
  return cfg;
}

// The language saved under "ui"/"lang", or "" when there is none that can be
// used (reported, unless the key is simply absent).
std::string saved_lang(const eng::ConfigFile& cfg, const std::string& path) {
  const eng::ConfigValue* v = cfg.get("ui", "lang");
  if (!v) return {};
  const std::string* code = std::get_if<std::string>(v);
  if (!code) {
    eng::log_warning("i18n: " + path + ": \"lang\" of [ui] is not a text; expected one of " + choices());
    return {};
  }
  if (!I18n::is_lang(*code)) {
    eng::log_warning("i18n: " + path + ": unknown language \"" + eng::printable(*code) + "\" in [ui]; expected one of " +
                     choices());
    return {};
  }
  return *code;
}

// The texts of one string table, and what was wrong with it.
struct Table {
  std::map<std::string, std::string, std::less<>> texts;
  std::string problem;  // "" when the whole file could be used
};

Table read_table(const std::string& rel) {
  Table t;
  if (!eng::ContentRoot::exists(rel)) {
    t.problem = rel + " is missing";
    return t;
  }
  std::string error;
  auto json = eng::load_json(rel, &error);
  if (!json) {
    t.problem = error;
    return t;
  }
  if (!json->is_object()) {
    t.problem = rel + ": not a JSON object";
    return t;
  }
  std::vector<std::string> bad;
  for (const auto& [key, value] : json->items()) {
    if (value.is_string())
      t.texts.emplace(key, value.get<std::string>());
    else
      bad.push_back(key);
  }
  if (!bad.empty()) {
    t.problem = rel + ": " + std::to_string(bad.size()) + (bad.size() == 1 ? " entry is" : " entries are") +
                " not a text (";
    for (std::size_t i = 0; i < bad.size() && i < 5; ++i) t.problem += (i ? ", " : "") + eng::printable(bad[i]);
    t.problem += bad.size() > 5 ? ", ...)" : ")";
  }
  return t;
}

// Keys of `from` that `in` lacks, as a short list for a warning.
std::string lacking(const Table& from, const Table& in, std::size_t* count) {
  std::string out;
  *count = 0;
  for (const auto& [key, text] : from.texts) {
    if (in.texts.count(key)) continue;
    if (++*count <= 5) out += (out.empty() ? "" : ", ") + eng::printable(key);
  }
  if (*count > 5) out += ", ...";
  return out;
}

// Each table's troubles are told once per run, not at every change of
// language.
std::set<std::string>& told() {
  static std::set<std::string> t;
  return t;
}
bool first_report(const std::string& rel) { return told().insert(rel).second; }

}  // namespace

std::string I18n::settings_path() { return eng::UserDir::path(std::string(SETTINGS)); }

bool I18n::is_lang(std::string_view code) {
  return std::find(LANGS.begin(), LANGS.end(), code) != LANGS.end();
}

std::string I18n::_choose() {
  const std::string path = settings_path();
  eng::ConfigFile cfg = load_settings(path);
  std::string saved = saved_lang(cfg, path);
  if (!saved.empty()) return saved;
  std::string os = eng::os_language_code();
  if (is_lang(os)) return os;
  return "en";
}

const std::string& I18n::lang() {
  if (_lang.empty()) {
    _lang = _choose();
    eng::set_locale(_lang);
  }
  return _lang;
}

void I18n::set_lang(std::string_view l, bool save) {
  if (!is_lang(l)) {
    eng::log_warning("i18n: unknown language \"" + eng::printable(l) + "\"; expected one of " + choices());
    return;
  }
  _lang = std::string(l);
  _table.clear();
  _table_loaded = false;
  eng::set_locale(_lang);
  if (!save) return;
  const std::string path = settings_path();
  eng::ConfigFile cfg = load_settings(path);
  cfg.set("ui", "lang", _lang);
  std::string error;
  if (!cfg.save(path, &error)) eng::log_warning("i18n: cannot save the language: " + error);
}

bool I18n::rtl() { return lang() == "fa"; }

void I18n::_load_table() {
  _table.clear();
  _fallback.clear();
  _table_loaded = true;
  const std::string rel = "i18n/" + lang() + ".json";
  Table own = read_table(rel);
  Table english;
  if (rel != kFallbackTable) {
    // A key the language's table cannot give shows the English text.
    english = read_table(kFallbackTable);
    std::size_t count = 0;
    std::string keys = lacking(english, own, &count);
    if (first_report(rel)) {
      if (!own.problem.empty())
        eng::log_warning("i18n: " + own.problem + "; English texts are shown in its place");
      else if (count > 0)
        eng::log_warning("i18n: " + rel + " lacks " + std::to_string(count) + " of the keys of " + kFallbackTable +
                         " (" + keys + "); their English texts are shown");
    }
  } else {
    english = std::move(own);
    own = Table{};
  }
  if (!english.problem.empty() && first_report(kFallbackTable))
    eng::log_warning("i18n: " + english.problem + "; texts it cannot give show their keys");
  _table = std::move(own.texts);
  _fallback = std::move(english.texts);
}

std::string I18n::t(std::string_view key, const Vars& vars) {
  if (!_table_loaded) _load_table();
  auto it = _table.find(key);
  if (it == _table.end()) {
    it = _fallback.find(key);
    if (it == _fallback.end()) return std::string(key);
  }
  const std::string& text = it->second;
  if (vars.empty()) return text;
  // One pass over the text: a filled-in value is never scanned again, so a
  // value that itself holds braces comes out as given.
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t open = text.find('{', i);
    if (open == std::string::npos) break;
    std::size_t close = text.find('}', open + 1);
    if (close == std::string::npos) break;
    std::string_view name(text.data() + open + 1, close - open - 1);
    if (name.find('{') != std::string_view::npos) {
      // "{{name}": the first brace is plain text.
      out.append(text, i, open + 1 - i);
      i = open + 1;
      continue;
    }
    out.append(text, i, open - i);
    auto v = vars.find(name);
    if (v != vars.end())
      out += v->second;
    else
      out.append(text, open, close + 1 - open);
    i = close + 1;
  }
  out.append(text, i, std::string::npos);
  return out;
}

std::string I18n::persian_digit(int d) {
  // U+06F0 + d in UTF-8: 0xDB 0xB0..0xB9.
  if (d < 0 || d > 9) return {};
  return std::string{char(0xDB), char(0xB0 + d)};
}

std::string I18n::persian_digits(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char c : text) {
    if (c >= '0' && c <= '9')
      out += persian_digit(c - '0');
    else
      out += c;
  }
  return out;
}

std::string I18n::number_text(long long n, std::string_view lang) {
  std::string s = std::to_string(n);
  return lang == "fa" ? persian_digits(s) : s;
}

std::string I18n::counter_text(int a, int n, std::string_view lang) {
  if (lang == "fa") return number_text(a, lang) + " از " + number_text(n, lang);
  return std::to_string(a) + " / " + std::to_string(n);
}

void I18n::reset() {
  told().clear();
  _lang.clear();
  _table.clear();
  _fallback.clear();
  _table_loaded = false;
  eng::set_locale("");
}
