// The overview on a museum screen: the idle tour, the input that stops it,
// the reset for the next visitor, and the tour going round.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "scripts/overview/kiosk.h"
#include "scripts/overview/orbit_camera.h"
#include "scripts/overview/overview_labels.h"
#include "scripts/overview/overview_tour.h"
#include "scripts/overview/overview_ui.h"
#include "scripts/overview/tour.h"
#include "tests/overview_logic/overview_ui_fixture.h"

namespace {

class OverviewKiosk : public ovtest::OverviewUi {
 protected:
  void seconds(double s) {
    for (double t = 0.0; t < s - 1e-9; t += 0.5) tree.process_frame(0.5);
  }
  ov::Tour& tour() { return *o->tour().panel(); }
};

TEST_F(OverviewKiosk, IdleTourStoppedByTheFirstInputThenResetForTheNextVisitor) {
  o->kiosk().enable();
  seconds(89.0);
  EXPECT_FALSE(tour().showing());
  seconds(1.0);
  ASSERT_TRUE(tour().showing());
  EXPECT_TRUE(tour().auto_advance);
  EXPECT_EQ(tour().index, 0);

  // The press that wakes the screen stops the tour and goes no further.
  eng::Input::inject(tree, eng::InputEvent::mouse_button(eng::MOUSE_LEFT, true, {640, 300}));
  EXPECT_FALSE(tour().showing());
  EXPECT_FALSE(o->rig->_drag_pan);
  eng::Input::inject(tree, eng::InputEvent::mouse_button(eng::MOUSE_LEFT, false, {640, 300}));

  // The visitor reads a place in Persian and walks away.
  o->interface().set_language("fa");
  tree.process_frame(1.0 / 60.0);
  o->_show_info(record("apadana"), true);
  o->rig->set_view(ov::Overview::site_to_scene(0, 0, 10), 10.0f, -50.0f, 200.0f);
  seconds(59.5);
  EXPECT_EQ(I18n::lang(), "fa");
  EXPECT_TRUE(o->labels().info_showing());
  seconds(0.5);
  EXPECT_EQ(I18n::lang(), "en");
  EXPECT_FALSE(o->labels().info_showing());
  ASSERT_TRUE(o->rig->is_flying());
  EXPECT_EQ(o->rig->_fly_to.t, ov::Overview::site_to_scene(-330.0, 60.0, 8.0));
  // And the tour comes back 90 s after the last input.
  seconds(29.5);
  EXPECT_FALSE(tour().showing());
  seconds(0.5);
  EXPECT_TRUE(tour().showing());
}

TEST_F(OverviewKiosk, TheTourGoesRoundAndMotionAloneIsNotConsumed) {
  o->kiosk().enable();
  seconds(90.0);
  ASSERT_TRUE(tour().showing());
  // The last stop ends the automatic advance; on a museum screen the tour
  // starts again.
  tour().go(int(tour().stops.size()) - 1, false);
  tour().set_auto(false);
  seconds(0.5);
  EXPECT_TRUE(tour().showing());
  EXPECT_TRUE(tour().auto_advance);
  EXPECT_EQ(tour().index, 0);

  auto motion = eng::InputEvent::mouse_motion({10, 10}, {3, 0}, 0);
  eng::Input::inject(tree, motion);
  EXPECT_FALSE(tour().showing());
  EXPECT_FALSE(o->kiosk().clock().touring());
}

TEST_F(OverviewKiosk, OffUnlessAskedFor) {
  seconds(200.0);
  EXPECT_FALSE(tour().showing());
  EXPECT_FALSE(o->kiosk().enabled());
}

}  // namespace
