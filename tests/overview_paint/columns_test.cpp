// Column rows: their centres, the column paint by mode, and which columns
// stand today, where they break and the discs that cover the breaks.
#include "tests/overview_paint/paint_fixture.h"
#include "scripts/overview/overview_materials.h"
#include "scripts/overview/overview_ruins.h"

#include "engine/core/rng.h"
#include "engine/scene3d/multi_mesh.h"

namespace {

using namespace paint_test;

std::vector<glm::vec2> centres_of(std::vector<std::pair<glm::vec3, glm::vec3>> boxes) {
  auto node = mesh_node("row", mesh_of({{standard("stone"), std::move(boxes)}}));
  return ov::SiteMaterials::column_axes(*node);
}

TEST(ColumnAxes, OneCentrePerColumnInOrderAlongTheRow) {
  struct Case {
    const char* what;
    std::vector<std::pair<glm::vec3, glm::vec3>> boxes;
    std::vector<glm::vec2> centres;
  } cases[] = {
      {"2 m shafts 5 m apart along x", column_row(3, 10, 5, 2, 0, 9, true, -4), {{10, -4}, {15, -4}, {20, -4}}},
      {"a single column", column_row(1, 3, 5, 2, 0, 9, true, 7), {{3, 7}}},
      {"a row along z", column_row(3, -20, 6, 1, 0, 9, false, 2), {{2, -20}, {2, -14}, {2, -8}}},
      // Vertices within 1.5 m along the row: one cluster.
      {"two columns 1.4 m apart merge", column_row(2, 0, 3.4f, 2, 0, 9), {{1.7f, 0}}},
      {"two columns 1.6 m apart stay two", column_row(2, 0, 3.6f, 2, 0, 9), {{0, 0}, {3.6f, 0}}},
  };
  for (const auto& c : cases) {
    auto got = centres_of(c.boxes);
    ASSERT_EQ(got.size(), c.centres.size()) << c.what;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, c.centres[i].x, 1e-4) << c.what << " #" << i;
      EXPECT_NEAR(got[i].y, c.centres[i].y, 1e-4) << c.what << " #" << i;
    }
  }
  // Vertices sorted first: the order of the mesh does not matter.
  auto rev = column_row(3, 10, 5, 2, 0, 9);
  std::reverse(rev.begin(), rev.end());
  EXPECT_NEAR(centres_of(rev).front().x, 10.0f, 1e-4);
}

TEST(PaintColumns, ModeScaleAndCentresByNodeName) {
  struct Case {
    const char* name;
    int mode;
    float zscale;
  } cases[] = {{"column_apadana_hall_r1_capital", 0, 1.0f},
               {"column_apadana_portico_e_r1_capital", 1, 1.0f},
               {"column_apadana_portico_w_r2_capital", 1, 1.0f},
               {"column_apadana_portico_n_r1_capital", 0, 1.0f},
               {"column_apadana_hall_r1_base", 3, 1.0f},
               {"column_apadana_portico_n_r1_base", 2, 1.0f},
               {"column_gate_r181_capital", 0, 16.66f / 19.105f},
               {"column_throne_r1a_base", 2, 12.96f / 19.105f},
               {"column_apadana_hall_r1_shaft", -1, 0.0f}};
  eng::Node3D root;
  for (const auto& c : cases) root.add_child(mesh_node(c.name, mesh_of({{standard("stone"), column_row(11, 0, 4, 1, 2, 7)}})));
  ov::Overview o;
  o.materials().paint_columns(&root);
  for (const auto& c : cases) {
    auto* mi = static_cast<eng::MeshInstance3D*>(root.find_child(c.name));
    const auto& m = mi->surface_override_material(0);
    if (c.mode < 0) {
      EXPECT_FALSE(m) << c.name;  // shafts are not painted
      continue;
    }
    ASSERT_TRUE(m) << c.name;
    EXPECT_EQ(program_of(m), "shaders/ov_paint_column.shader");
    EXPECT_EQ(*param_as<int>(*m, "mode"), c.mode) << c.name;
    EXPECT_FLOAT_EQ(*param_as<float>(*m, "zscale"), c.zscale) << c.name;
    EXPECT_EQ(param_as<std::vector<glm::vec2>>(*m, "centres")->size(), 11u);
    EXPECT_EQ(*param_as<int>(*m, "n_centres"), 8);  // eleven columns, at most eight
    EXPECT_FLOAT_EQ(*param_as<float>(*m, "y0"), 2.0f);
    EXPECT_FLOAT_EQ(*param_as<float>(*m, "top_h"), 5.0f);
    EXPECT_TRUE(*param_as<bool>(*m, "painted"));
  }
  EXPECT_EQ(o.materials().paint_materials().size(), 8u);
}

TEST(PaintColumns, ProtomeAxisFollowsTheWiderTopOfTheFirstColumn) {
  // Capitals in a row along x whose tops (above 80 % of the height) spread
  // along z: the bulls look along z.
  std::vector<std::pair<glm::vec3, glm::vec3>> along_z, along_x;
  for (float x : {0.0f, 8.0f}) {
    along_z.push_back({{x - 0.5f, 0, -0.5f}, {x + 0.5f, 8, 0.5f}});
    along_z.push_back({{x - 0.4f, 8.5f, -2.0f}, {x + 0.4f, 10, 2.0f}});
    along_x.push_back({{x - 0.5f, 0, -0.5f}, {x + 0.5f, 8, 0.5f}});
    along_x.push_back({{x - 2.0f, 8.5f, -0.4f}, {x + 2.0f, 10, 0.4f}});
  }
  eng::Node3D root;
  auto* z = static_cast<eng::MeshInstance3D*>(root.add_child(mesh_node("a_capital", mesh_of({{standard("stone"), along_z}}))));
  auto* x = static_cast<eng::MeshInstance3D*>(root.add_child(mesh_node("b_capital", mesh_of({{standard("stone"), along_x}}))));
  ov::Overview o;
  o.materials().paint_columns(&root);
  EXPECT_EQ(*param_as<int>(*z->surface_override_material(0), "prot_axis"), 1);
  EXPECT_EQ(*param_as<int>(*x->surface_override_material(0), "prot_axis"), 0);
}

TEST(RuinRules, WhichColumnsStandToday) {
  struct Case {
    const char* name;
    glm::vec2 centre;  // scene x, z
    float box_centre_x;
    bool stands;
  } cases[] = {
      {"column_gate_r189_shaft", {-142.05f, -189.0f}, -146.3f, false},  // east of the row's centre
      {"column_gate_r189_shaft", {-150.55f, -189.0f}, -146.3f, true},
      {"column_gate_r181_shaft", {-142.05f, -180.5f}, -146.3f, true},   // every other gate column stands
      {"column_gate_r181_capital", {-142.05f, -180.5f}, -146.3f, true},
      {"column_apadana_portico_w_r2_shaft", {-176.0f + 2.4f, -53.0f}, 0.0f, true},  // 2.4 m from a standing point
      {"column_apadana_portico_w_r2_shaft", {-176.0f + 2.5f, -53.0f}, 0.0f, false},
      {"column_apadana_hall_r3_shaft", {-176.0f, -53.0f + 2.4f}, 0.0f, true},  // scene z is the negated site y
      {"column_throne_r1a_shaft", {10.0f, -95.0f}, 0.0f, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ov::ThenAndNow::column_stands(c.name, c.centre, c.box_centre_x), c.stands)
        << c.name << " at " << c.centre.x << ", " << c.centre.y;
}

TEST(RuinColumns, SeededCutsCapsAndCapitals) {
  // A hall row of three shafts at y 0..12 (the first stands, by a standing
  // point), its capitals, and a gate row whose east column breaks.
  eng::Node3D root;
  auto hall_row = column_row(3, -176.0f, 8.66f, 1.6f, 0.0f, 12.0f, true, -53.0f);
  auto* shaft = static_cast<eng::MeshInstance3D*>(root.add_child(mesh_node("column_apadana_hall_r3_shaft", mesh_of({{standard("stone"), hall_row}}))));
  auto* cap = static_cast<eng::MeshInstance3D*>(root.add_child(
      mesh_node("column_apadana_hall_r3_capital", mesh_of({{standard("stone"), column_row(3, -176.0f, 8.66f, 1.6f, 12, 18, true, -53)}}))));
  auto* gate = static_cast<eng::MeshInstance3D*>(root.add_child(
      mesh_node("column_gate_r189_shaft", mesh_of({{standard("stone"), column_row(2, -150.55f, 8.5f, 1.4f, 12, 23, true, -189)}}))));
  auto* gate_cap = static_cast<eng::MeshInstance3D*>(root.add_child(
      mesh_node("column_gate_r189_capital", mesh_of({{standard("stone"), column_row(2, -150.55f, 8.5f, 1.4f, 23, 28, true, -189)}}))));
  root.add_child(mesh_node("column_gate_r189_base", mesh_of({{standard("stone"), column_row(2, -150.55f, 8.5f, 2.6f, 11, 12, true, -189)}})));

  ov::Overview o;
  o.then_now().ruin_columns(&root);
  ASSERT_EQ(o.then_now().columns().size(), 4u);  // bases are not ruined
  auto cuts = [&](eng::MeshInstance3D* n) {
    for (auto& e : o.then_now().columns())
      if (e.node == n) return *param_as<std::vector<float>>(*e.ruin_mat, "cuts");
    return std::vector<float>{};
  };
  // Random reals only for the broken shafts, in node and centre order.
  eng::Rng rng(330);
  float c1 = float(0.0 + rng.randf_range(0.25, 1.8));
  float c2 = float(0.0 + rng.randf_range(0.25, 1.8));
  float g2 = float(12.0 + rng.randf_range(0.25, 1.8));
  EXPECT_EQ(cuts(shaft), (std::vector<float>{1e9f, c1, c2}));
  EXPECT_EQ(cuts(cap), (std::vector<float>{-1e9f, -1e9f, -1e9f}));  // every hall capital goes
  EXPECT_EQ(cuts(gate), (std::vector<float>{1e9f, g2}));
  EXPECT_EQ(cuts(gate_cap), (std::vector<float>{26.46f, -1e9f}));
  for (float c : {c1, c2}) {
    EXPECT_GE(c, 0.25f);
    EXPECT_LE(c, 1.8f);
  }
  // One disc per broken shaft at its cut, r = 0.47 times the row's smaller
  // horizontal size; shown only today.
  ASSERT_EQ(o.then_now().now_only().size(), 1u);
  auto* discs = dynamic_cast<eng::MultiMeshInstance3D*>(o.then_now().now_only()[0]);
  ASSERT_TRUE(discs && discs->multimesh);
  EXPECT_FALSE(discs->visible());
  ASSERT_EQ(discs->multimesh->instance_count(), 3u);
  const auto& t = discs->multimesh->transform(0);
  EXPECT_NEAR(t.origin.x, -176.0f + 8.66f, 1e-3);
  EXPECT_NEAR(t.origin.y, c1, 1e-5);
  EXPECT_NEAR(t.origin.z, -53.0f, 1e-3);
  EXPECT_NEAR(glm::length(t.basis[0]), 1.6f * 0.47f, 1e-4);
  EXPECT_NEAR(glm::length(t.basis[1]), 1.0f, 1e-6);
  EXPECT_NEAR(discs->multimesh->transform(2).origin.y, g2, 1e-4);
  // The ruin materials carry the centres with the cuts.
  EXPECT_EQ(*param_as<int>(*o.then_now().columns()[0].ruin_mat, "n_centres"), 3);
  EXPECT_EQ(program_of(o.then_now().columns()[0].ruin_mat), "shaders/ov_ruin_column.shader");
}

TEST(RuinColumns, SameCutsEveryRun) {
  auto run = [] {
    eng::Node3D root;
    root.add_child(mesh_node("column_throne_r1a_shaft", mesh_of({{standard("stone"), column_row(5, 0, 6.3f, 1.1f, 12, 20)}})));
    ov::Overview o;
    o.then_now().ruin_columns(&root);
    return *param_as<std::vector<float>>(*o.then_now().columns()[0].ruin_mat, "cuts");
  };
  auto a = run();
  EXPECT_EQ(a, run());
  EXPECT_EQ(a.size(), 5u);
  EXPECT_NE(a[0], a[1]);
}

}  // namespace
