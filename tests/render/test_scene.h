#pragma once
// The render tests' scene: a box on a ground plane under the physically
// based sky, lit by a sun with cascaded shadows, with a batch of instances
// with per-instance colours, a shader-material sphere, an emissive sphere,
// a billboard label, fog and glow.
#include <memory>

#include "engine/core/scene_tree.h"
#include "engine/scene3d/camera_3d.h"
#include "engine/scene3d/label_3d.h"
#include "engine/scene3d/light_3d.h"
#include "engine/scene3d/mesh_instance_3d.h"
#include "engine/scene3d/multi_mesh.h"
#include "engine/scene3d/world_environment.h"

namespace rtest {

struct TestWorld {
  eng::Node3D* root = nullptr;
  eng::Camera3D* camera = nullptr;
  eng::DirectionalLight3D* sun = nullptr;
  eng::DirectionalLight3D* moon = nullptr;
  eng::WorldEnvironment* world_env = nullptr;
  std::shared_ptr<eng::Environment> env;
  std::shared_ptr<eng::PhysicalSkyMaterial> sky;
  eng::MeshInstance3D* box = nullptr;
  eng::MeshInstance3D* ground = nullptr;
  eng::MultiMeshInstance3D* batch = nullptr;
  eng::MeshInstance3D* shader_sphere = nullptr;
  std::shared_ptr<eng::ShaderMaterial> shader_mat;
  eng::MeshInstance3D* glow_sphere = nullptr;
  eng::Label3D* label = nullptr;
};

// A night sky panorama with a seeded star field.
std::shared_ptr<eng::Texture> star_texture();

// Sun heights in degrees of elevation: noon 60, sunset 3, night -20 (the sun
// hidden and the moon up).
void set_sun_elevation(TestWorld& w, float degrees);

TestWorld build_test_world(eng::SceneTree& tree);

// Text of a file in tests/fixtures/render.
std::string fixture_text(const std::string& rel);

}  // namespace rtest
