#pragma once
// The renderer: draws the 3D nodes of a scene tree and then the interface's
// canvas lists into the context's target framebuffer. Scene nodes never call
// GL themselves.
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/canvas.h"
#include "engine/resource/image.h"

namespace eng {

class SceneTree;

enum class RendererTier { Desktop, Mobile };

// The passes of a frame, in their order.
enum class RenderPass { Shadow0, Shadow1, Shadow2, Shadow3, Opaque, Sky, Transparent, Post, Labels, Interface, Count };
inline constexpr int RENDER_PASS_COUNT = int(RenderPass::Count);
// "shadow0" ... "interface".
const char* render_pass_name(RenderPass p);

struct PassStats {
  double ms = 0.0;  // wall time to the pass's end on the device; 0 unless pass timing is on
  std::uint64_t draw_calls = 0;
  std::uint64_t primitives = 0;
};

struct FrameStats {
  double fps = 0.0;
  std::uint64_t draw_calls = 0;
  std::uint64_t primitives = 0;
  std::uint64_t video_memory_bytes = 0;
  double process_time_ms = 0.0;  // CPU time of render_frame (our code and the driver's)
  double frame_time_ms = 0.0;    // wall time between the last two frames
  std::uint64_t objects_drawn = 0;   // node draws in the main pass after culling
  std::uint64_t objects_culled = 0;  // node draws the main pass culled
  std::uint64_t shadow_draw_calls = 0;
  std::uint64_t shadow_primitives = 0;
  // By pass (shadow cascades of all shadowed lights counted by cascade).
  PassStats passes[RENDER_PASS_COUNT];
  double render_ms = 0.0;  // wall time of render_frame to the finished picture; 0 unless pass timing is on
};

// A global shader value (declared in shader files with @global).
using ShaderGlobal = std::variant<float, int, glm::vec2, glm::vec3, glm::vec4>;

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
  // The picture of the last frame exactly as shown, RGBA8, top row first,
  // of the size that frame was drawn at. Null, with `error` saying why, when
  // there is no such picture: no frame drawn yet, or its render target could
  // not be made (too large for the device or its memory).
  virtual std::shared_ptr<Image> capture_frame(std::string* error = nullptr) = 0;
  virtual const FrameStats& stats() const = 0;

  // Values every shader program can read, such as "ov_time" and "ov_cam".
  virtual void set_global(const std::string& name, ShaderGlobal value) = 0;
  virtual const ShaderGlobal* global(const std::string& name) const = 0;

  // Off: the frame is prepared in full (culling, sorting, state, uniforms)
  // but nothing is sent to GL; stats then count what would have been drawn.
  // Measures our own CPU cost without the driver's.
  virtual void set_submission_enabled(bool on) = 0;

  // On: every pass is finished on the device (glFinish) before the next
  // begins, so that the stats give each pass's time. Slows the frame a
  // little; for measuring only. A renderer that cannot time passes ignores it.
  virtual void set_pass_timing(bool /*on*/) {}

  // > 0: each frame advances the renderer's clock (shader TIME, exposure
  // adaptation) by this step instead of the wall-clock time, so headless
  // captures repeat exactly.
  virtual void set_fixed_time_step(double seconds) = 0;

  // Which world points stand behind the drawn scene. The next frame compares
  // each point with the scene's depth at its pixel (after the 3D world, before
  // the labels) and keeps, per point, whether a surface lies more than
  // `margin` metres in front of it; points off screen or behind the camera
  // are not hidden. A request not yet run is replaced by a newer one. The
  // answer is read back from the device at once, so callers ask rarely.
  virtual void request_depth_probe(std::vector<glm::vec3> points, float margin) {
    (void)points;
    (void)margin;
  }
  // The answer of the last probe run since the last call (1: hidden), one
  // flag per point in order; false when no probe has run since.
  virtual bool take_depth_probe(std::vector<std::uint8_t>* hidden) {
    (void)hidden;
    return false;
  }
};

}  // namespace eng
