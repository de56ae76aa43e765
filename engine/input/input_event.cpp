/*
 * Builds input events, one factory for each kind, filling the fields that kind uses and leaving
 * the others at the struct's defaults.
 */
#include "engine/input/input_event.h"

#include <SDL_keyboard.h>

namespace eng {

InputEvent InputEvent::key_event(SDL_Keycode k, bool down, bool repeat, int m, SDL_Scancode sc) {
  InputEvent e;
  e.type = InputType::Key;
  e.key = k;
  // A caller that gives no scancode gets the one SDL's current layout assigns to the key. Without
  // this, actions would miss such events, because Input matches them by scancode. If the layout
  // has no such key, the scancode stays unknown.
  e.scancode = sc != SDL_SCANCODE_UNKNOWN ? sc : SDL_GetScancodeFromKey(k);
  e.pressed = down;
  e.echo = repeat;
  e.mods = m;
  return e;
}
InputEvent InputEvent::mouse_button(int b, bool down, glm::vec2 pos, bool dbl) {
  InputEvent e;
  e.type = InputType::MouseButton;
  e.button = b;
  e.pressed = down;
  e.position = pos;
  e.double_click = dbl;
  return e;
}
InputEvent InputEvent::mouse_motion(glm::vec2 pos, glm::vec2 rel, int mask) {
  InputEvent e;
  e.type = InputType::MouseMotion;
  e.position = pos;
  e.relative = rel;
  e.button_mask = mask;
  return e;
}
InputEvent InputEvent::mouse_wheel(glm::vec2 pos, glm::vec2 amount) {
  InputEvent e;
  e.type = InputType::MouseWheel;
  e.position = pos;
  e.wheel = amount;
  return e;
}
InputEvent InputEvent::touch(int index, bool down, glm::vec2 pos) {
  InputEvent e;
  e.type = InputType::TouchPress;
  e.index = index;
  e.pressed = down;
  e.position = pos;
  return e;
}
InputEvent InputEvent::drag(int index, glm::vec2 pos, glm::vec2 rel) {
  InputEvent e;
  e.type = InputType::TouchDrag;
  e.index = index;
  e.position = pos;
  e.relative = rel;
  return e;
}

}  // namespace eng
