// The overview started over a small site: parts with the materials that
// change today, a row of columns, a terrain with its shader material, trees
// and wooden columns; then switched to today's ruins and back.
#include "tests/overview_paint/paint_fixture.h"
#include "scripts/overview/overview_materials.h"
#include "scripts/overview/overview_ruins.h"

#include "engine/scene3d/multi_mesh.h"
#include "scripts/overview/overview_terrain.h"
#include "engine/core/task.h"
#include "engine/scene3d/light_3d.h"
#include "scripts/overview/overview_lighting.h"
#include "scripts/overview/overview_shots.h"

namespace {

using namespace paint_test;

// Two clearly different colours under one material name, so a test can tell which of the "ov_wall"
// surfaces the replacement took its colour from.
const glm::vec4 WALL_A{0.5f, 0.3f, 0.2f, 1.0f}, WALL_B{0.1f, 0.2f, 0.8f, 1.0f};

// SetUp writes a small site into the temporary content root, and a test then calls start() to load
// it, passing command-line options if it needs them. The tests find parts by the mesh names given
// here and surfaces by their place in the mesh_of lists, so reordering a list changes what the
// indices in the tests mean.
class ThenNow : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    // A 2 by 2 m block whose height range is the part that varies; the ranges matter where today's
    // view cuts a surface at a height.
    auto box = [](float y0 = 0, float y1 = 1) { return std::vector<std::pair<glm::vec3, glm::vec3>>{{{0, y0, 0}, {2, y1, 2}}}; };
    write_model("assets/models/site/terrace.glb",
                {{"courts", mesh_of({{standard("court"), box()}, {standard("ov_wall", WALL_A), box()}}), {}},
                 {"ov_harem_main_hall",
                  mesh_of({{standard("ov_wall", WALL_B), box()}, {standard("ov_roof"), box()}, {standard("ov_door"), box()},
                           {standard("stone"), box()}, {standard("floor"), box()}, {standard("plaster"), box()}}),
                  {}}});
    // The ashlar stands from 10 to 20 so that the cut at 16.2 expected for this gate passes
    // through it.
    write_model("assets/models/site/gate.glb",
                {{"gate_walls",
                  mesh_of({{standard("ov_wall", WALL_B), box()}, {standard("ashlar"), box(10, 20)}, {standard("cedar"), box()},
                           {standard("stone_dark"), box()}, {standard("stone"), box()}}),
                  {}}});
    write_model("assets/models/site/apadana.glb",
                {{"apadana_walls", mesh_of({{standard("stone"), box(14, 17)}, {standard("plaster"), box()}}), {}},
                 {"apadana_platform", mesh_of({{standard("stone"), box()}}), {}}});
    // Base, shaft and capital share three centres, x = -176, -167.34 and -158.68, and stack
    // without gaps: 14.61 to 16, 16 to 28, 28 to 33.
    write_model("assets/models/site/columns.glb",
                {{"column_apadana_hall_r1_base", mesh_of({{standard("stone"), column_row(3, -176, 8.66f, 2.6f, 14.61f, 16)}}), {}},
                 {"column_apadana_hall_r1_shaft", mesh_of({{standard("stone"), column_row(3, -176, 8.66f, 1.6f, 16, 28)}}), {}},
                 {"column_apadana_hall_r1_capital", mesh_of({{standard("stone"), column_row(3, -176, 8.66f, 1.6f, 28, 33)}}), {}}});
    write_model("assets/models/site/ov_garden.glb", {{"beds", mesh_of({{standard("earth"), box()}}), {}}});
    // The terrain carries the shared shader material of its file.
    write_text("assets/materials/ov_terrain", R"({"type": "shader", "shader": "shaders/ov_terrain", "params": {"today": false}})");
    std::string err;
    // Needs the file written just above; the loaded material goes into the model so that the
    // terrain's surface refers to that file.
    auto terrain_mat = eng::load_material_file("assets/materials/ov_terrain", &err);
    ASSERT_TRUE(terrain_mat) << err;
    write_model("assets/models/site/ov_terrain.glb",
                {{"ground", mesh_of({{terrain_mat, {{{-500, -1, -500}, {500, 0, 500}}}}}), {}}});
    // Forgets the material loaded for writing, so the overview starts from the file and not from
    // an object left over from the setup.
    eng::clear_material_cache();
    write_model("assets/models/kit/ov_tree.glb", {{"tree", mesh_of({{standard("foliage"), box()}}), {}}});
    write_model("assets/models/kit/ov_column.glb",
                {{"column", mesh_of({{standard("stone"), box()}, {standard("ov_col_shaft"), box(0, 10)}}), {}}});
    write_text("data/overview/instances.json", R"({"instances": {
      "ov_tree": [[100, 100, 0, 0, 1], [-900, 100, 0, 0, 1]],
      "ov_columns": [[-155.7, -33.2, 16.8, 8.6, 0.75, 1], [-95.2, -112, 18.1, 10.4, 0.9, 0]]}})");
    write_text("data/layout/slice.json", R"({"instances": {}})");
  }
  // The arguments must be in the tree before set_root, since the overview reads its options as it
  // starts. The tree owns the node; the returned pointer is a plain view of it, good for as long
  // as the tree keeps it.
  ov::Overview* start(std::vector<std::string> args = {}) {
    tree.args = std::move(args);
    auto* o = static_cast<ov::Overview*>(tree.set_root(std::make_unique<ov::Overview>()));
    tree.process_frame(1.0 / 60.0);  // the terrain's old node goes at the end of the frame
    return o;
  }
  // Materials are compared by pointer, so equality means the very same objects are back on the
  // same surfaces. A changed parameter inside a material does not show here, which is why the
  // tests check "today", "ruin" and "painted" separately. Holding shared pointers also keeps a
  // recorded address from being reused by a new material.
  struct Snapshot {
    std::vector<std::vector<std::shared_ptr<eng::Material>>> overrides;
    std::vector<bool> shown;
    bool operator==(const Snapshot&) const = default;
  };
  // Entries follow the order of the tree search and carry no names, so two snapshots match only if
  // the same number of nodes is found in the same order.
  Snapshot snapshot(ov::Overview* o) {
    Snapshot s;
    for (auto* m : o->find_children_of<eng::MeshInstance3D>()) {
      std::vector<std::shared_ptr<eng::Material>> v;
      // A node without a mesh gets an empty list, and a surface without an override records null,
      // so an override left behind also counts as a difference.
      for (std::size_t i = 0; m->mesh() && i < m->mesh()->surfaces.size(); ++i) v.push_back(m->surface_override_material(i));
      s.overrides.push_back(std::move(v));
    }
    for (auto* n : o->find_children_of<eng::Node3D>()) s.shown.push_back(n->visible());
    return s;
  }
  eng::MeshInstance3D* mesh(ov::Overview* o, const char* name) {
    return dynamic_cast<eng::MeshInstance3D*>(o->find_child(name));
  }
  // Looks the group up at the time of the call. A member that is not a Node3D would come back as
  // null.
  std::vector<eng::Node3D*> tagged(const std::string& tag) {
    std::vector<eng::Node3D*> out;
    for (auto* n : tree.nodes_in_group(tag)) out.push_back(dynamic_cast<eng::Node3D*>(n));
    return out;
  }
  // Destroyed with the test object, after TearDown has restored the content root and cleared the
  // caches; the nodes must not need either by then.
  eng::SceneTree tree;
};

TEST_F(ThenNow, PartsGetTheirReplacementsInLoadOrder) {
  auto* o = start();
  auto* courts = mesh(o, "courts");
  auto* museum = mesh(o, "ov_harem_main_hall");
  auto* gate = mesh(o, "gate_walls");
  ASSERT_TRUE(courts && museum && gate);
  // The first "ov_wall" met (the terrace loads before the gate) sets the colour.
  const auto& wall = courts->surface_override_material(1);
  ASSERT_TRUE(wall);
  // Pointer equality: surfaces named "ov_wall" share one replacement across models, although this
  // one was written with WALL_B.
  EXPECT_EQ(gate->surface_override_material(0), wall);
  EXPECT_EQ(museum->surface_override_material(0), wall);
  // The albedo is linear while "base" holds sRGB values, hence the two helpers. WALL_A's 0.5, 0.3,
  // 0.2 become bytes 188, 149, 124, or 0xBC957C on both sides.
  EXPECT_EQ(hex_of_srgb(*param_as<glm::vec4>(*wall, "base")), hex_of_linear(WALL_A));
  EXPECT_EQ(museum->surface_override_material(2), o->materials().door());
  // The columns' capitals and bases are painted; shafts keep their stone.
  EXPECT_EQ(program_of(mesh(o, "column_apadana_hall_r1_capital")->surface_override_material(0)),
            "shaders/ov_paint_column.shader");
  EXPECT_EQ(*param_as<int>(*mesh(o, "column_apadana_hall_r1_base")->surface_override_material(0), "mode"), 3);
  EXPECT_FALSE(mesh(o, "column_apadana_hall_r1_shaft")->surface_override_material(0));
  ASSERT_TRUE(o->terrain().material());
  // Door glow follows the hour.
  EXPECT_FLOAT_EQ(*param_as<float>(*o->materials().door(), "glow"), 0.0f);
  // The glow is a parameter of the one shared door material, so the surfaces that use it follow
  // the hour without new overrides.
  o->_set_hour(20.6);
  EXPECT_NEAR(*param_as<float>(*o->materials().door(), "glow"), 0.32f, 1e-4);
}

TEST_F(ThenNow, TodayHidesClipsAndBreaksWhatWasRecorded) {
  auto* o = start();
  o->set_now(true);
  EXPECT_TRUE(o->now_mode());
  auto hide = o->then_now().hide_material();
  ASSERT_TRUE(hide);
  auto* courts = mesh(o, "courts");
  auto* museum = mesh(o, "ov_harem_main_hall");
  auto* gate = mesh(o, "gate_walls");
  EXPECT_EQ(program_of(courts->surface_override_material(0)), "shaders/ov_court.shader");  // courts stay
  EXPECT_EQ(courts->surface_override_material(1), hide);
  // The museum keeps its walls, roof, door, stone and floor; its plaster goes.
  for (std::size_t i = 0; i < 5; ++i) EXPECT_NE(museum->surface_override_material(i), hide) << i;
  EXPECT_EQ(museum->surface_override_material(5), hide);
  EXPECT_EQ(gate->surface_override_material(0), hide);
  EXPECT_EQ(program_of(gate->surface_override_material(1)), "shaders/ov_ruin_clip.shader");
  EXPECT_FLOAT_EQ(*param_as<float>(*gate->surface_override_material(1), "clip_y"), 16.2f);
  EXPECT_EQ(gate->surface_override_material(2), hide);  // cedar
  EXPECT_EQ(gate->surface_override_material(3), hide);  // stone_dark
  EXPECT_FALSE(gate->surface_override_material(4));     // stone stands
  // "stone" is cut here but left alone on the platform below and on the gate, so the material name
  // by itself does not decide what happens to a surface.
  EXPECT_EQ(program_of(mesh(o, "apadana_walls")->surface_override_material(0)), "shaders/ov_ruin_clip.shader");
  EXPECT_FALSE(mesh(o, "apadana_platform")->surface_override_material(0));
  for (const char* n : {"column_apadana_hall_r1_shaft", "column_apadana_hall_r1_capital"})
    EXPECT_EQ(program_of(mesh(o, n)->surface_override_material(0)), "shaders/ov_ruin_column.shader") << n;
  EXPECT_EQ(program_of(mesh(o, "column_apadana_hall_r1_base")->surface_override_material(0)),
            "shaders/ov_paint_column.shader");
  // The land, the courts, the festival's classes and today's own nodes.
  EXPECT_TRUE(*param_as<bool>(*o->terrain().material(), "today"));
  for (auto& m : o->materials().court_materials()) EXPECT_TRUE(*param_as<bool>(*m, "ruin"));
  for (const char* tag : {"key_ov_tree", "key_ov_column", "part_ov_garden"}) {
    // An empty group would let the loop below pass without checking anything.
    ASSERT_FALSE(tagged(tag).empty()) << tag;
    for (auto* n : tagged(tag)) EXPECT_FALSE(n->visible()) << tag;
  }
  for (auto* n : tagged("part_terrace")) EXPECT_TRUE(n->visible());
  ASSERT_EQ(o->then_now().now_only().size(), 2u);  // cap discs and column stubs
  for (auto* n : o->then_now().now_only()) EXPECT_TRUE(n->visible());
  // Without the hall's roof its columns cast their shadows with the caps'.
  for (const char* n : {"column_apadana_hall_r1_base", "column_apadana_hall_r1_shaft"})
    EXPECT_EQ(mesh(o, n)->cast_shadow, eng::ShadowCasting::On) << n;
  // The materials look bare today while painted() still reports the chosen setting, which must
  // survive for the way back.
  for (auto& m : o->materials().paint_materials()) EXPECT_FALSE(*param_as<bool>(*m, "painted"));
  EXPECT_TRUE(o->materials().painted());
}

TEST_F(ThenNow, SwitchingOnTwiceThenOffRestoresEverySurface) {
  auto* o = start();
  Snapshot then = snapshot(o);
  o->set_now(true);
  Snapshot now = snapshot(o);
  // Makes sure the switch changed something; otherwise the restore checks below would prove
  // nothing.
  EXPECT_NE(now, then);
  // A second switch on must not record today's overrides as the originals, or switching off would
  // bring the ruins back instead of the festival.
  o->set_now(true);
  EXPECT_EQ(snapshot(o), now);
  o->set_now(false);
  EXPECT_EQ(snapshot(o), then);
  EXPECT_FALSE(*param_as<bool>(*o->terrain().material(), "today"));
  for (auto& m : o->materials().court_materials()) EXPECT_FALSE(*param_as<bool>(*m, "ruin"));
  for (auto& m : o->materials().paint_materials()) EXPECT_TRUE(*param_as<bool>(*m, "painted"));
  // And once more, without loss.
  o->set_now(true);
  EXPECT_EQ(snapshot(o), now);
  o->set_now(false);
  EXPECT_EQ(snapshot(o), then);
  // Under the festival day's roof the hall's columns cast none.
  EXPECT_EQ(mesh(o, "column_apadana_hall_r1_shaft")->cast_shadow, eng::ShadowCasting::Off);
}

TEST_F(ThenNow, PaintSwitchInNowModeShowsOnlyAfterLeavingIt) {
  auto* o = start();
  // Returns false for an empty list whatever is wanted, so neither painted_all(true) nor
  // painted_all(false) can pass with no materials to look at.
  auto painted_all = [&](bool want) {
    for (auto& m : o->materials().paint_materials())
      if (*param_as<bool>(*m, "painted") != want) return false;
    return !o->materials().paint_materials().empty();
  };
  // Off and then on again while in today's view: the materials stay bare through both calls, and
  // the last choice, painted, appears on leaving. The second round ends on off and must come out
  // unpainted.
  o->set_now(true);
  o->set_painted(false);
  o->set_painted(true);
  EXPECT_TRUE(painted_all(false));
  o->set_now(false);
  EXPECT_TRUE(painted_all(true));
  o->set_now(true);
  o->set_painted(false);
  o->set_now(false);
  EXPECT_TRUE(painted_all(false));
  EXPECT_FALSE(o->materials().painted());
}

TEST_F(ThenNow, StartsUnpaintedWithPaintZero) {
  auto* o = start({"--paint=0"});
  EXPECT_FALSE(o->materials().painted());
  ASSERT_FALSE(o->materials().paint_materials().empty());
  for (auto& m : o->materials().paint_materials()) EXPECT_FALSE(*param_as<bool>(*m, "painted"));
}

}  // namespace

namespace {

// The cost split hides one class of content at a time for four frames and
// gives every node the visibility it had: in the festival view and today,
// where the figures are hidden already and must stay so.
TEST_F(ThenNow, TheCostSplitGivesEveryNodeItsVisibilityBackInBothStates) {
  auto* o = start();
  // Added after the overview has started, yet set_now must hide it, so its group has to be looked
  // up when the switch is made.
  auto* figures = o->add_new<eng::Node3D>("figures");
  figures->add_to_group("perf_agents");
  // Hidden before the measurement begins: restoring by showing the whole group would wrongly
  // reveal it, so the earlier visibility has to be remembered.
  auto* hidden_tree = o->add_new<eng::Node3D>("hidden_tree");
  hidden_tree->add_to_group("perf_trees");
  hidden_tree->set_visible(false);
  ASSERT_FALSE(tagged("perf_parts").empty());
  ASSERT_FALSE(tagged("perf_terrain").empty());
  ASSERT_FALSE(tagged("perf_trees").empty());
  eng::DirectionalLight3D* sun = o->lighting().sun();
  ASSERT_TRUE(sun && sun->shadow_enabled);
  // Must follow the order in which perf_split hides the classes, because the loop below checks the
  // class being measured at that moment.
  const char* classes[] = {"agents", "trees", "houses", "details", "parts", "terrain"};
  for (bool now : {false, true}) {
    SCOPED_TRACE(now ? "today" : "festival");
    o->set_now(now);
    EXPECT_EQ(figures->visible(), !now);
    const Snapshot before = snapshot(o);
    std::string line;
    // Kept in a named variable because a coroutine lambda reads its captures from the closure
    // object, which must outlive the running task. The task ends within the same pass of the loop,
    // before split, line and before go away.
    auto split = [&]() -> eng::Task<> { line = co_await ov::perf_split(tree, sun); };
    tree.spawn(split());
    // The test plays the renderer by hand. One run takes 4 base frames, 6 classes of 4 and 4 for
    // the shadows: 32 notifications for each state.
    for (int i = 0; i < 4; ++i) tree.notify_frame_rendered();  // the base frame
    for (const char* cls : classes) {
      for (auto* n : tagged(std::string("perf_") + cls)) EXPECT_FALSE(n->visible()) << cls << " hidden while measured";
      EXPECT_TRUE(sun->shadow_enabled);
      for (int i = 0; i < 4; ++i) tree.notify_frame_rendered();
    }
    EXPECT_FALSE(sun->shadow_enabled) << "the shadows are measured last";
    EXPECT_TRUE(line.empty());
    // The last four of the 32; the result line is still empty after 28 and is filled once the
    // shadows have been measured.
    for (int i = 0; i < 4; ++i) tree.notify_frame_rendered();
    // The counts are zero because frames are announced here without anything being drawn; the line
    // checks the format and the order of the classes.
    EXPECT_EQ(line,
              "SPLIT total 0/0k  agents 0/0k  trees 0/0k  houses 0/0k  details 0/0k  parts 0/0k  terrain 0/0k  shadows 0/0k");
    EXPECT_TRUE(sun->shadow_enabled);
    EXPECT_TRUE(snapshot(o) == before);
    EXPECT_FALSE(hidden_tree->visible());
  }
}

}  // namespace
