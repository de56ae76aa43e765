#pragma once
// The base of every interface widget: a node with a rectangle placed by
// anchors and offsets inside its parent control (or the layer's viewport),
// a minimum size, visibility, a pointer filter, a focus mode, a tooltip and
// a layout direction that children inherit. In right-to-left layout the
// horizontal placement is mirrored: what is measured from the parent's left
// edge is measured from its right edge instead.
//
// Coordinates are interface units; the layer turns them into pixels with
// the display's scale. Controls lay out and draw lazily: nothing is measured,
// placed or drawn again unless something about it changed.
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "engine/input/input_event.h"
#include "engine/render/canvas.h"
#include "engine/ui/rect2.h"

namespace eng {

class CanvasLayer;
class CanvasPainter;
class UiSystem;

enum class MouseFilter : std::uint8_t {
  Stop,    // takes pointer events that land on it; none reach what lies below
  Pass,    // takes them, and what it does not use goes on to its parent and the scene
  Ignore,  // transparent: events go to what lies below (its children still take theirs)
};
enum class FocusMode : std::uint8_t { None, Click, All };  // All: by click and by Tab
enum class LayoutDirection : std::uint8_t { Inherit, Ltr, Rtl };
enum class GrowDirection : std::uint8_t { Begin, End, Both };  // where a too-small rect grows
enum class Side : std::uint8_t { Left, Top, Right, Bottom };

// How a container sizes a child along one axis.
enum SizeFlags : std::uint8_t {
  SIZE_SHRINK_BEGIN = 0,
  SIZE_FILL = 1,
  SIZE_EXPAND = 2,  // takes a share of the spare room
  SIZE_EXPAND_FILL = 3,
  SIZE_SHRINK_CENTER = 4,
  SIZE_SHRINK_END = 8,
};

bool is_canvas_layer(const Node* n);

class Control : public Node {
 public:
  explicit Control(std::string name = {});
  ~Control() override;

  // --- placement (in the parent's frame, before mirroring) ---
  void set_anchor(Side side, float value);
  void set_offset(Side side, float value);
  float anchor(Side side) const { return anchors_[int(side)]; }
  float offset(Side side) const { return offsets_[int(side)]; }
  void set_anchors(float left, float top, float right, float bottom);
  void set_offsets(float left, float top, float right, float bottom);
  // Spans the whole parent, less these margins.
  void set_full_rect(float left = 0, float top = 0, float right = 0, float bottom = 0);
  void set_margins(float left, float top, float right, float bottom) { set_full_rect(left, top, right, bottom); }
  // Keeps the anchors; moves the offsets so the rect starts at `p` or has size `s`.
  void set_position(glm::vec2 p);
  void set_size(glm::vec2 s);
  void set_grow(GrowDirection horizontal, GrowDirection vertical);
  GrowDirection grow_horizontal() const { return grow_h_; }
  GrowDirection grow_vertical() const { return grow_v_; }

  // --- sizes ---
  void set_custom_minimum_size(glm::vec2 s);
  glm::vec2 custom_minimum_size() const { return custom_min_; }
  // max(custom minimum, what the content needs); cached until it changes.
  glm::vec2 combined_minimum_size() const;
  void set_size_flags(std::uint8_t horizontal, std::uint8_t vertical);
  void set_h_size_flags(std::uint8_t f);
  void set_v_size_flags(std::uint8_t f);
  std::uint8_t h_size_flags() const { return size_h_; }
  std::uint8_t v_size_flags() const { return size_v_; }
  void set_stretch_ratio(float r);
  float stretch_ratio() const { return stretch_; }

  // --- result of layout, in layer units ---
  const Rect2& rect() const { return rect_; }
  glm::vec2 size() const { return rect_.size; }
  glm::vec2 global_position() const { return rect_.pos; }
  // Where the parent (a container) puts this control; also usable directly.
  void set_rect(const Rect2& r);

  // --- visibility ---
  void set_visible(bool v);
  bool visible() const { return visible_; }
  void show() { set_visible(true); }
  void hide() { set_visible(false); }
  bool is_visible_in_tree() const;

  // --- input ---
  void set_mouse_filter(MouseFilter f) { mouse_filter_ = f; }
  MouseFilter mouse_filter() const { return mouse_filter_; }
  void set_focus_mode(FocusMode m);
  FocusMode focus_mode() const { return focus_mode_; }
  void grab_focus();
  void release_focus();
  bool has_focus() const;
  // Keys this control takes for itself while it has the focus, also as
  // held keys: what polls held keys (a camera's arrows) leaves them alone.
  virtual bool holds_key(SDL_Keycode key) const { return false; }
  bool is_hovered() const;
  void set_tooltip(std::string t) { tooltip_ = std::move(t); }
  const std::string& tooltip() const { return tooltip_; }
  // Whether a point in local units is inside (the rect by default).
  virtual bool has_point(glm::vec2 local) const;
  // Children are clipped to this control's rect when set.
  void set_clip_contents(bool c);
  bool clip_contents() const { return clip_; }

  // --- direction ---
  void set_layout_direction(LayoutDirection d);
  LayoutDirection layout_direction() const { return direction_; }
  bool is_rtl() const;

  // --- invalidation ---
  void queue_redraw();
  void update_minimum_size();
  void queue_layout();

  CanvasLayer* layer() const { return layer_; }
  Control* parent_control() const { return parent_control_; }
  UiSystem* ui() const;

  Signal<> resized;
  Signal<> visibility_changed;
  Signal<> mouse_entered, mouse_exited;
  Signal<> focus_entered, focus_exited;

  // Visits the controls that this one lays out: its child controls, also
  // when plain nodes stand in between. Layers below are not entered.
  template <class F>
  void for_each_child_control(F&& f) const {
    visit_controls(this, f);
  }
  template <class F>
  static void visit_controls(const Node* n, F& f);

 protected:
  friend class CanvasLayer;
  friend class UiSystem;

  // What the content needs (text, children); combined with the custom minimum.
  virtual glm::vec2 minimum_size() const { return glm::vec2(0.0f); }
  // Draws this control (not its children) with coordinates relative to its
  // top-left corner.
  virtual void draw(CanvasPainter& painter) {}
  // A pointer or key event, pointer positions in local units; true consumes it.
  virtual bool gui_input(const InputEvent& event) { return false; }
  // Places the child controls inside the rect (anchors by default;
  // containers override).
  virtual void layout_children();
  // Hooks.
  virtual void on_resized() {}
  virtual void on_hover_changed(bool hovered) {}
  virtual void on_focus_changed(bool focused) { queue_redraw(); }
  virtual void on_direction_changed() {
    update_minimum_size();
    queue_redraw();
  }
  // The tooltip at a local point (the control's tooltip by default).
  virtual std::string tooltip_at(glm::vec2 local) const { return tooltip_; }

  // Places this control inside `parent` by its anchors and offsets.
  void place_in(const Rect2& parent, bool mirror);

  void on_enter_tree() override;
  void on_exit_tree() override;
  void on_parent_changed() override;

 private:
  void attach();
  void notify_direction();
  void invalidate_minimum() const;

  float anchors_[4] = {0, 0, 0, 0};
  float offsets_[4] = {0, 0, 0, 0};
  GrowDirection grow_h_ = GrowDirection::End, grow_v_ = GrowDirection::End;
  glm::vec2 custom_min_{0.0f};
  std::uint8_t size_h_ = SIZE_FILL, size_v_ = SIZE_FILL;
  float stretch_ = 1.0f;
  Rect2 rect_;
  bool visible_ = true;
  bool clip_ = false;
  MouseFilter mouse_filter_ = MouseFilter::Stop;
  FocusMode focus_mode_ = FocusMode::None;
  LayoutDirection direction_ = LayoutDirection::Inherit;
  std::string tooltip_;

  CanvasLayer* layer_ = nullptr;
  Control* parent_control_ = nullptr;
  mutable glm::vec2 min_cache_{0.0f};
  mutable bool min_valid_ = false;
  bool redraw_ = true;
  CanvasDrawList draw_cache_;  // own drawing, in window pixels
};

template <class F>
void Control::visit_controls(const Node* n, F& f) {
  // By index: a handler run during layout may add children.
  for (std::size_t i = 0; i < n->child_count(); ++i) {
    Node* child = n->child(i);
    if (auto* ctl = dynamic_cast<Control*>(child)) {
      f(ctl);
    } else if (!is_canvas_layer(child)) {
      visit_controls(child, f);
    }
  }
}

}  // namespace eng
