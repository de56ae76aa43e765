// Instance batches of the kit models: rows to transforms, cells of `chunk`
// metres, draw distances and shadow switches, colours by colour index,
// surface overrides, group tags, and the column stubs of today.
#include "tests/overview_paint/paint_fixture.h"
#include "scripts/overview/overview_instances.h"
#include "scripts/overview/overview_materials.h"
#include "scripts/overview/overview_ruins.h"

#include "engine/scene3d/multi_mesh.h"

namespace {

using namespace paint_test;

// Each part of the key is the origin's x or z divided by the chunk size and rounded down. Cutting
// toward zero would give -0.1 / 480 and 0.1 / 480 the same key 0 and make one cell of double width
// across the axis.
TEST(InstanceRules, ChunkKeysAreFloored) {
  struct Case {
    glm::vec3 origin;
    float chunk;
    // First the x cell, then the z cell. A point on a border belongs to the higher cell: 480 / 480
    // gives 1 and 960 / 480 gives 2, while -961 / 960 is just below -1 and so gives -2.
    std::pair<int, int> key;
  } cases[] = {{{-0.1f, 0, 5}, 480, {-1, 0}}, {{0.1f, 0, 5}, 480, {0, 0}},   {{479.9f, 0, -0.1f}, 480, {0, -1}},
               {{480, 0, 960}, 480, {1, 2}},   {{-961, 0, 959}, 960, {-2, 0}}};
  for (auto c : cases)
    EXPECT_EQ(ov::InstancedPlacement::chunk_key(c.origin, c.chunk), c.key) << c.origin.x << ", " << c.origin.z;
}

// Distance and class are looked up apart: ov_house_z gets the class of the houses but distance 0,
// not the 9000 of ov_house_c. The prefix counts too, as merlon ends at 1500 and ov_merlon at 1800.
TEST(InstanceRules, DrawDistancesShadowsAndClasses) {
  struct Case {
    const char* key;
    float distance;
    bool shadow;
    const char* cls;
  } cases[] = {{"ov_tree", 5200, true, "trees"},       {"ov_pomegranate", 3000, true, "trees"},
               {"ov_shrub", 1200, false, "trees"},     {"ov_house_c", 9000, true, "houses"},
               {"ov_villa", 9000, true, "houses"},     {"ov_stall", 2500, true, "houses"},
               {"ov_merlon", 1800, false, "details"},  {"ov_window", 2000, false, "details"},
               {"merlon", 1500, false, "details"},     {"ov_column", 0, true, "details"},
               {"relief_guards", 0, true, "details"},  {"ov_house_z", 0, true, "houses"}};
  for (auto c : cases) {
    auto v = ov::InstancedPlacement::vis(c.key);
    EXPECT_EQ(v.distance, c.distance) << c.key;
    EXPECT_EQ(v.shadow, c.shadow) << c.key;
    EXPECT_EQ(ov::InstancedPlacement::perf_class(c.key), c.cls) << c.key;
  }
}

// Key and index choose the colour together: 13 is one colour on a house and another on a stall. On
// houses -1 and 10.9 give the same colour, while on stalls -1, 6 and 13 give three different ones.
TEST(InstanceRules, ColoursByColourIndex) {
  struct Case {
    const char* key;
    double index;
    unsigned hex;
  } cases[] = {{"ov_house_a", 13, 0xc9ab84}, {"ov_stall", 13, 0x2f5fa8}, {"ov_house_b", -1, 0xcba88a},
               {"ov_stall", -1, 0xc8642a},   {"ov_villa", 0, 0xd9c2a0},  {"ov_house_d", 10.9, 0xcba88a},
               {"ov_stall", 6, 0xb8352a}};
  for (auto c : cases) EXPECT_EQ(hex_of_linear(ov::InstancedPlacement::row_colour(c.key, c.index)), c.hex) << c.key << " " << c.index;
}

TEST(InstanceRules, ColumnRowTransform) {
  // The arguments are site x, y and z, then height and diameter. The diameter scales both
  // horizontal axes, and the height is divided by the model's 10 m, so 8.0 gives 0.8.
  auto t = ov::InstancedPlacement::column_row_transform(-155.7, -33.2, 16.8, 8.0, 1.2);
  // An exact comparison: the origin has to come out the same, to the last bit, as site_to_scene
  // gives for the same three numbers.
  EXPECT_EQ(t.origin, ov::Overview::site_to_scene(-155.7, -33.2, 16.8));
  EXPECT_FLOAT_EQ(glm::length(t.basis[0]), 1.2f);
  EXPECT_FLOAT_EQ(glm::length(t.basis[1]), 0.8f);  // 8 m of a 10 m model
  EXPECT_FLOAT_EQ(glm::length(t.basis[2]), 1.2f);
  EXPECT_FLOAT_EQ(t.basis[0].y, 0.0f);  // no rotation
}

// Tests write their kit files first and then place instances, because the models are read from
// those paths during placement. The batches are afterwards found again by their group tags.
class KitBatches : public ContentFixture {
 protected:
  // A kit model of two mesh nodes: "body" with a wall, a door and stone, at
  // the model's origin, and "roof" lifted by 3 m, with the shaft material.
  void write_kit(const std::string& key) {
    // Each surface meets a different override rule: the wall is tinted, the door swapped, the
    // stone kept and the shaft painted. Tests address them by index (wall 0, door 1, stone 2, and
    // the roof's shaft 0 in its own mesh), so the order here must stay.
    write_model("assets/models/kit/" + key + ".glb",
                {{"body",
                  mesh_of({{standard("ov_house_wall", {0.6f, 0.5f, 0.4f, 1}), {{{-1, 0, -1}, {1, 2, 1}}}},
                           {standard("ov_door"), {{{-0.3f, 0, 1}, {0.3f, 1.5f, 1.05f}}}},
                           {standard("stone"), {{{-1, -0.2f, -1}, {1, 0, 1}}}}}),
                  {}},
                 {"roof",
                  mesh_of({{standard("ov_col_shaft"), {{{-1, 0, -1}, {1, 0.3f, 1}}}}}),
                  eng::Transform3D::translated({0, 3, 0})}});
  }
  // Results keep the order in which find_children_of returns the nodes, and the tests index into
  // it. The pointers are borrowed from the Overview's tree and must not be used after it is gone.
  std::vector<eng::MultiMeshInstance3D*> batches(ov::Overview& o, const std::string& tag) {
    std::vector<eng::MultiMeshInstance3D*> out;
    for (auto* b : o.find_children_of<eng::MultiMeshInstance3D>(false))
      if (b->is_in_group(tag)) out.push_back(b);
    return out;
  }
};

TEST_F(KitBatches, OneBatchPerMeshAndCellWithTagsAndDistances) {
  write_kit("ov_house_a");
  ov::Overview o;
  // Instances 0 and 2 fall in the west cell and instance 1 in the east cell. With the west pair
  // not adjacent in the list, grouping has to gather them and still keep their order.
  std::vector<eng::Transform3D> xs = {eng::Transform3D::translated({-0.1f, 0, 5}),
                                      eng::Transform3D::translated({0.1f, 0, 5}),
                                      eng::Transform3D::translated({-300, 0, 5})};
  // Colours match the transforms by position. Blue belongs to the instance at x -300, which
  // becomes number 1 of the west cell, so a colour left behind while sorting into cells would show
  // below.
  std::vector<glm::vec4> colours = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  o.instances().kit_batches("assets/models/kit/ov_house_a.glb", "ov_house_a", xs, colours);
  auto all = batches(o, "key_ov_house_a");
  // Two cells (x -0.1 and -300 share cell -1) times two meshes.
  ASSERT_EQ(all.size(), 4u);
  for (auto* b : all) {
    EXPECT_TRUE(b->is_in_group("perf_houses"));
    EXPECT_EQ(b->visibility_range_end, 9000.0f);
    // The margin is a twentieth of the draw distance: 9000 * 0.05 = 450.
    EXPECT_FLOAT_EQ(b->visibility_range_end_margin, 450.0f);
    EXPECT_EQ(b->cast_shadow, eng::ShadowCasting::On);
    EXPECT_TRUE(b->multimesh->use_colors);
    EXPECT_TRUE(b->custom_aabb);
  }
  // Body first (tree order), cells in the order of their first instance.
  auto* body_west = all[0];
  ASSERT_EQ(body_west->multimesh->instance_count(), 2u);
  EXPECT_EQ(body_west->multimesh->transform(1).origin, glm::vec3(-300, 0, 5));
  EXPECT_EQ(body_west->multimesh->color(1), glm::vec4(0, 0, 1, 1));
  // The four batches are body west, body east, roof west and roof east, so the last index is the
  // second mesh in the second cell.
  auto* roof_east = all[3];
  ASSERT_EQ(roof_east->multimesh->instance_count(), 1u);
  // Instance transform times the mesh's place in the model.
  EXPECT_EQ(roof_east->multimesh->transform(0).origin, glm::vec3(0.1f, 3, 5));
  // Green was entry 1 of the input but is entry 0 here, since each batch numbers its own instances
  // from zero.
  EXPECT_EQ(roof_east->multimesh->color(0), glm::vec4(0, 1, 0, 1));
  // Cells of one mesh share one copy of the mesh.
  EXPECT_EQ(all[0]->multimesh->mesh, all[1]->multimesh->mesh);
}

TEST_F(KitBatches, SurfaceOverridesWithAndWithoutColours) {
  write_kit("ov_house_b");
  write_kit("ov_shrub");
  ov::Overview o;
  // One identity transform makes one cell, so each key below yields just two batches: body at
  // index 0 and roof at index 1.
  std::vector<eng::Transform3D> one = {eng::Transform3D()};
  o.instances().kit_batches("assets/models/kit/ov_house_b.glb", "ov_house_b", one, {{1, 1, 1, 1}});
  o.instances().kit_batches("assets/models/kit/ov_shrub.glb", "ov_shrub", one);
  auto tinted = batches(o, "key_ov_house_b");
  auto plain = batches(o, "key_ov_shrub");
  ASSERT_EQ(tinted.size(), 2u);
  ASSERT_EQ(plain.size(), 2u);
  const auto& body = tinted[0]->multimesh->mesh->surfaces;
  // The tinted wall: a copy taking vertex and instance colour on white.
  auto* wall = dynamic_cast<eng::StandardMaterial*>(body[0].material.get());
  ASSERT_TRUE(wall);
  EXPECT_TRUE(wall->vertex_color_as_albedo);
  // The model's wall has albedo (0.6, 0.5, 0.4). If that stayed, it would be multiplied into every
  // instance colour and darken it.
  EXPECT_EQ(wall->albedo, glm::vec4(1.0f));
  EXPECT_EQ(body[1].material, o.materials().door());  // the one door material
  EXPECT_EQ(body[2].material->name, "stone");
  const auto& shaft = tinted[1]->multimesh->mesh->surfaces[0].material;
  EXPECT_EQ(program_of(shaft), "shaders/ov_paint_wood_column.shader");
  EXPECT_FLOAT_EQ(*param_as<float>(*shaft, "roughness"), 1.0f);
  // The last paint material is still the house's shaft although the shrub came later, because a
  // batch without colours keeps the model's shaft material and adds nothing to the list.
  EXPECT_EQ(o.materials().paint_materials().back(), shaft);
  // Without colours only the door is swapped; shrubs cast no shadow.
  const auto& pb = plain[0]->multimesh->mesh->surfaces;
  EXPECT_FALSE(static_cast<eng::StandardMaterial&>(*pb[0].material).vertex_color_as_albedo);
  EXPECT_EQ(pb[1].material, o.materials().door());
  EXPECT_EQ(plain[1]->multimesh->mesh->surfaces[0].material->name, "ov_col_shaft");
  EXPECT_FALSE(plain[0]->multimesh->use_colors);
  EXPECT_EQ(plain[0]->cast_shadow, eng::ShadowCasting::Off);
  EXPECT_EQ(plain[0]->visibility_range_end, 1200.0f);
}

TEST_F(KitBatches, MissingModelsAndEmptyListsMakeNothing) {
  // The capture has to exist before placement runs, or the messages checked below would be missed.
  test::LogCapture log;
  // ov_tree has a model but no rows, and ov_plane has a row but no model, so the two reasons for
  // making nothing are tested apart.
  write_kit("ov_tree");
  write_text("data/overview/instances.json", R"({"instances": {"ov_tree": [], "ov_plane": [[0, 0, 0, 0, 1]]}})");
  ov::Overview o;
  o.instances().place_overview_instances();
  EXPECT_TRUE(log.contains("overview: missing kit asset assets/models/kit/ov_plane.glb"));
  // The column model is tested even with no column rows.
  EXPECT_TRUE(log.contains("overview: missing kit asset assets/models/kit/ov_column.glb"));
  EXPECT_FALSE(log.contains("ov_tree"));
  EXPECT_TRUE(batches(o, "key_ov_tree").empty());
  EXPECT_TRUE(batches(o, "key_ov_plane").empty());
  // The (empty) stubs batch still stands for today.
  ASSERT_EQ(o.then_now().now_only().size(), 1u);
}

TEST_F(KitBatches, OverviewRowsColumnsAndStubs) {
  write_kit("ov_house_c");
  write_kit("ov_stall");
  write_kit("ov_column");
  // Kit rows are x, y, z, yaw in degrees, scale and colour index. Column rows are x, y, z, height,
  // diameter and type, so their fourth and fifth numbers mean something else.
  write_text("data/overview/instances.json", R"({"instances": {
    "ov_stall": [[10, 20, 1, 90, 2, 13]],
    "ov_house_c": [[-5, 7, 2, 0, 1.5, 13], [600, 7, 2, 0, 1, -1]],
    "ov_columns": [[1, 2, 3, 8, 1.2, 1], [4, 5, 6, 5, 0.5, 0], [7, 8, 9, 5, 0.5, 2]]}})");
  ov::Overview o;
  o.instances().place_overview_instances();
  auto stall = batches(o, "key_ov_stall");
  // One row lies in one cell, and the kit model has two meshes, hence two batches.
  ASSERT_EQ(stall.size(), 2u);
  EXPECT_EQ(hex_of_linear(stall[0]->multimesh->color(0)), 0x2f5fa8u);
  // Batch 0 is the body, which sits at the model's origin, so its transform is the row's own. The
  // roof's would add its 3 m lift, scaled by 2 to 6 m.
  const auto& st = stall[0]->multimesh->transform(0);
  EXPECT_EQ(st.origin, ov::Overview::site_to_scene(10, 20, 1));
  EXPECT_NEAR(glm::length(st.basis[0]), 2.0f, 1e-5);
  // Yaw 90 turns the model's +x toward grid north (scene -z).
  EXPECT_NEAR(st.basis[0].z, -2.0f, 1e-5);
  auto house = batches(o, "key_ov_house_c");
  ASSERT_EQ(house.size(), 4u);  // two cells, two meshes
  // Batches 0 and 1 are both the body, first the cell of x -5 with index 13, then the cell of x
  // 600 with index -1.
  EXPECT_EQ(hex_of_linear(house[0]->multimesh->color(0)), 0xc9ab84u);
  EXPECT_EQ(hex_of_linear(house[1]->multimesh->color(0)), 0xcba88au);
  // Columns: one key "ov_column", colour by type, scaled (d, h / 10, d).
  auto cols = batches(o, "key_ov_column");
  // All three columns stand within a few metres and share a cell, so there is one batch for each
  // of the two meshes.
  ASSERT_EQ(cols.size(), 2u);
  auto* mm = cols[0]->multimesh.get();
  ASSERT_EQ(mm->instance_count(), 3u);
  // Of the types tried, 1 gets the pale colour, while 0 and 2 share the red.
  EXPECT_EQ(hex_of_linear(mm->color(0)), 0xded6c6u);
  EXPECT_EQ(hex_of_linear(mm->color(1)), 0xa8402eu);
  EXPECT_EQ(hex_of_linear(mm->color(2)), 0xa8402eu);
  EXPECT_NEAR(glm::length(mm->transform(0).basis[1]), 0.8f, 1e-5);
  EXPECT_TRUE(cols[0]->is_in_group("perf_details"));
  EXPECT_EQ(cols[0]->visibility_range_end, 0.0f);
  EXPECT_EQ(program_of(cols[1]->multimesh->mesh->surfaces[0].material), "shaders/ov_paint_wood_column.shader");
  // Stubs: hidden until today, at each column's foot raised 0.27, 1.2 d wide.
  ASSERT_EQ(o.then_now().now_only().size(), 1u);
  auto* stubs = dynamic_cast<eng::MultiMeshInstance3D*>(o.then_now().now_only()[0]);
  ASSERT_TRUE(stubs);
  EXPECT_FALSE(stubs->visible());
  EXPECT_TRUE(stubs->groups().empty());
  ASSERT_EQ(stubs->multimesh->instance_count(), 3u);
  const auto& s1 = stubs->multimesh->transform(1);
  EXPECT_NEAR(s1.origin.y, 6.27f, 1e-5);
  EXPECT_NEAR(glm::length(s1.basis[0]), 0.6f, 1e-5);
  // The stub's height does not follow the column's: this column is 5 m high and would be scaled
  // 0.5 upright, but its stub keeps 1.
  EXPECT_NEAR(glm::length(s1.basis[1]), 1.0f, 1e-5);
  EXPECT_EQ(stubs->visibility_range_end, 0.0f);
}

TEST_F(KitBatches, SliceKeysExceptVegetationColumnsAndBraziers) {
  // The skipped keys get models as well, so that their absence below comes from the key and not
  // from a missing file.
  write_kit("merlon");
  write_kit("brazier");
  write_kit("veg_tree");
  write_kit("column_gate");
  write_text("data/layout/slice.json", R"({"instances": {
    "veg_tree": [[0, 0, 0, 0]], "column_gate": [[0, 0, 0, 0]], "brazier": [[0, 0, 0, 0]],
    "merlon": [[1, 2, 3, 180], [4, 5, 6, 0, 2.0]]}})");
  ov::Overview o;
  o.instances().place_m3_instances();
  // The search takes every batch, whatever its tag, so a batch made for a skipped key would raise
  // the count above the two meshes of the merlon.
  auto all = o.find_children_of<eng::MultiMeshInstance3D>(false);
  ASSERT_EQ(all.size(), 2u);
  for (auto* b : all) {
    EXPECT_TRUE(b->is_in_group("key_merlon"));
    EXPECT_TRUE(b->is_in_group("perf_details"));
    EXPECT_EQ(b->cast_shadow, eng::ShadowCasting::Off);
    // These rows carry no colour index, so the batches are made without instance colours.
    EXPECT_FALSE(b->multimesh->use_colors);
  }
  EXPECT_NEAR(glm::length(all[0]->multimesh->transform(0).basis[0]), 1.0f, 1e-5);  // scale optional
  EXPECT_NEAR(glm::length(all[0]->multimesh->transform(1).basis[0]), 2.0f, 1e-5);
}

}  // namespace
