#pragma once
// What the program tells the engine's main loop about itself: its window
// title and the scenes it can open.
#include "engine/platform/app.h"

namespace app {

const eng::AppConfig& nowruz_config();

}  // namespace app
