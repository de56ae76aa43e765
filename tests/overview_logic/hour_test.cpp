/*
 * Checks that the hour of the day drives the sun, moon, environment, sky, door glow and fire to
 * the expected values, whether the hour is set at once or eased to. The fixture builds the
 * lighting of a bare overview and hands it a door material, a flame material and two lights; a
 * test then sets an hour or runs process() and reads the results back through lighting(). Expected
 * sun heights come from Sun::direction with day 80, so the numbers in the tests hold for that day
 * alone. The hour's label text is tested without the fixture, and the last test switches between
 * the festival day and today to check the hall's interior and its doors.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/resource/material.h"
#include "engine/scene3d/environment.h"
#include "engine/scene3d/light_3d.h"
#include "engine/scene3d/sky.h"
#include "scripts/i18n.h"
#include "scripts/overview/overview.h"
#include "scripts/overview/overview_lighting.h"
#include "scripts/sun.h"

namespace {

// An overview with only what the hour drives (no content is loaded: the
// content root of this test is empty).
class HourTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ov = std::make_unique<ov::Overview>();
    ov->lighting().build();
    door = std::make_shared<eng::ShaderMaterial>();
    std::vector<eng::OmniLight3D*> lights;
    for (int i = 0; i < 2; ++i) {
      auto* l = ov->add_new<eng::OmniLight3D>();
      // Hidden at the start, so a brazier found visible later must have been switched on by the
      // hour.
      l->set_visible(false);
      lights.push_back(l);
    }
    ov->lighting().drive_door(door);
    ov->lighting().drive_fire(std::make_shared<eng::ShaderMaterial>(), lights);
  }
  // The parameter must already be set, as the result is dereferenced unchecked; std::get throws if
  // it holds something other than a float.
  float param(const std::shared_ptr<eng::ShaderMaterial>& m, const char* n) {
    return std::get<float>(*m->param(n));
  }
  // Shares its name with the namespace. That works because a name before :: is looked up only
  // among namespaces, types and templates, so ov::Lighting still means the namespace inside the
  // tests.
  std::unique_ptr<ov::Overview> ov;
  std::shared_ptr<eng::ShaderMaterial> door;
};

TEST_F(HourTest, TableAtTheFixedHours) {
  // One row for full day (15.8 is 15:48) and one for full night (20.6 is 20:36).
  struct Case {
    double hour;
    double el;
    bool sun_shown, moon_shown;
    float sun_energy, moon_energy, exposure, ambient, sky_share, glow, saturation, sky_energy, door, flame;
    bool braziers;
    float brazier_energy;
  } cases[] = {
      {15.8, 0.468, true, false, 2.3f, 0.0f, 0.82f, 0.8f, 1.0f, 0.3f, 1.12f, 2.4f, 0.0f, 0.0f, false, 0.0f},
      {20.6, -0.4, false, true, 0.0f, 0.32f, 0.95f, 0.22f, 0.15f, 0.8f, 0.77f, 4.0f, 0.32f, 1.0f, true, 2.5f},
  };
  for (auto& c : cases) {
    ov->_set_hour(c.hour);
    SCOPED_TRACE(c.hour);
    // The clamp stops the height at -0.4, so a sun standing lower than that still compares as
    // -0.4, the value in the night row.
    EXPECT_NEAR(std::clamp(double(Sun::direction(80, c.hour).y), -0.4, 1.0), c.el, 2e-3);
    EXPECT_EQ(ov->lighting().sun()->visible(), c.sun_shown);
    EXPECT_EQ(ov->lighting().moon()->visible(), c.moon_shown);
    EXPECT_NEAR(ov->lighting().sun()->energy, c.sun_energy, 1e-3);
    EXPECT_NEAR(ov->lighting().moon()->energy, c.moon_energy, 1e-4);
    EXPECT_NEAR(ov->lighting().env()->tonemap_exposure, c.exposure, 1e-4);
    EXPECT_NEAR(ov->lighting().env()->ambient_energy, c.ambient, 1e-4);
    EXPECT_NEAR(ov->lighting().env()->ambient_sky_contribution, c.sky_share, 1e-4);
    EXPECT_NEAR(ov->lighting().env()->glow_intensity, c.glow, 1e-4);
    EXPECT_NEAR(ov->lighting().env()->adjustment_saturation, c.saturation, 1e-4);
    EXPECT_NEAR(ov->lighting().sky_material()->energy_multiplier, c.sky_energy, 1e-4);
    EXPECT_NEAR(param(door, "glow"), c.door, 1e-4);
    EXPECT_NEAR(param(ov->lighting().flame_material(), "glow"), c.flame, 1e-4);
    for (auto* l : ov->lighting().brazier_lights()) {
      EXPECT_EQ(l->visible(), c.braziers);
      EXPECT_NEAR(l->energy, c.brazier_energy, 1e-4);
    }
  }
  // The loop ended on the night row, so the day hour is set again before the colours and the sun's
  // place are read.
  ov->_set_hour(15.8);
  EXPECT_EQ(ov->lighting().sun()->color, glm::vec3(1.0f, 0.95f, 0.88f));
  EXPECT_EQ(ov->lighting().env()->ambient_color, glm::vec3(0.2f, 0.25f, 0.4f));
  // The sun stands 100 m from the origin toward the sun, looking at it.
  glm::vec3 d = Sun::direction(80, 15.8);
  EXPECT_NEAR(glm::distance(ov->lighting().sun()->position(), d * 100.0f), 0.0f, 1e-3);
  // A dot product of 1 between unit vectors means the same direction: the light points from the
  // sun's position back to the origin.
  EXPECT_NEAR(glm::dot(ov->lighting().sun()->direction(), -d), 1.0f, 1e-5);
}

TEST_F(HourTest, GoldenHourAndDusk) {
  // 17.35 is 17:21, between the two rows of the table. The fire is partly up: a flame glow of 0.59
  // times the full brazier energy of 2.5 gives about 1.47.
  ov->_set_hour(17.35);
  auto w = ov::hour_weights(Sun::direction(80, 17.35).y);
  EXPECT_NEAR(w.el, 0.143, 2e-3);
  EXPECT_NEAR(w.warm, 0.71, 0.01);
  EXPECT_NEAR(w.golden, 0.95, 0.01);
  EXPECT_NEAR(ov->lighting().sun()->energy, 2.78, 0.01);
  EXPECT_NEAR(param(ov->lighting().flame_material(), "glow"), 0.59, 0.01);
  EXPECT_TRUE(ov->lighting().brazier_lights()[0]->visible());
  EXPECT_NEAR(ov->lighting().brazier_lights()[0]->energy, 1.47, 0.02);
  // In now mode the braziers stay dark at every hour.
  ov->set_now(true);
  // The hour is set again after the switch, so the braziers are worked out anew in now mode.
  ov->_set_hour(17.35);
  EXPECT_FALSE(ov->lighting().brazier_lights()[0]->visible());
  ov->set_now(false);
  // Near 18.2 the sun still shows, with no energy, while the moon rises.
  ov->_set_hour(18.2);
  auto w2 = ov::hour_weights(Sun::direction(80, 18.2).y);
  // Visibility and energy are separate: just below the horizon the sun is still visible although
  // its energy has already reached zero.
  EXPECT_GT(w2.el, -0.05);
  EXPECT_TRUE(ov->lighting().sun()->visible());
  EXPECT_NEAR(ov->lighting().sun()->energy, 0.0f, 1e-6);
  EXPECT_TRUE(ov->lighting().moon()->visible());
  EXPECT_NEAR(w2.night, 0.28, 0.03);
}

TEST_F(HourTest, TKeyWrapsAndEasingEndsExactly) {
  // The hours run in a loop 16.4 long: 21.0 + 0.5 = 21.5 wraps to 5.1, and 20.7 + 0.5 = 21.2 wraps
  // to 4.8. The other two sums stay as they are.
  struct Case {
    double from, to;
  } cases[] = {{21.0, 5.1}, {4.8, 5.3}, {20.7, 4.8}, {15.8, 16.3}};
  for (auto c : cases) EXPECT_NEAR(ov::Lighting::wrap_hour(c.from + 0.5), c.to, 1e-9) << c.from;
  ov->ease_hour(6.45, 2.5);
  // 200 frames are about 3.3 s, past the 2.5 s of the ease, and the hour must then equal the goal
  // exactly, with no rounding left over.
  for (int i = 0; i < 200; ++i) ov->process(1.0 / 60.0);
  EXPECT_EQ(ov->hour(), 6.45);
  // A new ease replaces a running one; T inside it changes one frame only.
  ov->_set_hour(20.6);
  ov->ease_hour(12.3, 1.0);
  ov->process(0.5);
  double mid = ov->hour();
  EXPECT_GT(mid, 12.3);
  EXPECT_LT(mid, 20.6);  // straight back through the afternoon
  // Started halfway through the ease to 12.3; the final check shows that the new goal wins.
  ov->ease_hour(15.8, 1.0);
  ov->process(0.25);
  ov->_set_hour(ov::Lighting::wrap_hour(ov->hour() + 0.5));
  // A step far longer than the rest of the ease must stop at the goal. It also shows that setting
  // the hour by hand did not cancel the ease.
  ov->process(10.0);
  EXPECT_EQ(ov->hour(), 15.8);
}

TEST(HourLabel, TextAndTime) {
  // The fraction of the hour becomes minutes: 0.8 * 60 = 48, and below 0.45 * 60 = 27.
  EXPECT_EQ(ov::Lighting::hour_label_text(15.8), I18n::t("ov.time") + "  15:48");
  EXPECT_EQ(ov::Lighting::hour_label_text(6.45), I18n::t("ov.time") + "  06:27");
  // 0.999 * 60 = 59.94 is cut to 59, not rounded up to 21:00.
  EXPECT_EQ(ov::Lighting::hour_label_text(20.999), I18n::t("ov.time") + "  20:59");
}

}  // namespace

TEST_F(HourTest, TheHallIsRoofedOnTheFestivalDayOnly) {
  // On the festival day the Apadana's hall hides the sky, lit by its doors
  // from inside; today it has no roof.
  auto& env = *ov->lighting().env();
  // The return to the festival day must give one interior again, not a second one added to the
  // first. It also leaves that state in place for the checks after the loop.
  struct Case {
    bool now;
    std::size_t interiors;
  } cases[] = {{false, 1}, {true, 0}, {false, 1}};
  for (const auto& c : cases) {
    ov->set_now(c.now);
    // Has to stop the test on a wrong count, since the first interior is read by index below.
    ASSERT_EQ(env.interiors.size(), c.interiors) << (c.now ? "today" : "festival");
  }
  // The hall's box holds the audience point; every door lies on its walls
  // and lets its light in toward the hall's middle.
  const auto& hall = env.interiors[0];
  const glm::vec3 audience{-130.6f, 16.0f, -57.3f};
  EXPECT_TRUE(glm::all(glm::lessThan(hall.lo, audience)) && glm::all(glm::lessThan(audience, hall.hi)));
  EXPECT_LT(hall.sky, 0.5f);
  // Without this the loop below would pass on an empty list.
  ASSERT_FALSE(env.openings.empty());
  for (const auto& o : env.openings) {
    // Distance from the door's centre to the nearest of the four side walls, measured along x and
    // z; height plays no part.
    const float wall = std::min({std::abs(o.centre.x - hall.lo.x), std::abs(o.centre.x - hall.hi.x),
                                 std::abs(o.centre.z - hall.lo.z), std::abs(o.centre.z - hall.hi.z)});
    EXPECT_LT(wall, 0.01f) << "a door off the hall's walls";
    // For a unit inward vector, 0.3 allows up to about 72 degrees between it and the line to the
    // audience point, so doors away from the middle of a wall can pass too.
    EXPECT_GT(glm::dot(glm::normalize(audience - o.centre), o.inward), 0.3f) << "a door's light turned away";
  }
  ov->set_now(false);
}
