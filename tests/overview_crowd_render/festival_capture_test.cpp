// The festival on the generated site: the whole overview started from the
// build's content, a view of the great stairway and the gate at a fixed
// simulation time. Figures show where their routes pass, and walk on
// between two simulation times.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/scene_tree.h"
#include "engine/io/content_root.h"
#include "engine/io/json.h"
#include "engine/scene3d/camera_3d.h"
#include "scripts/overview/orbit_camera.h"
#include "scripts/overview/overview.h"
#include "scripts/overview/overview_agents.h"
#include "tests/overview_crowd_render/gl_once.h"
#include "tests/support/test_support.h"

namespace {

constexpr glm::ivec2 SIZE{320, 180};

class Festival : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!eng::ContentRoot::exists("assets/models/site/ov_terrain.glb")) GTEST_SKIP() << "no generated site";
    std::string err;
    auto crowd = eng::load_json("data/overview/agents.json", &err);
    if (!crowd || eng::json_member(*crowd, "agents").empty()) GTEST_SKIP() << "no crowds baked yet";
    agents_ = eng::json_member(*crowd, "agents");
    auto& g = crowdtest::gl();
    ASSERT_TRUE(g.renderer) << g.error;
    tree_.set_service<eng::Renderer>(g.renderer);
    o_ = static_cast<ov::Overview*>(tree_.set_root(std::make_unique<ov::Overview>()));
  }
  void TearDown() override { tree_.set_root(nullptr); }

  std::shared_ptr<eng::Image> frame(double sim_time, const std::string& name) {
    auto& g = crowdtest::gl();
    {
      o_->sim_time = sim_time - 1.0 / 60.0;
      tree_.process_frame(1.0 / 60.0);
      g.renderer->render_frame(tree_, SIZE, g.ctx->target_framebuffer(), {});
    }
    auto img = g.renderer->capture_frame();
    std::filesystem::create_directories("render_captures");
    img->save_png("render_captures/festival_" + name + ".png");
    return img;
  }
  void show_agents(bool on) {
    for (eng::Node* n : tree_.nodes_in_group("perf_agents"))
      if (auto* n3 = dynamic_cast<eng::Node3D*>(n)) n3->set_visible(on);
  }
  // Pixels where the figures change the picture.
  std::vector<bool> figures_at(double sim_time, const std::string& name) {
    show_agents(true);
    auto with = frame(sim_time, name);
    show_agents(false);
    auto without = frame(sim_time, name + "_empty");
    show_agents(true);
    std::vector<bool> m(std::size_t(SIZE.x * SIZE.y));
    for (int y = 0; y < SIZE.y; ++y)
      for (int x = 0; x < SIZE.x; ++x)
        m[std::size_t(y * SIZE.x + x)] =
            glm::length(glm::vec3(with->get_pixel(x, y)) - glm::vec3(without->get_pixel(x, y))) > 0.04f;
    return m;
  }
  // The agents standing in view at sim_time (route_pos on screen), and how
  // many of them have figure pixels within two pixels.
  std::pair<int, int> agents_shown(const std::vector<bool>& mask, double sim_time) {
    o_->sim_time = sim_time;
    eng::Camera3D* cam = o_->rig->cam;
    int in_view = 0, shown = 0;
    for (const auto& a : agents_) {
      if (!a.is_array() || a.size() < 7 || !a[0].is_string() || a[0] == "bird") continue;
      glm::vec3 p = o_->crowds().route_pos(int(eng::json_at(a, 1)), eng::json_at(a, 2)).pos + glm::vec3(0, 0.8f, 0);
      if (cam->is_position_behind(p) || glm::length(p - cam->global_position()) > 200.0f) continue;
      glm::vec2 s = cam->unproject_position(p, glm::vec2(SIZE));
      if (s.x < 2 || s.y < 2 || s.x >= SIZE.x - 2 || s.y >= SIZE.y - 2) continue;
      ++in_view;
      bool hit = false;
      for (int dy = -2; dy <= 2 && !hit; ++dy)
        for (int dx = -2; dx <= 2 && !hit; ++dx) hit = mask[std::size_t((int(s.y) + dy) * SIZE.x + int(s.x) + dx)];
      shown += hit;
    }
    return {in_view, shown};
  }

  eng::SceneTree tree_;
  ov::Overview* o_ = nullptr;
  eng::Json agents_;
};

int count(const std::vector<bool>& m) { return int(std::count(m.begin(), m.end(), true)); }

TEST_F(Festival, TheProcessionOnTheStairwayAndAtTheGate) {
  // From above the foot of the stairway toward the gate (site (-146, 185, 18)).
  o_->rig->set_view({-185.0f, 10.0f, -185.0f}, -75.0f, -32.0f, 90.0f);
  auto a = figures_at(200.0, "stairway_a");
  auto [in_view, shown] = agents_shown(a, 200.0);
  EXPECT_GT(count(a), 60) << "hardly any figure pixels";
  ASSERT_GT(in_view, 10) << "no procession in this view at this time";
  // Most figures show where route_pos puts them (the rest stand behind walls).
  EXPECT_GT(shown, in_view / 2) << shown << " of " << in_view;
  RecordProperty("figures_shown", std::to_string(shown) + " of " + std::to_string(in_view));
  // Three seconds later they have walked on.
  auto b = figures_at(203.0, "stairway_b");
  int changed = 0;
  for (std::size_t i = 0; i < a.size(); ++i) changed += a[i] != b[i];
  EXPECT_GT(changed, count(a) / 5) << "the figures stand still";
}

}  // namespace
