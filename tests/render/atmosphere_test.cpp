// Fog volumes, the homogeneous volumetric medium and automatic exposure.
#include "engine/scene3d/camera_3d.h"
#include "engine/scene3d/light_3d.h"
#include "engine/scene3d/mesh_instance_3d.h"
#include "engine/scene3d/world_environment.h"
#include "tests/render/render_fixture.h"

namespace rtest {
namespace {

using namespace eng;

constexpr glm::ivec2 SIZE{160, 90};

class AtmosphereTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    env_ = std::make_shared<Environment>();
    env_->background = Environment::Background::Sky;
    env_->sky = std::make_shared<ProceduralSkyMaterial>();
    env_->ambient_source = Environment::AmbientSource::Sky;
    env_->tonemap = Environment::ToneMapper::AgX;
    we_ = add_environment(env_);
    sun_ = root_->add_new<DirectionalLight3D>();
    sun_->set_transform(Transform3D::looking_at({3, 10, 6}, {0, 0, 0}));
    // A dark wall facing the camera.
    wall_ = root_->add_new<MeshInstance3D>();
    wall_->set_mesh(box_mesh({40, 20, 1}, standard({0.05f, 0.05f, 0.05f})));
    wall_->set_position({0, 0, -10});
    cam_ = add_camera(Transform3D::looking_at({0, 0, 10}, {0, 0, -10}));
    cam_->fov = 50.0f;
  }
  float centre_luma(const std::string& name, int frames = 1) {
    auto img = render(tree_, SIZE, name, frames);
    return luma(mean_rgb(*img, SIZE.x / 2 - 5, SIZE.y / 2 - 5, SIZE.x / 2 + 5, SIZE.y / 2 + 5));
  }
  WorldEnvironment* we_ = nullptr;
  std::shared_ptr<Environment> env_;
  DirectionalLight3D* sun_ = nullptr;
  MeshInstance3D* wall_ = nullptr;
  Camera3D* cam_ = nullptr;
};

TEST_F(AtmosphereTest, FogVolumesHazeTheViewThroughThem) {
  float clear = centre_luma("volume_off");
  env_->volumetric_fog_enabled = true;
  env_->volumetric_fog_density = 0.0f;  // only the volumes have density
  auto* v = root_->add_new<FogVolume>();
  v->size = {6, 6, 6};
  v->density = 0.4f;
  v->albedo = {1, 1, 1};
  v->edge_fade = 0.3f;
  auto img = render(tree_, SIZE, "volume_on");
  float through = luma(mean_rgb(*img, SIZE.x / 2 - 3, SIZE.y / 2 - 3, SIZE.x / 2 + 3, SIZE.y / 2 + 3));
  EXPECT_GT(through, clear + 15.0f);
  // Beside the box the view stays clear.
  float beside = luma(mean_rgb(*img, 2, SIZE.y / 2 - 3, 10, SIZE.y / 2 + 3));
  EXPECT_LT(beside, clear + 3.0f);
  // The haze fades toward the box's faces: its rim is thinner than its core.
  glm::vec2 rim = cam_->unproject_position({2.8f, 0, 0}, glm::vec2(SIZE));
  float at_rim = luma(mean_rgb(*img, int(rim.x) - 1, int(rim.y) - 1, int(rim.x) + 2, int(rim.y) + 2));
  EXPECT_LT(at_rim, through - 5.0f);
  // Off on the mobile tier's path: volumetric fog off means no volumes.
  env_->volumetric_fog_enabled = false;
  EXPECT_NEAR(centre_luma("volume_disabled"), clear, 2.0f);
}

TEST_F(AtmosphereTest, AutoExposureBrightensDarkViews) {
  sun_->set_visible(false);
  env_->ambient_energy = 0.05f;
  float dark = centre_luma("exposure_fixed");
  auto attr = std::make_shared<CameraAttributes>();
  attr->auto_exposure_enabled = true;
  attr->auto_exposure_min_sensitivity = 60.0f;
  attr->auto_exposure_max_sensitivity = 51200.0f;
  attr->auto_exposure_speed = 0.8f;
  attr->auto_exposure_scale = 0.55f;
  we_->camera_attributes = attr;
  float adapted = centre_luma("exposure_auto", 3);
  EXPECT_GT(adapted, dark + 20.0f);
  // A larger scale gives a brighter picture.
  attr->auto_exposure_scale = 2.0f;
  EXPECT_GT(centre_luma("exposure_auto_scaled", 3), adapted + 10.0f);
}

}  // namespace
}  // namespace rtest
