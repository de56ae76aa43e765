#pragma once
// The overview's interface layer: the title, the statistics overlay, the
// terrace plan, the bar of controls (hour slider and label, light presets,
// languages, About, names), the help line and the information panel of the
// labels. Destroyed and rebuilt in the
// new language on a language switch. A part of the overview root.
#include <string>
#include <vector>

#include "engine/ui/rect2.h"

namespace eng {
class CanvasLayer;
class Control;
class HSlider;
class Label;
class SwitchButton;
}  // namespace eng

namespace ui {
class PerfOverlay;
}

namespace ov {

class Minimap;
class Overview;

class Interface {
 public:
  explicit Interface(Overview& root) : root_(root) {}

  // Builds the layer in the current language.
  void build();
  // Switches the language (saved to the settings file), rebuilds the layer
  // and shows again what the panel showed; an unknown code or the current
  // language changes nothing.
  void set_language(const std::string& lang);
  // The slider (without reporting) and the label at an hour.
  void show_hour(double h);
  void show_help(bool on);
  // The today switch, without reporting.
  void set_today(bool on);
  // The rects (interface units) of the widgets that stand over the view
  // and hide the place labels under them: the bar, the terrace plan and the
  // tour's panel, while shown.
  std::vector<eng::Rect2> covers() const;

  eng::CanvasLayer* layer() const { return layer_; }
  eng::Control* ui_root() const { return ui_; }
  eng::Label* hour_label() const { return hour_label_; }
  Minimap* minimap() const { return minimap_; }
  ui::PerfOverlay* perf() const { return perf_; }

 private:
  Overview& root_;
  eng::CanvasLayer* layer_ = nullptr;
  eng::Control* ui_ = nullptr;
  eng::Label* title_ = nullptr;
  eng::Label* hour_label_ = nullptr;
  eng::HSlider* slider_ = nullptr;
  eng::SwitchButton* today_btn_ = nullptr;
  eng::Label* help_ = nullptr;
  eng::Control* bar_ = nullptr;
  Minimap* minimap_ = nullptr;
  ui::PerfOverlay* perf_ = nullptr;
};

}  // namespace ov
