/*
 * Routes input from the scene tree to controls and tracks the focused, hovered, popup and tooltip
 * controls. route_input() refreshes the layout, then passes the event on by type; a result of true
 * means the interface consumed it. A press settles who owns the pointer, a control in captures_ or
 * the scene in scene_pointers_, and its later motion and release follow that owner. The tracked
 * controls are held by plain pointers, which forget() and remove_layer() clear when a control or
 * layer goes away.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/scene_tree.h"
#include "engine/platform/display.h"
#include "engine/ui/canvas_layer.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/popup_panel.h"
#include "engine/ui/theme.h"

namespace eng {

UiSystem::UiSystem(SceneTree& tree) : tree_(tree) {
  tree_.set_service<UiSystem>(this);
  tree_.set_service<CanvasProvider>(this);
  tree_.gui_input = [this](InputEvent& e) { return route_input(e); };
  // Layers already in the tree get their enter hook now, after the services are set so that the
  // hook can look them up. The root is checked on its own, ahead of the search below it.
  if (Node* root = tree_.root()) {
    if (auto* l = dynamic_cast<CanvasLayer*>(root)) l->on_enter_tree();
    for (CanvasLayer* l : root->find_children_of<CanvasLayer>()) l->on_enter_tree();
  }
}

UiSystem::~UiSystem() {
  for (CanvasLayer* l : layers_) l->ui_ = nullptr;
  // Cleared only while it is still this object, so a service registered by a successor survives.
  if (tree_.service<UiSystem>() == this) tree_.set_service<UiSystem>(nullptr);
  if (tree_.service<CanvasProvider>() == this) tree_.set_service<CanvasProvider>(nullptr);
  tree_.gui_input = nullptr;
}

UiSystem* UiSystem::of(const SceneTree* tree) { return tree ? tree->service<UiSystem>() : nullptr; }

void UiSystem::set_viewport_override(glm::vec2 px, float scale) {
  override_ = true;
  override_px_ = glm::max(px, glm::vec2(1.0f));
  override_scale_ = scale > 0.0f ? scale : 1.0f;
}

glm::vec2 UiSystem::window_size() const {
  return override_ ? override_px_ : glm::vec2(Display::get().window_size);
}

// Always positive, which the divisions from pixels to units rely on.
float UiSystem::scale() const {
  float s = override_ ? override_scale_ : Display::get().ui_scale;
  return s > 0.0f ? s : 1.0f;
}

void UiSystem::add_layer(CanvasLayer* l) {
  if (std::find(layers_.begin(), layers_.end(), l) != layers_.end()) return;
  l->ui_ = this;
  layers_.push_back(l);
  // The arrival number breaks ties between layers of equal order, so the later one is drawn on
  // top.
  layer_order_[l] = layer_seq_++;
  sort_layers();
}

// The tracked controls must still be alive here, since each is asked for its layer.
void UiSystem::remove_layer(CanvasLayer* l) {
  std::erase(layers_, l);
  layer_order_.erase(l);
  auto on_layer = [l](Control* c) { return c && c->layer() == l; };
  if (on_layer(focus_)) focus_ = nullptr;
  if (on_layer(hovered_)) hovered_ = nullptr;
  if (popup_ && popup_->layer() == l) popup_ = nullptr;
  if (tooltip_ && tooltip_->layer() == l) {
    tooltip_ = nullptr;
    tooltip_label_ = nullptr;
  }
  // Nulled rather than erased: the entry still marks the pointer as the interface's, so its
  // release is consumed.
  for (auto& [id, c] : captures_)
    if (on_layer(c)) c = nullptr;
}

void UiSystem::sort_layers() {
  std::stable_sort(layers_.begin(), layers_.end(), [&](CanvasLayer* a, CanvasLayer* b) {
    if (a->layer() != b->layer()) return a->layer() < b->layer();
    return layer_order_[a] < layer_order_[b];
  });
}

// Compares addresses without calling into the control, and emits no focus or hover signals for it.
void UiSystem::forget(Control* c) {
  if (focus_ == c) focus_ = nullptr;
  if (hovered_ == c) {
    hovered_ = nullptr;
    hover_time_ = 0.0;
  }
  if (popup_ == c) popup_ = nullptr;
  if (tooltip_ == c) {
    tooltip_ = nullptr;
    tooltip_label_ = nullptr;
  }
  if (tooltip_label_ == c) tooltip_label_ = nullptr;
  // A pointer held on a control that went away stays with nobody: its
  // release is consumed rather than handed to the scene half-way.
  for (auto& [id, k] : captures_)
    if (k == c) k = nullptr;
}

void UiSystem::sync_viewport() {
  glm::vec2 px = window_size();
  float s = scale();
  if (px == last_px_ && s == last_scale_) return;
  // scale() never returns 0, so a stored 0 means nothing was recorded yet; the first call records
  // without emitting.
  bool first = last_scale_ == 0.0f;
  // Stored before the signal, so a handler that leads back here returns early.
  last_px_ = px;
  last_scale_ = s;
  if (!first) viewport_changed.emit();
}

void UiSystem::update_layout() {
  sync_viewport();
  glm::vec2 px = window_size();
  float s = scale();
  for (CanvasLayer* l : layers_) l->update_layout(px, s);
}

void UiSystem::collect_canvas(std::vector<const CanvasDrawList*>& out) {
  sync_viewport();
  glm::vec2 px = window_size();
  float s = scale();
  for (CanvasLayer* l : layers_) {
    if (!l->visible() || l->is_queued_for_deletion()) continue;
    out.push_back(&l->update(px, s));
  }
}

// Walks the layers in the reverse of drawing order, so the topmost control wins.
Control* UiSystem::hit(glm::vec2 units) const {
  for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
    if ((*it)->is_queued_for_deletion()) continue;
    if (Control* c = (*it)->control_at(units)) return c;
  }
  return nullptr;
}

Control* UiSystem::control_at_pixel(glm::vec2 px) {
  update_layout();
  return hit(px / scale());
}

// At scale 2, pixel (300, 200) over a control at (100, 50) becomes (150, 100) in units and (50,
// 50) locally.
InputEvent UiSystem::to_local(const InputEvent& e, const Control* c) const {
  InputEvent l = e;
  float s = scale();
  l.position = e.position / s - c->rect().pos;
  l.relative = e.relative / s;
  return l;
}

// Climbs from the hit control to its ancestors until one handles the event. Ignore skips a control
// but not its parents, and Stop ends the climb even when the event was not handled. The control
// returned is the one press() captures.
Control* UiSystem::deliver(Control* c, const InputEvent& e) {
  for (Control* k = c; k; k = k->parent_control()) {
    if (k->mouse_filter() == MouseFilter::Ignore) continue;
    if (k->gui_input(to_local(e, k))) return k;
    if (k->mouse_filter() == MouseFilter::Stop) return k;
  }
  return nullptr;
}

void UiSystem::set_focus(Control* c) {
  if (c == focus_) return;
  Control* old = focus_;
  // Switched before the callbacks, so handlers that ask for the focus see the new control.
  focus_ = c;
  if (old) {
    old->on_focus_changed(false);
    old->focus_exited.emit();
  }
  if (c) {
    c->on_focus_changed(true);
    c->focus_entered.emit();
  }
}

void UiSystem::set_hovered(Control* c) {
  if (c == hovered_) return;
  Control* old = hovered_;
  hovered_ = c;
  hover_time_ = 0.0;
  hide_tooltip();
  if (old) {
    old->on_hover_changed(false);
    old->mouse_exited.emit();
  }
  if (c) {
    c->on_hover_changed(true);
    c->mouse_entered.emit();
  }
}

void UiSystem::open_popup(PopupPanel* p) {
  // The old popup's close() comes back through close_popup() and clears popup_, so the new one is
  // stored afterwards.
  if (popup_ && popup_ != p) popup_->close();
  popup_ = p;
}

void UiSystem::close_popup() {
  PopupPanel* p = popup_;
  popup_ = nullptr;
  if (p && p->is_open()) p->close();
}

bool UiSystem::press(int id, InputEvent& e) {
  glm::vec2 pos = e.position / scale();
  hide_tooltip();
  bool primary = e.type == InputType::TouchPress || e.button == MOUSE_LEFT;
  if (id == MOUSE) {
    // Further buttons while one is held go where the first one went.
    bool held = mouse_buttons_ != 0;
    mouse_buttons_ |= 1 << e.button;
    if (held) {
      auto it = captures_.find(MOUSE);
      // No entry means the first button went to the scene, so this one does too; a null entry is
      // consumed without a receiver.
      if (it == captures_.end()) return false;
      if (it->second) it->second->gui_input(to_local(e, it->second));
      return true;
    }
  }
  if (popup_ && popup_->is_open()) {
    Control* h = hit(pos);
    if (!h || !(h == popup_ || popup_->is_ancestor_of(h))) {
      close_popup();
      // The press that dismisses a popup is swallowed, and the null capture swallows its drag and
      // release as well.
      captures_[id] = nullptr;
      return true;
    }
  }
  Control* h = hit(pos);
  if (!h) {
    if (primary) set_focus(nullptr);
    captures_.erase(id);
    scene_pointers_.insert(id);
    return false;
  }
  // Focus moves before delivery, so the control handles the press already focused.
  if (primary && h->focus_mode() != FocusMode::None) set_focus(h);
  Control* taker = deliver(h, e);
  if (taker) {
    captures_[id] = taker;
    return true;
  }
  // A press that nobody took on an unfocusable control clears the focus; one that was taken leaves
  // it alone.
  if (primary && h->focus_mode() == FocusMode::None) set_focus(nullptr);
  captures_.erase(id);
  scene_pointers_.insert(id);
  return false;
}

bool UiSystem::release(int id, InputEvent& e) {
  if (id == MOUSE) {
    mouse_buttons_ &= ~(1 << e.button);
    // With left and right held, releasing left keeps the capture; only the last button's release
    // ends it.
    if (mouse_buttons_ != 0) {
      auto it = captures_.find(MOUSE);
      if (it == captures_.end()) return false;
      if (it->second) it->second->gui_input(to_local(e, it->second));
      return true;
    }
  }
  if (scene_pointers_.erase(id)) return false;
  auto it = captures_.find(id);
  if (it != captures_.end()) {
    Control* owner = it->second;
    // The capture ends before the handler runs, so whatever it triggers finds the pointer free.
    captures_.erase(it);
    if (owner) owner->gui_input(to_local(e, owner));
    return true;
  }
  // A release without a press we saw (it began before the interface existed).
  Control* h = hit(e.position / scale());
  return h && deliver(h, e) != nullptr;
}

bool UiSystem::motion(int id, InputEvent& e) {
  glm::vec2 pos = e.position / scale();
  if (id == MOUSE) {
    mouse_units_ = pos;
    // Hover follows the mouse even while a button is captured elsewhere.
    set_hovered(hit(pos));
  }
  if (scene_pointers_.count(id)) return false;
  if (auto it = captures_.find(id); it != captures_.end()) {
    if (it->second) it->second->gui_input(to_local(e, it->second));
    return true;
  }
  if (e.type == InputType::TouchDrag) {
    // A finger we never saw land: the control under it decides.
    Control* h = hit(pos);
    return h && deliver(h, e) != nullptr;
  }
  Control* h = hovered_;
  return h && deliver(h, e) != nullptr;
}

// Collects the focusable controls of the focused control's layer, parents before children and
// hidden subtrees left out, then steps with wraparound. Going backward from the first of 4 gives
// (0 + 4 - 1) % 4 = 3, the last.
bool UiSystem::move_focus(bool backward) {
  if (!focus_ || !focus_->layer()) return false;
  std::vector<Control*> order;
  std::vector<Control*> stack;
  std::function<void(Control*)> walk = [&](Control* c) {
    if (!c->visible()) return;
    if (c->focus_mode() == FocusMode::All) order.push_back(c);
    c->for_each_child_control([&](Control* k) { walk(k); });
  };
  auto top = [&](Control* c) { walk(c); };
  Control::visit_controls(focus_->layer(), top);
  if (order.empty()) return false;
  auto it = std::find(order.begin(), order.end(), focus_);
  std::ptrdiff_t i = it == order.end() ? 0 : it - order.begin();
  std::ptrdiff_t n = std::ptrdiff_t(order.size());
  i = backward ? (i + n - 1) % n : (i + 1) % n;
  set_focus(order[std::size_t(i)]);
  return true;
}

bool UiSystem::key(InputEvent& e) {
  if (popup_ && popup_->is_open()) {
    // An open popup sees keys before the focused control, so Escape closes it first. The cast is
    // needed because PopupPanel declares gui_input protected.
    if (static_cast<Control*>(popup_)->gui_input(e)) return true;
  }
  Control* f = focus_;
  // A control hidden while focused loses the focus at the next key instead of receiving it.
  if (f && !f->is_visible_in_tree()) {
    set_focus(nullptr);
    f = nullptr;
  }
  if (!f) return false;
  if (f->gui_input(e)) return true;
  if (e.key == SDLK_TAB && e.type == InputType::Key) return e.pressed ? move_focus((e.mods & MOD_SHIFT) != 0) : true;
  return false;
}

bool UiSystem::route_input(InputEvent& e) {
  update_layout();  // hit tests need the current rects
  switch (e.type) {
    case InputType::Key:
    case InputType::Text: return key(e);
    case InputType::MouseButton: return e.pressed ? press(MOUSE, e) : release(MOUSE, e);
    case InputType::TouchPress: return e.pressed ? press(e.index, e) : release(e.index, e);
    case InputType::MouseMotion: return motion(MOUSE, e);
    case InputType::TouchDrag: return motion(e.index, e);
    case InputType::MouseWheel: {
      // The wheel goes to whatever is under the pointer, regardless of focus and captures.
      Control* h = hit(e.position / scale());
      return h && deliver(h, e) != nullptr;
    }
  }
  return false;
}

void UiSystem::hide_tooltip() {
  if (tooltip_ && tooltip_->visible()) tooltip_->hide();
}

void UiSystem::show_tooltip(const std::string& text) {
  CanvasLayer* l = hovered_ ? hovered_->layer() : nullptr;
  if (!l) return;
  // The tooltip lives in one layer's overlay, so hovering in another layer discards it and builds
  // a new one there.
  if (tooltip_ && tooltip_->layer() != l) {
    tooltip_->queue_free();
    tooltip_ = nullptr;
    tooltip_label_ = nullptr;
  }
  if (!tooltip_) {
    tooltip_ = l->overlay()->add_new<PanelContainer>("Tooltip");
    tooltip_->set_style(Theme::get().tooltip);
    tooltip_->set_mouse_filter(MouseFilter::Ignore);
    tooltip_label_ = tooltip_->add_new<Label>();
    tooltip_label_->set_font_size(14.0f);
  }
  tooltip_->set_layout_direction(hovered_->is_rtl() ? LayoutDirection::Rtl : LayoutDirection::Ltr);
  tooltip_label_->set_text(text);
  tooltip_->show();
  l->layout_now();
  glm::vec2 m = tooltip_->combined_minimum_size();
  glm::vec2 vp = l->viewport_size();
  glm::vec2 at = mouse_units_ + glm::vec2(12.0f, 18.0f);
  // Mouse at y 580, height 30, viewport 600: 598 + 30 overflows, so it moves above to 580 - 8 - 30
  // = 542.
  if (at.y + m.y > vp.y) at.y = mouse_units_.y - 8.0f - m.y;
  // The inner max keeps the upper bound from going negative; a tooltip larger than the viewport
  // starts at 0.
  at = glm::clamp(at, glm::vec2(0.0f), glm::max(vp - m, glm::vec2(0.0f)));
  tooltip_->set_anchors(0, 0, 0, 0);
  tooltip_->set_offsets(at.x, at.y, at.x + m.x, at.y + m.y);
}

void UiSystem::tick(double delta) {
  // Counts time once per frame, however often tick() is called in it.
  if (tree_.frame() == ticked_frame_) return;
  ticked_frame_ = tree_.frame();
  if (!hovered_ || mouse_buttons_ != 0 || !hovered_->is_visible_in_tree()) return;
  hover_time_ += delta;
  if (hover_time_ < TOOLTIP_DELAY || (tooltip_ && tooltip_->visible())) return;
  // An empty text is asked for again on later frames, so a tooltip can still appear as the pointer
  // moves within the same control.
  std::string t = hovered_->tooltip_at(mouse_units_ - hovered_->rect().pos);
  if (!t.empty()) show_tooltip(t);
}

}  // namespace eng
