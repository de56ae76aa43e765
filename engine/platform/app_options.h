#pragma once
// The command line: the engine's own options, the options the application's
// scenes read (declared by the application so that --help can list them and
// a mistyped option is caught), --help and --version. Options ending in "="
// take a value and are matched by their beginning, the others exactly.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace eng {

// One option as the help lists it.
struct OptionInfo {
  std::string name;   // "--lang=" or "--ui"
  std::string value;  // what follows "=" in the help ("CODE"); empty for flags
  std::string help;   // one line
};

struct OptionGroup {
  std::string title;  // "Overview options"
  std::vector<OptionInfo> options;
};

// A scene the program can open by name (--scene=NAME).
struct AppScene {
  std::string name;
  // Registered class that stands in as the scene root while the scene file
  // (scenes/NAME.json) is missing.
  std::string fallback_class;
};

// What the application tells the main loop about itself.
struct AppConfig {
  std::string program;  // the command's name, for messages
  std::string version;
  std::string summary;  // one line under the usage line of the help
  std::string title;    // window title, UTF-8
  std::string icon;     // window icon: a PNG of the content root, or empty
  std::vector<AppScene> scenes;
  std::string default_scene;  // one of `scenes`
  std::vector<OptionGroup> scene_options;
};

struct AppOptions {
  bool headless = false;
  glm::ivec2 size{1280, 720};
  int frames = -1;  // > 0: render this many frames, then quit
  std::string scene;  // the configuration's default scene unless chosen
  std::string renderer;  // "desktop", "mobile" or "" (by context)
  std::string content_dir;
  std::string user_dir;
  bool gles = false;
  // Simulate a phone: touch screen present and an inset safe area.
  bool phone = false;
  // A museum screen: full screen, closed only by Ctrl+Alt+Q; scenes read
  // it from the arguments for their own kiosk behaviour.
  bool kiosk = false;
  // Print the start's steps (StartLog) after the first frame.
  bool start_log = false;
  bool help = false;
  bool version = false;
  // Arguments that are no option of the engine or of any scene.
  std::vector<std::string> unknown;
  // Every argument, for the scene roots (engine options included, harmless).
  std::vector<std::string> user_args;
};

// Parses the command line; a malformed value of a known option is reported
// in `errors` and the default kept.
AppOptions parse_app_options(const std::vector<std::string>& args, const AppConfig& config,
                             std::vector<std::string>* errors);

// The engine's own options, as the help lists them.
std::vector<OptionInfo> engine_options(const AppConfig& config);

// What --help prints: usage, then one line per option, in groups.
std::string help_text(const AppConfig& config);
// What --version prints.
std::string version_text(const AppConfig& config);
// What an unknown argument prints before the program gives up.
std::string unknown_option_text(const AppConfig& config, const std::string& arg);

}  // namespace eng
