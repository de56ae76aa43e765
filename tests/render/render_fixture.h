#pragma once
// A headless GL context and renderer shared by the render tests, small
// procedural meshes, and helpers to render a tree and probe the capture.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/scene_tree.h"
#include "engine/platform/gl_context.h"
#include "engine/render/renderer.h"
#include "engine/resource/mesh.h"

namespace rtest {

std::shared_ptr<eng::Mesh> box_mesh(glm::vec3 size, std::shared_ptr<eng::Material> m = nullptr);
std::shared_ptr<eng::Mesh> plane_mesh(float size, std::shared_ptr<eng::Material> m = nullptr, int cells = 1);
// A UV sphere of about 2 * rings * segments triangles.
std::shared_ptr<eng::Mesh> sphere_mesh(float radius, int rings, int segments, std::shared_ptr<eng::Material> m = nullptr);

std::shared_ptr<eng::StandardMaterial> standard(glm::vec3 linear_albedo, float roughness = 0.8f);

// Mean colour (0..255) of a pixel rectangle of a capture.
glm::vec3 mean_rgb(const eng::Image& img, int x0, int y0, int x1, int y1);
float luma(glm::vec3 c);

class RenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  // Renders `frames` frames of the tree at `size` and returns the capture;
  // the capture is also written to render_captures/<name>.png in the build
  // folder so that it can be looked at.
  std::shared_ptr<eng::Image> render(eng::SceneTree& tree, glm::ivec2 size, const std::string& name, int frames = 1,
                                     const std::vector<const eng::CanvasDrawList*>& canvas = {});

  // Kept for the whole process (never destroyed), so that the GL driver
  // stays loaded and leak reports can still name its frames.
  static eng::GlContext* ctx_;
  static eng::Renderer* renderer_;
  static std::string error_;
};

}  // namespace rtest
