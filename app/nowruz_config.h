#pragma once
// What the program tells the engine's main loop about itself: its name and
// version, window title, the scenes it can open and the options they read.
#include "engine/platform/app.h"

namespace app {

const eng::AppConfig& nowruz_config();

}  // namespace app
