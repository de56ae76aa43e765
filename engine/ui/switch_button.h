#pragma once
// An on/off switch with a text before it: a rounded track with a knob that
// sits at the end when on (the left in right-to-left layout).
#include "engine/ui/button.h"

namespace eng {

class SwitchButton : public Button {
 public:
  explicit SwitchButton(std::string text = {}, std::string name = {});

  static constexpr float TRACK_W = 36.0f, TRACK_H = 20.0f, GAP = 10.0f;

 protected:
  void draw(CanvasPainter& p) override;
  float end_room() const override { return TRACK_W + GAP; }
};

}  // namespace eng
