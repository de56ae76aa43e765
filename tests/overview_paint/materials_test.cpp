// The overview's replacements for the part models' materials, made once
// per material name; the floor map and the paving map; the paint switch.
#include "tests/overview_paint/paint_fixture.h"
#include "scripts/overview/overview_materials.h"

#include "scripts/overview/floor_map.h"

namespace {

using namespace paint_test;

// The suite adds nothing to ContentFixture and only gives its tests a name. The FloorMap test does
// without it, since it fills its maps in memory and writes no files.
class Materials : public ContentFixture {};

TEST_F(Materials, ReplacementTableByMaterialName) {
  ov::Overview o;
  struct Case {
    const char* name;
    const char* program;  // "" for no replacement
  } cases[] = {{"plaster", "shaders/ov_paint_wall.shader"},  {"ov_wall", "shaders/ov_paint_wall.shader"},
               {"cedar", "shaders/ov_paint_ceiling.shader"}, {"court", "shaders/ov_court.shader"},
               {"floor", "shaders/ov_court.shader"},         {"ov_roof", "shaders/ov_court.shader"},
               {"ov_door", "shaders/ov_lamplight.shader"},   {"stone", ""},
               {"ashlar", ""},                                {"relief_none", ""},
               {"guardian_lamassu", ""}};
  for (const auto& c : cases) {
    auto model = standard(c.name, {0.5f, 0.4f, 0.3f, 1.0f});
    // No painted texture files are written in this test, so relief_none and guardian_lamassu get
    // no shader here. The texture test below supplies such files and gets replacements for both
    // kinds of name.
    auto rep = o.materials().overview_material(c.name, model);
    EXPECT_EQ(program_of(rep), c.program) << c.name;
    // Asked again, the cache answers with the same object, none included.
    EXPECT_EQ(o.materials().overview_material(c.name, standard(c.name)), rep) << c.name;
  }
  // The cache holds one entry per name, with those that have no replacement counted too, and the
  // second request for each name adds none.
  EXPECT_EQ(o.materials().cache().size(), std::size(cases));
  // The walls' colour, the courts' roof heights and which are paint materials.
  auto plaster = o.materials().cache().at("plaster");
  ASSERT_TRUE(param_as<glm::vec4>(*plaster, "base"));
  // Plaster has a fixed colour: the model's (0.5, 0.4, 0.3) is ignored. An ov_wall takes its base
  // from the model, as the next test shows.
  EXPECT_EQ(hex_of_srgb(*param_as<glm::vec4>(*plaster, "base")), 0xe2d8c2u);
  EXPECT_FLOAT_EQ(*param_as<float>(*o.materials().cache().at("court"), "roof_above"), 20.5f);
  EXPECT_FLOAT_EQ(*param_as<float>(*o.materials().cache().at("floor"), "roof_above"), 20.5f);
  EXPECT_FLOAT_EQ(*param_as<float>(*o.materials().cache().at("ov_roof"), "roof_above"), -1000.0f);
  // Court and floor have the same roof height but are cached by name, so they are two objects and
  // a change to one leaves the other alone.
  EXPECT_NE(o.materials().cache().at("court"), o.materials().cache().at("floor"));
  EXPECT_EQ(o.materials().court_materials().size(), 3u);
  EXPECT_EQ(o.materials().paint_materials().size(), 3u);  // two walls and the ceiling; courts have no paint
  for (const auto& m : o.materials().court_materials()) EXPECT_FALSE(m->param("painted"));
  EXPECT_EQ(o.materials().cache().at("ov_door"), o.materials().door());
}

TEST_F(Materials, FirstMaterialMetUnderANameDecidesForEveryPart) {
  ov::Overview o;
  eng::Node3D part_a, part_b;
  auto* a = part_a.add_child(mesh_node("wall_a", mesh_of({{standard("ov_wall", {0.5f, 0.25f, 0.1f, 1.0f}), {{{0, 0, 0}, {1, 1, 1}}}},
                                                           {standard("stone"), {{{0, 0, 0}, {1, 1, 1}}}}})));
  auto* b = part_b.add_child(mesh_node("wall_b", mesh_of({{standard("ov_wall", {0.1f, 0.6f, 0.9f, 1.0f}), {{{0, 0, 0}, {1, 1, 1}}}}})));
  // The order of these two calls decides the result. The ov_wall of part_a enters the cache first,
  // and part_b's blue wall then gets that same material, brown base included.
  o.materials().recolour(&part_a);
  o.materials().recolour(&part_b);
  auto* ma = static_cast<eng::MeshInstance3D*>(a);
  auto* mb = static_cast<eng::MeshInstance3D*>(b);
  ASSERT_TRUE(ma->surface_override_material(0));
  EXPECT_EQ(ma->surface_override_material(0), mb->surface_override_material(0));
  // The two sides use different helpers because the model's albedo is linear while the shader's
  // base is kept as sRGB. Comparing the raw numbers would fail.
  EXPECT_EQ(hex_of_srgb(*param_as<glm::vec4>(*mb->surface_override_material(0), "base")),
            hex_of_linear({0.5f, 0.25f, 0.1f, 1.0f}));
  // A name without a replacement keeps the model's material.
  EXPECT_FALSE(ma->surface_override_material(1));
  // With no override on the surface, active_material falls back to the mesh's own material.
  EXPECT_EQ(ma->active_material(1)->name, "stone");
}

TEST_F(Materials, PaintedTexturesAreSwappedWithThePaintSwitch) {
  // The painted version is found by name, with _painted after the base name. The relief's is a jpg
  // and the guardian's a png, so both endings have to be tried.
  write_texture("assets/textures/relief_x.png");
  write_texture("assets/textures/relief_x_painted.jpg", {1, 0, 0, 1});
  write_texture("assets/textures/guardian_lamassu_painted.png", {0, 0, 1, 1});
  write_text("assets/materials/relief_x",
             R"({"type": "shader", "shader": "shaders/ov_relief", "params": {"albedo_tex": {"texture": "assets/textures/relief_x.png"}}})");
  std::string err;
  auto relief = eng::load_material_file("assets/materials/relief_x", &err);
  ASSERT_TRUE(relief) << err;
  auto plain = *param_as<std::shared_ptr<eng::Texture>>(*relief, "albedo_tex");
  auto guardian = standard("guardian_lamassu");
  // Relief and guardian start from the same plain texture, so with the paint off both must show
  // this one object again.
  guardian->albedo_texture = plain;

  ov::Overview o;
  auto r = o.materials().overview_material("relief_x", relief);
  auto g = o.materials().overview_material("guardian_lamassu", guardian);
  ASSERT_TRUE(r && g);
  EXPECT_NE(r, relief);  // a copy: the shared file's material stays as it was
  EXPECT_EQ(*param_as<std::shared_ptr<eng::Texture>>(*relief, "albedo_tex"), plain);
  // Textures are compared by pointer, so this relies on load_texture returning the same object
  // each time it is given the same path.
  auto painted_relief = eng::load_texture("assets/textures/relief_x_painted.jpg");
  auto painted_guardian = eng::load_texture("assets/textures/guardian_lamassu_painted.png");
  // The lambda reads both materials anew on each call. A relief holds its texture as a shader
  // parameter, the guardian as a standard material's albedo, and the switch has to reach both.
  auto shows = [&] {
    return std::pair(*param_as<std::shared_ptr<eng::Texture>>(*r, "albedo_tex"),
                     static_cast<eng::StandardMaterial&>(*g).albedo_texture);
  };
  EXPECT_EQ(shows(), std::pair(painted_relief, painted_guardian));
  // A second round shows that swapping loses neither texture: after going to plain and back, the
  // painted one must still be there to return to.
  for (int round = 0; round < 2; ++round) {
    o.set_painted(false);
    EXPECT_EQ(shows(), std::pair(plain, plain));
    o.set_painted(true);
    EXPECT_EQ(shows(), std::pair(painted_relief, painted_guardian));
  }
  // A relief whose material is not a shader material keeps it.
  EXPECT_FALSE(o.materials().painted_relief("relief_x", standard("relief_x")));
  // Each call makes a copy and a swap of its own (kit reliefs call it per surface).
  std::size_t swaps = o.materials().texture_swaps();
  EXPECT_NE(o.materials().painted_relief("relief_x", relief), r);
  // Calling painted_relief directly goes past the cache by name, so the same arguments give a new
  // copy and one more registered swap.
  EXPECT_EQ(o.materials().texture_swaps(), swaps + 1);
}

TEST_F(Materials, PaintMaterialsAreMadeShowingTheCurrentSwitch) {
  ov::Overview o;
  // The switch is turned off before any material exists, so the two made next have to read it when
  // they are created. The later call on the Overview must then reach materials already made.
  o.materials().set_painted(false);
  auto wall = o.materials().wall_material({1, 1, 1, 1});
  auto ceiling = o.materials().paint_shader("shaders/ov_paint_ceiling", standard("cedar"));
  EXPECT_FALSE(*param_as<bool>(*wall, "painted"));
  EXPECT_FALSE(*param_as<bool>(*ceiling, "painted"));
  o.set_painted(true);
  EXPECT_TRUE(*param_as<bool>(*wall, "painted"));
  EXPECT_TRUE(*param_as<bool>(*ceiling, "painted"));
  // The ceiling takes the model's textures and texture scale.
  auto cedar = standard("cedar");
  cedar->albedo_texture = std::make_shared<eng::Texture>();
  cedar->uv_scale = {0.5f, 0.25f, 1.0f};
  auto c2 = o.materials().paint_shader("shaders/ov_paint_ceiling", cedar);
  EXPECT_EQ(*param_as<std::shared_ptr<eng::Texture>>(*c2, "albedo_tex"), cedar->albedo_texture);
  // The model's scale has three components and the shader's two; the third, 1.0, is dropped.
  EXPECT_EQ(*param_as<glm::vec2>(*c2, "uv_scale"), glm::vec2(0.5f, 0.25f));
}

TEST_F(Materials, DoorMaterialIsMadeOnceFromTheFirstDoor) {
  ov::Overview o;
  auto first = o.materials().door_material(standard("ov_door", {0.2f, 0.1f, 0.05f, 1.0f}));
  auto second = o.materials().door_material(standard("ov_door", {1, 1, 1, 1}));
  EXPECT_EQ(first, second);
  // The second door was white, so finding the first door's colour shows that later doors change
  // nothing.
  EXPECT_EQ(hex_of_srgb(*param_as<glm::vec4>(*first, "albedo")), hex_of_linear({0.2f, 0.1f, 0.05f, 1.0f}));
}

// Floor cells of edge 1.0 over height-map cells of 0.25: k = 4.
TEST(FloorMap, EachFloorTexelTakesTheHighestHeightMapCellInside) {
  ov::TerraceFloor floor;
  floor.nx = 3;
  floor.ny = 2;
  floor.res = 1.0;
  floor.values = {10, 11, 12, 13, 14, 15};
  ov::HeightMap hm;
  hm.nx = 10;  // the third floor column has only two height-map columns
  hm.ny = 4;   // the second floor row has none
  hm.res = 0.25;
  hm.values.assign(40, 1.0f);
  // Cells are stored row by row, so (i, j) lies at j * nx + i. Dividing by k = 4 and rounding down
  // gives the floor cell: (2, 3) falls in (0, 0) and (9, 0) in (2, 0).
  hm.values[3 * 10 + 2] = 7.5f;  // (2, 3): in floor cell (0, 0)
  hm.values[0 * 10 + 9] = 9.0f;  // (9, 0): in floor cell (2, 0)
  auto t = ov::floor_map_texels(floor, hm);
  // Three by two floor cells with two floats each, the floor's height and then the highest
  // height-map value, make 12.
  ASSERT_EQ(t.size(), 12u);
  // A floor cell with no height-map cell inside gets -100 as its top. Floor row 1 would need
  // height-map rows 4 to 7, but the map ends at row 3.
  struct Case {
    int i, j;
    float floor, top;
  } cases[] = {{0, 0, 10, 7.5f}, {1, 0, 11, 1.0f}, {2, 0, 12, 9.0f},
               {0, 1, 13, -100.0f}, {1, 1, 14, -100.0f}, {2, 1, 15, -100.0f}};
  for (auto c : cases) {
    std::size_t k = (std::size_t(c.j) * 3 + std::size_t(c.i)) * 2;
    EXPECT_FLOAT_EQ(t[k], c.floor) << c.i << "," << c.j;
    EXPECT_FLOAT_EQ(t[k + 1], c.top) << c.i << "," << c.j;
  }
}

TEST_F(Materials, FloorMapIsMadeFromTheFourFilesOnce) {
  {
    // This Overview lives in its own block and runs before the files are written; the one that
    // finds them is a new object.
    ov::Overview o;
    o.materials().wall_material({1, 1, 1, 1});  // no files: walls go without a map
    EXPECT_FALSE(o.materials().floor_texture());
    EXPECT_FALSE(o.materials().paint_materials()[0]->param("has_map"));
  }
  write_text("data/overview/terrace_floor.json", R"({"nx": 2, "ny": 1, "res": 1.0, "box": [-5, -6, -3, -5]})");
  write_floats("data/overview/terrace_floor.bin", {3.0f, 4.0f});
  // Here k is 1.0 / 0.5 = 2, so each floor cell covers two by two height-map cells. The rows are 1
  // 2 3 4 and 5 6 7 8, giving tops of 6 and 8.
  write_text("data/overview/terrace_hm.json", R"({"nx": 4, "ny": 2, "res": 0.5})");
  write_floats("data/overview/terrace_hm.bin", {1, 2, 3, 4, 5, 6, 7, 8});
  ov::Overview o;
  auto w1 = o.materials().wall_material({1, 1, 1, 1});
  auto tex = o.materials().floor_texture();
  ASSERT_TRUE(tex && tex->image());
  // A second wall must reuse the texture made for the first, which the pointer comparison on the
  // next line proves.
  o.materials().wall_material({0, 0, 0, 1});
  EXPECT_EQ(o.materials().floor_texture(), tex);
  EXPECT_EQ(tex->image()->format(), eng::Image::Format::RGF);
  EXPECT_EQ(tex->image()->width(), 2);
  EXPECT_EQ(tex->image()->height(), 1);
  // The texels are heights, not colours, so an sRGB conversion on reading would distort them.
  EXPECT_FALSE(tex->srgb);
  // The image stores bytes; read as floats they come in pairs, so px[0] and px[1] belong to the
  // first texel and px[2] and px[3] to the second.
  const float* px = reinterpret_cast<const float*>(tex->image()->data().data());
  EXPECT_FLOAT_EQ(px[0], 3.0f);
  EXPECT_FLOAT_EQ(px[1], 6.0f);  // max of (0,0), (1,0), (0,1), (1,1)
  EXPECT_FLOAT_EQ(px[2], 4.0f);
  EXPECT_FLOAT_EQ(px[3], 8.0f);
  EXPECT_EQ(o.materials().floor_box(), glm::vec4(-5, -6, -3, -5));
  EXPECT_TRUE(*param_as<bool>(*w1, "has_map"));
  EXPECT_EQ(*param_as<glm::vec4>(*w1, "map_box"), o.materials().floor_box());
}

TEST_F(Materials, PavingMapComesFromTheAgentsFileEntry) {
  {
    // paving.bin without agents.json: courts go without a map.
    write_bytes("data/overview/paving.bin", {1, 2, 3, 4, 5, 6});
    ov::Overview o;
    auto c = o.materials().court_material(20.5f);
    EXPECT_FALSE(o.materials().paving_texture());
    EXPECT_FALSE(c->param("has_map"));
  }
  // The size comes from this entry and the texels from paving.bin: 3 by 1 texels of two bytes are
  // exactly the six bytes written above.
  write_text("data/overview/agents.json", R"({"paving": {"nx": 3, "ny": 1, "box": [1, 2, 3, 4]}})");
  ov::Overview o;
  auto c1 = o.materials().court_material(20.5f);
  auto c2 = o.materials().court_material(-1000.0f);
  ASSERT_TRUE(o.materials().paving_texture());
  EXPECT_EQ(o.materials().paving_texture()->image()->format(), eng::Image::Format::RG8);
  EXPECT_EQ(o.materials().paving_texture()->image()->width(), 3);
  EXPECT_EQ(o.materials().paving_texture()->image()->data(), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
  // The second court shares the first one's texture object instead of loading its own.
  EXPECT_EQ(*param_as<std::shared_ptr<eng::Texture>>(*c2, "paving_map"), o.materials().paving_texture());
  EXPECT_EQ(*param_as<glm::vec4>(*c1, "map_box"), glm::vec4(1, 2, 3, 4));
  EXPECT_TRUE(*param_as<bool>(*c2, "has_map"));
  // Calling court_material directly makes a new material each time, and each is listed. One per
  // name comes from the cache in overview_material.
  EXPECT_EQ(o.materials().court_materials().size(), 2u);
}

}  // namespace
