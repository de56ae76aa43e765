#include "scripts/i18n.h"

#include <algorithm>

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
bool I18n::_table_loaded = false;

namespace {

constexpr const char* kFallbackTable = "i18n/en.json";

// A missing file is an empty one and says nothing; a file that exists but
// does not parse is reported and then also treated as empty.
eng::ConfigFile load_settings(const std::string& path) {
  eng::ConfigFile cfg;
  std::string error;
  if (!cfg.load(path, &error) && eng::read_text_file(path))
    eng::log_warning("i18n: settings file ignored: " + error);
  return cfg;
}

}  // namespace

std::string I18n::settings_path() { return eng::UserDir::path(std::string(SETTINGS)); }

bool I18n::is_lang(std::string_view code) {
  return std::find(LANGS.begin(), LANGS.end(), code) != LANGS.end();
}

std::string I18n::_choose() {
  eng::ConfigFile cfg = load_settings(settings_path());
  std::string saved = cfg.get_string("ui", "lang");
  if (is_lang(saved)) return saved;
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
  if (!is_lang(l)) return;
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
  _table_loaded = true;
  std::string rel = "i18n/" + lang() + ".json";
  if (!eng::ContentRoot::exists(rel)) rel = kFallbackTable;
  std::string error;
  auto json = eng::load_json(rel, &error);
  if (!json) {
    eng::log_warning("i18n: no string table: " + error);
    return;
  }
  if (!json->is_object()) {
    eng::log_warning("i18n: " + rel + ": not a JSON object");
    return;
  }
  for (const auto& [key, value] : json->items()) {
    if (value.is_string())
      _table.emplace(key, value.get<std::string>());
    else
      eng::log_warning("i18n: " + rel + ": entry \"" + key + "\" is not a text");
  }
}

std::string I18n::t(std::string_view key, const Vars& vars) {
  if (!_table_loaded) _load_table();
  auto it = _table.find(key);
  if (it == _table.end()) return std::string(key);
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
  _lang.clear();
  _table.clear();
  _table_loaded = false;
  eng::set_locale("");
}
