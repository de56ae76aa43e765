// The visitor's interface scale: option, settings file, default.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/display.h"
#include "scripts/ui_scale.h"
#include "tests/support/test_support.h"

namespace {

// A bad value falls through to the next source and is not clamped: "big" leaves the 1.5 of the
// settings, and 9 without a settings file leaves 1. A quoted "1.5" is a string and is refused as
// well.
TEST(UiScale, OptionThenSettingsThenOneAndBadValuesNamed) {
  const std::string dir = test::temp_dir("ui_scale");
  struct Case {
    std::vector<std::string> args;
    const char* settings;  // null: no file
    float factor;
    const char* warning;   // part of the one warning, or null for none
  } cases[] = {
      {{}, nullptr, 1.0f, nullptr},
      {{}, "[ui]\nlang=\"fa\"\n", 1.0f, nullptr},
      {{}, "[ui]\nscale=1.5\n", 1.5f, nullptr},
      {{"--ui-scale=0.75"}, "[ui]\nscale=1.5\n", 0.75f, nullptr},
      {{"--ui-scale=2", "--ui-scale=1.25"}, nullptr, 1.25f, nullptr},  // the last one given
      {{"--ui-scale=big"}, "[ui]\nscale=1.5\n", 1.5f, "--ui-scale=big: expected a number from 0.5 to 3"},
      {{"--ui-scale=9"}, nullptr, 1.0f, "--ui-scale=9"},
      {{}, "[ui]\nscale=\"1.5\"\n", 1.0f, "[ui] scale: expected a number"},
      {{}, "[ui]\nscale=0.1\n", 1.0f, "[ui] scale"},
  };
  int n = 0;
  for (const auto& c : cases) {
    // Each row has its own path, so settings from one row cannot reach the next. The increment
    // happens here, so failure messages show the row number counted from 1.
    std::string path = dir + "/settings" + std::to_string(n++) + ".cfg";
    if (c.settings) std::ofstream(path) << c.settings;
    std::vector<std::string> warnings;
    auto choice = ui::choose_ui_scale(c.args, path, &warnings);
    EXPECT_FLOAT_EQ(choice.factor, c.factor) << n;
    if (c.warning) {
      ASSERT_EQ(warnings.size(), 1u) << n;
      EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
    } else {
      EXPECT_TRUE(warnings.empty()) << n << ": " << (warnings.empty() ? "" : warnings[0]);
    }
  }
}

// The automatic scale is the height over 720, but at least 0.75 times the density. At 240 that is
// 0.33, raised to 0.75, and a user factor of 1.5 then gives 1.125, so the factor applies after the
// floor. Unlike the option, a factor of 10 is clamped to 3 here.
TEST(UiScale, AutomaticScaleFollowsWindowAndDensityAndTheFactorMultiplies) {
  struct Case {
    int height;
    float density, user, scale;
  } cases[] = {
      {720, 1.0f, 1.0f, 1.0f},   {1440, 1.0f, 1.0f, 2.0f}, {240, 1.0f, 1.0f, 0.75f},  // readable floor
      {720, 2.0f, 1.0f, 1.5f},   // a dense display raises the floor
      {1440, 2.0f, 1.0f, 2.0f},  {720, 1.0f, 1.5f, 1.5f}, {240, 1.0f, 1.5f, 1.125f},
      {720, 1.0f, 10.0f, 3.0f},  // the factor is held within its range
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(eng::Display::scale_for(c.height, c.density, c.user), c.scale)
        << c.height << " " << c.density << " " << c.user;
}

}  // namespace
