// The crowd file turned into figure batches, props, flames and lights, over
// small crowd files written by the tests.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/rng.h"
#include "engine/resource/material.h"
#include "engine/resource/texture.h"
#include "engine/scene3d/light_3d.h"
#include "engine/scene3d/mesh_instance_3d.h"
#include "engine/scene3d/multi_mesh.h"
#include "scripts/overview/overview.h"
#include "scripts/overview/overview_agents.h"
#include "scripts/overview/overview_lighting.h"
#include "tests/overview_crowd/crowd_fixture.h"

namespace {

using crowdtest::Key;
using crowdtest::Route;
using Json = nlohmann::ordered_json;

// Writes small crowd and route files into a temporary content root, lets the crowds place
// themselves on a fresh Overview and checks the nodes, materials, lights, warnings and printed
// line that result. Tests go through place, which writes the files from JSON and routes, or
// through place_written when they have put their own bytes there. They then pick batches by name
// and read shader parameters back through material_of and param. The fixture owns the Overview and
// replaces it at the next placing, so references and batch pointers from an earlier one must not
// be used after that.
std::vector<eng::MultiMeshInstance3D*> batches(const ov::Overview& o) {
  return o.find_children_of<eng::MultiMeshInstance3D>(false);
}
// Keeps the order in which batches lists them, which tests rely on when they tell cells apart by
// index. No match gives an empty vector, so check the size before indexing.
std::vector<eng::MultiMeshInstance3D*> named(const ov::Overview& o, const std::string& name) {
  std::vector<eng::MultiMeshInstance3D*> out;
  for (auto* b : batches(o))
    if (b->name() == name) out.push_back(b);
  return out;
}
// The batch's own material, else its mesh's.
eng::ShaderMaterial* material_of(const eng::MultiMeshInstance3D* b) {
  if (b->material_override) return dynamic_cast<eng::ShaderMaterial*>(b->material_override.get());
  if (!b->multimesh->mesh || b->multimesh->mesh->surfaces.empty()) return nullptr;
  return dynamic_cast<eng::ShaderMaterial*>(b->multimesh->mesh->surfaces[0].material.get());
}
// A null material, a name that is not set and a value of another type all give T{}, so an expected
// 0 or false also holds for an unset parameter. T must be the exact type held: an int read as a
// float gives 0.
template <class T>
T param(const eng::ShaderMaterial* m, const std::string& name) {
  const eng::ShaderParam* p = m ? m->param(name) : nullptr;
  return p && std::holds_alternative<T>(*p) ? std::get<T>(*p) : T{};
}

// A straight route along x from x0 to x1 at height y and depth z, 10 s.
Route line(float x0, float x1, float y = 0.0f, float z = 0.0f) {
  // walked fills in distance and speed: line(5, 25) gets distances 0 and 20 and speeds 2 and 0, as
  // the last key frame has no next one. The heading 1.5708 is a quarter turn in radians.
  return crowdtest::walked({{{x0, y, z}, 0, 1.5708f}, {{x1, y, z}, 10, 1.5708f}});
}

// gtest makes a new fixture object for each test, while several placings within one test share dir
// and whatever files the earlier ones left in it.
class PlaceAgents : public ::testing::Test {
 protected:
  void SetUp() override { dir = crowdtest::make_content("ov_crowd"); }
  // Writes the files, then places the crowds on a fresh root.
  ov::Overview& place(Json crowd, const std::vector<Route>& routes, int k = 4, float lod_near = 260.0f) {
    crowdtest::write_crowd(dir, std::move(crowd), routes, k);
    return place_written(lod_near);
  }
  // The content root is switched only for the length of this call. agent_lod_near has to be set
  // before place, which takes the near range from it, and stdout is captured around place alone so
  // that out holds nothing else.
  ov::Overview& place_written(float lod_near = 260.0f) {
    crowdtest::UseContent use(dir);
    o = std::make_unique<ov::Overview>();
    o->agent_lod_near = lod_near;
    testing::internal::CaptureStdout();
    o->crowds().place();
    out = testing::internal::GetCapturedStdout();
    return *o;
  }
  std::string dir, out;
  std::unique_ptr<ov::Overview> o;
};

TEST_F(PlaceAgents, CullingBoxesAndDrawDistancesOfNearAndFarBatches) {
  test::LogCapture log;
  Route r = {{{0, 0, 0}, 0}, {{100, 10, 50}, 10}};
  auto& ov = place({{"agents", Json::array({{"persian", 0, 1.5, "102030", "405060", "708090", 1.0}})}}, {r});
  ASSERT_EQ(batches(ov).size(), 3u);
  auto near = named(ov, "persian_near"), far = named(ov, "persian_far"), shade = named(ov, "persian_near_shadow");
  ASSERT_EQ(near.size(), 1u);
  ASSERT_EQ(far.size(), 1u);
  ASSERT_EQ(shade.size(), 1u);
  // The culling box is the route's box grown by 4 on each side in x and z, so 100 x 50 becomes 108
  // x 58 and half its ground diagonal is sqrt(15028) / 2, about 61.29. Added to the range, it
  // makes up for figures that stand as far as a corner from the middle of the box. Height is not
  // counted, though the box also grows by 1 below and 5 above.
  const float half_diag = std::sqrt(108.0f * 108.0f + 58.0f * 58.0f) / 2.0f;
  struct Case {
    eng::MultiMeshInstance3D* b;
    float range;
    eng::ShadowCasting shadow;
    int lod;
    float box_range;
  } cases[] = {{near[0], 260.0f, eng::ShadowCasting::Off, 1, 260.0f},
               {far[0], 1600.0f, eng::ShadowCasting::Off, 2, 0.0f},
               // The near figures' shadows: the far shape over the near band.
               {shade[0], 260.0f, eng::ShadowCasting::ShadowsOnly, 1, 260.0f}};
  for (const auto& c : cases) {
    ASSERT_TRUE(c.b->custom_aabb);
    EXPECT_EQ(c.b->custom_aabb->position, glm::vec3(-4, -1, -4));
    EXPECT_EQ(c.b->custom_aabb->end(), glm::vec3(104, 15, 54));
    EXPECT_NEAR(c.b->visibility_range_end, c.range + half_diag, 1e-3);
    EXPECT_EQ(c.b->visibility_range_end_margin, 0.0f);
    // Near batches end with the near band, measured to their box.
    EXPECT_EQ(c.b->visibility_box_range, c.box_range);
    EXPECT_EQ(c.b->cast_shadow, c.shadow);
    EXPECT_TRUE(c.b->is_in_group("perf_agents"));
    EXPECT_EQ(c.b->multimesh->instance_count(), 1u);
    auto* m = material_of(c.b);
    ASSERT_TRUE(m) << c.b->name();
    EXPECT_EQ(m->shader->path, "shaders/ov_agent.shader");
    EXPECT_FALSE(m->shader->missing);
    EXPECT_EQ(param<int>(m, "lod"), c.lod);
    EXPECT_TRUE(param<bool>(m, "routed"));
    EXPECT_EQ(param<float>(m, "lod_near"), 260.0f);
    EXPECT_EQ(param<int>(m, "kf"), 4);
    EXPECT_EQ(param<float>(m, "stride"), 1.5f);
    EXPECT_EQ(param<float>(m, "arm_swing"), 0.35f);
    EXPECT_EQ(param<std::shared_ptr<eng::Texture>>(m, "routes"), ov.crowds().route_texture());
  }
  EXPECT_NEAR(260.0f + half_diag, 321.29f, 0.01f);
  // Pointers are compared: the shadow batch uses the far batch's own mesh object, yet holds the
  // near batch's instances.
  EXPECT_NE(near[0]->multimesh->mesh, far[0]->multimesh->mesh);
  EXPECT_EQ(shade[0]->multimesh->mesh, far[0]->multimesh->mesh);
  EXPECT_EQ(shade[0]->multimesh->buffer(), near[0]->multimesh->buffer());
  EXPECT_NE(out.find("overview: 1 agents on 1 routes\n"), std::string::npos) << out;
  // The streamed warnings[0] is evaluated only if the check fails, and then the list has an entry.
  EXPECT_TRUE(log.warnings.empty()) << log.warnings[0];
}

TEST_F(PlaceAgents, TwentyRealsPerFigure) {
  auto& ov = place({{"agents", Json::array({{"mede", 1, -2.25, "d9a83a", "f4f1ea", "000001", 0.9},
                                            {"mede", 0, 7, "ffffff", "000000", "0a0b0c", 1.1}})}},
                   {line(0, 10), line(0, 20)});
  auto near = named(ov, "mede_near");
  ASSERT_EQ(near.size(), 1u);
  const auto& mm = *near[0]->multimesh;
  EXPECT_TRUE(mm.use_colors && mm.use_custom_data);
  // Twelve reals of an identity transform, then the first colour with the row's last field as
  // alpha, then the route row, the field after it and the other two colours packed as whole
  // numbers: f4f1ea is 244 * 65536 + 241 * 256 + 234 = 16052714. Six hex digits stay below 2^24,
  // so a float holds them exactly. The figures keep file order.
  std::vector<float> want = {
      1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 217 / 255.0f, 168 / 255.0f, 58 / 255.0f, 0.9f, 1, -2.25f, 16052714, 1,
      1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 1, 1, 1.1f, 0, 7, 0, 658188};
  std::vector<float> got = mm.buffer();
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_FLOAT_EQ(got[i], want[i]) << "real " << i;
  // The same reals reach both meshes of the kind.
  EXPECT_EQ(named(ov, "mede_far")[0]->multimesh->buffer(), got);
}

TEST_F(PlaceAgents, BatchesByKindAndCell) {
  // Routes: 0 short at x 10..20; 1 long (320 m in x) centred in the same
  // near cell; 2 centred at x = -1 (cell -1); 3 a bird's; 4 in another far cell.
  std::vector<Route> routes = {line(10, 20), line(-145, 175), line(-2, 0), line(30, 40, 20), line(1210, 1220)};
  Json agents = Json::array({{"sheep", 0, 0, "eeeeee", "000000", "000000", 1},
                             {"sheep", 1, 0, "eeeeee", "000000", "000000", 1},
                             {"sheep", 1, 3, "eeeeee", "000000", "000000", 1},
                             {"sheep", 2, 0, "eeeeee", "000000", "000000", 1},
                             {"bird", 3, 0, "333333", "000000", "000000", 1},
                             {"cart", 4, 0, "888888", "444444", "222222", 1},
                             {"bird", 4, 0, "333333", "000000", "000000", 1}});
  test::LogCapture log;
  auto& ov = place({{"agents", agents}}, routes);
  // In order of first appearance: sheep far (cells 0 and -1), sheep near
  // (short 0, long 0, cell -1), bird (cells 0 and 1), cart far, cart near.
  std::vector<std::pair<std::string, std::size_t>> got;
  for (auto* b : batches(ov)) got.emplace_back(b->name(), b->multimesh->instance_count());
  // Far batches pool short and long routes, so the sheep on routes 0 and 1 make 1 + 2 = 3, while
  // near batches keep the long route apart. The sheep centred at x = -1 needs cells found by
  // rounding down: cutting towards zero would put it in cell 0 with the others. Names repeat
  // across cells, so the order of this list is part of what is checked.
  std::vector<std::pair<std::string, std::size_t>> want = {
      {"sheep_far", 3},        {"sheep_far", 1},         {"sheep_near", 1},
      {"sheep_near_shadow", 1}, {"sheep_near_long", 2},   {"sheep_near_long_shadow", 2},
      {"sheep_near", 1},       {"sheep_near_shadow", 1}, {"bird", 1},
      {"bird", 1},             {"cart_far", 1},          {"cart_near", 1},
      {"cart_near_shadow", 1}};
  EXPECT_EQ(got, want);
  // Birds: one mesh of lod 0, shadows on, their far draw distance.
  for (auto* b : named(ov, "bird")) {
    EXPECT_EQ(param<int>(material_of(b), "lod"), 0);
    EXPECT_EQ(b->cast_shadow, eng::ShadowCasting::On);
    float sx = b->custom_aabb->size.x, sz = b->custom_aabb->size.z;
    EXPECT_NEAR(b->visibility_range_end, 1500.0f + std::sqrt(sx * sx + sz * sz) / 2, 1e-3);
  }
  // The long route's box sets its own batch's culling box; the far batch
  // holds it together with the short route.
  auto long_near = named(ov, "sheep_near_long");
  ASSERT_EQ(long_near.size(), 1u);
  // Each lower edge is the smallest route x in the batch less the margin of 4: -145 gives -149, 10
  // gives 6 and -2 gives -6.
  EXPECT_EQ(long_near[0]->custom_aabb->position.x, -149.0f);
  EXPECT_EQ(named(ov, "sheep_near")[0]->custom_aabb->position.x, 6.0f);
  EXPECT_EQ(named(ov, "sheep_far")[0]->custom_aabb->position.x, -149.0f);
  EXPECT_EQ(named(ov, "sheep_far")[1]->custom_aabb->position.x, -6.0f);  // cell -1
  // One material per kind and mesh, shared by its batches.
  auto sheep_near = named(ov, "sheep_near");
  EXPECT_EQ(material_of(sheep_near[0]), material_of(sheep_near[1]));
  EXPECT_EQ(material_of(sheep_near[0]), material_of(long_near[0]));
  EXPECT_NE(material_of(sheep_near[0]), material_of(named(ov, "sheep_far")[0]));
  EXPECT_NE(out.find("overview: 7 agents on 5 routes"), std::string::npos) << out;
}

TEST_F(PlaceAgents, TheLighterRendererShortensTheNearRange) {
  auto& ov = place({{"agents", Json::array({{"woman", 0, 0, "aa0000", "00aa00", "0000aa", 1}})}}, {line(0, 10)}, 4,
                   160.0f);
  auto near = named(ov, "woman_near");
  ASSERT_EQ(near.size(), 1u);
  float sx = near[0]->custom_aabb->size.x, sz = near[0]->custom_aabb->size.z;
  EXPECT_NEAR(near[0]->visibility_range_end, 160.0f + std::sqrt(sx * sx + sz * sz) / 2, 1e-3);
  EXPECT_EQ(param<float>(material_of(near[0]), "lod_near"), 160.0f);
  EXPECT_EQ(near[0]->visibility_box_range, 160.0f);
  EXPECT_EQ(param<float>(material_of(named(ov, "woman_far")[0]), "lod_near"), 160.0f);
}

TEST_F(PlaceAgents, TheRouteImageAndTheProcessions) {
  std::vector<Route> routes = {line(0, 10), line(5, 25, 2, 3)};
  Json crowd = {{"files", Json::array({{{"row", 1}, {"phase", 12.5}, {"arrive", 300}, {"nation", 7}}})}};
  auto& ov = place(crowd, routes, 3);
  ASSERT_TRUE(ov.crowds().route_texture());
  const auto& img = *ov.crowds().route_texture()->image();
  // A key frame takes two pixels of four reals, so 3 key frames are 6 pixels wide, and the two
  // routes take a row each.
  EXPECT_EQ(img.width(), 6);
  EXPECT_EQ(img.height(), 2);
  // The pixels are data, not colours: they need floats to hold values such as 25, and averaged mip
  // levels or an sRGB decoding would alter them.
  EXPECT_EQ(img.format(), eng::Image::Format::RGBAF);
  EXPECT_FALSE(ov.crowds().route_texture()->mipmaps);
  EXPECT_FALSE(ov.crowds().route_texture()->srgb);
  EXPECT_EQ(ov.crowds().route_k(), 3);
  ASSERT_EQ(ov.crowds().route_data().size(), 2u * 3 * 8);
  // Row 1, key frame 1: pixel 2 holds x, height, z and time; pixel 3 the
  // shader's reals (heading, distance walked).
  EXPECT_EQ(img.get_pixel(2, 1), glm::vec4(25, 2, 3, 10));
  // A key frame is 8 reals, so row 1, key frame 1 starts at (1 * 3 + 1) * 8 = 32; the distance
  // walked is real 5 of it, 25 - 5 = 20.
  EXPECT_EQ(ov.crowds().route_data()[(1 * 3 + 1) * 8 + 0], 25.0f);
  EXPECT_FLOAT_EQ(ov.crowds().route_data()[(1 * 3 + 1) * 8 + 5], 20.0f);
  ASSERT_EQ(ov.crowds().files().size(), 1u);
  EXPECT_EQ(ov.crowds().files()[0].row, 1);
  EXPECT_EQ(ov.crowds().files()[0].phase, 12.5);
  EXPECT_EQ(ov.crowds().files()[0].arrive, 300.0);
  EXPECT_EQ(ov.crowds().files()[0].nation, 7);
  // A quarter of the way through the 10 s route: 5 + 20 * 2.5 / 10 = 10.
  ov.sim_time = 2.5;
  EXPECT_EQ(ov.crowds().route_pos(1, 0.0).pos, glm::vec3(10, 2, 3));
}

TEST_F(PlaceAgents, PropsTakeTheirColoursFromSeed340InFileOrder) {
  // Keys out of alphabetical order: file order decides the draws.
  Json props = {
      {"tent_small", Json::array({{0, 0, 0, 0, 1}, {10, 0, 0, 90, 2, "123456", "654321"}})},
      {"ov_missing", Json::array({{0, 0, 0, 0, 1}})},
      {"tent_royal", Json::array({{5, 6, 7, 0, 1}})},
      {"tent_noble", Json::array({{0, 0, 0, 0, 1}, {0, 0, 0, 0, 1, "abcdef"}})},
  };
  test::LogCapture log;
  auto& ov = place({{"props", props}}, {});
  EXPECT_TRUE(log.contains("overview: missing kit asset assets/models/kit/ov_missing.glb"));
  // The expected colours come from a second generator with the same seed, so the draws below must
  // match the placing one for one; a draw too many or too few shifts the ones after it. The
  // missing asset stands between tent_small and tent_royal in the file and takes no draws.
  eng::Rng rng(340);
  auto draw = [&](const std::array<const char*, 6>& from) { return std::string(from[rng.next_u32() % 6]); };
  struct Want {
    std::string key, cloth, trim;
  };
  std::vector<Want> want;
  const auto& tents = ov::Crowds::TENT_COLOURS;
  const auto& noble = ov::Crowds::NOBLE_TENTS;
  {
    // Declarators are evaluated left to right, so the cloth is drawn before the trim. As two
    // arguments of one function call their order would not be fixed.
    std::string c = draw(tents), t = draw(noble);
    want.push_back({"tent_small", c, t});
    draw(tents), draw(noble);  // drawn, then replaced by the row's colours
    want.push_back({"tent_small", "123456", "654321"});
  }
  want.push_back({"tent_royal", "f4f1ea", draw(noble)});
  {
    std::string c = draw(noble), t = draw(noble);
    want.push_back({"tent_noble", c, t});
    // The row brings its own cloth, yet the number for it is still used up, which keeps the trim
    // drawn next in step.
    draw(noble);
    want.push_back({"tent_noble", "abcdef", draw(noble)});
  }
  std::vector<Want> got;
  for (const char* key : {"tent_small", "tent_royal", "tent_noble"}) {
    auto b = named(ov, key);
    ASSERT_EQ(b.size(), 1u) << key;
    const auto& mm = *b[0]->multimesh;
    EXPECT_EQ(b[0]->visibility_range_end, 3000.0f);
    EXPECT_EQ(b[0]->cast_shadow, eng::ShadowCasting::On);
    EXPECT_TRUE(b[0]->is_in_group("perf_agents"));
    auto* m = material_of(b[0]);
    EXPECT_FALSE(param<bool>(m, "routed"));
    EXPECT_EQ(param<int>(m, "lod"), 0);
    EXPECT_EQ(m->param("routes"), nullptr);
    for (std::size_t i = 0; i < mm.instance_count(); ++i) {
      glm::vec4 c = mm.color(i), u = mm.custom_data(i);
      char cloth[8], trim[8];
      // Rounded, not cut: a channel of 18 divided by 255 and multiplied back can come out just
      // under 18 in floats, and would then print as 11 instead of 12.
      std::snprintf(cloth, sizeof cloth, "%02x%02x%02x", int(std::lround(c.r * 255)), int(std::lround(c.g * 255)),
                    int(std::lround(c.b * 255)));
      std::snprintf(trim, sizeof trim, "%06x", unsigned(u.z));
      EXPECT_EQ(c.a, 1.0f);
      EXPECT_EQ(u.x, 0.0f);
      EXPECT_EQ(u.y, 0.0f);
      EXPECT_EQ(u.w, 14264378.0f);  // d9a83a
      got.push_back({key, cloth, trim});
    }
  }
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].key, want[i].key);
    EXPECT_EQ(got[i].cloth, want[i].cloth) << "row " << i;
    EXPECT_EQ(got[i].trim, want[i].trim) << "row " << i;
  }
  // An instance row: yaw about up, uniform scale, the site point in the scene frame.
  const auto& small = *named(ov, "tent_small")[0]->multimesh;
  EXPECT_EQ(small.transform(1).origin, glm::vec3(10, 0, 0));
  // A yaw of 90 degrees turns x to -z and the scale of 2 doubles it, giving (0, 0, -2).
  EXPECT_NEAR(glm::length(small.transform(1).xform_dir({1, 0, 0}) - glm::vec3(0, 0, -2)), 0.0f, 1e-5f);
  // Site (x, y, z) becomes scene (x, z, -y), so (5, 6, 7) lands at (5, 7, -6).
  EXPECT_EQ(named(ov, "tent_royal")[0]->multimesh->transform(0).origin, glm::vec3(5, 7, -6));
  EXPECT_NE(out.find("overview: 0 agents on 0 routes"), std::string::npos) << out;
}

TEST_F(PlaceAgents, BraziersBringFlamesAndHiddenLights) {
  Json props = {{"brazier", Json::array({{1, 2, 3, 0, 1.5}, {-4, 0, 10, 45, 1}})}};
  Json boxes = Json::array({{0, 0, 0, 2, 4, 1, 18}, {5, 5, 0, 6, 6, 3, 16, 30}});
  auto& ov = place({{"props", props}, {"boxes", boxes}}, {});
  auto flames = named(ov, "Flames");
  ASSERT_EQ(flames.size(), 1u);
  const auto& fm = *flames[0]->multimesh;
  EXPECT_FALSE(fm.use_colors || fm.use_custom_data);
  ASSERT_EQ(fm.instance_count(), 2u);
  EXPECT_EQ(fm.transform(0).origin, glm::vec3(1, 3, -2));
  EXPECT_NEAR(glm::length(fm.transform(0).basis[0]), 1.5f, 1e-6f);  // a flame scales with its brazier
  EXPECT_EQ(flames[0]->cast_shadow, eng::ShadowCasting::Off);
  EXPECT_EQ(flames[0]->visibility_range_end, 2500.0f);
  EXPECT_TRUE(flames[0]->is_in_group("then_only"));
  EXPECT_FALSE(flames[0]->is_in_group("perf_agents"));
  ASSERT_TRUE(ov.lighting().flame_material());
  EXPECT_EQ(ov.lighting().flame_material()->shader->path, "shaders/ov_flame.shader");
  EXPECT_FALSE(ov.lighting().flame_material()->shader->missing);
  // The same object, not an equal copy, so what is set on the lighting's flame material reaches
  // the flames.
  EXPECT_EQ(fm.mesh->surfaces[0].material, ov.lighting().flame_material());

  ASSERT_EQ(ov.lighting().brazier_lights().size(), 2u);
  // The lights stand 1.9 above the row's point whatever the scale: the first brazier has scale 1.5
  // and still gets 3 + 1.9.
  const glm::vec3 at[2] = {{1, 3 + 1.9f, -2}, {-4, 10 + 1.9f, 0}};
  for (int i = 0; i < 2; ++i) {
    auto* l = ov.lighting().brazier_lights()[std::size_t(i)];
    EXPECT_EQ(l->parent(), &ov);
    EXPECT_NEAR(glm::length(l->position() - at[i]), 0.0f, 1e-5f);
    EXPECT_EQ(l->color, glm::vec3(1.0f, 0.62f, 0.3f));
    EXPECT_EQ(l->range, 9.0f);
    EXPECT_EQ(l->attenuation, 1.4f);
    EXPECT_FALSE(l->shadow_enabled);
    EXPECT_FALSE(l->visible());
    EXPECT_TRUE(l->distance_fade_enabled);
    EXPECT_EQ(l->distance_fade_begin, 500.0f);
    EXPECT_EQ(l->distance_fade_length, 200.0f);
    // Unlike the flames and the boxes, the lights are not in then_only; set_glow is given the mode
    // instead.
    EXPECT_TRUE(l->groups().empty());
  }
  // The hour shows and hides them; now mode keeps them off.
  ov.lighting().set_glow(0.143, ov.now_mode());
  EXPECT_TRUE(ov.lighting().brazier_lights()[0]->visible());
  EXPECT_NEAR(ov.lighting().brazier_lights()[0]->energy, 1.47f, 0.02f);
  // The mode is an argument of set_glow, so the lights are checked only after set_glow has run
  // again with the new one.
  ov.set_now(true);
  ov.lighting().set_glow(0.143, ov.now_mode());
  EXPECT_FALSE(ov.lighting().brazier_lights()[0]->visible());

  auto boxes_node = ov.find_child_of<eng::MeshInstance3D>(false);
  ASSERT_TRUE(boxes_node);
  EXPECT_TRUE(boxes_node->is_in_group("then_only"));
  EXPECT_EQ(boxes_node->transform(), eng::Transform3D());
  ASSERT_FALSE(boxes_node->mesh()->surfaces.empty());
  auto* bm = dynamic_cast<eng::ShaderMaterial*>(boxes_node->mesh()->surfaces[0].material.get());
  ASSERT_TRUE(bm);
  EXPECT_FALSE(param<bool>(bm, "routed"));
  // A box is 6 faces of 2 triangles with 3 indices each, 36 in all, and both boxes share one
  // surface. One row has seven numbers and the other eight; both count.
  EXPECT_EQ(boxes_node->mesh()->surfaces[0].arrays.indices.size(), 2u * 36);
}

TEST_F(PlaceAgents, AnEmptyAgentListStillPlacesPropsAndPrintsTheLine) {
  auto& ov = place({{"props", {{"fence", Json::array({{0, 0, 0, 0, 1}})}}}}, {line(0, 1), line(0, 2)});
  EXPECT_EQ(named(ov, "fence").size(), 1u);
  // The whole output is compared, so nothing else may be printed. Routes are counted even when no
  // figure walks them.
  EXPECT_EQ(out, "overview: 0 agents on 2 routes\n");
}

// What a broken crowd file says, and what is still built.
TEST_F(PlaceAgents, MissingAndMalformedFilesAreNamed) {
  struct Case {
    const char* what;
    std::string agents_json;  // empty: no file
    std::string routes_bin;
    // Tells a missing file from an empty one: an empty routes_bin with true here writes a file of
    // 0 bytes.
    bool write_routes;
    std::string warning;
    bool line_printed;
    // 0 where agents.json itself is refused, as nothing is built then; 1 is the fence alone, which
    // stands although the figure was dropped.
    std::size_t batches;  // figure and prop batches made
  };
  Json props = {{"fence", Json::array({{0, 0, 0, 0, 1}})}};
  // Starts from a crowd that is valid with good_routes and replaces the members given in extra, so
  // a case names only what it breaks.
  auto crowd = [&](Json extra) {
    Json c = {{"K", 2}, {"rows", 1}, {"bbox", Json::array({{0, 0, 0, 1, 1, 1}})},
              {"agents", Json::array({{"horse", 0, 0, "aaaaaa", "bbbbbb", "cccccc", 1}})}, {"props", props}};
    for (auto& [k, v] : extra.items()) c[k] = v;
    return c.dump();
  };
  // One route of 2 key frames of 8 four-byte reals is 64 bytes; the wrong-size case adds 4 to make
  // 68.
  std::string good_routes = crowdtest::route_bytes({line(0, 1)}, 2);
  Case cases[] = {
      {"no crowd file", "", good_routes, true, "overview: no agents.json (tools/overview/agents)", false, 0},
      {"not JSON", "{\"K\": 2,\n \"rows\": }", good_routes, true, "data/overview/agents.json:2:", false, 0},
      {"not an object", "[1, 2]", good_routes, true, "data/overview/agents.json: expected a JSON object", false, 0},
      {"bbox missing", R"({"K": 2, "rows": 1, "agents": [], "props": {}})", good_routes, true,
       "data/overview/agents.json: member \"bbox\" must be an array", false, 0},
      {"props not an object", crowd({{"props", Json::array()}}), good_routes, true,
       "member \"props\" must be an object", false, 0},
      {"K of 0", crowd({{"K", 0}}), good_routes, true,
       "data/overview/agents.json: K = 0 is not a count of key frames from 1 to 4096", false, 0},
      // Counts whose product with 32 wraps 64 bits: refused before any arithmetic.
      {"K and rows that wrap", crowd({{"K", 1933891811}, {"rows", 894249744}}), "", true,
       "K = 1933891811 is not a count of key frames", false, 0},
      {"rows beyond the limit", crowd({{"rows", 894249744}}), "", true,
       "rows = 894249744 is not a count of routes from 0 to 16384", false, 0},
      {"routes.bin missing", crowd({}), "", false, "data/overview/routes.bin", true, 1},
      {"routes.bin of the wrong size", crowd({}), good_routes + "xxxx", true,
       "data/overview/routes.bin holds 68 bytes, but K = 2 and rows = 1 in data/overview/agents.json need 64", true, 1},
      {"an unknown kind", crowd({{"agents", Json::array({{"unicorn", 0, 0, "aaaaaa", "bbbbbb", "cccccc", 1}})}}),
       good_routes, true, "agent 0: unknown kind \"unicorn\"", true, 1},
      {"a route row without a box", crowd({{"bbox", Json::array()}}), good_routes, true,
       "agent 0: route row 0 has no box in bbox", true, 1},
      {"a route row beyond the image",
       crowd({{"agents", Json::array({{"horse", 3, 0, "aaaaaa", "bbbbbb", "cccccc", 1}})}}), good_routes, true,
       "agent 0: route row 3 is not in routes.bin (1 rows)", true, 1},
      {"a short agent row", crowd({{"agents", Json::array({{"horse", 0, 0}})}}), good_routes, true,
       "agent 0: expected seven fields", true, 1},
      {"a bad colour", crowd({{"agents", Json::array({{"horse", 0, 0, "aaaaaa", "red", "cccccc", 1}})}}),
       good_routes, true, "agent 0: field 4 is not a colour of six hex digits", true, 1},
      {"a bad prop row", crowd({{"props", {{"fence", Json::array({{0, "north"}})}}}}), good_routes, true,
       "prop \"fence\" row 0: expected [x, y, z, yaw, scale, ...]", true, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share dir, so both files are removed first; otherwise a case without a file would
    // read the one left by the case before it. remove does not fail on a file that is not there.
    std::filesystem::remove(dir + "/data/overview/agents.json");
    std::filesystem::remove(dir + "/data/overview/routes.bin");
    if (!c.agents_json.empty()) crowdtest::write_file(dir + "/data/overview/agents.json", c.agents_json);
    if (c.write_routes) crowdtest::write_file(dir + "/data/overview/routes.bin", c.routes_bin);
    test::LogCapture log;
    auto& ov = place_written();
    EXPECT_TRUE(log.contains(c.warning)) << (log.warnings.empty() ? "no warning" : log.warnings[0]);
    EXPECT_EQ(out.find("overview: ") != std::string::npos, c.line_printed) << out;
    EXPECT_EQ(batches(ov).size(), c.batches);
  }
}

// Routes holding values that are not finite are refused with one warning;
// their figures and processions are left out, the others are placed.
TEST_F(PlaceAgents, RoutesThatAreNotFiniteAreLeftOut) {
  std::string routes = crowdtest::route_bytes({line(0, 1), line(0, 2), line(0, 3)}, 2);
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // A route takes 2 * 8 * 4 = 64 bytes, so row 1 starts at 64 and its real 3 is the first key
  // frame's time; row 2 starts at 128 and its real 15 is the last key frame's speed.
  std::memcpy(routes.data() + 64 + 4 * 3, &nan, 4);  // row 1, key frame 0's time
  std::memcpy(routes.data() + 128 + 4 * 15, &inf, 4);  // row 2, the last real
  Json bbox = Json::array({{0, 0, 0, 1, 1, 1}, {0, 0, 0, 2, 1, 1}, {0, 0, 0, 3, 1, 1}});
  Json agents = Json::array();
  for (int row : {0, 1, 2, 0}) agents.push_back({"horse", row, 0, "aaaaaa", "bbbbbb", "cccccc", 1});
  Json files = Json::array({{{"row", 1}, {"phase", 0}, {"arrive", 5}, {"nation", 2}},
                            {{"row", 0}, {"phase", 0}, {"arrive", 5}, {"nation", 3}},
                            {{"row", 1e300}, {"phase", 0}, {"arrive", 5}, {"nation", -1e300}}});
  Json c = {{"K", 2}, {"rows", 3}, {"bbox", bbox}, {"agents", agents}, {"props", Json::object()}, {"files", files}};
  crowdtest::write_file(dir + "/data/overview/agents.json", c.dump());
  // Written here by hand because write_crowd would build fresh route bytes and lose the altered
  // ones.
  crowdtest::write_file(dir + "/data/overview/routes.bin", routes);
  test::LogCapture log;
  auto& ov = place_written();
  ASSERT_EQ(log.warnings.size(), 1u);
  EXPECT_EQ(log.warnings[0],
            "overview: data/overview/routes.bin: 2 routes hold values that are not finite (rows 1, 2); their figures "
            "are left out");
  EXPECT_EQ(out, "overview: 2 agents on 3 routes\n");
  // The procession on row 1 goes with its refused route, which makes nation 3 the first. The one
  // whose row is 1e300 is kept, with row -1.
  ASSERT_EQ(ov.crowds().files().size(), 2u);
  EXPECT_EQ(ov.crowds().files()[0].nation, 3);
  EXPECT_EQ(ov.crowds().files()[1].row, -1) << "a row no int holds names none";
  // Nothing downstream meets the refused values.
  for (float v : ov.crowds().route_data()) EXPECT_TRUE(std::isfinite(v));
}

TEST_F(PlaceAgents, ManyBadRowsAreCountedNotListed) {
  Json agents = Json::array();
  // The valid row comes after these, so it is placed only if reading goes on past all 40 bad ones,
  // even once they are no longer named one by one.
  for (int i = 0; i < 40; ++i) agents.push_back({"yeti", 0, 0, "aaaaaa", "bbbbbb", "cccccc", 1});
  agents.push_back({"horse", 0, 0, "aaaaaa", "bbbbbb", "cccccc", 1});
  test::LogCapture log;
  place({{"agents", agents}}, {line(0, 1)});
  EXPECT_LE(log.warnings.size(), 6u);
  EXPECT_TRUE(log.contains("40 rows skipped in all"));
  EXPECT_NE(out.find("overview: 1 agents on 1 routes"), std::string::npos) << out;
}

}  // namespace
