// The follow mode inside the overview: its button, the information panel it
// shares with the places and the About text, the language switch, and the
// other activities it stops.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scene3d/camera_3d.h"
#include "engine/scene3d/label_3d.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/link_button.h"
#include "engine/ui/panel.h"
#include "scripts/overview/orbit_camera.h"
#include "scripts/overview/overview_agents.h"
#include "scripts/overview/overview_follow.h"
#include "scripts/overview/overview_labels.h"
#include "scripts/overview/overview_ui.h"
#include "tests/overview_crowd/crowd_fixture.h"
#include "tests/overview_logic/fake_activity.h"
#include "tests/overview_logic/overview_ui_fixture.h"

namespace {

using ovtest::FakeActivity;

using Json = nlohmann::ordered_json;

// Takes a site point (x, y) with an optional height and turns it into scene axes: height becomes
// y, and site y is negated into z. So scene(-130.6, 140.0) gives (-130.6, 14.6, -140.0).
glm::vec3 scene(double x, double y, double h = 14.6) { return {float(x), float(h), float(-y)}; }

// The overview over one procession walking from the north stairway through
// the hall: 100 m in 800 s, 40 s on its way at the start.
class FollowPanel : public ovtest::OverviewUi {
 protected:
  void SetUp() override {
    OverviewUi::SetUp();
    namespace fs = std::filesystem;
    fs::create_directories(dir + "/shaders");
    // overwrite_existing lets the copy succeed when the shader is already in the directory; the
    // default would throw.
    for (const char* s : {"ov_agent.shader", "ov_flame.shader"})
      fs::copy_file(test::content_dir() + "/shaders/" + s, dir + "/shaders/" + s, fs::copy_options::overwrite_existing);
    // 100 m in 800 s is a pace of 0.125 m/s, with both ends at the same x and height.
    crowdtest::Route route = crowdtest::walked({{scene(-130.6, 140.0), 0.0f}, {scene(-130.6, 40.0), 800.0f}});
    // The nation number 1 counts from zero into the delegations written below, so this procession
    // carries the second entry, the Elamites. Swapping the two entries there would change the
    // titles the tests expect.
    Json crowd = {{"agents", Json::array({{"persian", 0, 40.0, "102030", "405060", "708090", 1.0}})},
                  {"files", Json::array({{{"row", 0}, {"phase", 40.0}, {"arrive", 400.0}, {"nation", 1}}})}};
    crowdtest::write_crowd(dir, crowd, {route}, 2);
    crowdtest::write_file(dir + "/data/overview/delegations.json", R"({"delegations": [
      {"name": {"en": "Medes", "fa": "مادها", "ja": "メディア人"}, "text": {"en": "Kin.", "fa": "خویشان.", "ja": "同族。"}},
      {"name": {"en": "Elamites", "fa": "ایلامی‌ها", "ja": "エラム人"},
       "text": {"en": "From Susa.", "fa": "از شوش.", "ja": "スーサから。"}}]})");
    // The tree owns the overview; o only points at it. The crowd and delegation files are written
    // first, so they are on disk when the overview is set up and runs its first frame.
    o = static_cast<ov::Overview*>(tree.set_root(std::make_unique<ov::Overview>()));
    tree.process_frame(1.0 / 60.0);
  }
  // Null both when no child has that name and when the child is not a Button, so a test can use it
  // to show that a button is absent.
  eng::Button* button(const std::string& name) {
    return dynamic_cast<eng::Button*>(o->interface().ui_root()->find_child(name));
  }
  std::string title() { return o->labels().info_title()->text(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) tree.process_frame(1.0 / 60.0);
  }
  // Emits the button's signal directly, without a mouse event, then runs 400 frames of 1/60 s,
  // about 6.7 s. A failed ASSERT leaves only this helper; the calling test goes on.
  void follow_and_land() {
    button("Follow")->pressed.emit();
    frames(400);  // the flight is over
    ASSERT_FALSE(o->rig->is_flying());
  }
};

TEST_F(FollowPanel, TheButtonFollowsTheProcessionUnderWay) {
  ASSERT_TRUE(button("Follow"));
  follow_and_land();
  EXPECT_EQ(o->follow().followed(), 0);
  EXPECT_EQ(o->follow().followed_nation(), 1);
  EXPECT_TRUE(o->labels().info_showing());
  EXPECT_EQ(title(), "Elamites");
  EXPECT_EQ(o->labels().info().kind, ov::Labels::InfoData::Kind::Follow);
  // The view rides with the procession.
  ov::RoutePos at = o->crowds().route_pos(0, 40.0);
  // Compared exactly: the point asked for uses the same 40.0 that the crowd file gives as the
  // procession's phase.
  EXPECT_EQ(o->rig->_t_target, at.pos);
  EXPECT_FLOAT_EQ(o->rig->_t_dist, 45.0f);
}

TEST_F(FollowPanel, NoButtonWithoutProcessions) {
  // The overview made in SetUp has already started with this file present, so the file is removed
  // and a second overview becomes the root. o must be set again, since it would otherwise still
  // point at the first one.
  std::filesystem::remove(dir + "/data/overview/agents.json");
  o = static_cast<ov::Overview*>(tree.set_root(std::make_unique<ov::Overview>()));
  tree.process_frame(1.0 / 60.0);
  EXPECT_FALSE(o->follow().available());
  EXPECT_EQ(button("Follow"), nullptr);
  // Shows that the interface was built, so the null above means that this one button was left out.
  ASSERT_TRUE(button("About"));
}

TEST_F(FollowPanel, AClickOnAPlaceEndsTheFollowing) {
  follow_and_land();
  // The first label shown in front of the camera.
  const ov::Labels::Entry* hit = nullptr;
  // A point behind the camera has no usable place on the screen, so such labels are passed over,
  // as are hidden ones.
  for (const auto& e : o->labels().entries())
    if (e.node->is_visible_in_tree() && !o->rig->cam->is_position_behind(e.node->global_position())) {
      hit = &e;
      break;
    }
  // Must stop the test here, because hit is dereferenced next.
  ASSERT_TRUE(hit) << "no label in view to click";
  // Projects the label's scene position back to the screen, so the click falls on the label
  // wherever the camera has landed.
  o->_on_click(o->rig->cam->unproject_position(hit->node->global_position()));
  frames(1);
  EXPECT_EQ(o->follow().followed(), -1);
  EXPECT_EQ(o->labels().info().kind, ov::Labels::InfoData::Kind::Place);
  EXPECT_EQ(o->labels().info().place.id, hit->data.id);
  EXPECT_TRUE(o->rig->is_flying());  // to the place, not held on the procession
}

TEST_F(FollowPanel, ClosingThePanelEndsTheFollowing) {
  struct Case {
    const char* how;
  } cases[] = {{"close button"}, {"click on empty ground"}};
  // Each round starts the follow mode again on the same overview, so the second also shows that it
  // can be restarted after the panel was closed.
  for (const auto& c : cases) {
    follow_and_land();
    if (std::string(c.how) == "close button")
      button("Close")->pressed.emit();
    else
      o->_on_click({-500.0f, -500.0f});
    EXPECT_FALSE(o->labels().info_showing()) << c.how;
    // Taken before any further frame runs; after half a second of frames the target must still be
    // exactly this point.
    glm::vec3 held = o->rig->_t_target;
    frames(30);
    EXPECT_EQ(o->follow().followed(), -1) << c.how;
    EXPECT_EQ(o->rig->_t_target, held) << c.how;  // the view no longer rides along
  }
}

TEST_F(FollowPanel, StartedFromTheAboutTextThePanelStaysWide) {
  o->_show_about();
  ASSERT_TRUE(o->labels().link()->visible());
  // The press must replace the About text, keep its -640 width and hide its link, which belongs to
  // that text alone.
  button("Follow")->pressed.emit();
  frames(1);
  EXPECT_EQ(title(), "Elamites");
  EXPECT_FLOAT_EQ(o->labels().panel()->offset(eng::Side::Left), -640.0f);
  EXPECT_FALSE(o->labels().link()->visible());
  // From a place it stays narrow.
  o->_show_info(record("gate"), false);
  // No frame runs between the press and the check, so the press itself has to leave the -400 width
  // in place.
  button("Follow")->pressed.emit();
  EXPECT_FLOAT_EQ(o->labels().panel()->offset(eng::Side::Left), -400.0f);
}

TEST_F(FollowPanel, ALanguageSwitchKeepsFollowingInTheNewLanguage) {
  follow_and_land();
  o->interface().set_language("ja");
  frames(1);
  EXPECT_EQ(o->follow().followed(), 0);
  EXPECT_EQ(title(), "エラム人");
  frames(40);
  auto* text = static_cast<eng::Label*>(o->interface().ui_root()->find_child("InfoText"));
  ASSERT_TRUE(text);
  // rfind with start 0 can match only at the beginning, so this tests that the text starts with
  // the Japanese sentence and a blank line; what follows is left open.
  EXPECT_EQ(text->text().rfind("スーサから。\n\n", 0), 0u) << text->text();
  EXPECT_EQ(o->follow().followed(), 0);
}

TEST_F(FollowPanel, StartingStopsAShowingTourAndQuiz) {
  FakeActivity tour, quiz;
  o->activities.tour = &tour;
  o->activities.quiz = &quiz;
  tour.shown = quiz.shown = true;
  // Both fakes turn shown off only in stop(), and no frame runs before the checks, so the press
  // itself must have stopped them.
  button("Follow")->pressed.emit();
  EXPECT_FALSE(tour.shown);
  EXPECT_FALSE(quiz.shown);
  // Stopping the follow mode (as the quiz's start does) leaves the panel.
  o->activities.follow->stop();
  EXPECT_EQ(o->follow().followed(), -1);
  EXPECT_TRUE(o->labels().info_showing());
  // The fakes are locals and die with this test body, while the overview lives on in the tree; the
  // pointers must be cleared first.
  o->activities.tour = o->activities.quiz = nullptr;
}

}  // namespace
