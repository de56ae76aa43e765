// Parts of the renderer that need no GL context: the shader file parser,
// frustum culling, level-of-detail choice and generation, shadow cascades
// and camera projection.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene_tree.h"
#include "engine/render/culling.h"
#include "engine/render/mesh_lod.h"
#include "engine/render/shader_file.h"
#include "engine/render/shadow_cascades.h"
#include "engine/scene3d/camera_3d.h"
#include "tests/support/test_meshes.h"

namespace {

using namespace eng;

// One text uses each kind of declaration once or more, then the three sections. Globals and
// varyings are kept apart from the eight parameters.
TEST(ShaderFile, ParsesDeclarationsAndSections) {
  const char* text =
      "// header comment\n"
      "@param bool painted = true\n"
      "@param int mode = 2\n"
      "@param float y0 = -1.5\n"
      "@param vec2 uv_scale = 2\n"
      "@param color base = 0.5, 0.4, 0.3, 1\n"
      "@param float[8] cuts\n"
      "@param vec2[4] centres\n"
      "@param sampler2D normal_tex : normal\n"
      "@global float ov_time\n"
      "@varying flat vec3 v_x\n"
      "@render cull_disabled, unshaded\n"
      "@common\nfloat f() { return 1.0; }\n"
      "@vertex\nvoid vertex() {}\n"
      "@fragment\nvoid fragment() {}\n";
  ShaderFile f = parse_shader_file(text, "t.shader");
  ASSERT_TRUE(f.ok()) << f.errors[0];
  ASSERT_EQ(f.params.size(), 8u);
  // Defaults are stored as floats whatever the declared type, so true becomes 1.
  EXPECT_EQ(f.find_param("painted")->default_value, std::vector<float>{1.0f});
  EXPECT_EQ(f.find_param("mode")->type, ShaderParamType::Int);
  // A single number fills both components of a vec2.
  EXPECT_EQ(f.find_param("uv_scale")->default_value, (std::vector<float>{2.0f, 2.0f}));
  EXPECT_EQ(f.find_param("base")->type, ShaderParamType::Color);
  EXPECT_EQ(f.find_param("cuts")->type, ShaderParamType::FloatArray);
  EXPECT_EQ(f.find_param("cuts")->array_size, 8);
  EXPECT_EQ(f.find_param("centres")->type, ShaderParamType::Vec2Array);
  EXPECT_EQ(f.find_param("normal_tex")->texture_default, "normal");
  ASSERT_EQ(f.globals.size(), 1u);
  EXPECT_EQ(f.globals[0].glsl_type, "float");
  EXPECT_EQ(f.varyings[0].decl, "flat vec3 v_x");
  EXPECT_TRUE(f.modes.cull_disabled);
  EXPECT_TRUE(f.modes.unshaded);
  EXPECT_NE(f.common.find("float f()"), std::string::npos);
  EXPECT_EQ(f.vertex_line, 16);  // the first line of each body
  EXPECT_EQ(f.fragment_line, 18);
}

TEST(ShaderFile, ReportsBadHeadersWithTheirLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"@param mat4 m\n@fragment\n", "t:1: unknown parameter type"},
      {"@param float\n@fragment\n", "t:1: bad parameter name"},
      {"@param float a\n@param int a\n@fragment\n", "t:2: parameter \"a\" declared twice"},
      {"@param vec3 a = 1, 2\n@fragment\n", "t:1: default of \"a\" needs 3"},
      {"@param float a = x\n@fragment\n", "t:1: default of \"a\""},
      {"@param vec4[2] a\n@fragment\n", "only float and vec2 arrays"},
      {"@param float[0] a\n@fragment\n", "array size"},
      {"@param sampler2D t : grey\n@fragment\n", "unknown texture default"},
      {"@param float u_x\n@fragment\n", "bad parameter name"},
      {"@global mat3 m\n@fragment\n", "a global is"},
      {"@render wobbly\n@fragment\n", "unknown render mode \"wobbly\""},
      {"@shader x\n@fragment\n", "unknown declaration"},
      {"void fragment() {}\n", "expected a declaration"},
      {"@param float a\n", "no @vertex or @fragment"},
      {"@fragment\n@param float late\n", "declarations belong in the header"},
      {"@vertex\n@vertex\n", "second @vertex"},
  };
  for (const auto& c : cases) {
    ShaderFile f = parse_shader_file(c.text, "t");
    // Must stop the test here, since errors[0] is read next. Only the first error is compared, so
    // a case may cause more.
    ASSERT_FALSE(f.ok()) << c.text;
    EXPECT_NE(f.errors[0].find(c.message), std::string::npos) << c.text << " gave " << f.errors[0];
  }
  // The extension is added only when it is missing.
  EXPECT_EQ(shader_file_path("shaders/ov_agent"), "shaders/ov_agent.shader");
  EXPECT_EQ(shader_file_path("shaders/ov_agent.shader"), "shaders/ov_agent.shader");
}

TEST(Culling, BoxesAgainstAPerspectiveFrustum) {
  // The camera sits at the origin and looks down -z. At z = -10 the view reaches 10 * tan(30) =
  // 5.8 to each side, so a box at x 30 with half width 26 starts at x 4 and overlaps, while one
  // with half width 1 stays outside.
  glm::mat4 vp = glm::perspective(glm::radians(60.0f), 1.0f, 1.0f, 100.0f) *
                 glm::lookAt(glm::vec3(0.0f), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
  Frustum f = Frustum::from_matrix(vp);
  struct Case {
    glm::vec3 c, e;
    bool in;
  };
  const Case cases[] = {
      {{0, 0, -10}, {1, 1, 1}, true},      // straight ahead
      {{0, 0, 10}, {1, 1, 1}, false},      // behind
      {{0, 0, -150}, {1, 1, 1}, false},    // beyond the far plane
      {{0, 0, -150}, {60, 1, 60}, true},   // reaching back into it
      {{30, 0, -10}, {1, 1, 1}, false},    // far to the right
      {{30, 0, -10}, {26, 1, 1}, true},    // overlapping the right plane
      {{0, 0, -0.5f}, {0.2f, 0.2f, 0.2f}, false},  // before the near plane
  };
  // Centres and half extents go in as parallel arrays; index i ties a result to its case.
  std::vector<glm::vec3> cs, es;
  for (auto& c : cases) cs.push_back(c.c), es.push_back(c.e);
  // Needs its full size beforehand, because cull_boxes gets only a pointer to write through.
  std::vector<std::uint8_t> vis(cs.size());
  cull_boxes(f, cs.data(), es.data(), cs.size(), vis.data());
  for (std::size_t i = 0; i < cs.size(); ++i) EXPECT_EQ(bool(vis[i]), cases[i].in) << "case " << i;
}

TEST(MeshLod, LevelsAreSimplerAndChosenByScreenError) {
  auto mesh = test::sphere_mesh(1.0f, 40, 60);
  const auto& a = mesh->surfaces[0].arrays;
  auto lods = build_surface_lods(a.positions, a.indices);
  ASSERT_GE(lods.size(), 2u);
  // The first level is compared with the full mesh, and each later one with the level before it.
  std::size_t prev = a.indices.size();
  float prev_err = 0.0f;
  for (auto& l : lods) {
    EXPECT_LT(l.indices.size(), prev);
    EXPECT_GE(l.error, prev_err);
    prev = l.indices.size();
    prev_err = l.error;
  }
  // Small meshes get no levels.
  auto small = test::box_mesh({1, 1, 1});
  EXPECT_TRUE(build_surface_lods(small->surfaces[0].arrays.positions, small->surfaces[0].arrays.indices).empty());

  // Entry 0 is the full mesh, with no error. At 1 m level 1 would show 0.001 * 2 * 600 = 1.2 px,
  // which is too much, so level 0 stays. At 2000 m level 3 shows only 0.06 px. With a bias of 0.25
  // the 1.2 px of level 3 at 100 m count as 0.3 and pass.
  const float errs[] = {0.0f, 0.001f, 0.01f, 0.1f};
  const float ppm = 600.0f;  // pixels per metre at one metre
  EXPECT_EQ(select_lod(errs, 4, 2.0f, 1.0f, ppm, 1.0f), 0);     // close: full detail
  // At 100 m level 2 shows 0.01 * 2 * 600 / 100 = 0.12 px, level 3 1.2 px.
  EXPECT_EQ(select_lod(errs, 4, 2.0f, 100.0f, ppm, 1.0f), 2);
  EXPECT_EQ(select_lod(errs, 4, 2.0f, 2000.0f, ppm, 1.0f), 3);
  // A bias under 1 tolerates more error, so coarser levels come sooner.
  EXPECT_EQ(select_lod(errs, 4, 2.0f, 100.0f, ppm, 0.25f), 3);
  // With one entry there is nothing coarser to choose, however far away the object is.
  EXPECT_EQ(select_lod(errs, 1, 2.0f, 5000.0f, ppm, 1.0f), 0);
}

TEST(ShadowCascades, SlicesCoverTheViewAndGrowOutward) {
  CascadeSetup s;
  s.camera_world = Transform3D::looking_at({0, 10, 0}, {0, 10, -10}).to_mat4();
  s.projection = glm::perspective(glm::radians(50.0f), 16.0f / 9.0f, 0.5f, 1000.0f);
  s.near = 0.5f;
  s.max_distance = 400.0f;
  s.count = 4;
  s.light_dir = glm::normalize(glm::vec3(-0.3f, -1.0f, -0.2f));
  ShadowCascade c[4];
  compute_cascades(s, c);
  // The last slice ends at the shadow distance, not at the projection's far plane of 1000.
  EXPECT_FLOAT_EQ(c[3].split_far, 400.0f);
  for (int i = 1; i < 4; ++i) {
    EXPECT_GT(c[i].split_far, c[i - 1].split_far);
    EXPECT_GT(c[i].texel_world, c[i - 1].texel_world);
  }
  // A point inside each slice projects into that cascade's [-1, 1] box.
  float prev = 0.5f;
  for (int i = 0; i < 4; ++i) {
    // The middle of the slice on the view axis: the camera is at height 10 and looks down -z, so
    // the point is (0, 10, -d). The first slice starts at the near plane, 0.5.
    float d = (prev + c[i].split_far) * 0.5f;
    glm::vec4 p = c[i].view_proj * glm::vec4(0, 10, -d, 1);
    EXPECT_LE(std::fabs(p.x), 1.0f) << i;
    EXPECT_LE(std::fabs(p.y), 1.0f) << i;
    EXPECT_LE(std::fabs(p.z), 1.0f) << i;
    prev = c[i].split_far;
  }
  // Moving the camera by less than a texel leaves the texel grid where it
  // was: a fixed point lands on the same shadow-map position.
  ShadowCascade moved[4];
  s.camera_world = Transform3D::looking_at({0.001f, 10, 0}, {0.001f, 10, -10}).to_mat4();
  compute_cascades(s, moved);
  // Only x and y are compared, as they choose the texel; depth is left out.
  glm::vec4 a = c[0].view_proj * glm::vec4(3, 0, -20, 1), b = moved[0].view_proj * glm::vec4(3, 0, -20, 1);
  EXPECT_FLOAT_EQ(a.x, b.x);
  EXPECT_FLOAT_EQ(a.y, b.y);
  float splits[4];
  // The splits are fractions of the shadow distance, so the last of two is 1.
  cascade_splits(2, splits);
  EXPECT_FLOAT_EQ(splits[1], 1.0f);
}

// A camera 20 back and 10 up that looks at the origin, so the origin projects to the middle of the
// 1280 x 720 viewport. It is never made current here, which the last test of this fixture relies
// on.
class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto root = std::make_unique<Node3D>();
    // The plain pointer stays valid after the move below, since the tree takes over the root and
    // its children.
    cam_ = root->add_new<Camera3D>();
    tree_.set_root(std::move(root));
    cam_->fov = 50.0f;
    cam_->near = 0.5f;
    cam_->far = 1000.0f;
    cam_->set_transform(Transform3D::looking_at({0, 10, 20}, {0, 0, 0}));
  }
  SceneTree tree_;
  Camera3D* cam_ = nullptr;
  const glm::vec2 vp_{1280, 720};
};

TEST_F(CameraTest, ProjectsAndCastsRaysConsistently) {
  glm::vec2 centre = cam_->unproject_position({0, 0, 0}, vp_);
  EXPECT_NEAR(centre.x, 640.0f, 0.01f);
  EXPECT_NEAR(centre.y, 360.0f, 0.01f);
  // A round trip from pixel to ray to a point 30 m along it and back to the pixel, so the two
  // directions of the projection must agree. Two pixels near opposite corners catch errors in
  // scale or sign that the centre would hide.
  for (glm::vec2 px : {glm::vec2(100, 50), glm::vec2(1200, 700), glm::vec2(640, 360)}) {
    glm::vec3 o = cam_->project_ray_origin(px, vp_);
    glm::vec3 d = cam_->project_ray_normal(px, vp_);
    EXPECT_NEAR(glm::length(d), 1.0f, 1e-5f);
    glm::vec2 back = cam_->unproject_position(o + d * 30.0f, vp_);
    EXPECT_NEAR(back.x, px.x, 0.05f);
    EXPECT_NEAR(back.y, px.y, 0.05f);
  }
  // A point above the target shows above the centre (y grows downward).
  EXPECT_LT(cam_->unproject_position({0, 2, 0}, vp_).y, 360.0f);
  EXPECT_FALSE(cam_->is_position_behind({0, 0, 0}));
  // This point lies about 1.1 m behind the camera, measured against its tilted view direction.
  EXPECT_TRUE(cam_->is_position_behind({0, 10.5f, 21}));
}

// The shift is a share of the viewport height: 0.17 * 720 = 122.4 pixels, so the target moves from
// y 360 to about 237.6.
TEST_F(CameraTest, LensShiftMovesTheTargetUpByItsShare) {
  cam_->set_lens_shift(0.17f);
  // Setting a shift also changes the projection type. A shift as small as 0.001 counts as none and
  // brings Perspective back, as the end of the test checks.
  EXPECT_EQ(cam_->projection, Camera3D::Projection::Frustum);
  glm::vec2 p = cam_->unproject_position({0, 0, 0}, vp_);
  EXPECT_NEAR(p.x, 640.0f, 0.05f);
  EXPECT_NEAR(p.y, 360.0f - 0.17f * 720.0f, 0.5f);
  // The ray through the shifted target still meets it.
  glm::vec3 o = cam_->project_ray_origin(p, vp_);
  // The rays must use the same shifted projection as unproject_position. The limit on the dot
  // product below allows about a quarter of a degree.
  glm::vec3 d = cam_->project_ray_normal(p, vp_);
  glm::vec3 to = glm::normalize(glm::vec3(0.0f) - o);
  EXPECT_GT(glm::dot(d, to), 0.99999f);
  cam_->set_lens_shift(0.001f);
  EXPECT_EQ(cam_->projection, Camera3D::Projection::Perspective);
}

TEST_F(CameraTest, MakingOneCurrentClearsTheOthers) {
  // Added after the fixture's camera and not yet current, so the lookup still falls back to the
  // first one.
  auto* second = tree_.root()->add_new<Camera3D>();
  EXPECT_EQ(Camera3D::current_in(tree_.root()), cam_);  // first visible in tree order
  second->make_current();
  EXPECT_EQ(Camera3D::current_in(tree_.root()), second);
  cam_->make_current();
  // Checks the flag itself as well as the lookup, since a lookup that returns the first match
  // would hide a second camera still marked current.
  EXPECT_FALSE(second->is_current());
  EXPECT_EQ(Camera3D::current_in(tree_.root()), cam_);
}

}  // namespace

namespace {
// Figure-sized meshes of a few hundred triangles still get several levels,
// down to a few dozen triangles for far views and shadow maps.
TEST(MeshLod, SmallMeshesGetCoarseLevels) {
  auto mesh = test::sphere_mesh(0.8f, 10, 20);
  const auto& a = mesh->surfaces[0].arrays;
  auto lods = eng::build_surface_lods(a.positions, a.indices);
  // Must stop the test when it fails, because back() on an empty list is undefined.
  ASSERT_GE(lods.size(), 3u);
  // Three indices make a triangle, and the last level is the coarsest.
  EXPECT_LT(lods.back().indices.size() / 3, 60u);
}
}  // namespace
