/*
 * Runs the engine's main loop with this program's configuration and returns its result.
 */
#include "app/nowruz_config.h"
#include "engine/platform/app.h"

int main(int argc, char** argv) { return eng::run_app(argc, argv, app::nowruz_config()); }
