#pragma once
// What every button shares: pressed by a click or tap released over it (or
// by Space or Enter while it has the focus), reporting `pressed` once per
// activation; a toggle mode with a state that can be set with or without
// reporting `toggled`; a disabled state.
#include "engine/ui/control.h"

namespace eng {

class BaseButton : public Control {
 public:
  explicit BaseButton(std::string name = {});

  Signal<> pressed;
  Signal<bool> toggled;

  void set_disabled(bool d);
  bool disabled() const { return disabled_; }
  void set_toggle_mode(bool t) { toggle_mode_ = t; }
  bool toggle_mode() const { return toggle_mode_; }
  // The toggle state; `set_pressed` reports `toggled` when it changes,
  // `set_pressed_no_signal` never does.
  void set_pressed(bool on);
  void set_pressed_no_signal(bool on);
  bool is_pressed() const { return on_; }

  // What the button looks like now.
  enum class DrawState { Normal, Hover, Pressed, Disabled };
  DrawState draw_state() const;
  bool is_held() const { return held_; }

 protected:
  bool gui_input(const InputEvent& e) override;
  void on_hover_changed(bool) override { queue_redraw(); }
  // Runs on activation, before `pressed` is reported.
  virtual void on_activated() {}
  void activate();

 private:
  bool disabled_ = false;
  bool toggle_mode_ = false;
  bool on_ = false;
  bool held_ = false;    // a press started on it and has not been released
  bool inside_ = false;  // the held pointer is over it
};

}  // namespace eng
