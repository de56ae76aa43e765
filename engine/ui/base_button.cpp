/*
 * Turns pointer and key events into activations of a button. gui_input() follows a press with
 * held_ and inside_, and a release over the control or a fresh Space or Enter goes to activate(),
 * which flips the toggle state before any signal is sent. draw_state() derives the look from these
 * flags.
 */
#include "engine/ui/base_button.h"

namespace eng {

BaseButton::BaseButton(std::string name) : Control(std::move(name)) { set_focus_mode(FocusMode::All); }

void BaseButton::set_disabled(bool d) {
  if (disabled_ == d) return;
  disabled_ = d;
  // Forgetting the press here means that its release, should it come after the button is enabled
  // again, finds nothing held and activates nothing.
  held_ = false;
  if (d) release_focus();
  queue_redraw();
}

void BaseButton::set_pressed(bool on) {
  if (on_ == on) return;
  on_ = on;
  queue_redraw();
  toggled.emit(on);
}

void BaseButton::set_pressed_no_signal(bool on) {
  if (on_ == on) return;
  on_ = on;
  queue_redraw();
}

BaseButton::DrawState BaseButton::draw_state() const {
  if (disabled_) return DrawState::Disabled;
  if ((held_ && inside_) || (toggle_mode_ && on_)) return DrawState::Pressed;
  if (is_hovered()) return DrawState::Hover;
  return DrawState::Normal;
}

void BaseButton::activate() {
  if (disabled_) return;
  if (toggle_mode_) {
    on_ = !on_;
    queue_redraw();
  }
  on_activated();
  // `pressed` first, then `toggled`, each exactly once.
  pressed.emit();
  if (toggle_mode_) toggled.emit(on_);
}

bool BaseButton::gui_input(const InputEvent& e) {
  const bool primary_button = e.type == InputType::MouseButton && e.button == MOUSE_LEFT;
  if (primary_button || e.type == InputType::TouchPress) {
    if (disabled_) return true;
    if (e.pressed) {
      held_ = true;
      inside_ = true;
      queue_redraw();
    } else if (held_) {
      // Cleared before activate(), so handlers see is_held() as false; a release outside ends the
      // press without activating.
      held_ = false;
      queue_redraw();
      if (has_point(e.position)) activate();
    }
    return true;
  }
  if (e.type == InputType::MouseMotion || e.type == InputType::TouchDrag) {
    if (held_) {
      bool in = has_point(e.position);
      if (in != inside_) {
        inside_ = in;
        queue_redraw();
      }
    }
    return false;
  }
  if (e.type == InputType::Key && !disabled_ &&
      (e.key == SDLK_SPACE || e.key == SDLK_RETURN || e.key == SDLK_KP_ENTER)) {
    // The release is kept too, so the scene never sees half a key stroke.
    if (e.pressed && !e.echo) activate();
    return true;
  }
  return false;
}

}  // namespace eng
