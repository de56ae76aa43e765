#pragma once
// The visitor's interface scale, a factor on top of the automatic one
// (window size and display density): "--ui-scale=" for this run, else the
// settings file's "ui" section, key "scale" (a number), else 1. A value
// that is no number within the display's range is named in a warning, with
// where it came from, and not used.
#include <string>
#include <vector>

namespace ui {

struct ScaleChoice {
  float factor = 1.0f;
  std::string source;  // "--ui-scale=1.5", "settings.cfg [ui] scale", or "" for the default
};

ScaleChoice choose_ui_scale(const std::vector<std::string>& args, const std::string& settings_path,
                            std::vector<std::string>* warnings);

}  // namespace ui
