// The overview's frame: what reads the camera reads this frame's camera,
// and the parts that lead the visitor are asked at their places in the
// frame and of a click.
#include <gtest/gtest.h>

#include <map>

#include "engine/render/renderer.h"
#include "engine/scene3d/camera_3d.h"
#include "engine/scene3d/label_3d.h"
#include "engine/scene3d/light_3d.h"
#include "engine/ui/label.h"
#include "scripts/overview/orbit_camera.h"
#include "scripts/overview/overview_lighting.h"
#include "scripts/overview/place_labels.h"
#include "tests/overview_logic/fake_activity.h"
#include "tests/overview_logic/overview_ui_fixture.h"

namespace {

using ovtest::FakeActivity;
using ovtest::FakeMap;

// Keeps the global shader values; draws nothing.
class GlobalsOnly : public eng::Renderer {
 public:
  eng::RendererTier tier() const override { return eng::RendererTier::Desktop; }
  void render_frame(eng::SceneTree&, glm::ivec2, unsigned, const std::vector<const eng::CanvasDrawList*>&) override {}
  std::shared_ptr<eng::Image> capture_frame(std::string* = nullptr) override { return nullptr; }
  const eng::FrameStats& stats() const override { return stats_; }
  void set_global(const std::string& name, eng::ShaderGlobal value) override { globals_[name] = value; }
  // Null for a name that was never set. The pointer stays good while other names are added, since
  // a std::map does not move its entries.
  const eng::ShaderGlobal* global(const std::string& name) const override {
    auto it = globals_.find(name);
    return it == globals_.end() ? nullptr : &it->second;
  }
  void set_submission_enabled(bool) override {}
  void set_fixed_time_step(double) override {}

 private:
  eng::FrameStats stats_;
  std::map<std::string, eng::ShaderGlobal> globals_;
};

class FrameOrder : public ovtest::OverviewUi {
 protected:
  const ov::Labels::Entry& entry(const std::string& id) {
    for (auto& e : o->labels().entries())
      if (e.data.id == id) return e;
    // There is no entry to refer to here, so an unknown id throws, and the test framework reports
    // the exception as a failure of that test.
    throw std::runtime_error("no label " + id);
  }
};

// The rig eases a long way in one frame; the camera's readers must see
// where it went, not where it was.
TEST_F(FrameOrder, CameraReadersSeeThisFramesCamera) {
  // A local that the tree holds by plain pointer as its renderer service; the last line of the
  // test takes it out again before it is destroyed.
  GlobalsOnly renderer;
  tree.set_service<eng::Renderer>(&renderer);
  const auto& hall = entry("apadana");
  glm::vec3 at = ov::Overview::site_to_scene(hall.data.pos.x, hall.data.pos.y, hall.data.pos.z);
  o->rig->set_view(at, -62.0f, -30.0f, 400.0f);
  tree.process_frame(1.0 / 60.0);
  o->rig->set_view(at, -62.0f, -30.0f, 3000.0f, false);  // eases out toward 3000 m
  glm::vec3 before = o->rig->cam->global_position();
  // One long step of 0.25 s makes the camera travel far within a single frame, so values from
  // before and after the move are easy to tell apart.
  tree.process_frame(0.25);
  glm::vec3 now = o->rig->cam->global_position();
  // Guards the checks below: with a camera that barely moved, a reader one frame late could pass
  // them too.
  ASSERT_GT(glm::distance(before, now), 200.0f) << "the rig hardly moved; the case shows nothing";

  const auto* cam = renderer.global("ov_cam");
  ASSERT_TRUE(cam);
  EXPECT_EQ(std::get<glm::vec3>(*cam), now);
  EXPECT_FLOAT_EQ(o->lighting().sun()->shadow_max_distance, ov::Overview::shadow_distance_for(o->rig->dist, false));
  float dd = glm::distance(now, hall.node->global_position());
  EXPECT_FLOAT_EQ(hall.node->modulate.a, float(ov::label_opacity(hall.data.tier, hall.data.id, dd)));
  // The counterpart of the check above: the opacity worked out from the old camera position must
  // differ, or the match with the new one would prove nothing.
  EXPECT_NE(float(ov::label_opacity(hall.data.tier, hall.data.id, glm::distance(before, hall.node->global_position()))),
            hall.node->modulate.a);
  tree.set_service<eng::Renderer>(nullptr);
}

TEST_F(FrameOrder, ClicksGoToTheQuizWhileItsPanelShows) {
  FakeActivity quiz;
  o->activities.quiz = &quiz;
  const auto& hall = entry("apadana");
  glm::vec3 p = ov::Overview::site_to_scene(hall.data.pos.x, hall.data.pos.y, hall.data.pos.z);
  o->rig->set_view(p, -62.0f, -30.0f, 400.0f);
  tree.process_frame(1.0 / 60.0);
  // Needs the frame just run, so that the camera already stands at the view set above when the
  // hall's point is projected.
  glm::vec2 on_label = o->rig->cam->unproject_position(p);
  quiz.shown = true;
  // Two clicks, one on the hall's label and one near the screen's corner. Both must reach the
  // quiz, and neither may open the panel or start a flight.
  o->_on_click(on_label);
  o->_on_click({5, 5});
  EXPECT_EQ(quiz.clicks, (std::vector<std::string>{"apadana", ""}));
  EXPECT_FALSE(o->labels().info_showing());
  EXPECT_FALSE(o->rig->is_flying());
  quiz.shown = false;
  // The same screen point again, now with the quiz hidden: the panel opens and the quiz's list
  // stays at two clicks.
  o->_on_click(on_label);
  EXPECT_EQ(quiz.clicks.size(), 2u);
  EXPECT_TRUE(o->labels().info_showing());
  o->activities.quiz = nullptr;
}

TEST_F(FrameOrder, AShowingTourHidesTheLabelsOfACloseView) {
  FakeActivity tour;
  o->activities.tour = &tour;
  tour.shown = true;
  const auto& hall = entry("apadana");
  // A highlighted place clear of the hall's label on the screen (labels
  // give way to the highlighted one where they overlap).
  o->labels().set_highlight("treasury");
  glm::vec3 p = ov::Overview::site_to_scene(hall.data.pos.x, hall.data.pos.y, hall.data.pos.z);
  // 699 lies just under the limit and 700, tried after the loop, is the first distance at which
  // the hall's label shows again. Below it only the highlighted place keeps its label.
  for (float d : {400.0f, 699.0f}) {
    o->rig->set_view(p, -62.0f, -30.0f, d);
    tree.process_frame(1.0 / 60.0);
    for (auto& e : o->labels().entries()) EXPECT_EQ(e.node->visible(), e.data.id == "treasury") << e.data.id << " at " << d;
  }
  o->rig->set_view(p, -62.0f, -30.0f, 700.0f);
  tree.process_frame(1.0 / 60.0);
  EXPECT_TRUE(hall.node->visible());
  o->activities.tour = nullptr;
}

TEST_F(FrameOrder, HelpLineOnlyWhileNeitherTourNorQuizShows) {
  FakeActivity tour, quiz;
  o->activities.tour = &tour;
  o->activities.quiz = &quiz;
  auto* help = static_cast<eng::Label*>(o->interface().ui_root()->find_child("Help"));
  ASSERT_TRUE(help);
  struct Case {
    // All four combinations of the two activities are tried; the help line is expected in the
    // first alone.
    bool tour, quiz, help;
  } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}, {true, true, false}};
  for (auto c : cases) {
    tour.shown = c.tour;
    quiz.shown = c.quiz;
    tree.process_frame(1.0 / 60.0);
    EXPECT_EQ(help->visible(), c.help) << c.tour << c.quiz;
  }
  // Clears every activity pointer at once, since the fakes end with this test while the overview
  // does not.
  o->activities = {};
}

TEST_F(FrameOrder, FollowRunsBeforeTheRigAndTheMapSeesWhereItWent) {
  FakeActivity follow;
  FakeMap map;
  o->activities.follow = &follow;
  o->activities.map = &map;
  // The follow activity is not showing and so gets no frame, but the map is still given the
  // camera. That makes this the first of the two cameras counted below.
  tree.process_frame(0.5);
  EXPECT_TRUE(follow.frames.empty());  // not following
  follow.shown = true;
  // The false lets the view ease, so the rig is moving during the next frame.
  o->rig->set_view(ov::Overview::site_to_scene(-130, 57, 20), -40.0f, -30.0f, 400.0f, false);
  tree.process_frame(0.5);
  // Exactly one call, with the tree's own delta passed on unchanged.
  EXPECT_EQ(follow.frames, std::vector<double>{0.5});
  ASSERT_EQ(map.cameras.size(), 2u);
  // The map takes site coordinates, so z is negated back into site y. The rig is read after the
  // frame, so the equality holds only if the map was told after the rig had moved.
  EXPECT_EQ(map.cameras.back().first, glm::vec2(o->rig->target.x, -o->rig->target.z));
  EXPECT_EQ(map.cameras.back().second, o->rig->yaw);
  // The yaw must have changed between the two frames; otherwise a map fed with the earlier camera
  // would pass as well.
  EXPECT_NE(map.cameras[0].second, map.cameras[1].second);
  // A shown place is marked visited.
  o->_show_info(entry("gate").data, false);
  EXPECT_EQ(map.visited, std::vector<std::string>{"gate"});
  o->activities = {};
}

}  // namespace
