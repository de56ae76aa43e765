#pragma once
// Where the overview's activity panels (the tour, the quiz) stand: centred
// across the interface root above the bar, growing upward with their text.
#include "engine/ui/control.h"

namespace ov {

inline constexpr float BOTTOM_PANEL_MAX_WIDTH = 840.0f;
inline constexpr float BOTTOM_PANEL_SIDE_ROOM = 36.0f;  // kept free beside a narrow panel
inline constexpr float BOTTOM_PANEL_LIFT = 72.0f;       // bottom edge above the root's

float bottom_panel_width(float root_width);
// Anchors `panel` at the bottom centre of its parent, as wide as the rule
// gives for that root width, its bottom edge `lift` above the parent's.
void dock_bottom_panel(eng::Control& panel, float root_width, float lift = BOTTOM_PANEL_LIFT);

}  // namespace ov
