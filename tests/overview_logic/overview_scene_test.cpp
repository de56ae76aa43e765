// The overview root built over a small content root of its own: a flat
// terrain at 5 m, one terrace part, and a floor grid that stands above the
// terrain in one place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/scene_tree.h"
#include "engine/gltf/gltf_loader.h"
#include "engine/gltf/gltf_writer.h"
#include "engine/io/content_root.h"
#include "engine/physics/static_body_3d.h"
#include "engine/scene3d/camera_3d.h"
#include "engine/scene3d/light_3d.h"
#include "engine/scene3d/label_3d.h"
#include "engine/scene3d/mesh_instance_3d.h"
#include "scripts/overview/orbit_camera.h"
#include "scripts/overview/overview.h"
#include "scripts/overview/overview_labels.h"
#include "scripts/overview/overview_lighting.h"
#include "tests/support/test_support.h"

namespace {

std::shared_ptr<eng::Mesh> flat_grid(float half, int cells, float y) {
  eng::SurfaceArrays a;
  for (int j = 0; j <= cells; ++j)
    for (int i = 0; i <= cells; ++i)
      a.positions.push_back({-half + 2 * half * i / cells, y, -half + 2 * half * j / cells});
  a.normals.assign(a.positions.size(), {0, 1, 0});
  auto id = [&](int i, int j) { return std::uint32_t(j * (cells + 1) + i); };
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i) {
      a.indices.insert(a.indices.end(), {id(i, j), id(i, j + 1), id(i + 1, j)});
      a.indices.insert(a.indices.end(), {id(i + 1, j), id(i, j + 1), id(i + 1, j + 1)});
    }
  auto m = std::make_shared<eng::Mesh>();
  auto mat = std::make_shared<eng::StandardMaterial>();
  mat->name = "terrain";
  m->add_surface(std::move(a), mat);
  return m;
}

class OverviewScene : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test::temp_dir("ov_scene");
    namespace fs = std::filesystem;
    fs::create_directories(dir + "/assets/models/site");
    fs::create_directories(dir + "/data/overview");
    std::string err;
    ASSERT_TRUE(eng::write_glb({{"ground", flat_grid(3000, 24, 5.0f), {}}},
                               dir + "/assets/models/site/ov_terrain.glb", &err)) << err;
    ASSERT_TRUE(eng::write_glb({{"column_apadana_hall_0", flat_grid(10, 1, 20.0f), {}},
                                {"shaft", flat_grid(10, 1, 22.0f), {}}},
                               dir + "/assets/models/site/columns.glb", &err)) << err;
    // A floor of 12 m over site x 0..10, y 0..10, and one of 1 m (under the terrain).
    std::ofstream(dir + "/data/overview/terrace_floor.json") << R"({"nx": 2, "ny": 1, "res": 10, "box": [0, 0, 20, 10]})";
    float v[2] = {12.0f, 1.0f};
    std::ofstream(dir + "/data/overview/terrace_floor.bin", std::ios::binary).write(
        reinterpret_cast<const char*>(v), sizeof v);
    saved = eng::ContentRoot::dir();
    eng::ContentRoot::set_dir(dir);
    eng::clear_gltf_cache();
  }
  void TearDown() override {
    eng::ContentRoot::set_dir(saved);
    eng::clear_gltf_cache();
  }
  ov::Overview* start(std::vector<std::string> args = {}) {
    tree.args = std::move(args);
    return static_cast<ov::Overview*>(tree.set_root(std::make_unique<ov::Overview>()));
  }
  std::string dir, saved;
  eng::SceneTree tree;
};

TEST_F(OverviewScene, BuildsTheSceneInItsStartOrder) {
  test::LogCapture log;
  auto* o = start();
  // Every absent part is named, the present one is not.
  EXPECT_TRUE(log.contains("overview: missing assets/models/site/terrace.glb"));
  EXPECT_TRUE(log.contains("overview: missing assets/models/site/ov_ajori.glb"));
  EXPECT_FALSE(log.contains("missing assets/models/site/columns.glb"));
  auto parts = tree.nodes_in_group("perf_parts");
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_TRUE(parts[0]->is_in_group("part_columns"));
  // The hall columns cast no shadow; other meshes do.
  auto* hall = dynamic_cast<eng::MeshInstance3D*>(parts[0]->find_child("column_apadana_hall_0"));
  auto* shaft = dynamic_cast<eng::MeshInstance3D*>(parts[0]->find_child("shaft"));
  ASSERT_TRUE(hall && shaft);
  EXPECT_EQ(hall->cast_shadow, eng::ShadowCasting::Off);
  EXPECT_EQ(shaft->cast_shadow, eng::ShadowCasting::On);
  // The terrain is tiled (the old node goes at the end of the frame), each
  // tile with its collider and its levels of detail made already.
  tree.process_frame(1.0 / 60.0);
  auto terrain = tree.nodes_in_group("perf_terrain");
  ASSERT_EQ(terrain.size(), 1u);
  auto tiles = terrain[0]->find_children_of<eng::MeshInstance3D>();
  EXPECT_EQ(tiles.size(), 36u);
  EXPECT_EQ(o->find_children_of<eng::StaticBody3D>(false).size(), tiles.size());
  for (auto* t : tiles)
    for (auto& s : t->mesh()->surfaces) EXPECT_TRUE(s.lods_known) << t->name();
  // Lights, camera and the first view.
  ASSERT_TRUE(o->lighting().sun() && o->lighting().moon() && o->rig && o->rig->cam);
  EXPECT_TRUE(o->rig->cam->is_current());
  EXPECT_FALSE(o->lighting().moon()->visible());
  EXPECT_EQ(o->lighting().sun()->shadow_cascades, 4);
  EXPECT_EQ(o->rig->_t_target, ov::Overview::site_to_scene(-330.0, 60.0, 8.0));
  EXPECT_EQ(o->hour(), 15.8);
}

TEST_F(OverviewScene, GroundHeightFromTheColliderAndTheFloorGrid) {
  auto* o = start();
  struct Case {
    float site_x, site_y, height;
  } cases[] = {{5, 5, 12.0f},      // the floor stands above the terrain
               {15, 5, 5.0f},      // a floor under the terrain changes nothing
               {-500, 300, 5.0f},  // off the grid: the ray alone
               {-1, 5, 12.0f},     // less than a cell west of the grid reads column 0
               {9000, 9000, 0.0f}};  // nothing below: 0
  for (auto c : cases) EXPECT_NEAR(o->_ground_height(c.site_x, -c.site_y), c.height, 1e-3) << c.site_x;
}

TEST_F(OverviewScene, SunShadowsFollowTheRigDistance) {
  struct Case {
    float dist, desktop, mobile;
  } cases[] = {{300, 780, 480}, {2500, 6000, 1800}, {50, 250, 150}};
  for (auto c : cases) {
    EXPECT_FLOAT_EQ(ov::Overview::shadow_distance_for(c.dist, false), c.desktop);
    EXPECT_FLOAT_EQ(ov::Overview::shadow_distance_for(c.dist, true), c.mobile);
  }
}

}  // namespace

namespace {

// Over the generated site: every place label floats above the ground under
// it, and not so high that it loses its place (within 150 m of the ground,
// the mountain's fort and peak excepted).
TEST(GeneratedSite, EveryLabelStandsOverItsPlace) {
  if (!eng::ContentRoot::exists("assets/models/site/ov_terrain.glb")) GTEST_SKIP() << "no generated site";
  eng::SceneTree tree;
  auto* o = static_cast<ov::Overview*>(tree.set_root(std::make_unique<ov::Overview>()));
  ASSERT_GE(o->labels().entries().size(), 30u);
  for (auto& e : o->labels().entries()) {
    glm::vec3 p = e.node->global_position();
    float ground = o->_ground_height(p.x, p.z);
    EXPECT_GT(p.y, ground + 1.0f) << e.data.id << " is buried: label at " << p.y << ", ground " << ground;
    if (e.data.id != "kuh_e_rahmat" && e.data.id != "fort") {
      EXPECT_LT(p.y, ground + 150.0f) << e.data.id << " floats far above its place";
    }
  }
}

}  // namespace
