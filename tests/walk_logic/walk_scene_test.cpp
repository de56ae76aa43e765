// The walk-through root over small content roots of its own: the interior
// boxes and the roof index that raise the exposure, the exposure easing into
// a hall, the start pose, the options, and a layout file that is missing,
// malformed or names a missing kit model.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/scene_tree.h"
#include "engine/gltf/gltf_loader.h"
#include "engine/gltf/gltf_writer.h"
#include "engine/io/content_root.h"
#include "engine/physics/shape_3d.h"
#include "engine/physics/collision_shape_3d.h"
#include "engine/physics/static_body_3d.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_file.h"
#include "engine/scene3d/camera_3d.h"
#include "engine/scene3d/environment.h"
#include "engine/scene3d/light_3d.h"
#include "engine/scene3d/mesh_instance_3d.h"
#include "engine/scene3d/multi_mesh.h"
#include "engine/scene3d/world_environment.h"
#include "engine/ui/ui_system.h"
#include "scripts/main.h"
#include "scripts/player.h"
#include "scripts/site_frame.h"
#include "tests/support/test_support.h"

namespace {

using walk::Main;

// Roof rows are written as in the layout file: x0, y0, x1, y1, the lowest and highest z, and the
// boost, in site coordinates with z up.
eng::OrderedJson rows(const char* text) { return eng::OrderedJson::parse(text); }

// The points are site coordinates. A point on a face is in neither of the boxes that share it, and
// outside every box and roof the boost is 1.0.
TEST(InteriorBoost, BoxesHoldPointsStrictlyInsideAndTheFirstWins) {
  // The roof index is static and outlives a test, so it is emptied first; a roof left by another
  // test could otherwise answer for a point outside the boxes.
  Main::_index_roofs(rows("[]"));
  struct Case {
    const char* what;
    glm::dvec3 p;
    double boost;
  };
  const Case cases[] = {
      {"gate", {-150.0, 185.0, 13.0}, 1.4},
      {"apadana hall", {-130.0, 57.0, 16.3}, 4.0},
      {"north portico", {-130.0, 95.0, 16.3}, 1.6},
      {"west portico", {-175.0, 57.0, 16.3}, 1.6},
      {"east portico", {-90.0, 57.0, 16.3}, 1.6},
      {"hall's west face, shared with the west portico", {-161.0, 57.0, 16.3}, 1.0},
      {"hall's north face, shared with the portico", {-130.0, 88.1, 16.3}, 1.0},
      {"on the hall floor", {-130.0, 57.0, 14.61}, 1.0},
      {"just above the hall floor", {-130.0, 57.0, 14.62}, 4.0},
      {"above the hall roof", {-130.0, 57.0, 36.5}, 1.0},
      {"the stairway foot", {-214.0, 184.1, 1.95}, 1.0},
  };
  // The hall spans z 14.61 to 36: its floor height itself gives 1.0, one centimetre higher gives
  // 4.0, and 36.5 is above it.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Main::interior_boost(c.p), c.boost) << c.what;
}

TEST(InteriorBoost, RoofCells) {
  // Cells of 2 m: a row from x 0.5 to 3.5 covers cells 0 and 1 (x 0..4).
  Main::_index_roofs(rows("[[0.5, 0.5, 3.5, 3.5, 10.0, 20.0, 2.0]]"));
  struct Case {
    const char* what;
    glm::dvec3 p;
    double boost;
  };
  // A cell is the coordinate divided by 2 and rounded down, so -0.01 falls in cell -1 and not in
  // cell 0. The whole cell is roofed even where the row covers part of it, as at x 0. In height
  // there is some slack below z_lo, more than 0.4 m and less than 0.6 m, and none at z_hi.
  for (const Case& c : {Case{"inside", {1.0, 1.0, 15.0}, 2.0},
                        Case{"0.4 m below z_lo", {1.0, 1.0, 9.6}, 2.0},
                        Case{"0.6 m below z_lo", {1.0, 1.0, 9.4}, 1.0},
                        Case{"at z_hi exactly", {1.0, 1.0, 20.0}, 1.0},
                        Case{"x 0 (cell 0 begins)", {0.0, 1.0, 15.0}, 2.0},
                        Case{"x 3.99 (cell 1 ends)", {3.99, 1.0, 15.0}, 2.0},
                        Case{"x 4 (cell 2)", {4.0, 1.0, 15.0}, 1.0},
                        Case{"x -0.01 (cell -1)", {-0.01, 1.0, 15.0}, 1.0},
                        Case{"y 3.9", {1.0, 3.9, 15.0}, 2.0}})
    EXPECT_DOUBLE_EQ(Main::interior_boost(c.p), c.boost) << c.what;

  // Equal boosts over one cell: the earlier row's height range holds; a
  // greater boost takes the cell.
  Main::_index_roofs(rows("[[0, 0, 2, 2, 10, 20, 2.0], [0, 0, 2, 2, 30, 40, 2.0], [2, 0, 4, 2, 10, 20, 1.5],"
                          " [2, 0, 4, 2, 30, 40, 2.5]]"));
  // A cell keeps one row, not a list. Over cell (0, 0) the two boosts tie at 2.0, so the first
  // row's range of 10 to 20 stays and a height of 35 finds nothing.
  EXPECT_DOUBLE_EQ(Main::interior_boost({1, 1, 15}), 2.0);
  EXPECT_DOUBLE_EQ(Main::interior_boost({1, 1, 35}), 1.0);
  // Over cell (1, 0) the 2.5 replaces the 1.5 together with its height range, so 15 is no longer
  // under a roof while 35 is.
  EXPECT_DOUBLE_EQ(Main::interior_boost({3, 1, 15}), 1.0);
  EXPECT_DOUBLE_EQ(Main::interior_boost({3, 1, 35}), 2.5);
  // Boxes come before roofs; rows too short or not numbers are skipped.
  Main::_index_roofs(rows("[[-140, 50, -120, 60, 14, 40, 9.0], [0, 0, 2], [\"a\", 0, 2, 2, 0, 1, 3]]"));
  // The roof row over this point offers 9.0, but the hall's box answers first with 4.0.
  EXPECT_DOUBLE_EQ(Main::interior_boost({-130, 57, 20}), 4.0);
  // The first row alone is indexed: x -140 to -120 gives 10 cells and y 50 to 60 gives 5. A row
  // that ends exactly on a cell border does not take the next cell, or there would be 11 by 6.
  EXPECT_EQ(Main::_roofed.size(), 50u);
  Main::_index_roofs(rows("[]"));
  EXPECT_TRUE(Main::_roofed.empty());
}

// These tables go by the model's name. A longer name can differ from its family: relief_farvahar
// is drawn to 200 while relief_nobles_l has 160, and veg_tree casts a shadow while veg_shrub does
// not. A name that is not listed gets 0.
TEST(WalkTables, DrawDistancesShadowsAndCells) {
  EXPECT_EQ(Main::vis_end("veg_grass"), 70.0f);
  EXPECT_EQ(Main::vis_end("relief_farvahar"), 200.0f);
  EXPECT_EQ(Main::vis_end("relief_nobles_l"), 160.0f);
  EXPECT_EQ(Main::vis_end("merlon"), 450.0f);
  EXPECT_EQ(Main::vis_end("anything_else"), 0.0f);
  EXPECT_FALSE(Main::casts_shadow("brazier"));
  EXPECT_FALSE(Main::casts_shadow("veg_shrub"));
  EXPECT_TRUE(Main::casts_shadow("veg_tree"));
  // Cells are 24 m wide in scene x and z, rounded down: -0.1 is in cell -1, 23.9 in cell 0, 48
  // opens cell 2 and -24 opens cell -1. The height plays no part.
  EXPECT_EQ(Main::chunk_of({-0.1f, 0.0f, 23.9f}), std::make_pair(-1, 0));
  EXPECT_EQ(Main::chunk_of({48.0f, 0.0f, -24.0f}), std::make_pair(2, -1));
}

// A content root of its own: a flat site model, the scene file, the string
// tables and a layout file as the test writes it.
class WalkScene : public ::testing::Test {
 protected:
  // The files written here are what a test starts from; it adds its layout, and any further model,
  // before calling start(). The scene file and the string tables are copies of the real ones, so a
  // change to those reaches these tests.
  void SetUp() override {
    namespace fs = std::filesystem;
    dir = test::temp_dir("walk_scene");
    fs::create_directories(dir + "/assets/models/site");
    fs::create_directories(dir + "/assets/models/kit");
    fs::create_directories(dir + "/data/layout");
    fs::create_directories(dir + "/scenes");
    fs::copy_file(test::source_dir() + "/scenes/walk.json", dir + "/scenes/walk.json");
    fs::copy(test::source_dir() + "/i18n", dir + "/i18n");
    std::string err;
    // The ground is an 800 m square at height 0. The two small plates carry names that must get no
    // collider, and at 3 m they are the highest part of the site, which the flight test counts on.
    ASSERT_TRUE(eng::write_glb({{"ground", plate(-400, 400, -400, 400, 0.0f), {}},
                                {"wall_nocol", plate(-300, -290, -300, -290, 3.0f), {}},
                                {"guardian_bull", plate(-280, -270, -300, -290, 3.0f), {}}},
                               dir + "/assets/models/site/plain.glb", &err))
        << err;
    // Two mesh nodes in one kit model, so that each row of reliefs has to show up once for "slab"
    // and once for "cap".
    ASSERT_TRUE(eng::write_glb({{"slab", plate(-1, 1, -1, 1, 0.5f), {}}, {"cap", plate(-1, 1, -1, 1, 1.0f), {}}},
                               dir + "/assets/models/kit/relief_guards.glb", &err))
        << err;
    ASSERT_TRUE(eng::write_glb({{"leaf", plate(-1, 1, -1, 1, 0.5f), {}}}, dir + "/assets/models/kit/veg_grass.glb",
                               &err))
        << err;
    // The content root is shared by the whole process, so the old one is kept for TearDown to put
    // back.
    saved = eng::ContentRoot::dir();
    eng::ContentRoot::set_dir(dir);
    // Each test writes its models under the same names, so one that an earlier test loaded must
    // not be served again from the cache.
    eng::clear_gltf_cache();
  }
  void TearDown() override {
    // The scene goes first, while the content root it was loaded from is still set.
    tree.set_root(nullptr);
    eng::ContentRoot::set_dir(saved);
    eng::clear_gltf_cache();
  }
  // A square at height y (scene frame), x0..x1 by z0..z1.
  static std::shared_ptr<eng::Mesh> plate(float x0, float x1, float z0, float z1, float y) {
    eng::SurfaceArrays a;
    a.positions = {{x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}};
    a.normals.assign(4, {0, 1, 0});
    // Both triangles run counter-clockwise seen from above, so their faces point up like the
    // normals. With the other order the plate would face down.
    a.indices = {0, 1, 2, 0, 2, 3};
    auto m = std::make_shared<eng::Mesh>();
    m->add_surface(std::move(a), std::make_shared<eng::StandardMaterial>());
    return m;
  }
  // The stream is a temporary that is closed at the end of the statement, so the file is complete
  // when start() reads it.
  void layout(const std::string& text) { std::ofstream(dir + "/data/layout/slice.json") << text; }
  // The arguments go into the tree before the root does, because the scene reads them while it is
  // being built. The tree owns the root; the pointer returned is null when the file did not load
  // or its root is not a Main, so callers assert on it first.
  Main* start(std::vector<std::string> args = {}) {
    tree.args = std::move(args);
    std::string err;
    auto root = eng::load_scene("scenes/walk.json", &err);
    EXPECT_TRUE(root) << err;
    return root ? dynamic_cast<Main*>(tree.set_root(std::move(root))) : nullptr;
  }
  // The nodes are looked for below m->world and stay owned by the tree; the pointers are good as
  // long as the scene stands.
  template <class T>
  std::vector<T*> world_nodes(Main* m) {
    return m->world->find_children_of<T>();
  }
  std::string dir, saved;
  eng::SceneTree tree;
  // Declared after the tree it refers to, so it is built later and destroyed earlier.
  eng::UiSystem ui{tree};
};

TEST_F(WalkScene, BuildsLightSiteInstancesAndThePlayer) {
  // An instance row is x, y, z, a turn and an optional scale, in site coordinates. A row of
  // column_bodies is x, y, z and a radius.
  layout(R"({"instances": {
      "relief_guards": [[10, 20, 0, 90], [11, 21, 0, 0, 2.0], [40, 20, 0, 0]],
      "veg_grass": [[0, 0, 0, 0]],
      "column_apadana_hall": [[5, 5, 0, 0]]},
    "roofed": [[100, 100, 110, 110, 0, 10, 3.0]],
    "column_bodies": [[-5, -5, 0, 0.45]]})");
  // The column row needs a model file of its name, or a missing asset would be reported and the
  // check for an empty log would fail. Its shape does not matter here.
  std::filesystem::copy_file(dir + "/assets/models/kit/veg_grass.glb",
                             dir + "/assets/models/kit/column_apadana_hall.glb");
  test::LogCapture log;
  Main* m = start();
  ASSERT_TRUE(m);
  EXPECT_TRUE(log.warnings.empty()) << log.warnings.front();
  // Light: AgX, the automatic exposure at its base scale, the sun of the
  // preset's hour, no haze needed outdoors but one volume per interior.
  ASSERT_TRUE(m->env && m->cam_attr);
  EXPECT_EQ(m->env->tonemap, eng::Environment::ToneMapper::AgX);
  EXPECT_TRUE(m->cam_attr->auto_exposure_enabled);
  EXPECT_FLOAT_EQ(m->cam_attr->auto_exposure_scale, Main::EXPOSURE_SCALE);
  ASSERT_TRUE(m->sun);
  const auto& p = Sun::PRESETS.at("nowruz_afternoon");
  // The light's direction is the way its rays travel and Sun::direction points the opposite way,
  // hence the minus sign.
  EXPECT_NEAR(glm::dot(-m->sun->direction(), Sun::direction(p.day, p.hour)), 1.0f, 1e-5f);
  EXPECT_TRUE(m->sun->shadow_enabled);
  EXPECT_EQ(m->sun->shadow_cascades, 4);
  auto fogs = world_nodes<eng::FogVolume>(m);
  // One volume for each of the five interior boxes, in the order of the boxes: the hall is the
  // second.
  ASSERT_EQ(fogs.size(), 5u);
  EXPECT_NEAR(fogs[1]->size.x, 61.0f, 1e-3f);  // the hall: x -161..-100
  EXPECT_NEAR(fogs[1]->size.z, 61.0f, 1e-3f);  // y 27.1..88.1
  EXPECT_NEAR(fogs[1]->position().y, (14.61f + 36.0f) / 2, 1e-3f);
  // Scene z is minus site y, so the middle of y 27.1 to 88.1 lies at z -57.6.
  EXPECT_NEAR(fogs[1]->position().z, -(27.1f + 88.1f) / 2, 1e-3f);
  // The site's collider, but none for "nocol" and "guardian" nodes.
  int ground = 0, others = 0;
  // Adding the bool counts the nodes that have a body, the ground apart from the rest.
  for (auto* mi : world_nodes<eng::MeshInstance3D>(m)) {
    bool body = mi->find_child_of<eng::StaticBody3D>(false) != nullptr;
    (mi->name() == "ground" ? ground : others) += body;
  }
  EXPECT_EQ(ground, 1);
  EXPECT_EQ(others, 0);
  // Two cells for the reliefs (scene x 10, 11 share cell 0; 40 is cell 1), each
  // mesh node in each; draw distance, shadows; a four-value row at scale 1.
  std::map<std::string, eng::MultiMeshInstance3D*> mm;
  for (auto* b : world_nodes<eng::MultiMeshInstance3D>(m)) mm[b->name()] = b;
  // Two relief nodes in two cells make four, and the grass makes the fifth; the column row adds
  // none.
  ASSERT_EQ(mm.size(), 5u);
  // The name is model, mesh node, cell x and cell z. Site y 20 becomes scene z -20, which is in
  // cell -1.
  ASSERT_TRUE(mm.count("relief_guards_slab_0_-1"));
  ASSERT_TRUE(mm.count("relief_guards_cap_1_-1"));
  ASSERT_TRUE(mm.count("veg_grass_leaf_0_0"));
  auto* slab = mm["relief_guards_slab_0_-1"];
  EXPECT_EQ(slab->multimesh->instance_count(), 2u);
  EXPECT_EQ(slab->visibility_range_end, 160.0f);
  EXPECT_EQ(slab->cast_shadow, eng::ShadowCasting::On);
  EXPECT_NEAR(glm::length(slab->multimesh->transform(0).basis[0]), 1.0f, 1e-6f);
  // The length of a basis column is the scale: the second row gives 2.0 as its fifth value.
  EXPECT_NEAR(glm::length(slab->multimesh->transform(1).basis[0]), 2.0f, 1e-6f);
  EXPECT_NEAR(slab->multimesh->transform(0).origin.z, -20.0f, 1e-5f);
  EXPECT_EQ(mm["veg_grass_leaf_0_0"]->cast_shadow, eng::ShadowCasting::Off);
  EXPECT_EQ(mm["veg_grass_leaf_0_0"]->visibility_range_end, 70.0f);
  // Column bodies: the listed one (r 0.45, 3 m) and one per "column_" row
  // (r 0.85, 6 m), nothing drawn for the columns.
  std::vector<eng::CylinderShape3D*> cyl;
  for (auto* s : world_nodes<eng::CollisionShape3D>(m))
    if (auto* c = dynamic_cast<eng::CylinderShape3D*>(s->shape().get())) cyl.push_back(c);
  // The listed bodies come before those made from the column rows, and the checks by index rely on
  // that order.
  ASSERT_EQ(cyl.size(), 2u);
  EXPECT_FLOAT_EQ(cyl[0]->radius(), 0.45f);
  EXPECT_FLOAT_EQ(cyl[0]->height(), 3.0f);
  EXPECT_FLOAT_EQ(cyl[1]->radius(), 0.85f);
  EXPECT_FLOAT_EQ(cyl[1]->height(), 6.0f);
  // The roof index came from the file.
  EXPECT_DOUBLE_EQ(Main::interior_boost({105, 105, 5}), 3.0);
  // The player at the stairway foot, facing grid east (scene +x).
  ASSERT_TRUE(m->player);
  EXPECT_NEAR(glm::distance(m->player->position(), site::site_to_scene(-214.0, 184.1, 0.3)), 0.0f, 1e-4f);
  // A node looks along its own -z axis, so forward is the third basis column negated.
  glm::vec3 fwd = -m->player->global_transform().basis[2];
  EXPECT_NEAR(fwd.x, 1.0f, 1e-5f);
  EXPECT_TRUE(m->player->camera()->is_current());
}

TEST_F(WalkScene, OptionsDropShadowsAndVegetation) {
  layout(R"({"instances": {"relief_guards": [[10, 20, 0, 90]], "veg_grass": [[0, 0, 0, 0]]}})");
  // No row of this layout asks for the model; it is there for the test column that --probetest
  // sets up.
  std::filesystem::copy_file(dir + "/assets/models/kit/veg_grass.glb",
                             dir + "/assets/models/kit/column_apadana_hall.glb");
  Main* m = start({"--noshadow", "--noveg", "--sdfgi", "--probetest"});
  ASSERT_TRUE(m);
  // The test column stands in the hall, drawn but never in the way.
  auto* probe = dynamic_cast<eng::Node3D*>(m->world->find_child("ProbeColumn", false));
  ASSERT_TRUE(probe);
  EXPECT_NEAR(glm::distance(probe->position(), site::site_to_scene(-126.2, 61.9, 14.61)), 0.0f, 1e-4f);
  EXPECT_EQ(probe->find_child_of<eng::StaticBody3D>(), nullptr);
  EXPECT_FALSE(m->sun->shadow_enabled);
  EXPECT_TRUE(m->env->sdfgi_enabled);
  // rfind from position 0 gives 0 for a name that begins with "veg_" and npos for any other.
  for (auto* b : world_nodes<eng::MultiMeshInstance3D>(m)) EXPECT_EQ(b->name().rfind("veg_", 0), std::string::npos);
  // One relief row in one cell leaves the slab and the cap, and nothing of the grass.
  EXPECT_EQ(world_nodes<eng::MultiMeshInstance3D>(m).size(), 2u);
}

// The lighter renderer, as far as the scene root asks.
class MobileRenderer : public eng::Renderer {
 public:
  // The tier is the one answer that matters to these tests; the other overrides do nothing and
  // exist because the interface demands them.
  eng::RendererTier tier() const override { return eng::RendererTier::Mobile; }
  void render_frame(eng::SceneTree&, glm::ivec2, unsigned, const std::vector<const eng::CanvasDrawList*>&) override {}
  std::shared_ptr<eng::Image> capture_frame(std::string*) override { return nullptr; }
  const eng::FrameStats& stats() const override { return stats_; }
  void set_global(const std::string&, eng::ShaderGlobal) override {}
  const eng::ShaderGlobal* global(const std::string&) const override { return nullptr; }
  void set_submission_enabled(bool) override {}
  void set_fixed_time_step(double) override {}

 private:
  // stats() returns a reference, so there has to be an object that lives as long as the renderer.
  eng::FrameStats stats_;
};

// A baked site: its sun, its baked light and its fires.
constexpr const char* BAKED = R"({"root": {"name": "SiteStatic", "class": "Node3D", "children": [
  {"name": "Sun", "class": "DirectionalLight3D", "rotation_degrees": [-30, 40, 0]},
  {"name": "LightmapGI", "class": "Node3D"},
  {"name": "Fires", "class": "Node3D"}]}})";

TEST_F(WalkScene, OnTheLighterRendererSdfgiHazeAndLongShadowsStayOff) {
  layout(R"({"instances": {}})");
  std::ofstream(dir + "/scenes/site_static.json") << BAKED;
  MobileRenderer mobile;
  // The renderer is registered before start(), since the scene chooses its light and haze by the
  // tier while it is being built.
  tree.set_service<eng::Renderer>(&mobile);
  Main* m = start({"--sdfgi"});
  ASSERT_TRUE(m);
  EXPECT_FALSE(m->desktop);
  // --sdfgi was given, but the tier overrules it. That is also why the baked light stays visible
  // and the fires hidden below, the reverse of what the same option does in the next test.
  EXPECT_FALSE(m->env->sdfgi_enabled);
  EXPECT_FALSE(m->env->ssao_enabled);
  EXPECT_FALSE(m->env->volumetric_fog_enabled);
  EXPECT_TRUE(world_nodes<eng::FogVolume>(m).empty());
  EXPECT_EQ(m->sun->shadow_cascades, 2);
  EXPECT_EQ(m->sun->shadow_max_distance, 120.0f);
  EXPECT_FALSE(m->sun->shadow_blend_splits);
  EXPECT_TRUE(dynamic_cast<eng::Node3D*>(m->world->find_child("LightmapGI"))->visible());
  EXPECT_FALSE(dynamic_cast<eng::Node3D*>(m->world->find_child("Fires"))->visible());
  // The renderer is a local of this test and is gone before TearDown runs, so the scene is dropped
  // while it still exists and the service is then cleared.
  tree.set_root(nullptr);
  tree.set_service<eng::Renderer>(nullptr);
}

TEST_F(WalkScene, TheBakedSiteTakesThePlaceOfTheModels) {
  layout(R"({"instances": {}})");
  std::ofstream(dir + "/scenes/site_static.json") << BAKED;
  Main* m = start({"--sdfgi"});
  ASSERT_TRUE(m);
  EXPECT_EQ(m->world->find_child("ground"), nullptr) << "the loose models are not loaded";
  ASSERT_TRUE(m->sun);
  EXPECT_EQ(m->sun->name(), "Sun");
  EXPECT_EQ(m->sun->parent()->name(), "SiteStatic");
  // The baked sun keeps its direction and takes the preset's colour.
  const auto& p = Sun::PRESETS.at("nowruz_afternoon");
  EXPECT_EQ(m->sun->color, p.color);
  // A dot product under 0.999 puts the two directions more than about 2.5 degrees apart, so the
  // preset has not turned the baked sun.
  EXPECT_LT(glm::dot(-m->sun->direction(), Sun::direction(p.day, p.hour)), 0.999f);
  // With signed-distance-field light the baked light gives way to the fires.
  EXPECT_FALSE(dynamic_cast<eng::Node3D*>(m->world->find_child("LightmapGI"))->visible());
  EXPECT_TRUE(dynamic_cast<eng::Node3D*>(m->world->find_child("Fires"))->visible());
}

TEST_F(WalkScene, ExposureRisesIntoTheHall) {
  layout(R"({"instances": {}})");
  Main* m = start();
  ASSERT_TRUE(m);
  // Physics would let the player fall, as there is no hall floor in this site, and the eye would
  // leave the box.
  m->player->set_physics_process(false);
  // One frame outdoors, then into the hall for a second.
  tree.process_frame(1.0 / 60.0);
  EXPECT_DOUBLE_EQ(m->_exposure_boost, 1.0);
  // The player's origin is set at the height of the hall floor, which is itself outside the box.
  // It counts as inside because the boost is taken at the eye, higher up.
  m->player->set_position(site::site_to_scene(-130.0, 57.0, 14.61));
  for (int i = 0; i < 60; ++i) tree.process_frame(1.0 / 60.0);
  // The boost closes in on the hall's 4.0 exponentially: after one second at a rate of 1.2 it is 4
  // - 3 * exp(-1.2), about 3.096.
  EXPECT_NEAR(m->_exposure_boost, 3.10, 0.005);
  EXPECT_NEAR(m->cam_attr->auto_exposure_scale, 1.70, 0.005);
  // The same second in 20 frames of 1/20 s lands at the same value.
  m->_exposure_boost = 1.0;
  for (int i = 0; i < 20; ++i) tree.process_frame(1.0 / 20.0);
  // The step has to be exponential in the frame time. Moving by rate times time in each frame
  // would give 4 - 3 * 0.94^20, about 3.13, which is outside the tolerance.
  EXPECT_NEAR(m->_exposure_boost, 3.10, 0.005);
  // Without a current camera the exposure stays as it was.
  m->player->camera()->clear_current();
  m->player->camera()->set_visible(false);
  const float held = m->cam_attr->auto_exposure_scale;
  // The stairway foot has a boost of 1.0, so an easing that went on without a camera would pull
  // the scale down and show in the exact comparison.
  m->player->set_position(site::site_to_scene(-214.0, 184.1, 0.3));
  for (int i = 0; i < 30; ++i) tree.process_frame(1.0 / 60.0);
  EXPECT_EQ(m->cam_attr->auto_exposure_scale, held);
}

struct LayoutCase {
  const char* what;
  const char* text;  // null: no file
  const char* message;
};

class BadLayout : public WalkScene, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(BadLayout, IsNamedAndTheWalkOpensOnTheBareSite) {
  const LayoutCase& c = GetParam();
  // Without a text no file is written, which is the missing case.
  if (c.text) layout(c.text);
  test::LogCapture log;
  Main* m = start();
  ASSERT_TRUE(m);
  // The log may be empty when this fails, so front() is read only after that is ruled out.
  EXPECT_TRUE(log.contains(c.message)) << (log.warnings.empty() ? "no warning" : log.warnings.front());
  EXPECT_TRUE(log.contains("data/layout/slice.json")) << "the message names the file";
  EXPECT_TRUE(world_nodes<eng::MultiMeshInstance3D>(m).empty());
  // The index is static, so a layout that fails must also clear the roofs of a scene loaded
  // earlier.
  EXPECT_TRUE(Main::_roofed.empty());
  // The bare site is there to stand on.
  for (int i = 0; i < 60; ++i) tree.process_frame(1.0 / 60.0);
  // The start pose is 0.3 m above the ground, and a second is enough to drop onto it.
  EXPECT_TRUE(m->player->is_on_floor()) << m->player->position().x << " " << m->player->position().y << " " << m->player->position().z;
}

// The malformed text breaks on its third line, where a "}" follows the comma in place of another
// row or a "]", and the message has to give that line number.
INSTANTIATE_TEST_SUITE_P(
    Files, BadLayout,
    ::testing::Values(LayoutCase{"missing", nullptr, "site: missing data/layout/slice.json"},
                      LayoutCase{"malformed", "{\"instances\": {\n  \"merlon\": [[1, 2, 3, 4],\n}", "slice.json:3:"},
                      LayoutCase{"not an object", "[1, 2, 3]", "expected an object"},
                      LayoutCase{"no instances", "{\"roofed\": []}", "no \"instances\" map"}),
    [](const auto& info) {
      // A test name may hold letters, digits and underscores but no spaces: "not an object"
      // becomes "not_an_object".
      std::string n = info.param.what;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST_F(WalkScene, AMissingKitModelIsNamedAndTheRestGoesOn) {
  layout(R"({"instances": {"column_gate": [[1, 1, 0, 0]], "merlon": [[0, 0, 0, 0]],
             "relief_guards": [[10, 20, 0, 90]]}})");
  test::LogCapture log;
  Main* m = start();
  ASSERT_TRUE(m);
  EXPECT_TRUE(log.contains("site: missing kit asset assets/models/kit/column_gate.glb"));
  EXPECT_TRUE(log.contains("site: missing kit asset assets/models/kit/merlon.glb"));
  // One warning for each missing model and none besides.
  EXPECT_EQ(log.warnings.size(), 2u);
  // The ground's collider is among these, so the loop below has at least one shape to look at.
  EXPECT_TRUE(world_nodes<eng::CollisionShape3D>(m).size() >= 1u);
  for (auto* s : world_nodes<eng::CollisionShape3D>(m))
    EXPECT_EQ(dynamic_cast<eng::CylinderShape3D*>(s->shape().get()), nullptr) << "no colliders for a missing column";
  EXPECT_EQ(world_nodes<eng::MultiMeshInstance3D>(m).size(), 2u);
}

TEST_F(WalkScene, LandKilometresAcrossIsDrawnInCellsAndWalkedOnWhole) {
  // Land of 4 x 4 quads over 4 km, 0.5 m under the plain, replacing it.
  eng::SurfaceArrays a;
  // A grid of 5 by 5 points, 1000 m apart, from -2000 to 2000 both ways.
  for (int j = 0; j <= 4; ++j)
    for (int i = 0; i <= 4; ++i) a.positions.push_back({-2000.0f + 1000.0f * i, -0.5f, -2000.0f + 1000.0f * j});
  for (std::uint32_t j = 0; j < 4; ++j)
    for (std::uint32_t i = 0; i < 4; ++i) {
      // k is the quad's first corner, with 5 points to a row: for j 1 and i 2 it is 7, and the
      // triangles are 7, 12, 8 and 8, 12, 13, both facing up.
      std::uint32_t k = j * 5 + i;
      a.indices.insert(a.indices.end(), {k, k + 5, k + 1, k + 1, k + 5, k + 6});
    }
  auto land = std::make_shared<eng::Mesh>();
  land->add_surface(std::move(a), std::make_shared<eng::StandardMaterial>());
  std::string err;
  // This overwrites the site model from SetUp, so the ground and the plates at 3 m are not in this
  // scene.
  ASSERT_TRUE(eng::write_glb({{"land", land, {}}}, dir + "/assets/models/site/plain.glb", &err)) << err;
  layout(R"({"instances": {}})");
  Main* m = start();
  ASSERT_TRUE(m);
  int cells = 0;
  eng::MeshInstance3D* whole = nullptr;
  for (auto* mi : world_nodes<eng::MeshInstance3D>(m)) {
    // The whole mesh keeps the name "land" and its cells add a suffix. Only visible cells are
    // counted, as the question is what gets drawn.
    if (mi->name() == "land") whole = mi;
    else if (mi->name().rfind("land_", 0) == 0 && mi->visible()) cells += int(mi->mesh()->triangle_count());
  }
  ASSERT_TRUE(whole);
  EXPECT_FALSE(whole->visible()) << "the whole is not drawn";
  // 4 by 4 quads of two triangles are 32. A triangle lost at a cell border would give fewer, and
  // one put in two cells would give more.
  EXPECT_EQ(cells, 32) << "its cells are, every triangle once";
  for (int i = 0; i < 60; ++i) tree.process_frame(1.0 / 60.0);
  EXPECT_TRUE(m->player->is_on_floor());
  EXPECT_NEAR(m->player->position().y, -0.5f, 0.01f) << "standing on the whole's collider";
}

TEST_F(WalkScene, ThePlayerCannotLeaveTheSite) {
  layout(R"({"instances": {}})");
  Main* m = start();
  ASSERT_TRUE(m);
  walk::Player* p = m->player;
  for (int i = 0; i < 30; ++i) tree.process_frame(1.0 / 60.0);
  ASSERT_TRUE(p->is_on_floor());
  // Running west for a long time stops at the edge of the plain (x -400).
  p->touch_move = {0.0f, 1.0f};
  // At yaw 0 the player looks along -z; a quarter turn to the left makes forward -x, which is
  // west.
  p->set_yaw(glm::radians(90.0));
  // A minute at the running speed of 4.5 m/s is 270 m, and the edge is 186 m from the start at x
  // -214, so the player does reach it.
  for (int i = 0; i < 60 * 60; ++i) tree.process_frame(1.0 / 60.0);
  EXPECT_GE(p->position().x, -400.0f);
  EXPECT_TRUE(p->is_on_floor());
  EXPECT_NEAR(p->position().y, 0.0f, 0.01f);
  // Flying far out and far up is held in too.
  p->touch_move = {0.0f, 0.0f};
  p->toggle_fly();
  // At this speed and a pitch of 60 degrees, ten seconds would carry the player about 2000 m out
  // and 3460 m up if nothing held it.
  p->fly_speed = 400.0;
  p->set_pitch(glm::radians(60.0));
  p->touch_move = {0.0f, 1.0f};
  for (int i = 0; i < 60 * 10; ++i) tree.process_frame(1.0 / 60.0);
  EXPECT_GE(p->position().x, -400.0f);
  // 3.0 is the height of the two small plates, the top of this site; the headroom is counted from
  // there.
  EXPECT_LE(p->position().y, 3.0f + walk::Player::FLIGHT_HEADROOM + 1e-3f);
  // Leaving flight over the edge of nothing: it comes back to where it last stood.
  p->touch_move = {0.0f, 0.0f};
  // The position is set directly, far beyond the edge, and flight then ends with no ground below.
  // Two seconds are given for the fall and the return.
  p->set_position({-1000.0f, 5.0f, 0.0f});
  p->toggle_fly();
  for (int i = 0; i < 120; ++i) tree.process_frame(1.0 / 60.0);
  EXPECT_GT(p->position().x, -400.0f);
  EXPECT_TRUE(p->is_on_floor());
}

}  // namespace
