#pragma once
// The overview's interface layer: the statistics overlay, the title line,
// the terrace plan, the bar of controls, the help line, the information
// panel of the labels and the panels of the tour and the quiz, laid out
// right to left in Persian and clear of a phone's unsafe edges. The
// language switch destroys the layer and builds it again in the new
// language, carrying the tour's stop, the quiz's question and score, the
// panel's content and the overlay across. A part of the overview root.
#include <string>
#include <vector>

#include "engine/ui/rect2.h"

#include "scripts/overview/overview_bar.h"

namespace eng {
class CanvasLayer;
class Control;
class Label;
}  // namespace eng

namespace ui {
class PerfOverlay;
}

namespace ov {

class Minimap;
class Overview;

class Interface {
 public:
  // Places, in interface units of the root.
  static constexpr float TITLE_MARGIN = 18.0f, TITLE_TOP = 12.0f, TITLE_HEIGHT = 36.0f;
  // Under the statistics line across the top the title steps down clear
  // of its figures; it still ends above the terrace plan.
  static constexpr float TITLE_TOP_UNDER_OVERLAY = 19.0f;
  static constexpr float HELP_ABOVE_BAR = 4.0f, HELP_HEIGHT = 22.0f;
  static constexpr float PANEL_ABOVE_BAR = 14.0f;  // the tour's and the quiz's bottom edge
  // The least margins on phones: of the view's width at the sides, of its
  // height at the top and bottom.
  static constexpr float PHONE_SIDE = 0.045f, PHONE_TOP_BOTTOM = 0.04f;

  explicit Interface(Overview& root) : root_(root) {}

  // Builds the layer in the current language.
  void build();
  // Switches the language (saved to the settings file), rebuilds the layer
  // and shows again what it showed; an unknown code or the current
  // language changes nothing.
  void set_language(const std::string& lang);
  // The slider (without reporting) and the label at an hour.
  void show_hour(double h);
  void show_help(bool on);
  // The today switch, without reporting.
  void set_today(bool on);
  // The rects (interface units) of the widgets that stand over the view
  // and hide the place labels under them: the bar, the terrace plan and the
  // tour's and the quiz's panels, while shown.
  std::vector<eng::Rect2> covers() const;

  // Phones and tablets: the root's margins from the display's safe area.
  void _safe_margins();
  // The tour's and the quiz's width, and where the help line and the
  // panels stand above the bar (which grows with its rows).
  void _layout_tour();
  // The title line: cut short before the information panel beside it, and
  // stepped down under the statistics line while that shows.
  void _layout_top();

  eng::CanvasLayer* layer() const { return layer_; }
  eng::Control* ui_root() const { return ui_; }
  eng::Label* hour_label() const { return bar_.hour_label; }
  eng::Label* help() const { return help_; }
  eng::Label* title() const { return title_; }
  const Bar& bar() const { return bar_; }
  Minimap* minimap() const { return minimap_; }
  ui::PerfOverlay* perf() const { return perf_; }

 private:
  void build_minimap();
  // The old layer goes: every part forgets its widgets in it.
  void drop_layer();

  Overview& root_;
  eng::CanvasLayer* layer_ = nullptr;
  eng::Control* ui_ = nullptr;
  eng::Label* title_ = nullptr;
  eng::Label* help_ = nullptr;
  Bar bar_;
  Minimap* minimap_ = nullptr;
  ui::PerfOverlay* perf_ = nullptr;
  bool viewport_hooked_ = false;
};

}  // namespace ov
