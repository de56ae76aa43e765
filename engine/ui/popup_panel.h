#pragma once
// A panel that opens over everything else of its layer (in the layer's
// overlay) next to a rectangle, below it when there is room and above it
// otherwise, and closes when a press lands outside it or Escape is pressed.
#include "engine/ui/panel.h"

namespace eng {

class PopupPanel : public PanelContainer {
 public:
  explicit PopupPanel(std::string name = {});
  ~PopupPanel() override;

  // Opens next to `anchor` (layer units), at least `min_width` wide.
  void popup_at(const Rect2& anchor, float min_width);
  void close();
  bool is_open() const { return visible(); }

  Signal<> closed;

 protected:
  bool gui_input(const InputEvent& e) override;
};

}  // namespace eng
