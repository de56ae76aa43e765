#pragma once
// The interface language, its string tables, and the settings file that
// remembers the choice.
//
// One copy for the whole program. The language is chosen on first use: the
// saved choice, then the system's language, then English. Interface texts
// are looked up by dotted key ("quiz.wrong") in i18n/<code>.json of the
// content root and may hold placeholders written as {name}.
#include <array>
#include <map>
#include <string>
#include <string_view>

class I18n {
 public:
  // The accepted codes, in the order of the language list.
  static constexpr std::array<std::string_view, 3> LANGS = {"en", "fa", "ja"};
  // Each language's name in itself.
  static const std::map<std::string, std::string, std::less<>> NAMES;
  // The settings file, in the user data directory (see settings_path()).
  static constexpr std::string_view SETTINGS = "settings.cfg";

  using Vars = std::map<std::string, std::string, std::less<>>;

  // Full path of SETTINGS. Every writer loads the whole file, sets its one
  // key and saves the whole file, so the other sections survive.
  static std::string settings_path();

  // The current language code; the first call makes the choice.
  static const std::string& lang();
  // Makes `l` the current language when it is one of LANGS (anything else
  // changes nothing but a warning) and, with `save`, stores it under "ui"/"lang". Texts
  // already shown keep their wording; the next t() reads the new table.
  static void set_lang(std::string_view l, bool save = true);
  // True when the interface runs right to left (Persian).
  static bool rtl();
  static bool is_lang(std::string_view code);

  // The text of `key` in the current language with the placeholders that
  // `vars` names filled in (others stay as written). A key that the table of
  // the language lacks (or cannot give, being broken) gives the English
  // text; a key that no table has gives the key itself.
  static std::string t(std::string_view key, const Vars& vars = {});

  // Persian digits (U+06F0..U+06F9, extended Arabic-Indic).
  static std::string persian_digit(int d);
  // `text` with every character 0..9 in Persian form; the rest unchanged.
  static std::string persian_digits(std::string_view text);
  // A non-negative number's decimal text, in Persian digits for "fa".
  static std::string number_text(long long n, std::string_view lang);
  // Step `a` of `n`: "3 / 12", or in Persian "۳ از ۱۲".
  static std::string counter_text(int a, int n, std::string_view lang);

  // Forgets the language and the table, as at program start (tests).
  static void reset();

 private:
  static std::string _lang;
  static std::map<std::string, std::string, std::less<>> _table;
  static std::map<std::string, std::string, std::less<>> _fallback;  // English, for other languages
  static bool _table_loaded;

  static std::string _choose();
  static void _load_table();
};
