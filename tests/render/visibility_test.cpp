// What decides whether and how much of an object is drawn: draw distance
// with fade margin, levels of detail and their bias, culling, shadow
// switches and visibility.
#include <functional>

#include "engine/resource/material.h"
#include "engine/scene3d/camera_3d.h"
#include "engine/scene3d/light_3d.h"
#include "engine/scene3d/mesh_instance_3d.h"
#include "engine/scene3d/multi_mesh.h"
#include "engine/scene3d/world_environment.h"
#include "tests/render/render_fixture.h"

namespace rtest {
namespace {

using namespace eng;

constexpr glm::ivec2 SIZE{160, 90};

class VisibilityTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    cam_ = add_camera(Transform3D::looking_at({0, 0, 10}, {0, 0, 0}));
    cam_->fov = 50.0f;
    cam_->far = 5000.0f;
    auto m = std::make_shared<MultiMesh>();
    m->mesh = sphere_mesh(1.0f, 24, 48, standard({0.8f, 0.8f, 0.8f}));
    m->set_instance_count(4);
    for (int i = 0; i < 4; ++i) m->set_transform(std::size_t(i), Transform3D::translated({-3.0f + 2.0f * i, 0, 0}));
    batch_ = root_->add_new<MultiMeshInstance3D>();
    batch_->multimesh = m;
  }
  const FrameStats& frame() {
    render(tree_, SIZE, "visibility");
    return renderer_->stats();
  }
  Camera3D* cam_ = nullptr;
  MultiMeshInstance3D* batch_ = nullptr;
};

TEST_F(VisibilityTest, DrawDistanceIsMeasuredToTheBoxCentre) {
  batch_->visibility_range_end = 12.0f;
  EXPECT_GT(frame().primitives, 0u);
  cam_->set_transform(Transform3D::looking_at({0, 0, 12.5f}, {0, 0, 0}));
  EXPECT_EQ(frame().primitives, 0u);
  batch_->visibility_range_end = 0.0f;  // no limit
  EXPECT_GT(frame().primitives, 0u);
}

TEST_F(VisibilityTest, BoxRangeIsMeasuredToTheNearestPointOfTheBox) {
  // The spheres span x -4..4, z -1..1: from z = 10 the box is 9 m away,
  // its centre 10 m; a camera off to the side at x = 12 is 8 m from the box.
  struct Case {
    glm::vec3 eye;
    float range;
    bool drawn;
  } cases[] = {
      {{0, 0, 10}, 9.5f, true},  {{0, 0, 10}, 8.5f, false}, {{12, 0, 0}, 8.5f, true},
      {{12, 0, 0}, 7.5f, false}, {{0, 0, 500}, 0.0f, true},  // 0: no limit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.eye.x << "," << c.eye.z << " range " << c.range);
    cam_->set_transform(Transform3D::looking_at(c.eye, {0, 0, 0}));
    batch_->visibility_box_range = c.range;
    const FrameStats& s = frame();
    EXPECT_EQ(s.primitives > 0, c.drawn);
  }
  // The shadow maps leave it out as the view does.
  auto* sun = root_->add_new<DirectionalLight3D>();
  sun->shadow_enabled = true;
  sun->set_transform(Transform3D::looking_at({3, 10, 4}, {0, 0, 0}));
  cam_->set_transform(Transform3D::looking_at({0, 0, 10}, {0, 0, 0}));
  batch_->visibility_box_range = 9.5f;
  EXPECT_GT(frame().shadow_primitives, 0u);
  batch_->visibility_box_range = 8.5f;
  EXPECT_EQ(frame().shadow_primitives, 0u);
}

TEST_F(VisibilityTest, FadeMarginThinsTheBatchOut) {
  batch_->visibility_range_end = 20.0f;
  batch_->visibility_range_end_margin = 20.0f;
  auto count_lit = [&](const Image& img) {
    int n = 0;
    for (int y = 0; y < SIZE.y; ++y)
      for (int x = 0; x < SIZE.x; ++x)
        if (luma(glm::vec3(img.get_pixel(x, y)) * 255.0f) > 20.0f) ++n;
    return n;
  };
  cam_->set_transform(Transform3D::looking_at({0, 0, 10}, {0, 0, 0}));
  int full = count_lit(*render(tree_, SIZE, "fade_half"));  // 10 m: halfway through the margin
  batch_->visibility_range_end_margin = 0.0f;
  int solid = count_lit(*render(tree_, SIZE, "fade_none"));
  EXPECT_LT(full, solid * 0.75);
  EXPECT_GT(full, solid * 0.25);
}

TEST_F(VisibilityTest, FarObjectsUseCoarserLevelsAndBiasShiftsThem) {
  auto* m = root_->add_new<MeshInstance3D>();
  m->set_mesh(sphere_mesh(1.0f, 24, 48, standard({1, 1, 1})));
  batch_->set_visible(false);
  cam_->set_transform(Transform3D::looking_at({0, 0, 3}, {0, 0, 0}));
  std::uint64_t near_tris = frame().primitives;
  EXPECT_GE(near_tris, 500u);
  cam_->set_transform(Transform3D::looking_at({0, 0, 300}, {0, 0, 0}));
  std::uint64_t far_tris = frame().primitives;
  EXPECT_LT(far_tris * 4, near_tris);
  m->lod_bias = 0.01f;  // tolerate a hundred times the error
  cam_->set_transform(Transform3D::looking_at({0, 0, 3}, {0, 0, 0}));
  EXPECT_LT(frame().primitives, near_tris);
}

TEST_F(VisibilityTest, CullingDropsWhatTheCameraDoesNotSee) {
  const FrameStats& in_view = frame();
  EXPECT_EQ(in_view.objects_drawn, 1u);
  cam_->set_transform(Transform3D::looking_at({0, 0, 10}, {0, 0, 20}));  // looking away
  const FrameStats& away = frame();
  EXPECT_EQ(away.objects_drawn, 0u);
  EXPECT_EQ(away.objects_culled, 1u);
  EXPECT_EQ(away.primitives, 0u);
}

TEST_F(VisibilityTest, ShadowSwitchesAndHiddenLights) {
  auto* sun = root_->add_new<DirectionalLight3D>();
  sun->shadow_enabled = true;
  sun->shadow_cascades = 2;
  sun->set_transform(Transform3D::looking_at({10, 20, 5}, {0, 0, 0}));
  EXPECT_GT(frame().shadow_draw_calls, 0u);
  batch_->cast_shadow = ShadowCasting::Off;
  EXPECT_EQ(frame().shadow_draw_calls, 0u);
  batch_->cast_shadow = ShadowCasting::On;
  sun->set_visible(false);
  EXPECT_EQ(frame().shadow_draw_calls, 0u);
  sun->set_visible(true);
  auto shadowless = standard({1, 1, 1});
  shadowless->cast_shadow = false;
  batch_->material_override = shadowless;
  EXPECT_EQ(frame().shadow_draw_calls, 0u);
}

TEST_F(VisibilityTest, FarCascadesLeaveOutSmallCasters) {
  // Four cascades over 4 km, the camera looking down -z: the first covers
  // 0-400 m (texels of about 0.7 m), the second 400-800 m (about 1.4 m).
  // A sphere 2 m across casts in the first; in the second only one of
  // several texels does.
  batch_->set_visible(false);
  cam_->set_transform(Transform3D::looking_at({0, 0, 0}, {0, 0, -1}));
  auto* sun = root_->add_new<DirectionalLight3D>();
  sun->shadow_enabled = true;
  sun->shadow_cascades = 4;
  sun->shadow_max_distance = 4000.0f;
  sun->set_transform(Transform3D::looking_at({0, 0, 0}, {0.2f, -1, -0.1f}));
  auto* ball = root_->add_new<MeshInstance3D>();
  struct Case {
    float radius, z;
    bool casts;
  } cases[] = {{1.0f, -200.0f, true}, {1.0f, -600.0f, false}, {4.0f, -600.0f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "radius " << c.radius << " at " << c.z);
    ball->set_mesh(sphere_mesh(c.radius, 12, 24, standard({1, 1, 1})));
    ball->set_transform(Transform3D::translated({0, 0, c.z}));
    EXPECT_EQ(frame().shadow_primitives > 0, c.casts);
  }
}

TEST_F(VisibilityTest, ShadowTilesAreKeptWhileTheirCastersStayPut) {
  auto* sun = root_->add_new<DirectionalLight3D>();
  sun->shadow_enabled = true;
  sun->shadow_cascades = 2;
  sun->set_transform(Transform3D::looking_at({0, 0, 0}, {0.3f, -1, -0.2f}));
  auto* ground = root_->add_new<MeshInstance3D>();
  ground->set_mesh(plane_mesh(40.0f, standard({0.9f, 0.9f, 0.9f})));
  ground->set_transform(Transform3D::translated({0, -1.2f, 0}));
  auto drawn = render(tree_, SIZE, "shadow_tiles_drawn");
  ASSERT_GT(renderer_->stats().shadow_draw_calls, 0u);
  auto kept = render(tree_, SIZE, "shadow_tiles_kept");
  EXPECT_EQ(renderer_->stats().shadow_draw_calls, 0u) << "nothing changed: the tiles stay";
  ASSERT_TRUE(drawn && kept);
  EXPECT_TRUE(drawn->data() == kept->data()) << "a kept tile shades as the drawn one did";

  // Each change draws the tiles again, once.
  struct Case {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"an instance moves", [&] { batch_->multimesh->set_transform(1, Transform3D::translated({-1.0f, 0.5f, 0})); }},
      {"the sun turns", [&] { sun->set_transform(Transform3D::looking_at({0, 0, 0}, {0.35f, -1, -0.2f})); }},
      {"the camera moves", [&] { cam_->set_transform(Transform3D::looking_at({3, 1, 10}, {0, 0, 0})); }},
      {"a caster hides", [&] { batch_->set_visible(false); }},
      {"it shows again", [&] { batch_->set_visible(true); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_GT(frame().shadow_draw_calls, 0u);
    EXPECT_EQ(frame().shadow_draw_calls, 0u);
  }

  // A caster whose shadow moves with time by itself (its vertex code reads
  // TIME) keeps the near cascade drawn every frame.
  auto wave = std::make_shared<ShaderMaterial>(Shader::from_source(
      "@vertex\nvoid vertex() {\n  VERTEX.y += 0.2 * sin(TIME * 3.0);\n}\n", "waving"));
  auto* flag = root_->add_new<MeshInstance3D>();
  flag->set_mesh(box_mesh({0.5f, 2.0f, 0.1f}, wave));
  frame();
  for (int i = 0; i < 3; ++i) EXPECT_GT(frame().shadow_draw_calls, 0u) << "frame " << i;
}

}  // namespace
}  // namespace rtest
