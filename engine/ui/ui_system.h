#pragma once
// The interface system of one scene tree: it keeps the canvas layers, hands
// their draw lists to the renderer (as the tree's CanvasProvider), and
// routes input. Pointer and touch events go to the topmost control under
// them first; a control with filter Stop consumes them, Pass lets what it
// does not use go on to its parents and then to the scene, Ignore is
// transparent. A control that takes a press receives that pointer's motion
// and release until the release; a press that the scene took keeps its
// drags for the scene. Keys go to the focused control; Tab and Shift+Tab
// move the focus among controls whose focus mode is All.
#include <map>
#include <set>
#include <memory>
#include <vector>

#include "engine/render/canvas.h"
#include "engine/ui/control.h"

namespace eng {

class SceneTree;
class CanvasLayer;
class Label;
class PanelContainer;
class PopupPanel;

class UiSystem final : public CanvasProvider {
 public:
  // Installs itself in `tree` (service and interface input router) and
  // adopts the layers already in it.
  explicit UiSystem(SceneTree& tree);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  static UiSystem* of(const SceneTree* tree);

  // The window in pixels and the interface scale come from the Display
  // unless set here (tests, offscreen captures).
  void set_viewport_override(glm::vec2 window_px, float scale);
  void clear_viewport_override() { override_ = false; }
  glm::vec2 window_size() const;
  float scale() const;
  glm::vec2 viewport_size() const { return window_size() / scale(); }
  // Reported when the window's size or the scale changed since the last
  // frame (before that frame's layout).
  Signal<> viewport_changed;

  void collect_canvas(std::vector<const CanvasDrawList*>& out) override;
  // Runs pending layout in every layer now.
  void update_layout();
  bool route_input(InputEvent& e);

  Control* focus_owner() const { return focus_; }
  void set_focus(Control* c);
  Control* hovered() const { return hovered_; }
  // Topmost control under a window pixel that takes pointer events.
  Control* control_at_pixel(glm::vec2 px);

  // A popup closes when a press lands outside it (that press is consumed).
  void open_popup(PopupPanel* p);
  void close_popup();
  PopupPanel* popup() const { return popup_; }

  // Tooltips appear after hovering this long (seconds).
  static constexpr double TOOLTIP_DELAY = 0.5;
  void tick(double delta);
  PanelContainer* tooltip_panel() const { return tooltip_; }

  const std::vector<CanvasLayer*>& layers() const { return layers_; }

  // Called by layers and controls as they come and go.
  void add_layer(CanvasLayer* l);
  void remove_layer(CanvasLayer* l);
  void sort_layers();
  void forget(Control* c);

 private:
  static constexpr int MOUSE = -1;
  Control* hit(glm::vec2 units) const;
  Control* deliver(Control* c, const InputEvent& e);
  InputEvent to_local(const InputEvent& e, const Control* c) const;
  bool press(int id, InputEvent& e);
  bool release(int id, InputEvent& e);
  bool motion(int id, InputEvent& e);
  bool key(InputEvent& e);
  void set_hovered(Control* c);
  void hide_tooltip();
  void show_tooltip(const std::string& text);
  bool move_focus(bool backward);
  void sync_viewport();

  SceneTree& tree_;
  std::vector<CanvasLayer*> layers_;
  bool override_ = false;
  glm::vec2 override_px_{0.0f};
  float override_scale_ = 1.0f;
  glm::vec2 last_px_{0.0f};
  float last_scale_ = 0.0f;
  Control* focus_ = nullptr;
  Control* hovered_ = nullptr;
  // Per pointer (mouse or touch index): the control that took its press,
  // or null when the scene did.
  std::map<int, Control*> captures_;
  std::set<int> scene_pointers_;  // pointers whose press went to the scene
  int mouse_buttons_ = 0;
  PopupPanel* popup_ = nullptr;
  PanelContainer* tooltip_ = nullptr;
  Label* tooltip_label_ = nullptr;
  double hover_time_ = 0.0;
  glm::vec2 mouse_units_{0.0f};
  std::uint64_t ticked_frame_ = ~std::uint64_t(0);
  std::uint64_t layer_seq_ = 0;
  std::map<const CanvasLayer*, std::uint64_t> layer_order_;
};

}  // namespace eng
