#pragma once
// A headless GL context and renderer shared by the render tests, the scene
// most of them start from (a root, an environment, a current camera), and
// helpers to render a tree and probe the capture.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/node3d.h"
#include "engine/core/scene_tree.h"
#include "engine/platform/gl_context.h"
#include "engine/render/renderer.h"
#include "engine/resource/mesh.h"
#include "engine/scene3d/camera_3d.h"
#include "engine/scene3d/world_environment.h"
#include "tests/support/test_meshes.h"

namespace rtest {

using test::box_mesh;
using test::plane_mesh;
using test::sphere_mesh;
using test::standard;

// Mean colour (0..255) of a pixel rectangle of a capture.
glm::vec3 mean_rgb(const eng::Image& img, int x0, int y0, int x1, int y1);
float luma(glm::vec3 c);

class RenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  // Makes the shared context current and gives `tree_` an empty Node3D root.
  void SetUp() override;

  // A WorldEnvironment under the root showing `env`.
  eng::WorldEnvironment* add_environment(std::shared_ptr<eng::Environment> env = std::make_shared<eng::Environment>());
  // The current camera, under the root, at `view`.
  eng::Camera3D* add_camera(const eng::Transform3D& view = {});

  // Renders `frames` frames of the tree at `size` and returns the capture;
  // the capture is also written to render_captures/<name>.png in the build
  // folder so that it can be looked at.
  std::shared_ptr<eng::Image> render(eng::SceneTree& tree, glm::ivec2 size, const std::string& name, int frames = 1,
                                     const std::vector<const eng::CanvasDrawList*>& canvas = {});

  eng::SceneTree tree_;
  eng::Node3D* root_ = nullptr;

  // Kept for the whole process (never destroyed), so that the GL driver
  // stays loaded and leak reports can still name its frames.
  static eng::GlContext* ctx_;
  static eng::Renderer* renderer_;
  static std::string error_;
};

}  // namespace rtest
