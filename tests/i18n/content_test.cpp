// The authored text content: the three string tables and the place labels.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/io/content_root.h"
#include "engine/io/json.h"
#include "scripts/i18n.h"
#include "scripts/overview/tour_stops.h"
#include "tests/support/test_support.h"

namespace {

using Names = std::set<std::string>;

// Every key the program looks up, with the placeholders its text must hold.
const std::map<std::string, Names>& required_keys() {
  static const std::map<std::string, Names> keys = {
      {"app.title", {}},      {"ov.subtitle", {}},     {"ov.credits", {}},       {"ov.close", {}},
      {"ov.time", {}},        {"light.title", {}},     {"light.sunrise", {}},    {"light.midday", {}},
      {"light.afternoon", {}}, {"light.golden", {}},   {"light.night", {}},      {"tour.start", {}},
      {"follow.button", {}},  {"quiz.start", {}},      {"ov.about", {}},         {"ov.paint", {}},
      {"ov.today", {}},       {"ov.names", {}},        {"ov.help", {}},          {"ov.help_touch", {}},
      {"follow.audience", {}}, {"follow.near", {"name"}}, {"follow.plain", {}},  {"tour.back", {}},
      {"tour.auto", {}},      {"tour.end", {}},        {"tour.next", {}},        {"tour.finish", {}},
      {"tour.empty", {}},     {"tour.unavailable", {"file"}},
      {"quiz.hint", {}},      {"quiz.end", {}},        {"quiz.next", {}},        {"quiz.again", {}},
      {"quiz.tap", {}},       {"quiz.correct", {}},    {"quiz.wrong", {"name"}}, {"quiz.done", {"n", "total"}},
      {"hud.fly", {"speed"}},
      {"evidence.standing", {}}, {"evidence.excavated", {}}, {"evidence.restored", {}},
      {"evidence.inferred", {}}, {"evidence.conjecture", {}}, {"evidence.gone", {}},
      {"ov.home", {}},        {"tip.hour", {}},        {"tip.light", {}},        {"tip.tour", {}},
      {"tip.follow", {}},     {"tip.about", {}},       {"tip.names", {}},        {"tip.home", {}},
      {"shot.saved", {"path"}}, {"shot.failed", {"why"}},
      {"load.sky", {}},       {"load.parts", {}},      {"load.terrain", {}},     {"load.instances", {}},
      {"load.crowds", {}},    {"load.labels", {}},     {"load.interface", {}},   {"load.shaders", {}},
  };
  return keys;
}

Names placeholders(const std::string& text) {
  Names out;
  for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
    std::size_t close = text.find('}', open);
    if (close == std::string::npos) break;
    out.insert(text.substr(open + 1, close - open - 1));
  }
  return out;
}

// Code points of a UTF-8 text (the content is valid UTF-8: the JSON parser
// has already checked it).
std::vector<char32_t> code_points(const std::string& s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}

// Persian text, not Arabic: Persian yeh and keheh rather than the Arabic
// letters that look alike but shape and sort differently, and the Persian
// digit forms rather than Western digits.
void expect_persian(const std::string& text, const std::string& where, bool digits_persian) {
  bool arabic_script = false;
  for (char32_t cp : code_points(text)) {
    if (cp >= 0x0600 && cp <= 0x06FF) arabic_script = true;
    EXPECT_NE(cp, U'\u064A') << where << ": Arabic yeh instead of Persian ی";
    EXPECT_NE(cp, U'\u0643') << where << ": Arabic kaf instead of Persian ک";
    EXPECT_FALSE(cp >= U'\u0660' && cp <= U'\u0669') << where << ": Arabic-Indic digit instead of Persian";
    if (digits_persian) {
      EXPECT_FALSE(cp >= '0' && cp <= '9') << where << ": Western digit in Persian text";
    }
  }
  EXPECT_TRUE(arabic_script) << where << ": no Persian letters";
}

void expect_japanese(const std::string& text, const std::string& where) {
  bool kana_or_kanji = false;
  for (char32_t cp : code_points(text))
    if ((cp >= 0x3040 && cp <= 0x30FF) || (cp >= 0x4E00 && cp <= 0x9FFF)) kana_or_kanji = true;
  EXPECT_TRUE(kana_or_kanji) << where << ": no Japanese characters";
}

// Sentences of a text: full stops (and question or exclamation marks) that
// end the text or stand before a space; in Japanese the ideographic stop.
int sentences(const std::string& text, std::string_view lang) {
  int n = 0;
  if (lang == "ja") {
    for (std::size_t at = text.find("\xE3\x80\x82"); at != std::string::npos; at = text.find("\xE3\x80\x82", at + 3)) ++n;
    return n;
  }
  for (std::size_t i = 0; i < text.size(); ++i)
    if ((text[i] == '.' || text[i] == '?' || text[i] == '!') && (i + 1 == text.size() || text[i + 1] == ' ')) ++n;
  return n;
}

eng::Json load(const std::string& rel) {
  eng::ContentRoot::set_dir(test::content_dir());
  std::string error;
  auto j = eng::load_json(rel, &error);
  EXPECT_TRUE(j.has_value()) << error;
  return j ? *j : eng::Json();
}

TEST(StringTables, EveryKeyWithItsPlaceholders) {
  for (std::string_view code : I18n::LANGS) {
    const std::string file = "i18n/" + std::string(code) + ".json";
    SCOPED_TRACE(file);
    eng::Json table = load(file);
    ASSERT_TRUE(table.is_object());
    for (const auto& [key, wanted] : required_keys()) {
      ASSERT_TRUE(table.contains(key)) << "missing " << key;
      ASSERT_TRUE(table[key].is_string()) << key;
      const std::string text = table[key].get<std::string>();
      EXPECT_FALSE(text.empty()) << key;
      EXPECT_EQ(placeholders(text), wanted) << key << ": " << text;
      // Placeholders are for numbers and names the program fills in;
      // Persian digits belong only in the texts themselves.
      if (code == "fa") expect_persian(text, key, false);
      if (code == "ja" && key != "ov.help" && key != "ov.help_touch") expect_japanese(text, key);
    }
    for (const auto& [key, value] : table.items())
      EXPECT_TRUE(required_keys().count(key)) << "a key nothing looks up: " << key;
  }
}

// The plan of the terrace (site frame, metres), clockwise.
const std::vector<std::pair<double, double>> kTerraceOutline = {
    {-206, -214}, {-206, -160}, {-214, -160}, {-214, -60}, {-209, -60}, {-209, -5}, {-218, -5},
    {-218, 232},  {-150, 232},  {-150, 240},  {-60, 240},  {-60, 236},  {20, 236},  {20, 244},
    {86, 244},    {86, 170},    {78, 170},    {78, 40},    {84, 40},    {84, -60},  {76, -60},
    {76, -185},   {30, -185},   {30, -200},   {-60, -200}, {-60, -214},
};

bool on_terrace(double x, double y) {
  bool inside = false;
  for (std::size_t i = 0, j = kTerraceOutline.size() - 1; i < kTerraceOutline.size(); j = i++) {
    auto [xi, yi] = kTerraceOutline[i];
    auto [xj, yj] = kTerraceOutline[j];
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

TEST(PlaceLabels, RecordsAreComplete) {
  eng::Json file = load("data/overview/labels.json");
  const eng::Json& labels = eng::json_member(file, "labels");
  ASSERT_TRUE(labels.is_array());
  std::set<std::string> ids;
  for (const eng::Json& rec : labels) {
    const std::string id = eng::json_string(rec, "id");
    SCOPED_TRACE(id);
    ASSERT_FALSE(id.empty());
    EXPECT_TRUE(ids.insert(id).second) << "duplicate id";
    const std::string tier = eng::json_string(rec, "tier");
    EXPECT_TRUE(tier == "site" || tier == "land") << tier;

    for (const char* member : {"name", "text"}) {
      const eng::Json& text = eng::json_member(rec, member);
      ASSERT_TRUE(text.is_object()) << member;
      EXPECT_EQ(text.size(), I18n::LANGS.size()) << member << ": a code that no reader takes";
      for (std::string_view code : I18n::LANGS) {
        ASSERT_TRUE(text.contains(code) && text[std::string(code)].is_string()) << member << " " << code;
        const std::string s = text[std::string(code)].get<std::string>();
        EXPECT_FALSE(s.empty()) << member << " " << code;
        if (code == "fa") expect_persian(s, id + "." + member, true);
        if (code == "ja") expect_japanese(s, id + "." + member);
      }
    }

    // What the reconstruction rests on: a known level and a note of one to
    // three sentences in every language.
    const eng::Json& evidence = eng::json_member(rec, "evidence");
    ASSERT_TRUE(evidence.is_object()) << "no evidence";
    const std::string level = eng::json_string(evidence, "level");
    EXPECT_TRUE(level == "standing" || level == "excavated" || level == "restored" || level == "inferred" ||
                level == "conjecture")
        << level;
    const eng::Json& note = eng::json_member(evidence, "note");
    ASSERT_TRUE(note.is_object());
    EXPECT_EQ(note.size(), I18n::LANGS.size()) << "note: a code that no reader takes";
    for (std::string_view code : I18n::LANGS) {
      const std::string s = eng::json_string(note, code);
      ASSERT_FALSE(s.empty()) << "note " << code;
      if (code == "fa") expect_persian(s, id + ".evidence", true);
      if (code == "ja") expect_japanese(s, id + ".evidence");
      int n = sentences(s, code);
      EXPECT_TRUE(n >= 1 && n <= 3) << "note " << code << ": " << n << " sentences";
    }

    const eng::Json& pos = eng::json_member(rec, "pos");
    ASSERT_TRUE(pos.is_array() && pos.size() == 3 && pos[0].is_number() && pos[1].is_number() &&
                pos[2].is_number());
    const double x = pos[0].get<double>(), y = pos[1].get<double>(), z = pos[2].get<double>();
    // Places of the terrace stand on it, and those of the land off it; the
    // terrace's own label floats over its middle.
    if (tier == "site") {
      EXPECT_TRUE(on_terrace(x, y)) << x << ", " << y;
      EXPECT_GT(z, 20.0) << "above the floors (11.74..18.1) and clear of the pick's 12 m drop";
    } else if (id != "terrace") {
      EXPECT_FALSE(on_terrace(x, y)) << x << ", " << y;
    }
  }
  // Every id that the system gives rules of its own.
  for (const char* id : {"terrace", "garden", "garden_n", "town", "ajori", "camp", "fort", "garrison"})
    EXPECT_TRUE(ids.count(id)) << "missing " << id;
}

TEST(PlaceLabels, OwnFadeBandsAreNotSitePlaces) {
  // "terrace" and "garden" fade by their own bands, which the rule for site
  // places would take over.
  eng::Json file = load("data/overview/labels.json");
  for (const eng::Json& rec : eng::json_member(file, "labels")) {
    const std::string id = eng::json_string(rec, "id");
    if (id == "terrace" || id == "garden") {
      EXPECT_NE(eng::json_string(rec, "tier"), "site") << id;
    }
  }
}

TEST(TourContent, StopsAreCompleteAndPointAtKnownPlaces) {
  eng::ContentRoot::set_dir(test::content_dir());
  ov::TourFile tour = ov::load_tour_file();
  ASSERT_TRUE(tour.readable);
  for (const auto& p : tour.problems) ADD_FAILURE() << p;
  ASSERT_FALSE(tour.stops.empty());
  std::set<std::string> labels;
  const eng::Json label_file = load("data/overview/labels.json");
  for (const eng::Json& rec : eng::json_member(label_file, "labels"))
    labels.insert(eng::json_string(rec, "id"));
  std::set<std::string> ids;
  for (const ov::TourStop& s : tour.stops) {
    SCOPED_TRACE(s.id);
    EXPECT_TRUE(ids.insert(s.id).second) << "duplicate id";
    // The captures name their files after the id.
    for (char c : s.id) EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_') << s.id;
    if (!s.label.empty()) {
      EXPECT_TRUE(labels.count(s.label)) << "no place " << s.label;
    }
    for (const eng::Json* text : {&s.title, &s.text}) {
      EXPECT_EQ(text->size(), I18n::LANGS.size()) << "a code that no reader takes";
      for (std::string_view code : I18n::LANGS) {
        const std::string t = eng::json_string(*text, code);
        EXPECT_FALSE(t.empty()) << code;
        if (code == "fa") expect_persian(t, s.id, true);
        if (code == "ja") expect_japanese(t, s.id);
      }
    }
    if (s.hour) {
      EXPECT_GE(*s.hour, 0.0);
      EXPECT_LT(*s.hour, 24.0);
    }
    // Views the camera can take as given: inside its target clamp, looking
    // down, no farther than it may go (a stop may come closer than the
    // wheel lets the visitor, into a hall or before a relief).
    EXPECT_GE(s.view.at.x, -4500.0);
    EXPECT_LE(s.view.at.x, 2000.0);
    EXPECT_GE(s.view.at.y, -2600.0);
    EXPECT_LE(s.view.at.y, 2600.0);
    EXPECT_GT(s.view.dist, 10.0);
    EXPECT_LE(s.view.dist, 7000.0);
    EXPECT_LT(s.view.pitch, 0.0);
    EXPECT_GE(s.view.pitch, -88.0);
  }
}

}  // namespace
