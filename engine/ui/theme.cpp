/*
 * Builds the one shared set of styles that the widgets read when they draw. Related styles start
 * as copies of a base and then override some fields, so the order of assignments matters: a copy
 * takes what the base holds at that moment and does not follow later changes.
 */
#include "engine/ui/theme.h"

namespace eng {

Theme& Theme::get() {
  // Constructed on the first call; callers get a reference to this same object, so a change shows
  // in later reads.
  static Theme t;
  return t;
}

Theme::Theme() {
  panel.color = {0.075f, 0.062f, 0.050f, 0.80f};
  panel.corner_radius = 8.0f;
  panel.set_content_margin(14.0f);
  panel.border_color = {1.0f, 0.88f, 0.66f, 0.14f};
  panel.border_width = 1.0f;
  panel.shadow_color = {0.0f, 0.0f, 0.0f, 0.35f};
  panel.shadow_size = 6.0f;

  popup = panel;
  popup.color = {0.085f, 0.072f, 0.060f, 0.97f};
  popup.corner_radius = 6.0f;
  popup.set_content_margin(5.0f);

  tooltip = panel;
  tooltip.color = {0.05f, 0.043f, 0.036f, 0.95f};
  tooltip.corner_radius = 5.0f;
  tooltip.content_margin = {9.0f, 5.0f, 9.0f, 6.0f};
  tooltip.shadow_size = 4.0f;

  button_normal.color = {0.155f, 0.132f, 0.108f, 0.90f};
  button_normal.corner_radius = 6.0f;
  button_normal.border_color = {1.0f, 0.86f, 0.62f, 0.20f};
  button_normal.border_width = 1.0f;
  button_hover = button_normal;
  button_hover.color = {0.235f, 0.200f, 0.160f, 0.94f};
  button_hover.border_color = {1.0f, 0.86f, 0.62f, 0.42f};
  button_pressed = button_normal;
  button_pressed.color = {0.360f, 0.285f, 0.175f, 0.96f};
  button_pressed.border_color = {0.95f, 0.78f, 0.48f, 0.80f};
  button_disabled = button_normal;
  button_disabled.color = {0.11f, 0.10f, 0.09f, 0.60f};
  button_disabled.border_color = {1.0f, 1.0f, 1.0f, 0.06f};
  // Copied after button_pressed is complete, so it keeps that border and differs only in fill.
  button_on = button_pressed;
  button_on.color = {0.42f, 0.33f, 0.19f, 0.95f};
}

}  // namespace eng
