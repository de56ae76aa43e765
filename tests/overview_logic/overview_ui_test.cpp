// The overview's interface over a content root of its own: the string
// tables and the place labels, no models (so it starts fast).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/scene_tree.h"
#include "engine/gltf/gltf_loader.h"
#include "engine/input/input.h"
#include "engine/io/content_root.h"
#include "engine/platform/display.h"
#include "engine/scene3d/camera_3d.h"
#include "engine/scene3d/label_3d.h"
#include "engine/ui/canvas_layer.h"
#include "engine/ui/label.h"
#include "engine/ui/link_button.h"
#include "engine/ui/panel.h"
#include "engine/ui/ui_system.h"
#include "scripts/i18n.h"
#include "scripts/overview/orbit_camera.h"
#include "scripts/overview/overview.h"
#include "scripts/overview/overview_labels.h"
#include "tests/overview_logic/overview_ui_fixture.h"
#include "tests/support/test_support.h"

namespace {

using ovtest::OverviewUi;

// The about text and a place share one info panel, told apart by its left offset: -640 reaches
// further out than -400. The link belongs to the about text alone.
TEST_F(OverviewUi, PanelNarrowForPlacesWideForAbout) {
  o->_show_about();
  EXPECT_TRUE(o->labels().info_showing());
  EXPECT_TRUE(o->labels().link()->visible());
  EXPECT_EQ(o->labels().panel()->offset(eng::Side::Left), -640.0f);
  EXPECT_EQ(o->labels().info_title()->text(), I18n::t("app.title"));
  // Called while the about text is still up, so the call itself must hide the link and bring the
  // offset back from -640; no close comes between.
  o->_show_info(record("apadana"), false);
  EXPECT_FALSE(o->labels().link()->visible());
  EXPECT_EQ(o->labels().panel()->offset(eng::Side::Left), -400.0f);
  EXPECT_EQ(o->labels().info_title()->text(), ov::localised(record("apadana").name, "en"));
  EXPECT_FALSE(o->rig->is_flying());  // without flight
}

TEST_F(OverviewUi, PickingFliesByTierAndEmptyGroundCloses) {
  struct Case {
    const char* id;
    float dist;
  } cases[] = {{"apadana", 260.0f}, {"camp", 420.0f}, {"town", 900.0f}};
  for (auto c : cases) {
    const auto& r = record(c.id);
    o->labels().set_labels_on(true);
    // Look straight at the label from a distance where it shows.
    glm::vec3 p = ov::Overview::site_to_scene(r.pos.x, r.pos.y, r.pos.z);
    // Labels fade with camera distance, so each is viewed from where its own band shows it: a site
    // label is gone by 905, while the camp's is only half there at 375. Wrapping "town" in
    // std::string compares the characters, not the two pointers.
    float d = r.tier == "site" ? 400.0f : (c.id == std::string("town") ? 1200.0f : 700.0f);
    o->rig->set_view(p, -62.0f, -30.0f, d);
    tree.process_frame(1.0 / 60.0);
    glm::vec2 at = o->rig->cam->unproject_position(p);
    // The offset (3, 2) is about 3.6 pixels from the label's point, well inside the 60 pixel
    // picking radius. Both the projection and the pick are read after a frame has run with the new
    // view.
    ASSERT_EQ(o->labels().label_at(at + glm::vec2(3, 2)), c.id) << c.id;
    o->_on_click(at + glm::vec2(3, 2));
    EXPECT_TRUE(o->labels().info_showing());
    EXPECT_TRUE(o->rig->is_flying());
    // The goal of the flight is read as soon as it starts, so no frames have to pass until it
    // lands.
    EXPECT_EQ(o->rig->_fly_to.d, c.dist) << c.id;
    EXPECT_NEAR(glm::degrees(o->rig->_fly_to.p), -32.0f, 1e-4);
    // The flight aims 12 units below the label's own point, taken off in site coordinates before
    // the conversion: a label at z 20 gives a target at z 8.
    EXPECT_EQ(o->rig->_fly_to.t, ov::Overview::site_to_scene(r.pos.x, r.pos.y, r.pos.z - 12.0));
  }
  // A click far from every label closes the panel.
  o->labels().set_labels_on(false);
  tree.process_frame(1.0 / 60.0);
  o->_on_click({5, 5});
  EXPECT_FALSE(o->labels().info_showing());
}

TEST_F(OverviewUi, NKeyFlipsNamesAndHidesEveryLabel) {
  // At 400 a site label is at full opacity, so what hides the labels below is the key and not the
  // distance.
  o->rig->set_view(ov::Overview::site_to_scene(-130, 57, 20), -62.0f, -30.0f, 400.0f);
  eng::Input::inject(tree, eng::InputEvent::key_event(SDLK_n, true, false, 0, SDL_SCANCODE_N));
  EXPECT_FALSE(o->labels().labels_on());
  // A highlight set while the names are off must not bring its label back, but it has to be
  // remembered: the colour checked at the end comes from this call.
  o->labels().set_highlight("apadana");
  tree.process_frame(1.0 / 60.0);
  for (auto& e : o->labels().entries()) EXPECT_FALSE(e.node->visible()) << e.data.id;
  eng::Input::inject(tree, eng::InputEvent::key_event(SDLK_n, true, true, 0, SDL_SCANCODE_N));  // repeats count
  EXPECT_TRUE(o->labels().labels_on());
  tree.process_frame(1.0 / 60.0);
  for (auto& e : o->labels().entries())
    if (e.data.id == "apadana") {
      EXPECT_TRUE(e.node->visible());
      EXPECT_EQ(e.node->modulate, glm::vec4(1.0f, 0.8f, 0.35f, 1.0f));
    }
}

// 17.35 hours is 17 and 0.35 * 60 = 21 minutes, hence 17:21. The hour, the open place and its
// title must all survive the rebuilding of the interface, and showing the place again must not
// start a flight.
TEST_F(OverviewUi, LanguageSwitchKeepsWhatThePanelShows) {
  o->_show_info(record("gate"), false);
  o->_set_hour(17.35);
  o->interface().set_language("fa");
  tree.process_frame(1.0 / 60.0);  // the old layer goes
  EXPECT_EQ(I18n::lang(), "fa");
  EXPECT_TRUE(o->labels().info_showing());
  EXPECT_EQ(o->labels().info_title()->text(), ov::localised(record("gate").name, "fa"));
  EXPECT_FALSE(o->rig->is_flying());
  EXPECT_EQ(o->interface().hour_label()->text(), I18n::t("ov.time") + "  17:21");
  EXPECT_TRUE(o->interface().ui_root()->is_rtl());
  for (auto& e : o->labels().entries()) EXPECT_EQ(e.node->text, ov::localised(e.data.name, "fa"));
  EXPECT_EQ(tree.nodes_in_group("perf_parts").size(), 0u);
  // Exactly one interface layer remains.
  EXPECT_EQ(o->find_children_of<eng::CanvasLayer>(false).size(), 1u);
  // The same for the about text: the visible link shows that it came back as the about text and
  // not as a place.
  o->_show_about();
  o->interface().set_language("ja");
  tree.process_frame(1.0 / 60.0);
  EXPECT_TRUE(o->labels().link()->visible());
  EXPECT_EQ(o->labels().info_title()->text(), I18n::t("app.title"));
  o->interface().set_language("xx");  // not a language: nothing changes
  EXPECT_EQ(I18n::lang(), "ja");
}

}  // namespace
