/*
 * Picks the scale from the last "--ui-scale=" option, else from the settings file, else returns
 * the default factor 1 with an empty source. A refused value adds a warning, if the caller passed
 * a list, and the next source is tried.
 */
#include "scripts/ui_scale.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/io/config_file.h"
#include "engine/platform/display.h"

namespace ui {
namespace {

bool in_range(double v) {
  return std::isfinite(v) && v >= eng::Display::USER_SCALE_MIN && v <= eng::Display::USER_SCALE_MAX;
}

std::string range_text() {
  char buf[64];
  std::snprintf(buf, sizeof buf, "a number from %g to %g", double(eng::Display::USER_SCALE_MIN),
                double(eng::Display::USER_SCALE_MAX));
  return buf;
}

}  // namespace

ScaleChoice choose_ui_scale(const std::vector<std::string>& args, const std::string& settings_path,
                            std::vector<std::string>* warnings) {
  auto warn = [&](const std::string& w) {
    if (warnings) warnings->push_back(w);
  };
  static const std::string OPT = "--ui-scale=";
  for (auto it = args.rbegin(); it != args.rend(); ++it) {
    if (it->rfind(OPT, 0) != 0) continue;
    const std::string text = it->substr(OPT.size());
    double v = 0.0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be the number: "1.5x" parses up to the x and is refused, and so is an
    // empty value.
    if (ec == std::errc() && p == text.data() + text.size() && in_range(v)) return {float(v), *it};
    warn("option " + *it + ": expected " + range_text() + "; not used");
    break;  // the last one given is the one meant
  }
  eng::ConfigFile cfg;
  cfg.load(settings_path);  // a missing file is no choice; unreadable lines are the language's to report
  if (const eng::ConfigValue* value = cfg.get("ui", "scale")) {
    const double* v = std::get_if<double>(value);
    // A scale stored as another type, such as text, gives null here and gets the same warning as
    // one out of range.
    if (v && in_range(*v)) return {float(*v), settings_path + " [ui] scale"};
    warn("settings: " + settings_path + ": [ui] scale: expected " + range_text() + "; not used");
  }
  return {};
}

}  // namespace ui
