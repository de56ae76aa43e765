#pragma once
// The bar of controls along the bottom of the overview's interface, in its
// order: hour label and slider, light presets, tour, follow (only when the
// crowds have processions), quiz, languages, the start view, About, and
// the paint, today and names switches. It wraps into rows and folds on small windows
// (`eng::ToolBar`); each control acts through the overview root. Made
// anew with every build of the interface layer.
namespace eng {
class Button;
class Control;
class HSlider;
class Label;
class OptionButton;
class SwitchButton;
class ToolBar;
}  // namespace eng

namespace ov {

class Interface;
class Overview;

struct Bar {
  static constexpr float MARGIN = 18.0f;       // from the root's left and right edges
  static constexpr float BOTTOM = 14.0f;       // from the root's bottom edge
  static constexpr float ROW_HEIGHT = 44.0f;
  static constexpr float SEPARATION = 14.0f;   // between controls
  static constexpr float ROW_GAP = 8.0f;
  // Of the root's height, the most the bar takes before it folds.
  static constexpr float MAX_SHARE = 0.25f;
  // What the hour label and the slider shrink to before they move to
  // another row.
  static constexpr float HOUR_LABEL_COMPACT = 118.0f, SLIDER_COMPACT = 120.0f;

  eng::ToolBar* bar = nullptr;
  eng::Label* hour_label = nullptr;
  eng::HSlider* slider = nullptr;
  eng::OptionButton* presets = nullptr;
  eng::Button* tour = nullptr;
  eng::Button* follow = nullptr;  // null without processions
  eng::Button* quiz = nullptr;
  eng::OptionButton* languages = nullptr;
  eng::Button* home = nullptr;  // the flight back to the first view (the Home key's)
  eng::Button* about = nullptr;
  eng::SwitchButton* paint = nullptr;
  eng::SwitchButton* today = nullptr;
  eng::SwitchButton* names = nullptr;

  // Makes the bar into the interface root, every control in its order and
  // state, connected to the root's operations.
  static Bar build(Overview& root, Interface& ui, eng::Control* ui_root);
  // The rows allowed before the bar folds, for a root height.
  static int max_rows_for(float root_height);
};

}  // namespace ov
