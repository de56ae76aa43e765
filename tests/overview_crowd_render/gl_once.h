#pragma once
// One headless GL context and desktop renderer for every test of the area,
// kept for the whole process so the driver stays loaded.
#include <string>

#include "engine/platform/gl_context.h"
#include "engine/render/renderer.h"

namespace crowdtest {

struct Gl {
  eng::GlContext* ctx = nullptr;
  eng::Renderer* renderer = nullptr;
  std::string error;
};

inline Gl& gl(glm::ivec2 size = {320, 180}) {
  static Gl g = [size] {
    Gl out;
    out.ctx = eng::create_headless_context(size, false, &out.error).release();
    if (out.ctx) out.renderer = eng::Renderer::create(eng::RendererTier::Desktop, false, &out.error).release();
    if (out.renderer) out.renderer->set_fixed_time_step(1.0 / 60.0);
    return out;
  }();
  if (g.ctx) g.ctx->make_current();
  return g;
}

}  // namespace crowdtest
