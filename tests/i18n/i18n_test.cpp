/*
 * Checks how the display language is chosen, saved and used to look up text, against throwaway
 * content and user directories. The choice is made lazily: a usable code in the settings file
 * wins, then the system's language, then English, and it then holds until a reset or an explicit
 * change. Lookups read the language's table on first use and fall back to the English table, then
 * to the key itself. All of this is process-wide state, so a case writes its files first, resets,
 * and only then asks. The remaining tests cover number text, the parsing of locale names, and the
 * real system query under controlled environment variables.
 */
#include "scripts/i18n.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/io/atomic_file.h"
#include "engine/io/config_file.h"
#include "engine/io/content_root.h"
#include "engine/platform/locale.h"
#include "tests/support/test_support.h"

namespace {

// A private content root with small string tables and a private user
// directory, so each case starts from a program that has chosen nothing.
class I18nTest : public ::testing::Test {
 protected:
  // Both directories are redirected before the reset, so that the first lookup of a test can find
  // only these files. The tables differ on purpose: Persian lacks "only.en", and Japanese lacks
  // both "only.en" and "pair", which gives the fallback tests something to fall back on.
  void SetUp() override {
    old_content_ = eng::ContentRoot::dir();
    content_ = test::temp_dir("i18n_content");
    user_ = test::temp_dir("i18n_user");
    eng::ContentRoot::set_dir(content_);
    eng::UserDir::set_dir(user_);
    write_table("en", R"({"quiz.wrong": "That is {name}.", "greet": "Hello", "only.en": "English only",
                          "pair": "{a} and {b}"})");
    write_table("fa", R"({"quiz.wrong": "این {name} است.", "greet": "درود", "pair": "{a} و {b}"})");
    write_table("ja", R"({"quiz.wrong": "それは{name}です。", "greet": "こんにちは"})");
    // An empty override stands for a system that names no language, so a test starts in English
    // whatever the machine's settings; std::nullopt, used in TearDown, hands the question back to
    // the real system.
    eng::set_os_language_override("");
    I18n::reset();
  }
  void TearDown() override {
    I18n::reset();
    eng::set_os_language_override(std::nullopt);
    eng::ContentRoot::set_dir(old_content_);
  }

  // The assertion returns from this helper only; after a failed write the calling test still runs
  // on, already marked as failed.
  void write_table(const std::string& code, const std::string& json) {
    ASSERT_TRUE(eng::write_file_atomic(content_ + "/i18n/" + code + ".json", json));
  }
  void remove_table(const std::string& code) { std::filesystem::remove(content_ + "/i18n/" + code + ".json"); }
  void write_settings(const std::string& text) {
    ASSERT_TRUE(eng::write_file_atomic(I18n::settings_path(), text));
  }
  // Parses the file from disk at each call, so the tests see what was really saved, not what the
  // program holds in memory.
  eng::ConfigFile settings() {
    eng::ConfigFile cfg;
    EXPECT_TRUE(cfg.load(I18n::settings_path()));
    return cfg;
  }

  // The content root is shared by the whole process, so the earlier one is kept here for TearDown
  // to put back.
  std::string old_content_, content_, user_;
};

TEST_F(I18nTest, SettingsFileLivesInTheUserDirectory) {
  EXPECT_EQ(I18n::settings_path(), user_ + "/settings.cfg");
}

struct ChoiceCase {
  const char* settings;  // nullptr: no settings file
  const char* os;
  const char* expected;
};

// Each row gives the saved text, the system's language and the result. With "de" saved and "ja"
// from the system, the saved code is no language of the program, so the system's "ja" is taken;
// with "de" in both places only English is left.
TEST_F(I18nTest, FirstChoiceIsSavedThenSystemThenEnglish) {
  const ChoiceCase cases[] = {
      {nullptr, "", "en"},
      {nullptr, "ja", "ja"},
      {nullptr, "de", "en"},
      {"[ui]\nlang=\"fa\"\n", "ja", "fa"},
      {"[ui]\nlang=\"de\"\n", "ja", "ja"},  // an unknown saved code is passed over
      {"[ui]\nlang=\"de\"\n", "de", "en"},
      {"[ui]\nlang=\"FA\"\n", "", "en"},    // codes are exact
      {"[ui]\nlang=3\n", "fa", "fa"},        // not a text
      {"[visited]\nids=[\"gate\"]\n", "fa", "fa"},
      {"[ui]\nlang=\"ja\n", "fa", "fa"},     // a malformed file counts as empty
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.settings ? c.settings : "(no file)") << " os=" << c.os);
    // A row without settings must not find the file that the row before it wrote.
    std::filesystem::remove(I18n::settings_path());
    if (c.settings) write_settings(c.settings);
    eng::set_os_language_override(std::string(c.os));
    // Without this the language chosen for the first row would answer for all the later ones.
    I18n::reset();
    // This call comes before the check of the platform locale because asking for the language is
    // what makes the choice.
    EXPECT_EQ(I18n::lang(), c.expected);
    EXPECT_EQ(eng::locale(), c.expected);  // the platform locale follows
  }
}

TEST_F(I18nTest, MalformedSettingsAreReported) {
  write_settings("[ui\nlang=\"ja\"\n");
  // The capture can start after the file is written, since the settings are not read until the
  // language is asked for.
  test::LogCapture log;
  EXPECT_EQ(I18n::lang(), "en");
  EXPECT_TRUE(log.contains("settings.cfg")) << "the warning names the file";
}

// Both sources change after the first question, yet the answer stays "ja": neither the file nor
// the system is consulted again before a reset.
TEST_F(I18nTest, ChoiceIsMadeOnce) {
  write_settings("[ui]\nlang=\"ja\"\n");
  EXPECT_EQ(I18n::lang(), "ja");
  write_settings("[ui]\nlang=\"fa\"\n");
  eng::set_os_language_override("fa");
  EXPECT_EQ(I18n::lang(), "ja");
}

TEST_F(I18nTest, RunOnlyChoiceLeavesTheSavedOne) {
  // "--lang=fa" while the settings hold "ja".
  write_settings("[ui]\nlang=\"ja\"\n");
  // The second argument says whether to save; calls that leave it out write the settings file.
  I18n::set_lang("fa", false);
  EXPECT_EQ(I18n::lang(), "fa");
  EXPECT_EQ(eng::locale(), "fa");
  EXPECT_EQ(settings().get_string("ui", "lang"), "ja");
  I18n::reset();  // the next run
  EXPECT_EQ(I18n::lang(), "ja");
}

// "--lang=xx" and a saved language that cannot be used: one warning each,
// offering the codes there are.
TEST_F(I18nTest, UnusableLanguageCodesAreReportedWithTheChoices) {
  // Exactly one of the first two members is set in each row: either a settings file to read, or a
  // code handed straight to set_lang.
  struct Case {
    const char* settings;  // nullptr: the code is given to set_lang instead
    const char* code;
    // Control bytes must be written out in the warning: the single byte 0x1b in the code is
    // expected as the four characters \x1b.
    const char* named;     // what the warning quotes
  } cases[] = {
      {nullptr, "xx", "\"xx\""},
      {nullptr, "", "\"\""},
      {nullptr, "fa\x1b[2J", "\"fa\\x1b[2J\""},
      {"[ui]\nlang=\"de\"\n", nullptr, "\"de\""},
      {"[ui]\nlang=3\n", nullptr, "not a text"},
      {"[ui]\nlang=[\"fa\"]\n", nullptr, "not a text"},
      {"[ui]\nlang=true\n", nullptr, "not a text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings ? c.settings : c.code);
    std::filesystem::remove(I18n::settings_path());
    if (c.settings) write_settings(c.settings);
    I18n::reset();
    // A new capture for each row makes the count below belong to that row alone.
    test::LogCapture log;
    if (c.code) I18n::set_lang(c.code, false);
    // For the settings rows this call reads the file and so raises the warning; for the others
    // set_lang has already warned, and this must not add a second one.
    EXPECT_EQ(I18n::lang(), "en");
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find(c.named), std::string::npos) << log.warnings[0];
    EXPECT_NE(log.warnings[0].find("en, fa, ja"), std::string::npos) << log.warnings[0];
    if (c.settings) {
      EXPECT_NE(log.warnings[0].find("settings.cfg"), std::string::npos) << log.warnings[0];
    }
  }
  // A usable saved code says nothing.
  write_settings("[ui]\nlang=\"ja\"\n");
  I18n::reset();
  test::LogCapture log;
  EXPECT_EQ(I18n::lang(), "ja");
  EXPECT_TRUE(log.warnings.empty());
}

// Codes are matched whole and in lower case. "fa_IR" is refused here although the same text as a
// system locale name yields "fa", because only locale names are cut down to their language.
TEST_F(I18nTest, UnknownCodesChangeNothing) {
  EXPECT_EQ(I18n::lang(), "en");
  for (const char* code : {"de", "", "EN", "fa_IR", "english"}) {
    I18n::set_lang(code);
    EXPECT_EQ(I18n::lang(), "en") << code;
  }
  EXPECT_FALSE(std::filesystem::exists(I18n::settings_path())) << "nothing was saved";
  // Before any choice, an unknown code leaves the normal choice in force.
  I18n::reset();
  eng::set_os_language_override("ja");
  // A refused code must not count as the choice. If it did, the system's "ja" would not be looked
  // at afterwards.
  I18n::set_lang("de", false);
  EXPECT_EQ(I18n::lang(), "ja");
}

// Saving has to read the file, change one entry and write everything back, because other parts of
// the program keep their own sections in it.
TEST_F(I18nTest, SavingKeepsTheOtherSection) {
  write_settings("[visited]\nids=[\"gate\", \"apadana\"]\n\n[ui]\nlang=\"en\"\n");
  I18n::set_lang("ja");
  eng::ConfigFile cfg = settings();
  EXPECT_EQ(cfg.get_string("ui", "lang"), "ja");
  EXPECT_EQ(cfg.get_strings("visited", "ids"), (std::vector<std::string>{"gate", "apadana"}));
  I18n::reset();
  EXPECT_EQ(I18n::lang(), "ja");
}

// With no line that can be read, the new file holds the language alone, and the old text moves
// unchanged to a file with ".bad" added to its name.
TEST_F(I18nTest, SavingOverAnUnreadableFileKeepsItAside) {
  write_settings("this is not a settings file\n");
  test::LogCapture log;
  I18n::set_lang("fa");
  eng::ConfigFile cfg = settings();
  EXPECT_EQ(cfg.get_string("ui", "lang"), "fa");
  EXPECT_EQ(cfg.sections(), std::vector<std::string>{"ui"});
  EXPECT_EQ(*eng::read_text_file(I18n::settings_path() + ".bad"), "this is not a settings file\n");
  EXPECT_TRUE(log.contains(I18n::settings_path() + ".bad"));
}

// One unreadable line costs that line only: the visited places and the
// link address survive a change of language.
TEST_F(I18nTest, SavingOverAFileWithOneBadLineKeepsTheOthers) {
  // The unclosed quote is in the very entry that is being replaced, with good sections before and
  // after it, so reading must pick up again at the next line.
  write_settings("[visited]\nids=[\"gate\", \"apadana\"]\n[ui]\nlang=\"ja\n[about]\nurl=\"https://example.org\"\n");
  I18n::set_lang("fa");
  eng::ConfigFile cfg = settings();
  EXPECT_EQ(cfg.get_string("ui", "lang"), "fa");
  EXPECT_EQ(cfg.get_strings("visited", "ids"), (std::vector<std::string>{"gate", "apadana"}));
  EXPECT_EQ(cfg.get_string("about", "url"), "https://example.org");
  EXPECT_TRUE(std::filesystem::exists(I18n::settings_path() + ".bad"));
}

TEST_F(I18nTest, SavingCreatesTheUserDirectory) {
  // Three levels are missing, so saving has to create the whole chain; the settings path follows
  // the new directory at once.
  eng::UserDir::set_dir(user_ + "/not/yet/there");
  I18n::set_lang("ja");
  EXPECT_EQ(settings().get_string("ui", "lang"), "ja");
}

TEST_F(I18nTest, RightToLeftOnlyInPersian) {
  for (const char* code : {"en", "fa", "ja"}) {
    I18n::set_lang(code, false);
    EXPECT_EQ(I18n::rtl(), std::string(code) == "fa") << code;
  }
}

// Filling is one pass over the table's text. For "{a} and {b}" with a = "{b}" and b = "B" the
// result is "{b} and B"; replacing one name after another over the whole string would give "B and
// B". A placeholder without a value stays visible, and a value without a placeholder is ignored.
TEST_F(I18nTest, Placeholders) {
  EXPECT_EQ(I18n::t("quiz.wrong", {{"name", "the Gate"}}), "That is the Gate.");
  EXPECT_EQ(I18n::t("quiz.wrong"), "That is {name}.");
  EXPECT_EQ(I18n::t("quiz.wrong", {{"other", "x"}}), "That is {name}.");
  EXPECT_EQ(I18n::t("pair", {{"a", "1"}, {"b", "2"}}), "1 and 2");
  EXPECT_EQ(I18n::t("pair", {{"b", "2"}}), "{a} and 2");
  // A value is put in as given, never scanned for placeholders itself.
  EXPECT_EQ(I18n::t("pair", {{"a", "{b}"}, {"b", "B"}}), "{b} and B");
  I18n::set_lang("ja", false);
  EXPECT_EQ(I18n::t("quiz.wrong", {{"name", "門"}}), "それは門です。");
}

TEST_F(I18nTest, MissingKeyGivesTheKey) {
  EXPECT_EQ(I18n::t("no.such.key"), "no.such.key");
  // A key returned in place of its text is not filled in, even when it holds braces and a matching
  // value is given.
  EXPECT_EQ(I18n::t("no.such {name}", {{"name", "x"}}), "no.such {name}");
  I18n::set_lang("fa", false);
  EXPECT_EQ(I18n::t("no.such.key"), "no.such.key");
}

// The warning comes from reading the table, not from the lookup that misses, which is why a
// capture started after set_lang still sees it. Persian has three of the four English keys, hence
// "lacks 1".
TEST_F(I18nTest, KeyTheTableLacksShowsItsEnglishText) {
  I18n::set_lang("fa", false);
  test::LogCapture log;
  EXPECT_EQ(I18n::t("only.en"), "English only");
  EXPECT_EQ(I18n::t("greet"), "درود");
  ASSERT_EQ(log.warnings.size(), 1u);
  EXPECT_NE(log.warnings[0].find("i18n/fa.json lacks 1 of the keys of i18n/en.json (only.en)"), std::string::npos)
      << log.warnings[0];
}

// Text already fetched keeps its old language, so whatever shows it must look it up again after a
// change.
TEST_F(I18nTest, NextLookupReadsTheNewTable) {
  std::string shown = I18n::t("greet");
  I18n::set_lang("fa", false);
  EXPECT_EQ(shown, "Hello");
  EXPECT_EQ(I18n::t("greet"), "درود");
  I18n::set_lang("ja", false);
  EXPECT_EQ(I18n::t("greet"), "こんにちは");
}

TEST_F(I18nTest, TableIsReadOncePerLanguage) {
  EXPECT_EQ(I18n::t("greet"), "Hello");
  write_table("en", R"({"greet": "Changed"})");
  EXPECT_EQ(I18n::t("greet"), "Hello");
  // Setting the language already in use also empties the table, which makes this a way to reload a
  // changed file.
  I18n::set_lang("en", false);  // a change of language empties the table
  EXPECT_EQ(I18n::t("greet"), "Changed");
}

TEST_F(I18nTest, MissingTableFallsBackToEnglish) {
  remove_table("ja");
  I18n::set_lang("ja", false);
  EXPECT_EQ(I18n::t("greet"), "Hello");
}

// A Persian or Japanese table that cannot be used, whole or in part: the
// English text of each key it cannot give, and one warning naming the file.
TEST_F(I18nTest, BrokenTablesFallBackToEnglishWithOneWarning) {
  // In the row with two entries that are not texts, "only.en" is absent as well, yet one warning
  // must cover the file. In the last row only "greet" is present out of four English keys, hence
  // "lacks 3".
  struct Case {
    const char* code;
    const char* json;  // nullptr: no file
    const char* greet;  // t("greet") afterwards
    const char* warning;
  } cases[] = {
      {"fa", nullptr, "Hello", "i18n/fa.json is missing"},
      {"ja", R"(["not", "an", "object"])", "Hello", "i18n/ja.json: not a JSON object"},
      {"ja", R"({"greet": 5, "pair": [], "quiz.wrong": "{name}!"})", "Hello",
       "i18n/ja.json: 2 entries are not a text (greet, pair)"},
      {"ja", R"({"greet": "こん)", "Hello", "i18n/ja.json:1:"},
      {"fa", R"({"greet": "درود"})", "درود", "i18n/fa.json lacks 3 of the keys"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json ? c.json : "(no file)");
    if (c.json)
      write_table(c.code, c.json);
    else
      remove_table(c.code);
    // The reset also forgets which files have been reported; several rows break the same Japanese
    // file, and each expects its own warning.
    I18n::reset();
    test::LogCapture log;
    I18n::set_lang(c.code, false);
    EXPECT_EQ(I18n::t("greet"), c.greet);
    EXPECT_EQ(I18n::t("only.en"), "English only");
    // No row supplies a usable "pair", so the English pattern gives "1 and 2", which starts with
    // the first value.
    EXPECT_EQ(I18n::t("pair", {{"a", "1"}, {"b", "2"}}).find("1"), 0u);
    // Going away and back reads the table again but says nothing new.
    I18n::set_lang("en", false);
    // This lookup matters: it loads the English table as the current one, so the broken file has
    // to be read again on the way back.
    EXPECT_EQ(I18n::t("greet"), "Hello");
    I18n::set_lang(c.code, false);
    EXPECT_EQ(I18n::t("greet"), c.greet);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find(c.warning), std::string::npos) << log.warnings[0];
  }
  // Without the English table either, the keys show, and each file is
  // reported once.
  remove_table("en");
  remove_table("fa");
  I18n::reset();
  test::LogCapture log;
  I18n::set_lang("fa", false);
  EXPECT_EQ(I18n::t("greet"), "greet");
  EXPECT_EQ(I18n::t("greet"), "greet");
  EXPECT_EQ(log.warnings.size(), 2u) << "one warning per file, not one per lookup";
  EXPECT_TRUE(log.contains("i18n/fa.json"));
  EXPECT_TRUE(log.contains("i18n/en.json"));
}

TEST(PersianDigits, DigitForms) {
  const char* expected[] = {"۰", "۱", "۲", "۳", "۴", "۵", "۶", "۷", "۸", "۹"};
  for (int d = 0; d <= 9; ++d) EXPECT_EQ(I18n::persian_digit(d), expected[d]) << d;
  // A value outside 0 to 9 gives an empty text rather than some other character.
  EXPECT_EQ(I18n::persian_digit(10), "");
  EXPECT_EQ(I18n::persian_digits("1234567890"), "۱۲۳۴۵۶۷۸۹۰");
  // Only 0..9 change: signs, letters and Persian text pass unchanged.
  EXPECT_EQ(I18n::persian_digits("-7.5 km از ۳"), "-۷.۵ km از ۳");
  // No thousands separator is put in, so 2024 stays four digits in either form.
  EXPECT_EQ(I18n::number_text(2024, "fa"), "۲۰۲۴");
  EXPECT_EQ(I18n::number_text(2024, "ja"), "2024");
  EXPECT_EQ(I18n::number_text(0, "fa"), "۰");
}

// The position comes first and the total second in the string itself, in Persian too; the order is
// not swapped for right-to-left text.
TEST(PersianDigits, CounterText) {
  EXPECT_EQ(I18n::counter_text(3, 12, "fa"), "۳ از ۱۲");
  EXPECT_EQ(I18n::counter_text(3, 12, "en"), "3 / 12");
  EXPECT_EQ(I18n::counter_text(3, 12, "ja"), "3 / 12");
  EXPECT_EQ(I18n::counter_text(10, 10, "fa"), "۱۰ از ۱۰");
}

// The language is the part before the first separator, put in lower case and accepted only with
// two or three letters: "FR_fr.utf8" gives "FR", then "fr". "C", "POSIX" and "abcd_EF" fail on
// length, "1a_B" on its digit, and "ja JP" because a space is no separator.
TEST(Locale, LanguageOfLocaleNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"ja_JP.UTF-8", "ja"}, {"fa_IR", "fa"},      {"en-US", "en"},   {"de_DE@euro", "de"},
      {"FR_fr.utf8", "fr"},  {"en", "en"},         {"fil_PH", "fil"}, {"C", ""},
      {"C.UTF-8", ""},       {"POSIX", ""},        {"", ""},          {"1a_B", ""},
      {"e", ""},             {"abcd_EF", ""},      {"ja JP", ""},
  };
  for (auto [in, out] : cases) EXPECT_EQ(eng::language_of_locale(in), out) << in;
}

// The real platform query: the system's locale settings, read through the C
// library and SDL (the locale need not be installed).
class OsLanguage : public ::testing::Test {
 protected:
  // All four variables are cleared because the others can take precedence over LANG; with them
  // gone, LANG alone decides what the tests read.
  void SetUp() override {
    for (const char* v : kVars) {
      const char* s = std::getenv(v);
      // The value is copied before the variable is removed, since the pointer from getenv need not
      // outlive a change to the environment. An empty optional records "not set", which differs
      // from set but empty.
      saved_.emplace_back(v, s ? std::optional<std::string>(s) : std::nullopt);
      ::unsetenv(v);
    }
  }
  // Variables that were not set before are removed again rather than left as empty strings.
  void TearDown() override {
    for (auto& [name, value] : saved_)
      value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
  }
  static constexpr const char* kVars[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(OsLanguage, ReadsTheSystemLocale) {
  ::setenv("LANG", "ja_JP.UTF-8", 1);
  EXPECT_EQ(eng::os_language_code(), "ja");
  ::setenv("LANG", "fa_IR.UTF-8", 1);
  EXPECT_EQ(eng::os_language_code(), "fa");
  ::setenv("LANG", "C.UTF-8", 1);
  EXPECT_EQ(eng::os_language_code(), "");
  // LANG still says "C.UTF-8", so "de" can only come from the override, which is returned as given
  // even though the program has no German table.
  eng::set_os_language_override("de");
  EXPECT_EQ(eng::os_language_code(), "de");
  eng::set_os_language_override(std::nullopt);
}

TEST_F(OsLanguage, LeavesTheProgramsOwnLocale) {
  ::setenv("LANG", "fa_IR.UTF-8", 1);
  // With a null second argument setlocale only reports the current locale. The result is copied
  // because a later call may overwrite the string it points to.
  std::string before = std::setlocale(LC_MESSAGES, nullptr);
  // The numeric category decides the decimal sign in C library number conversions, so a query that
  // left it changed could alter how numbers are read and written elsewhere.
  std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
  eng::os_language_code();
  EXPECT_EQ(std::setlocale(LC_MESSAGES, nullptr), before);
  EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), numeric);
}

}  // namespace
