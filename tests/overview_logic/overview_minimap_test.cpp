// The terrace plan and the statistics overlay in the overview's interface:
// where they stand, what marks a place visited, what a pick on the plan
// does, the marker following the rig, and what a language switch keeps.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/input.h"
#include "engine/io/config_file.h"
#include "scripts/i18n.h"
#include "scripts/overview/minimap.h"
#include "scripts/overview/orbit_camera.h"
#include "scripts/overview/overview_labels.h"
#include "scripts/overview/overview_ui.h"
#include "scripts/ui/perf_overlay.h"
#include "tests/overview_logic/overview_ui_fixture.h"

namespace {

using ovtest::OverviewUi;

// Drives the terrace plan inside a fully built overview and checks it against the labels, the
// camera rig and the settings file. map() lays the interface out before it returns the current
// plan, so positions and sizes read through it are settled. Places become visited through
// _show_info or a mouse pick, and saved_ids() reads the result back from disk, not from the plan.
// A language switch replaces the plan, so tests call map() again afterwards.
class OverviewMinimap : public OverviewUi {
 protected:
  // The plan of the latest build, laid out.
  ov::Minimap* map() {
    ui->update_layout();
    return o->interface().minimap();
  }
  std::vector<std::string> saved_ids() {
    eng::ConfigFile cfg;
    cfg.load(I18n::settings_path());
    return cfg.get_strings("visited", "ids");
  }
  // The expected total comes from the labels of tier "site", so the tests hold when places are
  // added to the data.
  std::size_t site_places() {
    const auto& e = o->labels().entries();
    return std::size_t(std::count_if(e.begin(), e.end(), [](const auto& x) { return x.data.tier == "site"; }));
  }
  // Adds the plan's corner to the mark's offset on the plan, which gives the point that injected
  // mouse events use. An unknown id records a failure and returns the origin, so the calling test
  // carries on.
  glm::vec2 mark_of(const std::string& id) {
    for (const auto& p : map()->places())
      if (p.id == id) return map()->global_position() + map()->to_map(p.site);
    ADD_FAILURE() << "no mark for " << id;
    return {};
  }
};

TEST_F(OverviewMinimap, ThePlanStandsAtTheTopLeftWithEveryPlaceOfTheTerraceAndTheOverlayWaitsForF3) {
  ASSERT_TRUE(map());
  EXPECT_EQ(o->activities.map, map()) << "installed as the root's map";
  EXPECT_EQ(map()->global_position(), glm::vec2(18, 56));
  EXPECT_EQ(map()->size(), ov::Minimap::SIZE);
  // Guards the next two checks, which would also pass with no places at all.
  ASSERT_GT(site_places(), 2u);
  EXPECT_EQ(map()->places().size(), site_places());
  EXPECT_EQ(map()->counter_text(), "0 / " + std::to_string(site_places()));
  EXPECT_GT(map()->outline().size(), 2u) << "the terrace outline of data/site.json";

  ui::PerfOverlay* perf = o->interface().perf();
  ASSERT_TRUE(perf);
  EXPECT_TRUE(perf->top_centre);
  EXPECT_FALSE(perf->visible()) << "hidden on a desktop";
  eng::Input::inject(tree, eng::InputEvent::key_event(SDLK_F3, true));
  EXPECT_TRUE(perf->visible());
}

TEST_F(OverviewMinimap, APlaceShownInThePanelIsVisitedAndSavedAndOnlyPlacesOfTheTerraceAre) {
  o->_show_info(record("apadana"), false);
  EXPECT_TRUE(map()->is_visited("apadana"));
  EXPECT_EQ(saved_ids(), std::vector<std::string>{"apadana"});
  EXPECT_EQ(map()->counter_text(), "1 / " + std::to_string(site_places()));
  ASSERT_NE(record("camp").tier, "site");
  o->_show_info(record("camp"), false);
  EXPECT_EQ(saved_ids(), std::vector<std::string>{"apadana"});
}

TEST_F(OverviewMinimap, APickOnThePlanShowsThePlaceFliesThereAndMarksIt) {
  // The click lands 2 across and 1 down from the mark, so a pick must accept a near miss.
  eng::Input::inject(tree, eng::InputEvent::mouse_button(eng::MOUSE_LEFT, true, mark_of("gate") + glm::vec2(2, 1)));
  eng::Input::inject(tree, eng::InputEvent::mouse_button(eng::MOUSE_LEFT, false, mark_of("gate") + glm::vec2(2, 1)));
  EXPECT_TRUE(o->labels().info_showing());
  EXPECT_EQ(o->labels().info_title()->text(), ov::localised(record("gate").name, "en"));
  EXPECT_TRUE(o->rig->is_flying());
  EXPECT_EQ(saved_ids(), std::vector<std::string>{"gate"});
}

TEST_F(OverviewMinimap, TheMarkerFollowsTheRigEveryFrame) {
  const auto& r = record("tachara");
  glm::vec3 at = ov::Overview::site_to_scene(r.pos.x, r.pos.y, r.pos.z);
  o->rig->set_view(at, 40.0f, -30.0f, 400.0f);
  tree.process_frame(1.0 / 60.0);
  EXPECT_NEAR(map()->cam_site().x, o->rig->target.x, 1e-3f);
  // Scene z runs against site y: a camera target at z = -60 is site y = 60 on the plan.
  EXPECT_NEAR(map()->cam_site().y, -o->rig->target.z, 1e-3f);
  EXPECT_FLOAT_EQ(map()->cam_yaw(), o->rig->yaw);
  EXPECT_LT(glm::distance(map()->marker_point(), map()->to_map({float(r.pos.x), float(r.pos.y)})), 1.0f)
      << "the marker stands on the place the camera looks at";
}

TEST_F(OverviewMinimap, ALanguageSwitchMakesANewPlanThatRemembersAndKeepsTheOverlayShown) {
  o->_show_info(record("apadana"), false);
  eng::Input::inject(tree, eng::InputEvent::key_event(SDLK_F3, true));
  // Kept only to compare addresses. The old plan goes with its layer, so this pointer must not be
  // followed after the switch.
  ov::Minimap* before = map();
  o->interface().set_language("fa");
  tree.process_frame(1.0 / 60.0);  // the old layer goes
  ASSERT_TRUE(map());
  EXPECT_NE(map(), before);
  EXPECT_EQ(o->activities.map, map());
  EXPECT_TRUE(map()->is_visited("apadana")) << "read back from the settings file";
  EXPECT_EQ(map()->counter_text(), "1 / " + std::to_string(site_places())) << "Western digits in Persian";
  // The margin of 18 moves to the other side: 1280 - 18 - 210 puts the left edge at x = 1052,
  // while y stays at 56.
  EXPECT_EQ(map()->global_position(), glm::vec2(1280 - 18 - 210, 56)) << "at the top right, right to left";
  EXPECT_TRUE(o->interface().perf()->visible());
  // The language and the visited places share one file, so writing one must not drop the other.
  eng::ConfigFile cfg;
  ASSERT_TRUE(cfg.load(I18n::settings_path()));
  EXPECT_EQ(cfg.get_string("ui", "lang"), "fa");
  EXPECT_EQ(cfg.get_strings("visited", "ids"), std::vector<std::string>{"apadana"}) << "both keys kept";
}

}  // namespace
