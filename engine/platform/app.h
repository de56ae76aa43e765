#pragma once
// The program's main loop: options, the GL context (a window, or headless
// through EGL when asked or when no display exists), the scene tree with the
// chosen scene root, and frame after frame until quit.
#include <string>

#include "engine/platform/app_options.h"

namespace eng {

// Scene file of a scene name ("overview" -> "scenes/overview.json").
std::string scene_file_for(const std::string& scene);

// Returns the process's exit code: 0, 1 when no GL context or renderer can
// be made, 2 for an unknown option.
int run_app(int argc, char** argv, const AppConfig& config);

}  // namespace eng
