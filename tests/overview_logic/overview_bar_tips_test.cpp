// Every control of the overview's bar explains itself in a tooltip, in the
// language of the interface.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/ui/control.h"
#include "scripts/overview/overview_ui.h"
#include "tests/overview_logic/overview_ui_fixture.h"

namespace {

using ovtest::OverviewUi;

std::map<std::string, std::string> bar_tips(ov::Overview& o) {
  std::map<std::string, std::string> out;
  for (auto* c : o.interface().ui_root()->find_children_of<eng::Control>())
    if (c->parent_control() && c->parent_control()->name() == "Bar" && c->name() != "HourLabel")
      out[c->name()] = c->tooltip();
  return out;
}

TEST_F(OverviewUi, EveryControlOfTheBarHasATooltipInTheLanguage) {
  auto en = bar_tips(*o);
  ASSERT_GE(en.size(), 6u);
  for (const auto& [name, tip] : en) EXPECT_FALSE(tip.empty()) << name;
  EXPECT_EQ(en["HourSlider"], I18n::t("tip.hour"));
  EXPECT_EQ(en["Home"], I18n::t("tip.home"));
  o->interface().set_language("fa");
  tree.process_frame(1.0 / 60.0);
  auto fa = bar_tips(*o);
  ASSERT_EQ(fa.size(), en.size());
  for (const auto& [name, tip] : fa) {
    EXPECT_FALSE(tip.empty()) << name;
    // The language list's tooltip names the choice in all three languages.
    if (name != "Languages") {
      EXPECT_NE(tip, en[name]) << name << " is not in Persian";
    }
  }
}

}  // namespace
