/*
 * Turns tour JSON into TourStop records and works out the text, hour change and dwell time for a
 * stop. load_tour_file and parse_tour differ in where the JSON comes from; both hand it to
 * read_tour, which runs read_stop on each array entry. A stop that cannot be used is left out and
 * the rest are kept, with the reasons gathered in problems. The readable flag tells a file without
 * a stops array from one whose list is merely empty.
 */
#include "scripts/overview/tour_stops.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/io/content_root.h"
#include "scripts/i18n.h"

namespace ov {
namespace {

bool is_number(const eng::Json& j) { return j.is_number() && std::isfinite(j.get<double>()); }

// Reads one stop record; on failure says why and leaves `out` unusable.
bool read_stop(const eng::Json& r, TourStop& out, std::string& why, std::vector<std::string>& notes) {
  if (!r.is_object()) {
    why = "not an object";
    return false;
  }
  out.id = eng::json_string(r, "id");
  if (out.id.empty()) {
    why = "needs an \"id\" text";
    return false;
  }
  // slot points into out, so one loop body checks and fills both fields.
  for (auto [member, slot] : {std::pair{"title", &out.title}, std::pair{"text", &out.text}}) {
    const eng::Json& t = eng::json_member(r, member);
    if (!t.is_object()) {
      why = std::string("needs a \"") + member + "\" in every language";
      return false;
    }
    // A missing language is only noted, because tour_text falls back to the English text.
    for (std::string_view code : I18n::LANGS) {
      auto it = t.find(std::string(code));
      if (it == t.end() || !it->is_string())
        notes.push_back(std::string("\"") + member + "\" lacks the language \"" + std::string(code) + "\"");
    }
    *slot = t;
  }
  const eng::Json& label = eng::json_member(r, "label");
  if (!label.is_null() && !label.is_string()) notes.push_back("\"label\" is not a text; ignored");
  out.label = eng::json_string(r, "label");
  const eng::Json& now = eng::json_member(r, "now");
  if (!now.is_null() && !now.is_boolean()) notes.push_back("\"now\" is not true or false; ignored");
  out.now = eng::json_bool(r, "now");
  const eng::Json& hour = eng::json_member(r, "hour");
  if (is_number(hour))
    out.hour = hour.get<double>();
  else if (!hour.is_null())
    notes.push_back("\"hour\" is not a number; ignored");

  const eng::Json& v = eng::json_member(r, "view");
  const eng::Json& at = eng::json_member(v, "at");
  if (!v.is_object() || !at.is_array() || at.size() != 3 || !is_number(at[0]) || !is_number(at[1]) ||
      !is_number(at[2])) {
    why = "needs a \"view\" with \"at\" of three numbers";
    return false;
  }
  out.view.at = {at[0].get<double>(), at[1].get<double>(), at[2].get<double>()};
  for (auto [member, slot] : {std::pair{"dist", &out.view.dist}, std::pair{"pitch", &out.view.pitch},
                              std::pair{"yaw", &out.view.yaw}}) {
    const eng::Json& n = eng::json_member(v, member);
    if (!is_number(n)) {
      why = std::string("needs a number \"view\".\"") + member + "\"";
      return false;
    }
    *slot = n.get<double>();
  }
  if (out.view.dist <= 0.0) {
    why = "needs a positive \"view\".\"dist\"";
    return false;
  }
  return true;
}

TourFile read_tour(const std::optional<eng::Json>& doc, const std::string& source, const std::string& error) {
  TourFile f;
  if (!doc) {
    f.problems.push_back(error);
    return f;
  }
  const eng::Json& stops = eng::json_member(*doc, "stops");
  if (!stops.is_array()) {
    f.problems.push_back(source + ": no \"stops\" array");
    return f;
  }
  // Set before any stop is read, so a file whose stops are all rejected still counts as readable.
  f.readable = true;
  for (std::size_t i = 0; i < stops.size(); ++i) {
    TourStop s;
    std::string why;
    std::vector<std::string> notes;
    bool ok = read_stop(stops[i], s, why, notes);
    std::string where = source + ": stop " + std::to_string(i);
    // A stop rejected after its id was read can still be named by it.
    if (!s.id.empty()) where += " (" + s.id + ")";
    // Notes are kept even when the stop is rejected, so one entry can report a missing language as
    // well as the reason it was left out.
    for (auto& n : notes) f.problems.push_back(where + ": " + n);
    if (!ok) {
      f.problems.push_back(where + " " + why + "; left out");
      continue;
    }
    f.stops.push_back(std::move(s));
  }
  return f;
}

}  // namespace

TourFile load_tour_file(const std::string& rel) {
  std::string error;
  // Tested first so that an absent file is reported as missing, by its name.
  if (!eng::ContentRoot::exists(rel)) return read_tour(std::nullopt, rel, "missing " + rel);
  auto doc = eng::load_json(rel, &error);
  return read_tour(doc, rel, error);
}

TourFile parse_tour(std::string_view text, const std::string& source) {
  std::string error;
  auto doc = eng::parse_json(text, source, &error);
  return read_tour(doc, source, error);
}

std::string tour_text(const eng::Json& localised, const std::string& lang) {
  if (localised.is_object()) {
    auto it = localised.find(lang);
    if (it != localised.end() && it->is_string()) return it->get<std::string>();
  }
  return eng::json_string(localised, "en");
}

std::optional<double> tour_hour_change(const TourStop& s, double current) {
  // A stop without an hour, or with one no more than HOUR_STEP_MIN away, asks for no change.
  if (!s.hour || std::fabs(*s.hour - current) <= HOUR_STEP_MIN) return std::nullopt;
  return s.hour;
}

std::size_t utf8_length(std::string_view text) {
  // Every byte but the continuation bytes (10xxxxxx) starts a character.
  return std::size_t(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

double dwell_seconds(std::string_view text, std::string_view lang) {
  // An English text of 120 characters gives 4 + 120 / 15 = 12 seconds and a Japanese one of 90
  // gives 4 + 90 / 9 = 14, both before the clamp.
  double per_second = lang == "ja" ? 9.0 : 15.0;
  return std::clamp(4.0 + double(utf8_length(text)) / per_second, DWELL_MIN, DWELL_MAX);
}

}  // namespace ov
