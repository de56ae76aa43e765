#pragma once
// A push button with a centred text; in toggle mode it stays down while on.
#include "engine/ui/base_button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_style.h"

namespace eng {

class Button : public BaseButton {
 public:
  explicit Button(std::string text = {}, std::string name = {});

  void set_text(std::string t);
  const std::string& text() const { return text_.text; }
  void set_font_size(float s);
  float font_size() const { return text_.style.size; }
  void set_text_align(HAlign a);
  // Flat buttons draw no background until hovered or pressed.
  void set_flat(bool f);

 protected:
  glm::vec2 minimum_size() const override;
  void draw(CanvasPainter& p) override;
  void on_direction_changed() override;
  const PanelStyle& style_now() const;
  // Room kept at the end for what a subclass draws there (an arrow, a switch).
  virtual float end_room() const { return 0.0f; }
  void draw_text(CanvasPainter& p, const glm::vec4& color);
  void draw_focus(CanvasPainter& p, float radius);
  TextBlock& block() const { return text_; }
  float scale() const;
  TextStyle text_style() const;

 private:
  mutable TextBlock text_;
  mutable TextBlock measure_;
  HAlign align_ = HAlign::Center;
  bool flat_ = false;
};

// A button that stays down while on and reports `toggled`.
class ToggleButton : public Button {
 public:
  explicit ToggleButton(std::string text = {}, std::string name = {}) : Button(std::move(text), std::move(name)) {
    set_toggle_mode(true);
  }
};

}  // namespace eng
