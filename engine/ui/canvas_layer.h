#pragma once
// A layer of interface drawn over the 3D view: its controls are laid out
// in the viewport (the window in interface units) and drawn into one canvas
// draw list, rebuilt only when one of them changed. Layers draw in the
// order of their index; each has an overlay for its popups and tooltips,
// drawn above everything else in it and hit first.
#include "engine/core/node.h"
#include "engine/render/canvas.h"
#include "engine/ui/control.h"

namespace eng {

class UiSystem;

class CanvasLayer : public Node {
 public:
  explicit CanvasLayer(std::string name = {}, int layer = 1);
  ~CanvasLayer() override;

  void set_layer(int layer);
  int layer() const { return layer_; }
  void set_visible(bool v);
  bool visible() const { return visible_; }
  // The direction of the layer's top-level controls' frame.
  void set_layout_direction(LayoutDirection d);
  bool is_rtl() const { return direction_ == LayoutDirection::Rtl; }

  glm::vec2 viewport_size() const { return viewport_; }
  float scale() const { return scale_; }
  Control* overlay() const { return overlay_; }

  // Lays out what changed and redraws what needs it, for a window of
  // `window_px` pixels at `scale` pixels per unit; returns the draw list.
  const CanvasDrawList& update(glm::vec2 window_px, float scale);
  // The same without drawing: what input routing needs before hit tests.
  void update_layout(glm::vec2 window_px, float scale);
  // Runs the pending layout now (the frame's update does it anyway).
  void layout_now();
  bool layout_pending() const { return layout_dirty_; }
  bool redraw_pending() const { return draw_dirty_; }
  const CanvasDrawList& draw_list() const { return list_; }

  // Topmost control under a point (units) that takes pointer events.
  Control* control_at(glm::vec2 p) const;
  UiSystem* ui() const { return ui_; }

  void queue_layout() { layout_dirty_ = true; }
  void queue_redraw() { draw_dirty_ = true; }

  void process(double delta) override;

 protected:
  friend class UiSystem;
  void on_enter_tree() override;
  void on_exit_tree() override;

 private:
  void remeasure_and_redraw_all();
  void draw_pass();
  void append(const Control* c, glm::ivec4 clip);

  int layer_ = 1;
  bool visible_ = true;
  LayoutDirection direction_ = LayoutDirection::Ltr;
  glm::vec2 viewport_{0.0f};
  float scale_ = 0.0f;
  bool layout_dirty_ = true, draw_dirty_ = true;
  Control* overlay_ = nullptr;
  UiSystem* ui_ = nullptr;
  CanvasDrawList list_;
};

}  // namespace eng
