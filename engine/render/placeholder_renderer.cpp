// First renderer: clears the target and can capture it. The full renderer
// replaces this file.
#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/render/renderer.h"

namespace eng {
namespace {

// Remembers the size and framebuffer of the last frame, so that capture_frame can read the same
// pixels back later. Before a first frame these are 1x1 and framebuffer 0.
class PlaceholderRenderer final : public Renderer {
 public:
  explicit PlaceholderRenderer(RendererTier t) : tier_(t) {}
  RendererTier tier() const override { return tier_; }
  void render_frame(SceneTree&, glm::ivec2 size, unsigned fbo, const std::vector<const CanvasDrawList*>&) override {
    std::uint64_t t0 = ticks_usec();
    size_ = size;
    fbo_ = fbo;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, size.x, size.y);
    glClearColor(0.08f, 0.09f, 0.12f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    stats_.draw_calls = 0;
    stats_.primitives = 0;
    // Covers the CPU side only: glClear may return before the device has done the work.
    // Microseconds over 1000 give milliseconds, so 250 becomes 0.25.
    stats_.process_time_ms = double(ticks_usec() - t0) / 1000.0;
  }
  std::shared_ptr<Image> capture_frame() override {
    auto img = std::make_shared<Image>(size_.x, size_.y, Image::Format::RGBA8);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    // Rows must arrive without padding, because the copy below steps by exactly four bytes per
    // pixel.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> rows(img->data().size());
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    std::size_t stride = std::size_t(size_.x) * 4;
    // GL delivers the bottom row first and the image wants the top row first. At height 3, image
    // row 0 comes from GL row 2.
    for (int y = 0; y < size_.y; ++y)
      std::copy_n(rows.data() + stride * (size_.y - 1 - y), stride, img->data().data() + stride * y);
    return img;
  }
  const FrameStats& stats() const override { return stats_; }

 private:
  RendererTier tier_;
  FrameStats stats_;
  glm::ivec2 size_{1, 1};
  unsigned fbo_ = 0;
};

}  // namespace

std::unique_ptr<Renderer> Renderer::create(RendererTier tier, bool, std::string*) {
  return std::make_unique<PlaceholderRenderer>(tier);
}

}  // namespace eng
