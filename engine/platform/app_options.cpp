/*
 * Turns the argument list into an AppOptions and builds the help, version and unknown-option
 * texts. One table pairs what the help shows for an engine option with the function that checks
 * and stores its value, so parsing and help draw on the same entries. parse_app_options() tries
 * that table first, then the scene options of the AppConfig, and collects what matches neither.
 * Nothing is printed and nothing ends the program here: flags, errors and texts go back to the
 * caller.
 */
#include "engine/platform/app_options.h"

#include <algorithm>
#include <charconv>
#include <functional>

namespace eng {
namespace {

// The whole text has to be a number. from_chars stops at the first character it cannot use, so
// "12px" puts 12 in `out` but is refused, because p falls short of the end. Empty text, a leading
// space or "+", and values beyond an int fail through ec.
bool parse_int(const std::string& s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool takes_value(const std::string& name) { return !name.empty() && name.back() == '='; }

// "--size=" matches "--size=640x480", but not a bare "--size"; the flag "--headless" does not
// match "--headless=1".
bool matches(const std::string& name, const std::string& arg) {
  return takes_value(name) ? arg.rfind(name, 0) == 0 : arg == name;
}

// The result points into config.scenes and is valid only while that vector stays unchanged; null
// means no scene has the name.
const AppScene* find_scene(const AppConfig& config, const std::string& name) {
  for (const auto& s : config.scenes)
    if (s.name == name) return &s;
  return nullptr;
}

// "a", "a or b", "a, b or c".
std::string scene_names(const AppConfig& config) {
  std::string out;
  for (std::size_t i = 0; i < config.scenes.size(); ++i) {
    // With three scenes, i = 1 adds ", " and i = 2, the last, adds " or ".
    if (i > 0) out += i + 1 == config.scenes.size() ? " or " : ", ";
    out += config.scenes[i].name;
  }
  return out;
}

// An engine option: how the help shows it and what its value does. `apply`
// gets the text after "=" (nothing for flags) and returns false, with the
// reason, when the value is malformed.
struct EngineOption {
  OptionInfo info;
  std::function<bool(const std::string& value, AppOptions& o, std::string& why)> apply;
};

// Built anew on each call, since the help texts contain names from `config`. The --scene entry
// also keeps a reference to `config`, so the table must not outlive it.
std::vector<EngineOption> engine_option_table(const AppConfig& config) {
  // Makes the `apply` of a flag from a pointer to the AppOptions member it switches on; such an
  // `apply` cannot fail.
  auto flag = [](bool AppOptions::*field) {
    return [field](const std::string&, AppOptions& o, std::string&) {
      o.*field = true;
      return true;
    };
  };
  auto text = [](std::string AppOptions::*field) {
    return [field](const std::string& v, AppOptions& o, std::string&) {
      o.*field = v;
      return true;
    };
  };
  return {
      {{"--scene=", "NAME", "which scene opens: " + scene_names(config) + " (default " + config.default_scene + ")"},
       [&config](const std::string& v, AppOptions& o, std::string& why) {
         if (!find_scene(config, v)) {
           why = "expected " + scene_names(config);
           return false;
         }
         o.scene = v;
         return true;
       }},
      {{"--headless", "", "render offscreen without a window (automatic when no display exists)"},
       flag(&AppOptions::headless)},
      {{"--size=", "WxH", "window or offscreen size in pixels (default 1280x720)"},
       [](const std::string& v, AppOptions& o, std::string& why) {
         auto x = v.find('x');
         int w = 0, h = 0;
         // The missing "x" is ruled out first, because the substr calls rely on its position.
         // "1280x720x2" fails as its second part is "720x2". The numbers go to locals, so a
         // refused value leaves o.size as it was.
         if (x == std::string::npos || !parse_int(v.substr(0, x), w) || !parse_int(v.substr(x + 1), h) || w < 16 ||
             h < 16 || w > 16384 || h > 16384) {
           why = "expected WIDTHxHEIGHT between 16 and 16384, such as 1280x720";
           return false;
         }
         o.size = {w, h};
         return true;
       }},
      {{"--frames=", "N", "render N frames, then quit"},
       [](const std::string& v, AppOptions& o, std::string& why) {
         int n = 0;
         // Zero is refused too: only a count above 0 limits the run, and the default of -1 stands
         // for no limit.
         if (!parse_int(v, n) || n < 1) {
           why = "expected a positive number of frames";
           return false;
         }
         o.frames = n;
         return true;
       }},
      {{"--renderer=", "desktop|mobile", "renderer tier (mobile: the lighter one; the default on an OpenGL ES context)"},
       [](const std::string& v, AppOptions& o, std::string& why) {
         if (v != "desktop" && v != "mobile") {
           why = "expected desktop or mobile";
           return false;
         }
         o.renderer = v;
         return true;
       }},
      {{"--gles", "", "ask for an OpenGL ES 3.0 context"}, flag(&AppOptions::gles)},
      {{"--phone", "", "simulate a phone: touch screen present and an inset safe area"}, flag(&AppOptions::phone)},
      {{"--kiosk", "", "museum screen: full screen, no quitting but Ctrl+Alt+Q, a guided loop while nobody uses it"},
       flag(&AppOptions::kiosk)},
      {{"--startlog", "", "print the time of each step of the start after the first frame"},
       flag(&AppOptions::start_log)},
      {{"--content=", "DIR", "content root (default: content/ beside the program, else share/" + config.program + "/content)"},
       text(&AppOptions::content_dir)},
      {{"--user-dir=", "DIR", "user data directory (default: $XDG_DATA_HOME/" + config.program + ")"},
       text(&AppOptions::user_dir)},
      {{"--help", "", "print this help and exit"}, flag(&AppOptions::help)},
      {{"--version", "", "print the version and exit"}, flag(&AppOptions::version)},
  };
}

bool is_scene_option(const AppConfig& config, const std::string& arg) {
  for (const auto& g : config.scene_options)
    for (const auto& o : g.options)
      if (matches(o.name, arg)) return true;
  return false;
}

}  // namespace

AppOptions parse_app_options(const std::vector<std::string>& args, const AppConfig& config,
                             std::vector<std::string>* errors) {
  AppOptions o;
  o.scene = config.default_scene;
  o.user_args = args;
  const auto table = engine_option_table(config);
  // Arguments apply from left to right, so of two valid "--size=" values the later one wins, and a
  // malformed later one leaves the earlier in force.
  for (const auto& a : args) {
    auto it = std::find_if(table.begin(), table.end(), [&](const EngineOption& e) { return matches(e.info.name, a); });
    if (it != table.end()) {
      std::string why;
      // "--size=640x480" is cut after the 7 characters of the name, leaving "640x480"; a flag is
      // cut at its full length, leaving "". `apply` runs before `errors` is tested, so values are
      // stored even when the caller passes null.
      if (!it->apply(a.substr(takes_value(it->info.name) ? it->info.name.size() : a.size()), o, why) && errors)
        errors->push_back(a + ": " + why);
    } else if (!is_scene_option(config, a)) {
      o.unknown.push_back(a);
    }
  }
  return o;
}

std::vector<OptionInfo> engine_options(const AppConfig& config) {
  std::vector<OptionInfo> out;
  for (auto& e : engine_option_table(config)) out.push_back(e.info);
  return out;
}

std::string help_text(const AppConfig& config) {
  std::vector<OptionGroup> groups{{"Options of every scene", engine_options(config)}};
  groups.insert(groups.end(), config.scene_options.begin(), config.scene_options.end());
  auto shown = [](const OptionInfo& o) { return o.name + o.value; };
  std::size_t width = 0;
  for (const auto& g : groups)
    for (const auto& o : g.options) width = std::max(width, shown(o).size());
  std::string out = "Usage: " + config.program + " [OPTION]...\n";
  if (!config.summary.empty()) out += config.summary + "\n";
  for (const auto& g : groups) {
    out += "\n" + g.title + ":\n";
    for (const auto& o : g.options) {
      std::string s = shown(o);
      // `width` is the longest of these same strings, so the subtraction cannot wrap below zero.
      // If the longest has 25 characters, "--gles" with 6 gets 21 spaces and its help starts in
      // the common column.
      out += "  " + s + std::string(width + 2 - s.size(), ' ') + o.help + "\n";
    }
  }
  return out;
}

std::string version_text(const AppConfig& config) { return config.program + " " + config.version + "\n"; }

std::string unknown_option_text(const AppConfig& config, const std::string& arg) {
  return config.program + ": unknown option '" + arg + "'\nTry '" + config.program +
         " --help' for the list of options.\n";
}

}  // namespace eng
