#pragma once
// The default look of the interface: dark, warm and quiet, for a museum
// presentation. Panels are deep brown-black and translucent enough to let
// the view through but dark enough for light text over a bright sky;
// accents are a muted gold; text is warm white.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/panel_style.h"

namespace eng {

struct Theme {
  float font_size = 16.0f;
  glm::vec4 text{0.96f, 0.94f, 0.89f, 1.0f};
  glm::vec4 text_dim{0.78f, 0.74f, 0.67f, 1.0f};
  glm::vec4 text_disabled{0.62f, 0.59f, 0.55f, 0.55f};
  glm::vec4 accent{0.90f, 0.74f, 0.43f, 1.0f};
  glm::vec4 accent_soft{0.90f, 0.74f, 0.43f, 0.35f};
  glm::vec4 link{0.64f, 0.82f, 1.0f, 1.0f};
  glm::vec4 link_hover{0.82f, 0.92f, 1.0f, 1.0f};
  glm::vec4 focus_ring{0.95f, 0.80f, 0.50f, 0.85f};

  PanelStyle panel;    // information panels
  PanelStyle popup;    // drop-down lists
  PanelStyle tooltip;
  // Buttons by state; toggled buttons that are on use `button_on`.
  PanelStyle button_normal, button_hover, button_pressed, button_disabled, button_on;
  glm::vec2 button_padding{14.0f, 7.0f};

  glm::vec4 track{1.0f, 0.96f, 0.88f, 0.20f};  // sliders, progress bars, switches when off
  glm::vec4 knob{0.97f, 0.95f, 0.90f, 1.0f};
  glm::vec4 knob_hover{1.0f, 0.98f, 0.94f, 1.0f};
  glm::vec4 item_hover{1.0f, 0.86f, 0.60f, 0.16f};

  static Theme& get();
  Theme();
};

}  // namespace eng
