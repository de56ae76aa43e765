#include "app/nowruz_config.h"

namespace app {

const eng::AppConfig& nowruz_config() {
  static const eng::AppConfig config = [] {
    eng::AppConfig c;
    c.title = "Persepolis \u2014 Nowruz";
    c.scenes = {
        {"overview", "scripts/overview/overview"},
        {"walk", "scripts/walk"},
        {"gallery", "scripts/gallery"},
    };
    c.default_scene = "overview";
    return c;
  }();
  return config;
}

}  // namespace app
