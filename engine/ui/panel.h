#pragma once
// Panels: `Panel` draws a rounded background and leaves its children to
// their anchors; `MarginContainer` fits its children inside its rect less a
// margin; `PanelContainer` does both with the margin of its style, and so
// shrinks and grows with its content when its rect is left smaller than that
// (see GrowDirection).
#include "engine/ui/control.h"
#include "engine/ui/panel_style.h"

namespace eng {

class Panel : public Control {
 public:
  explicit Panel(std::string name = {});
  void set_style(const PanelStyle& s);
  const PanelStyle& style() const { return style_; }

 protected:
  void draw(CanvasPainter& p) override;

 private:
  PanelStyle style_;
};

class MarginContainer : public Control {
 public:
  explicit MarginContainer(std::string name = {});
  // Left, top, right and bottom; left and right swap in right-to-left layout.
  void set_margins_inside(glm::vec4 m);
  glm::vec4 margins_inside() const { return margins_; }

 protected:
  glm::vec2 minimum_size() const override;
  void layout_children() override;

 private:
  glm::vec4 margins_{0.0f};
};

class PanelContainer : public MarginContainer {
 public:
  explicit PanelContainer(std::string name = {});
  void set_style(const PanelStyle& s);
  const PanelStyle& style() const { return style_; }

 protected:
  void draw(CanvasPainter& p) override;

 private:
  PanelStyle style_;
};

// Places a child in `area` by its size flags (fill, or shrink to its
// minimum at the begin, centre or end of each axis).
void fit_child(Control* child, const Rect2& area, bool rtl);
void fit_child(Control* child, const Rect2& area, bool rtl, std::uint8_t h_flags, std::uint8_t v_flags);

}  // namespace eng
