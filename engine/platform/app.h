#pragma once
// The program's main loop: options, the GL context (a window, or headless
// through EGL when asked or when no display exists), the scene tree with the
// chosen scene root, and frame after frame until quit.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace eng {

// A scene the program can open by name (--scene=NAME).
struct AppScene {
  std::string name;
  // Registered class that stands in as the scene root while the scene file
  // (scenes/NAME.json) is missing.
  std::string fallback_class;
};

// What the application tells the main loop about itself.
struct AppConfig {
  std::string title;  // window title, UTF-8
  std::vector<AppScene> scenes;
  std::string default_scene;  // one of `scenes`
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
  // Every argument, for the scene roots (engine options included, harmless).
  std::vector<std::string> user_args;
};

// Parses the engine's own options; a malformed value is reported in
// `errors` and the default kept.
AppOptions parse_app_options(const std::vector<std::string>& args, const AppConfig& config,
                             std::vector<std::string>* errors);

// Scene file of a scene name ("overview" -> "scenes/overview.json").
std::string scene_file_for(const std::string& scene);

int run_app(int argc, char** argv, const AppConfig& config);

}  // namespace eng
