/*
 * Turns a control's anchors, offsets and minimum size into a rectangle and hands that rectangle
 * down to its child controls. The placement setters store values and queue a layout on the canvas
 * layer; they place nothing themselves. During layout, place_in computes the rectangle, set_rect
 * stores it, and layout_children calls place_in on the visible children. Minimum sizes travel the
 * other way: a change clears the cached value on the control and its ancestors. attach finds
 * layer_ and parent_control_ by walking up the tree, and without a layer the queueing calls do not
 * reach anything.
 */
#include "engine/ui/control.h"

#include <algorithm>

#include "engine/core/scene_tree.h"
#include "engine/scene/class_registry.h"
#include "engine/ui/canvas_layer.h"
#include "engine/ui/ui_system.h"

namespace eng {

// Defined here because the header only forward-declares CanvasLayer, and dynamic_cast needs the
// complete type.
bool is_canvas_layer(const Node* n) { return dynamic_cast<const CanvasLayer*>(n) != nullptr; }

Control::Control(std::string name) : Node(std::move(name)) {
  set_process(false);
  set_physics_process(false);
}

Control::~Control() = default;

UiSystem* Control::ui() const { return layer_ ? layer_->ui() : nullptr; }

// --- placement ---

void Control::set_anchor(Side side, float v) {
  if (anchors_[int(side)] == v) return;
  anchors_[int(side)] = v;
  queue_layout();
}

void Control::set_offset(Side side, float v) {
  if (offsets_[int(side)] == v) return;
  offsets_[int(side)] = v;
  queue_layout();
}

void Control::set_anchors(float l, float t, float r, float b) {
  set_anchor(Side::Left, l);
  set_anchor(Side::Top, t);
  set_anchor(Side::Right, r);
  set_anchor(Side::Bottom, b);
}

void Control::set_offsets(float l, float t, float r, float b) {
  set_offset(Side::Left, l);
  set_offset(Side::Top, t);
  set_offset(Side::Right, r);
  set_offset(Side::Bottom, b);
}

// Right and bottom margins are negated because offsets count rightward and downward from the
// anchor: a right margin of 8 becomes the offset -8.
void Control::set_full_rect(float l, float t, float r, float b) {
  set_anchors(0, 0, 1, 1);
  set_offsets(l, t, -r, -b);
}

// Both offsets of an axis shift together, so the extent is kept: offsets 10 and 110 moved to 30
// become 30 and 130.
void Control::set_position(glm::vec2 p) {
  glm::vec2 s{offsets_[2] - offsets_[0], offsets_[3] - offsets_[1]};
  set_offsets(p.x, p.y, p.x + s.x, p.y + s.y);
}

// The left and top offsets stay put. The offset difference equals the real size only while
// opposite anchors coincide.
void Control::set_size(glm::vec2 s) {
  set_offset(Side::Right, offsets_[0] + s.x);
  set_offset(Side::Bottom, offsets_[1] + s.y);
}

void Control::set_grow(GrowDirection h, GrowDirection v) {
  grow_h_ = h;
  grow_v_ = v;
  queue_layout();
}

void Control::place_in(const Rect2& p, bool mirror) {
  float al = anchors_[0], ar = anchors_[2], ol = offsets_[0], orr = offsets_[2];
  GrowDirection gh = grow_h_;
  // Mirroring swaps the two sides and negates the offsets. With both anchors 0 and offsets 10 and
  // 110 in a parent 400 wide, the anchors become 1 and the offsets -110 and -10, so x runs from
  // 290 to 390 instead of 10 to 110.
  if (mirror) {
    al = 1.0f - anchors_[2];
    ar = 1.0f - anchors_[0];
    ol = -offsets_[2];
    orr = -offsets_[0];
    if (gh == GrowDirection::Begin)
      gh = GrowDirection::End;
    else if (gh == GrowDirection::End)
      gh = GrowDirection::Begin;
  }
  float x0 = p.pos.x + al * p.size.x + ol, x1 = p.pos.x + ar * p.size.x + orr;
  float y0 = p.pos.y + anchors_[1] * p.size.y + offsets_[1], y1 = p.pos.y + anchors_[3] * p.size.y + offsets_[3];
  glm::vec2 m = combined_minimum_size();
  // Widens a pair of edges that lies closer together than the minimum. Both keeps the centre: 100
  // to 120 with a minimum of 50 becomes 85 to 135.
  auto grow = [](float& a, float& b, float min, GrowDirection g) {
    if (b - a >= min) return;
    if (g == GrowDirection::End) {
      b = a + min;
    } else if (g == GrowDirection::Begin) {
      a = b - min;
    } else {
      float c = (a + b) * 0.5f;
      a = c - min * 0.5f;
      b = c + min * 0.5f;
    }
  };
  grow(x0, x1, m.x, gh);
  grow(y0, y1, m.y, grow_v_);
  set_rect({{x0, y0}, {x1 - x0, y1 - y0}});
}

void Control::set_rect(const Rect2& r) {
  bool resized_now = r.size != rect_.size;
  if (r != rect_) {
    rect_ = r;
    queue_redraw();
  }
  // rect_ is already updated here, so handlers read the new size, but the children have not been
  // placed in it yet.
  if (resized_now) {
    on_resized();
    resized.emit();
  }
  // Runs even when the rect is unchanged, since a child's own anchors, offsets or minimum may have
  // changed.
  layout_children();
}

void Control::layout_children() {
  const bool mirror = is_rtl();
  for_each_child_control([&](Control* c) {
    // A hidden child is skipped and keeps its last rect. The mirroring follows this control's
    // direction, not the child's.
    if (c->visible_) c->place_in(rect_, mirror);
  });
}

// --- sizes ---

void Control::set_custom_minimum_size(glm::vec2 s) {
  if (s == custom_min_) return;
  custom_min_ = s;
  update_minimum_size();
}

glm::vec2 Control::combined_minimum_size() const {
  if (!min_valid_) {
    min_cache_ = glm::max(custom_min_, minimum_size());
    min_valid_ = true;
  }
  return min_cache_;
}

// Climbs the whole chain because an ancestor's minimum may depend on its children's.
void Control::invalidate_minimum() const {
  for (const Control* c = this; c; c = c->parent_control_) c->min_valid_ = false;
}

void Control::update_minimum_size() {
  invalidate_minimum();
  queue_layout();
}

void Control::set_size_flags(std::uint8_t h, std::uint8_t v) {
  size_h_ = h;
  size_v_ = v;
  queue_layout();
}
void Control::set_h_size_flags(std::uint8_t f) { set_size_flags(f, size_v_); }
void Control::set_v_size_flags(std::uint8_t f) { set_size_flags(size_h_, f); }
void Control::set_stretch_ratio(float r) {
  stretch_ = r;
  queue_layout();
}

// --- visibility ---

void Control::set_visible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  // A hidden control takes no room in its container.
  if (parent_control_) parent_control_->update_minimum_size();
  queue_layout();
  if (layer_) layer_->queue_redraw();
  redraw_ = true;
  // Focus must not stay inside a hidden subtree, so it is dropped when its owner is this control
  // or a descendant.
  if (!v) {
    if (UiSystem* u = ui()) {
      if (u->focus_owner() && (u->focus_owner() == this || is_ancestor_of(u->focus_owner()))) u->set_focus(nullptr);
    }
  }
  visibility_changed.emit();
}

bool Control::is_visible_in_tree() const {
  for (const Control* c = this; c; c = c->parent_control_)
    if (!c->visible_) return false;
  return layer_ ? layer_->visible() : true;
}

// --- input ---

void Control::set_focus_mode(FocusMode m) {
  focus_mode_ = m;
  if (m == FocusMode::None && has_focus()) release_focus();
}

void Control::grab_focus() {
  if (focus_mode_ == FocusMode::None) return;
  if (UiSystem* u = ui()) u->set_focus(this);
}

void Control::release_focus() {
  if (UiSystem* u = ui(); u && u->focus_owner() == this) u->set_focus(nullptr);
}

bool Control::has_focus() const {
  UiSystem* u = ui();
  return u && u->focus_owner() == this;
}

bool Control::is_hovered() const {
  UiSystem* u = ui();
  return u && u->hovered() == this;
}

bool Control::has_point(glm::vec2 local) const { return Rect2{{0, 0}, rect_.size}.has_point(local); }

void Control::set_clip_contents(bool c) {
  clip_ = c;
  if (layer_) layer_->queue_redraw();
}

// --- direction ---

void Control::set_layout_direction(LayoutDirection d) {
  if (direction_ == d) return;
  direction_ = d;
  notify_direction();
  queue_layout();
}

void Control::notify_direction() {
  on_direction_changed();
  for_each_child_control([](Control* c) {
    // A child with its own direction is unaffected, and so is everything below it, because is_rtl
    // stops there.
    if (c->direction_ == LayoutDirection::Inherit) c->notify_direction();
  });
}

// The nearest explicit direction wins. Inherit continues upward to the layer, and without a layer
// the result is left-to-right.
bool Control::is_rtl() const {
  for (const Control* c = this; c; c = c->parent_control_) {
    if (c->direction_ == LayoutDirection::Rtl) return true;
    if (c->direction_ == LayoutDirection::Ltr) return false;
  }
  return layer_ && layer_->is_rtl();
}

// --- invalidation ---

void Control::queue_redraw() {
  redraw_ = true;
  if (layer_) layer_->queue_redraw();
}

void Control::queue_layout() {
  if (layer_) layer_->queue_layout();
}

// --- tree ---

void Control::attach() {
  layer_ = nullptr;
  parent_control_ = nullptr;
  // The nearest control on the way up becomes the parent control, and the first layer ends the
  // walk.
  for (Node* p = parent(); p; p = p->parent()) {
    if (auto* c = dynamic_cast<Control*>(p); c && !parent_control_) parent_control_ = c;
    if (auto* l = dynamic_cast<CanvasLayer*>(p)) {
      layer_ = l;
      break;
    }
  }
  // A control found its parent control beyond its layer: not its parent.
  if (parent_control_ && layer_ && !layer_->is_ancestor_of(parent_control_)) parent_control_ = nullptr;
  min_valid_ = false;
  redraw_ = true;
  if (parent_control_) parent_control_->update_minimum_size();
  if (layer_) {
    layer_->queue_layout();
    layer_->queue_redraw();
  }
}

void Control::on_enter_tree() { attach(); }

void Control::on_exit_tree() {
  // ui() goes through layer_, so this relies on the layer link still being set.
  if (UiSystem* u = ui()) u->forget(this);
  if (parent_control_) parent_control_->update_minimum_size();
  if (layer_) {
    layer_->queue_layout();
    layer_->queue_redraw();
  }
}

void Control::on_parent_changed() {
  // Outside the tree there is nothing to link yet; on_enter_tree attaches later.
  if (is_inside_tree()) attach();
}

ENG_REGISTER_NODE_CLASS("Control", Control);

}  // namespace eng
