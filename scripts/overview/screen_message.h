#pragma once
// A short message on screen, such as where a screenshot went: a rounded
// panel centred near the top that shows its text for a few seconds and then
// fades out. A new message replaces the shown one and starts the clock
// again.
#include <string>

#include "engine/ui/panel.h"

namespace eng {
class Label;
}

namespace ov {

class ScreenMessage : public eng::PanelContainer {
 public:
  static constexpr double HOLD = 3.5;  // seconds at full strength
  static constexpr double FADE = 1.0;  // then seconds to nothing

  ScreenMessage();
  void show_text(const std::string& text);
  const std::string& text() const;
  // 1 while held, falling to 0 over the fade; 0 once hidden.
  float strength() const;

  void process(double delta) override;

 private:
  void apply_strength();
  eng::Label* label_ = nullptr;
  double age_ = HOLD + FADE;
};

}  // namespace ov
