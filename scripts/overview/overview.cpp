#include "scripts/overview/overview.h"

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/content_root.h"
#include "engine/render/renderer.h"
#include "engine/scene/class_registry.h"

namespace ov {

ENG_REGISTER_NODE_CLASS("scripts/overview/overview", Overview);

Overview::Overview() : Node3D("Overview") {}

void Overview::ready() {
  auto* renderer = tree()->service<eng::Renderer>();
  mobile = renderer && renderer->tier() != eng::RendererTier::Desktop;
  if (mobile) {
    chunk = 960.0f;
    agent_lod_near = 160.0f;
  }
  _load_parts();
}

void Overview::_load_parts() {
  for (const char* name : PARTS) {
    std::string path = std::string(SITE_DIR) + name + ".glb";
    if (!eng::ContentRoot::exists(path)) {
      eng::log_warning(std::string("overview: missing ") + path);
      continue;
    }
  }
  std::string terrain = std::string(SITE_DIR) + "ov_terrain.glb";
  if (!eng::ContentRoot::exists(terrain)) eng::log_warning("overview: missing " + terrain);
}

void Overview::process(double delta) { sim_time += delta; }

}  // namespace ov
