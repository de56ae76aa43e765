#pragma once
// The renderer: draws the 3D nodes of a scene tree and then the interface's
// canvas lists into the context's target framebuffer. Scene nodes never call
// GL themselves.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/canvas.h"
#include "engine/resource/image.h"

namespace eng {

class SceneTree;

enum class RendererTier { Desktop, Mobile };

struct FrameStats {
  double fps = 0.0;
  std::uint64_t draw_calls = 0;
  std::uint64_t primitives = 0;
  std::uint64_t video_memory_bytes = 0;
  double process_time_ms = 0.0;  // our CPU time preparing and submitting
};

class Renderer {
 public:
  // Needs a current GL context. `gles` tells which shader dialect to use.
  static std::unique_ptr<Renderer> create(RendererTier tier, bool gles, std::string* error);
  virtual ~Renderer() = default;

  virtual RendererTier tier() const = 0;
  // "desktop" or "mobile".
  const char* tier_name() const { return tier() == RendererTier::Desktop ? "desktop" : "mobile"; }

  // Draws the frame: the tree's 3D world, then the canvas lists, into
  // `target_fbo` of `size` pixels.
  virtual void render_frame(SceneTree& tree, glm::ivec2 size, unsigned target_fbo,
                            const std::vector<const CanvasDrawList*>& canvas) = 0;
  // The picture of the last frame exactly as shown, RGBA8, top row first.
  virtual std::shared_ptr<Image> capture_frame() = 0;
  virtual const FrameStats& stats() const = 0;
};

}  // namespace eng
