/*
 * Turns the root's width into a clamped panel width and pins the panel by it around the bottom
 * centre.
 */
#include "scripts/overview/panel_dock.h"

#include <algorithm>

namespace ov {

float bottom_panel_width(float root_width) {
  // A root of 500 gives 464, one of 1000 gives the cap of 840, and one under 36 gives 0 instead of
  // a negative width.
  return std::max(0.0f, std::min(BOTTOM_PANEL_MAX_WIDTH, root_width - BOTTOM_PANEL_SIDE_ROOM));
}

void dock_bottom_panel(eng::Control& panel, float root_width, float lift) {
  float half = bottom_panel_width(root_width) * 0.5f;
  panel.set_anchors(0.5f, 1.0f, 0.5f, 1.0f);
  panel.set_offsets(-half, -lift, half, -lift);
  panel.set_grow(eng::GrowDirection::Both, eng::GrowDirection::Begin);
}

}  // namespace ov
