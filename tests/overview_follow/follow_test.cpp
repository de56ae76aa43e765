// Following a delegation: which procession is chosen, the stage line, the
// camera in and out of the hall, and how following ends.
#include <cmath>

#include "tests/overview_follow/follow_fixture.h"

namespace {

using followtest::FollowTest;
using followtest::place;
using ov::Follow;

// Scene-frame points: the site point (x, y) lies at (x, height, -y).
glm::vec3 scene(double x, double y, double h = 14.6) { return {float(x), float(h), float(-y)}; }
// IN_HALL is the hall's centre itself and ON_STAIRS lies 62.7 m north of it, since 120.0 - 57.3 =
// 62.7. That is well beyond the hall's 31 m reach, so moving a figure from one to the other
// crosses the boundary.
const glm::vec3 IN_HALL = scene(-130.6, 57.3), ON_STAIRS = scene(-130.6, 120.0);

// Under way means a route time strictly between 3 s and 60 s before arrival. Among those the
// smallest time wins, as it belongs to the procession that set out last. With 120, 40 and 40 both
// later ones tie and index 1, the earlier, is taken.
TEST(FollowChoice, TheLatestUnderWayElseTheSmallestRouteTime) {
  struct Case {
    std::vector<double> taus;
    int chosen;
    const char* why;
  } cases[] = {
      {{2.0, 40.0, 500.0}, 1, "2 s is too early, 500 s is past arrive - 60"},
      {{2.0, 390.0}, 0, "none under way: the smallest route time"},
      {{3.0, 340.0, 200.0}, 2, "3 s and 340 s are the bounds, not under way"},
      {{120.0, 40.0, 40.0}, 1, "the one that set out last; the earlier of equals"},
      {{600.0, 500.0}, 1, "none under way"},
  };
  for (const auto& c : cases) {
    // The files are alike and arrive at 400 s, so the route times alone decide, and the upper
    // bound is 400 - 60 = 340 s.
    std::vector<ov::Procession> files(c.taus.size(), ov::Procession{0, 0.0, 400.0, 0});
    EXPECT_EQ(Follow::choose(files, c.taus), c.chosen) << c.why;
  }
  // With no files there is no index to give. The -1 is also what followed() reports when nothing
  // is followed.
  EXPECT_EQ(Follow::choose({}, {}), -1);
}

// Route times 2, 40 and 500 leave index 1 as the one under way. Its nation is 0, so a mix-up of
// the index with the nation would show in the title: nation 0 is "Medes", nation 1 "Elamites".
TEST_F(FollowTest, StartingFliesToTheChosenProcessionAndStopsTheOthers) {
  files = {{0, 0.0, 400.0, 1}, {1, 5.0, 400.0, 0}, {2, 9.0, 400.0, 1}};
  at[0] = {scene(-200, 180), 2.0};
  at[1] = {ON_STAIRS, 40.0};
  at[2] = {IN_HALL, 500.0};
  ASSERT_TRUE(follow().available());
  follow().start_follow();
  EXPECT_EQ(follow().followed(), 1);
  EXPECT_EQ(follow().followed_nation(), 0);
  EXPECT_EQ(stops, 1);
  ASSERT_TRUE(rig.is_flying());
  // The flight's goal is read before the rig has moved. Row 1 has no velocity entry, so the map
  // supplies a zero vector and the figure stands still. There is then no way to look along, and
  // the yaw of the start is kept.
  EXPECT_EQ(rig._fly_to.t, ON_STAIRS);
  EXPECT_FLOAT_EQ(rig._fly_to.d, 45.0f);
  EXPECT_FLOAT_EQ(rig._fly_to.p, glm::radians(-24.0f));
  EXPECT_FLOAT_EQ(rig._fly_to.y, rig._fly_from.y);  // standing still: the yaw stays
  EXPECT_EQ(title, "Medes");
  EXPECT_EQ(text, "Kin of the Persians.");
}

// Yaw 0 looks towards -z and grows to the left, so -x is 90 degrees and +x is -90. Height is
// ignored: (0, 5, 10) gives 180 like a level step towards +z, and a purely vertical step gives no
// yaw.
TEST(FollowView, TheFlightLooksAlongTheWay) {
  struct Case {
    glm::vec3 to;
    float yaw;
  } cases[] = {{{0, 0, -10}, 0.0f},  {{-10, 0, 0}, 90.0f}, {{10, 0, 0}, -90.0f},
               {{0, 5, 10}, 180.0f}, {{3, 0, -3}, -45.0f}};
  for (const auto& c : cases) {
    auto yaw = Follow::yaw_along({0, 0, 0}, c.to);
    ASSERT_TRUE(yaw.has_value());
    // The rig's forward at that yaw points the way.
    glm::vec3 f = ov::OrbitCamera::forward_of(glm::radians(*yaw));
    EXPECT_NEAR(glm::dot(f, glm::normalize(glm::vec3(c.to.x, 0, c.to.z))), 1.0f, 1e-5f);
    // The remainder compares angles modulo a full turn, so -180 passes for 180: their difference
    // of -360 comes out as 0.
    EXPECT_NEAR(std::remainder(*yaw - c.yaw, 360.0f), 0.0f, 1e-3f) << c.to.x << ", " << c.to.z;
  }
  EXPECT_FALSE(Follow::yaw_along({1, 0, 1}, {1, 3, 1}).has_value());  // straight up the stairs is no way
}

TEST_F(FollowTest, TheFlightEndsBehindTheProcession) {
  one_procession(ON_STAIRS);
  velocity[0] = {0.95f, 0.0f, 0.0f};  // walking grid east
  follow().start_follow();
  ASSERT_TRUE(rig.is_flying());
  EXPECT_EQ(rig._fly_to.t, ON_STAIRS);
  EXPECT_NEAR(glm::degrees(rig._fly_to.y), -90.0f, 1e-3f);
  // This steps the rig without the follow mode's own frame, so what is checked next is where the
  // flight itself ended, not a target set by following.
  end_flight();
  // The camera stands west of the procession, looking east.
  glm::vec3 camera = rig._t_target - ov::OrbitCamera::view_dir(rig._t_yaw, rig._t_pitch) * rig._t_dist;
  // At distance 45 and pitch -24 degrees the camera is 45 * cos(24) = about 41 m behind on the
  // ground, which leaves room to spare over the 30 m asked for.
  EXPECT_LT(camera.x, ON_STAIRS.x - 30.0f);
  EXPECT_NEAR(camera.z, ON_STAIRS.z, 1e-3f);
}

// Starting with an empty list must leave everything as it was: no panel is shown, the other modes
// are not stopped and the camera stays.
TEST_F(FollowTest, NothingToFollowWithoutProcessions) {
  EXPECT_FALSE(follow().available());
  follow().start_follow();
  EXPECT_EQ(follow().followed(), -1);
  EXPECT_EQ(follow().followed_nation(), -1);
  EXPECT_EQ(shows, 0);
  EXPECT_EQ(stops, 0);
  EXPECT_FALSE(rig.is_flying());
}

// Both ends belong to the audience: with arrival at 400 s it runs from 398 to 430 s. The figure
// stands in the hall in these cases, so 150 s giving "On the way" shows that the time decides and
// not the position.
TEST_F(FollowTest, TheAudienceLastsFromTwoSecondsBeforeArrivalToHalfAMinuteAfter) {
  struct Case {
    double tau;
    const char* stage;
  } cases[] = {{398.0, "At the audience before the king"}, {430.0, "At the audience before the king"},
               {430.5, "On the way"}, {397.9, "On the way"}, {150.0, "On the way"}};
  for (const auto& c : cases)
    EXPECT_EQ(Follow::stage_line(c.tau, 400.0, IN_HALL, {}), c.stage) << c.tau;
}

// The distance must be below 80 m, and 80 m exactly is too far. It is measured on the ground: with
// the heights 20 and 14.6 counted in, the gate at 79.9 m would be about 80.08 m away and drop out.
// The nearest site place wins, the first listed if two are equally near, and places of other tiers
// are passed over even when nearer.
TEST_F(FollowTest, OnlyPlacesOfTheSiteWithin80MetresNameTheStage) {
  // The procession stands at the site point (0, 0).
  const glm::vec3 here = scene(0, 0);
  struct Case {
    std::vector<ov::LabelRecord> places;
    const char* stage;
  } cases[] = {
      {{place("gate", "site", 79.9, 0, "Gate")}, "Near Gate"},
      {{place("gate", "site", 0, -80.0, "Gate")}, "On the way"},
      {{place("camp", "land", 10, 0, "Camp"), place("town", "town", 0, 5, "Town")}, "On the way"},
      {{place("far", "site", 60, 0, "Far"), place("near", "site", 0, 30, "Near")}, "Near Near"},
      {{place("a", "site", 30, 0, "A"), place("b", "site", -30, 0, "B")}, "Near A"},
      {{place("camp", "land", 5, 0, "Camp"), place("gate", "site", 50, 0, "Gate")}, "Near Gate"},
  };
  for (const auto& c : cases) {
    // The pointers refer to the records inside the case, which must stay in place until the stage
    // line has been made.
    std::vector<const ov::LabelRecord*> ptrs;
    for (const auto& p : c.places) ptrs.push_back(&p);
    EXPECT_EQ(Follow::stage_line(100.0, 400.0, here, ptrs), c.stage) << c.places.front().id;
  }
  // The place's name in the current language.
  auto gate = place("gate", "site", 10, 0, "Gate");
  // Japanese puts the name before the word for "near", so the whole phrase has to come from the
  // string table with the name filled in. TearDown resets the language.
  I18n::set_lang("ja", false);
  EXPECT_EQ(Follow::stage_line(100.0, 400.0, here, {&gate}), "Gate (ja)の近く");
}

// The stairs record is 5 m from the figure, within reach for the stage line. The line is joined to
// the description by a blank line, and a rewrite replaces the old line instead of adding a second
// one.
TEST_F(FollowTest, TheStageLineFollowsTheDescriptionTwiceASecond) {
  one_procession(ON_STAIRS, 100.0, 1);
  places = {place("stairs", "site", -130.6, 125.0, "North stairway")};
  follow().start_follow();
  EXPECT_EQ(text, "From Susa.");
  frames(1);  // written at once after showing
  EXPECT_EQ(text, "From Susa.\n\nNear North stairway");
  EXPECT_EQ(texts, 1);
  // The new place and time wait for the next write. Route time 400 is the arrival itself, so the
  // audience line is due then.
  at[0] = {IN_HALL, 400.0};
  frames(29);  // 29 frames: still under half a second
  EXPECT_EQ(texts, 1);
  // One frame more would make 30, or half a second, but a sum of thirty rounded steps of 1/60 s
  // can fall just short of 0.5. The second frame puts the write beyond doubt.
  frames(2);
  EXPECT_EQ(texts, 2);
  EXPECT_EQ(text, "From Susa.\n\nAt the audience before the king");
}

TEST_F(FollowTest, TheInitialFlightIsNotOverridden) {
  // A start far off and 1250 m out makes the flight long enough to be still running after the 30
  // frames below.
  rig.set_view(scene(-300, 60), -62.0f, -30.0f, 1250.0f);
  one_procession(ON_STAIRS);
  follow().start_follow();
  at[0].pos = scene(-130.6, 110.0);  // walks on during the flight
  frames(30);
  ASSERT_TRUE(rig.is_flying());
  // Still on its way from the first view to where the procession was.
  const glm::vec3 flight_target = rig._t_target;
  EXPECT_GT(glm::distance(flight_target, at[0].pos), 1.0f);
  end_flight();
  // The flight keeps the goal taken when it began, although the procession has since moved 10 m
  // on.
  EXPECT_EQ(rig._t_target, ON_STAIRS);
  frames(1);  // the next frame carries the target on to the procession
  EXPECT_EQ(rig._t_target, at[0].pos);
}

// Distance and pitch are set when the boundary is crossed, 18 m and -13 degrees going in, 45 m and
// -24 degrees coming out. In between they belong to the visitor, while the target goes on tracking
// the procession.
TEST_F(FollowTest, EnteringTheHallClosesInOnceAndAUserZoomStaysUntilItLeaves) {
  one_procession(ON_STAIRS);
  follow().start_follow();
  end_flight();
  frames(1);
  EXPECT_FLOAT_EQ(rig._t_dist, 45.0f);
  at[0].pos = IN_HALL;
  frames(1);
  EXPECT_FLOAT_EQ(rig._t_dist, 18.0f);
  EXPECT_FLOAT_EQ(rig._t_pitch, glm::radians(-13.0f));
  // The visitor zooms out and turns the view; walking on inside the hall
  // keeps both.
  rig._t_dist = 26.0f;
  rig._t_pitch = glm::radians(-40.0f);
  for (double y : {50.0, 40.0, 30.0}) {  // 27.3 m from the centre: still inside
    at[0].pos = scene(-130.6, y);
    frames(5);
  }
  EXPECT_FLOAT_EQ(rig._t_dist, 26.0f);
  EXPECT_FLOAT_EQ(rig._t_pitch, glm::radians(-40.0f));
  EXPECT_EQ(rig._t_target, at[0].pos);
  // This point tells a square from a circle: it is about 31.7 m from the centre in a straight
  // line, yet below 31 m on both axes, so no exit is seen and the visitor's 26 m stays.
  at[0].pos = scene(-104.0, 40.0);  // 26.6 m east, 17.3 m south: inside
  frames(1);
  EXPECT_FLOAT_EQ(rig._t_dist, 26.0f);
  at[0].pos = scene(-99.0, 40.0);  // 31.6 m east: out
  frames(1);
  EXPECT_FLOAT_EQ(rig._t_dist, 45.0f);
  EXPECT_FLOAT_EQ(rig._t_pitch, glm::radians(-24.0f));
}

TEST_F(FollowTest, PanningIsUndoneOnTheNextFrame) {
  one_procession(ON_STAIRS);
  follow().start_follow();
  end_flight();
  // Shifting the target directly stands for a pan. Following sets the target to the procession's
  // position on its next frame, so the shift is lost, unlike a zoom or a turn.
  rig._t_target += glm::vec3(30.0f, 0.0f, 10.0f);
  frames(1);
  EXPECT_EQ(rig._t_target, ON_STAIRS);
}

// A point 31.0 m out on either axis is already outside: -161.5 is 30.9 m west and in, -161.6 is
// 31.0 m and out. The axes are tested separately, so the corner point (-160, 86) is inside though
// some 41 m away.
TEST(FollowHall, TheHallIsASquareOf31MetresAboutItsCentre) {
  struct Case {
    double x, y;
    bool in;
  } cases[] = {{-130.6, 57.3, true},   {-161.5, 57.3, true}, {-161.6, 57.3, false}, {-99.7, 57.3, true},
               {-99.6, 57.3, false},   {-130.6, 88.2, true}, {-130.6, 88.3, false}, {-130.6, 26.4, true},
               {-130.6, 26.3, false},  {-160, 86, true},     {-162, 86, false}};
  for (const auto& c : cases) EXPECT_EQ(Follow::in_hall(scene(c.x, c.y)), c.in) << c.x << ", " << c.y;
}

TEST_F(FollowTest, FollowingEndsWhenThePanelClosesOrShowsAnythingElse) {
  struct Case {
    bool shown, follow_content;
    bool still_following;
  } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
  for (const auto& c : cases) {
    one_procession(ON_STAIRS);
    follow().start_follow();
    end_flight();
    panel_shown = c.shown;
    panel_follow = c.follow_content;
    int written = texts;
    // The target is pushed 5 m off the procession and remembered there. If following were still
    // holding the view, the next frame would pull it back.
    glm::vec3 before = rig._t_target += glm::vec3(5.0f, 0.0f, 0.0f);
    frames(1);
    EXPECT_EQ(follow().followed() >= 0, c.still_following);
    if (!c.still_following) {
      // Nothing more is written, nor is the view held.
      EXPECT_EQ(texts, written);
      EXPECT_EQ(rig._t_target, before);
      follow()._show_follow();  // a later language switch shows nothing
      EXPECT_EQ(panel_shown, c.shown);
    }
  }
}

// Stopping takes effect without waiting for a frame. The panel keeps its content, since closing it
// is left to whoever owns it.
TEST_F(FollowTest, StopEndsAtOnceAndLeavesThePanel) {
  one_procession(ON_STAIRS);
  follow().start_follow();
  follow().stop_follow();
  EXPECT_EQ(follow().followed(), -1);
  EXPECT_TRUE(panel_shown);
  EXPECT_EQ(title, "Medes");
}

TEST_F(FollowTest, ALanguageSwitchShowsTheDelegationAgainInTheNewLanguage) {
  one_procession(ON_STAIRS, 100.0, 1);
  follow().start_follow();
  I18n::set_lang("fa", false);
  // Showing again puts back the bare description in the new language. The stage line returns with
  // the next frame, in that language too.
  follow()._show_follow();
  EXPECT_EQ(title, "ایلامی‌ها");
  EXPECT_EQ(text, "از شوش.");
  frames(1);
  EXPECT_EQ(text, "از شوش.\n\nدر راه");
}

TEST_F(FollowTest, MissingOrMalformedDelegationsNeverStopTheFollowing) {
  // Name and text fall back to English separately, so a Japanese text can stand under an English
  // name. Without a name the title is the general one, and without a text the stage line stands
  // alone with no blank lines before it. A nation past the end of the list, such as 5 of 2, is
  // treated the same way and without a warning.
  struct Case {
    const char* file;  // nullptr: no file
    const char* lang;
    int nation;
    const char* title;
    const char* text;
    const char* warning;  // "" for none
  } cases[] = {
      {nullptr, "en", 0, "Follow a delegation", "On the way", ""},
      {"{\"delegations\": [", "en", 0, "Follow a delegation", "On the way", "delegations.json:1:"},
      {"{\"nations\": []}", "en", 0, "Follow a delegation", "On the way", "delegations.json: expected"},
      {followtest::TWO_DELEGATIONS, "en", 5, "Follow a delegation", "On the way", ""},
      {R"({"delegations": [{"name": {"en": "Medes"}, "text": {"en": "Kin.", "ja": "同族。"}}, 7]})", "ja", 0,
       "Medes", "同族。\n\n移動中", "delegations 0, 1 lack the name or text in \"ja\"; shown in English"},
      {R"({"delegations": [{"name": {"en": "Medes", "fa": 3}, "text": {"en": "Kin."}}]})", "fa", 0, "Medes",
       "Kin.\n\nدر راه", "delegation 0 lacks"},
      // An entry without English has nothing to fall back on: named too.
      {R"({"delegations": [{"name": "Medes", "text": {"en": "Kin."}}]})", "en", 0, "Follow a delegation",
       "Kin.\n\nOn the way", "delegation 0 lacks the name or text in \"en\"; followed without it"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "(no file)");
    if (c.file)
      write_delegations(c.file);
    else
      remove_delegations();
    I18n::set_lang(c.lang, false);
    test::LogCapture log;
    // A new follow mode for each case starts with no delegations loaded and nothing reported yet.
    // The log capture is made before it so that no warning is missed. The places and stop_others
    // inputs are left empty, and following has to work without them.
    ov::Follow follow({[this]() -> const std::vector<ov::Procession>& { return files; },
                       [this](int row, double) { return at[row]; },
                       {},
                       [this] { return &rig; },
                       {[this] { return panel_shown; },
                        [this](const std::string& t, const std::string& x) {
                          panel_shown = true;
                          title = t;
                          text = x;
                        },
                        [this](const std::string& x) { text = x; }},
                       {}});
    // Old content makes a title that was not replaced visible: "About" would remain.
    title = "About", text = "Credits";  // what the panel showed before
    one_procession(ON_STAIRS, 100.0, c.nation);
    for (int round = 0; round < 2; ++round) {  // reported once, however often started
      follow.start_follow();
      follow.frame(1.0 / 60.0);
    }
    EXPECT_EQ(follow.followed(), 0);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(text, c.text);
    if (*c.warning) {
      ASSERT_EQ(log.warnings.size(), 1u);
      EXPECT_NE(log.warnings[0].find("data/overview/delegations.json"), std::string::npos) << log.warnings[0];
      EXPECT_NE(log.warnings[0].find(c.warning), std::string::npos) << log.warnings[0];
    } else {
      // The message is evaluated only if the check fails, so the empty list is not indexed when it
      // passes.
      EXPECT_TRUE(log.warnings.empty()) << log.warnings[0];
    }
  }
}

// A failed load is not final: each start may try again as long as no delegations are held, so a
// file that turns up between two starts is used by the second.
TEST_F(FollowTest, TheDelegationFileIsLookedForAgainWhileTheListIsEmpty) {
  remove_delegations();
  one_procession(ON_STAIRS);
  follow().start_follow();
  EXPECT_EQ(title, "Follow a delegation");
  write_delegations(followtest::TWO_DELEGATIONS);
  follow().start_follow();
  EXPECT_EQ(title, "Medes");
}

}  // namespace
