#pragma once
// Headless captures of an interface tree: one GL context and renderer for
// the suite, the tree's canvas drawn and read back, saved under captures/,
// and pixels counted in a control's rect.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/common.hpp>

#include "engine/core/scene_tree.h"
#include "engine/platform/gl_context.h"
#include "engine/render/renderer.h"
#include "engine/resource/image.h"
#include "engine/ui/rect2.h"
#include "engine/ui/ui_system.h"

namespace uitest {

template <glm::ivec2::value_type W, glm::ivec2::value_type H>
class CanvasCapture : public ::testing::Test {
 protected:
  static constexpr glm::ivec2 SIZE{W, H};

  // Context and renderer stay until the process ends: tearing the context
  // down unloads Mesa's driver, which leaves allocations the leak checker
  // cannot name.
  static void SetUpTestSuite() {
    std::string err;
    ctx_ = eng::create_headless_context(SIZE, false, &err).release();
    ASSERT_TRUE(ctx_) << err;
    renderer_ = eng::Renderer::create(eng::RendererTier::Desktop, false, &err).release();
    ASSERT_TRUE(renderer_) << err;
  }

  // Lays the tree out, draws its canvas and reads it back into
  // captures/<name>.png.
  static std::shared_ptr<eng::Image> capture(eng::SceneTree& tree, eng::UiSystem& ui, const std::string& name) {
    ui.update_layout();
    std::vector<const eng::CanvasDrawList*> lists;
    ui.collect_canvas(lists);
    ctx_->make_current();
    renderer_->render_frame(tree, SIZE, ctx_->target_framebuffer(), lists);
    auto img = renderer_->capture_frame();
    EXPECT_TRUE(img && img->width() == SIZE.x && img->height() == SIZE.y);
    if (!img) img = std::make_shared<eng::Image>(SIZE.x, SIZE.y, eng::Image::Format::RGBA8);
    std::filesystem::create_directories("captures");
    std::string err;
    EXPECT_TRUE(img->save_png("captures/" + name + ".png", &err)) << err;
    return img;
  }

  // How many pixels of a rect in interface units (`scale` pixels a unit)
  // satisfy `pred`.
  static int count(const eng::Image& img, const eng::Rect2& units, const std::function<bool(glm::vec4)>& pred,
                   float scale = 1.0f) {
    glm::ivec2 a = glm::clamp(glm::ivec2(glm::floor(units.pos * scale)), glm::ivec2(0), SIZE);
    glm::ivec2 b = glm::clamp(glm::ivec2(glm::ceil(units.end() * scale)), glm::ivec2(0), SIZE);
    int n = 0;
    for (int y = a.y; y < b.y; ++y)
      for (int x = a.x; x < b.x; ++x) n += pred(img.get_pixel(x, y));
    return n;
  }

  static inline eng::GlContext* ctx_ = nullptr;
  static inline eng::Renderer* renderer_ = nullptr;
};

}  // namespace uitest
