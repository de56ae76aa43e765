/*
 * Repaints a toggle button as a switch: background and text first, then the track and knob at the
 * end edge, then the focus mark. is_pressed() decides the track's colour and the knob's side,
 * while draw_state() decides the background and the knob's tint.
 */
#include "engine/ui/switch_button.h"

#include "engine/scene/class_registry.h"
#include "engine/ui/canvas_painter.h"
#include "engine/ui/theme.h"

namespace eng {

SwitchButton::SwitchButton(std::string text, std::string name) : Button(std::move(text), std::move(name)) {
  set_toggle_mode(true);
  set_text_align(HAlign::Start);
}

void SwitchButton::draw(CanvasPainter& p) {
  const Theme& th = Theme::get();
  auto state = draw_state();
  // The background of a button (but never the pressed look: the track tells
  // the state), so the text reads over any view.
  const PanelStyle& bg = state == DrawState::Disabled ? th.button_disabled
                         : state == DrawState::Hover || is_held() ? th.button_hover
                                                                  : th.button_normal;
  bg.draw(p, {{0, 0}, size()});
  draw_text(p, disabled() ? th.text_disabled : th.text);
  bool rtl = is_rtl();
  // At width 120 with padding 14 the track starts at 120 - 14 - 36 = 70, or at 14 in right-to-left
  // layout.
  float x = rtl ? th.button_padding.x : size().x - th.button_padding.x - TRACK_W;
  float y = (size().y - TRACK_H) * 0.5f;
  Rect2 track{{x, y}, {TRACK_W, TRACK_H}};
  bool on = is_pressed();
  glm::vec4 track_color = on ? th.accent : th.track;
  // Changes a local copy, so the shared theme keeps its alpha.
  if (disabled()) track_color.a *= 0.5f;
  p.rounded_rect(track, TRACK_H * 0.5f, track_color, 1.0f, glm::vec4(1.0f, 0.9f, 0.7f, on ? 0.0f : 0.25f));
  float r = TRACK_H * 0.5f - 3.0f;
  // Exclusive or: on means right in left-to-right layout and left in right-to-left.
  bool knob_right = on != rtl;
  glm::vec2 c{knob_right ? x + TRACK_W - TRACK_H * 0.5f : x + TRACK_H * 0.5f, y + TRACK_H * 0.5f};
  p.disc(c, r, state == DrawState::Hover ? th.knob_hover : th.knob);
  draw_focus(p, 6.0f);
}

ENG_REGISTER_NODE_CLASS("SwitchButton", SwitchButton);

}  // namespace eng
