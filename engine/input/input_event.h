#pragma once
// One input event as scene nodes and the interface see it. Keyboard codes are
// SDL's: `key` is the logical key (SDLK_*), `scancode` the physical one
// (SDL_SCANCODE_*). Touch is never turned into mouse events.
#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include <glm/vec2.hpp>

namespace eng {

enum class InputType { Key, MouseButton, MouseMotion, MouseWheel, TouchPress, TouchDrag, Text };

enum MouseButtonId { MOUSE_LEFT = 1, MOUSE_MIDDLE = 2, MOUSE_RIGHT = 3 };

// Bits of InputEvent::button_mask for the buttons held during a motion.
enum MouseMask { MASK_LEFT = 1, MASK_MIDDLE = 2, MASK_RIGHT = 4 };

enum KeyMod { MOD_SHIFT = 1, MOD_CTRL = 2, MOD_ALT = 4, MOD_META = 8 };

struct InputEvent {
  InputType type = InputType::Key;

  // Key: pressed or released, auto-repeat flag, modifier bits.
  SDL_Keycode key = SDLK_UNKNOWN;
  SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
  bool pressed = false;
  bool echo = false;
  int mods = 0;

  // Mouse button (`button`, `pressed`, `double_click`), motion (`relative`,
  // `button_mask`), wheel (`wheel`: +y away from the user). Positions are in
  // window pixels, origin top left.
  int button = 0;
  int button_mask = 0;
  bool double_click = false;
  glm::vec2 position{0.0f};
  glm::vec2 relative{0.0f};
  glm::vec2 wheel{0.0f};

  // Touch press/release (`pressed`) and drag (`relative`), with the finger's index.
  int index = 0;

  // Text input (UTF-8) for focused text fields.
  char text[32] = {0};

  static InputEvent key_event(SDL_Keycode k, bool down, bool repeat = false, int mods = 0,
                              SDL_Scancode sc = SDL_SCANCODE_UNKNOWN);
  static InputEvent mouse_button(int button, bool down, glm::vec2 pos, bool dbl = false);
  static InputEvent mouse_motion(glm::vec2 pos, glm::vec2 rel, int mask = 0);
  static InputEvent mouse_wheel(glm::vec2 pos, glm::vec2 amount);
  static InputEvent touch(int index, bool down, glm::vec2 pos);
  static InputEvent drag(int index, glm::vec2 pos, glm::vec2 rel);

  bool is_pointer() const {
    return type == InputType::MouseButton || type == InputType::MouseMotion ||
           type == InputType::MouseWheel || type == InputType::TouchPress || type == InputType::TouchDrag;
  }
};

}  // namespace eng
