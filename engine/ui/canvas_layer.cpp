/*
 * Places a layer's controls in the viewport and gathers their drawing into one list. update() runs
 * the layout first and then, if draw_dirty_ is set, draw_pass(), which walks the tree through
 * append(); each control keeps its own cached commands, and only those marked redraw_ draw again.
 * The overlay is a child like the others, so placing, drawing and hit testing single it out: it is
 * drawn last and hit first. control_at() reads the same rects, so the layout has to be current
 * before it is called.
 */
#include "engine/ui/canvas_layer.h"

#include <algorithm>
#include <functional>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/scene/class_registry.h"
#include "engine/ui/canvas_painter.h"
#include "engine/ui/ui_system.h"

namespace eng {

CanvasLayer::CanvasLayer(std::string name, int layer) : Node(std::move(name)), layer_(layer) {
  overlay_ = add_new<Control>("Overlay");
  overlay_->set_full_rect();
  overlay_->set_mouse_filter(MouseFilter::Ignore);
  set_physics_process(false);
}

CanvasLayer::~CanvasLayer() = default;

void CanvasLayer::set_layer(int layer) {
  layer_ = layer;
  if (ui_) ui_->sort_layers();
}

void CanvasLayer::set_visible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  layout_dirty_ = draw_dirty_ = true;
  if (!v && ui_) {
    // Nothing on a hidden layer keeps the focus or a popup.
    if (Control* f = ui_->focus_owner(); f && f->layer() == this) ui_->set_focus(nullptr);
  }
}

void CanvasLayer::set_layout_direction(LayoutDirection d) {
  if (d == LayoutDirection::Inherit) d = LayoutDirection::Ltr;
  if (direction_ == d) return;
  direction_ = d;
  auto notify = [](Control* c) {
    if (c->layout_direction() == LayoutDirection::Inherit) c->notify_direction();
  };
  Control::visit_controls(this, notify);
  layout_dirty_ = true;
}

void CanvasLayer::on_enter_tree() {
  ui_ = UiSystem::of(tree());
  if (ui_) {
    ui_->add_layer(this);
  } else {
    static bool warned = false;
    if (!warned) log_warning("ui: a canvas layer entered a scene tree without an interface system; it is not drawn");
    warned = true;
  }
  layout_dirty_ = draw_dirty_ = true;
}

void CanvasLayer::on_exit_tree() {
  if (ui_) ui_->remove_layer(this);
  ui_ = nullptr;
}

void CanvasLayer::process(double delta) {
  if (ui_) ui_->tick(delta);
}

void CanvasLayer::remeasure_and_redraw_all() {
  std::vector<Control*> stack;
  auto push = [&](Control* c) { stack.push_back(c); };
  Control::visit_controls(this, push);
  while (!stack.empty()) {
    Control* c = stack.back();
    stack.pop_back();
    c->redraw_ = true;
    c->min_valid_ = false;
    c->for_each_child_control(push);
  }
  draw_dirty_ = true;
  layout_dirty_ = true;
}

void CanvasLayer::layout_now() {
  // Wrapping texts change height with their width, which may change their
  // container's size in turn: a few passes settle it.
  const Rect2 vp{{0.0f, 0.0f}, viewport_};
  for (int pass = 0; pass < 4 && layout_dirty_; ++pass) {
    // Cleared before placing, so a control that asks for layout while being placed brings on
    // another pass; if the fourth still leaves it set, the next update goes on from there.
    layout_dirty_ = false;
    Control* overlay = overlay_;
    auto place = [&](Control* c) {
      if (c != overlay && c->visible_) c->place_in(vp, is_rtl());
    };
    Control::visit_controls(this, place);
    overlay_->place_in(vp, is_rtl());
  }
}

void CanvasLayer::update_layout(glm::vec2 window_px, float scale) {
  glm::vec2 vp = window_px / scale;
  // scale_ starts at 0, so the first update at a positive scale measures everything.
  if (scale != scale_) {
    scale_ = scale;
    // Texts are measured at the pixel size they are drawn at, so every
    // minimum size is measured again and laid out with it (also of controls
    // hidden now, such as those a folded bar put away).
    remeasure_and_redraw_all();
  }
  if (vp != viewport_) {
    viewport_ = vp;
    layout_dirty_ = true;
  }
  if (layout_dirty_) layout_now();
}

const CanvasDrawList& CanvasLayer::update(glm::vec2 window_px, float scale) {
  update_layout(window_px, scale);
  if (draw_dirty_) draw_pass();
  return list_;
}

namespace {
// A negative width stands for no clip, so the other rectangle is returned. An empty overlap is
// clamped to 0 and thus does not read as no clip. {0, 0, 100, 50} and {80, 20, 60, 60} give {80,
// 20, 20, 30}.
glm::ivec4 intersect(glm::ivec4 a, glm::ivec4 b) {
  if (a.z < 0) return b;
  if (b.z < 0) return a;
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.z, b.x + b.z), y1 = std::min(a.y + a.w, b.y + b.w);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
}  // namespace

void CanvasLayer::append(const Control* c, glm::ivec4 clip) {
  // A hidden control takes its whole subtree with it; a redraw_ mark on it waits for a pass in
  // which it is visible.
  if (!c->visible_) return;
  Control* cc = const_cast<Control*>(c);
  // The cache holds pixel positions with rect_.pos and scale_ already in them, so a control that
  // moves needs redraw_ set as much as one whose look changes.
  if (cc->redraw_) {
    cc->draw_cache_.clear();
    CanvasPainter painter(cc->draw_cache_, scale_, c->rect_.pos);
    cc->draw(painter);
    cc->redraw_ = false;
  }
  const CanvasDrawList& own = c->draw_cache_;
  if (!own.commands.empty()) {
    std::uint32_t vbase = std::uint32_t(list_.vertices.size()), ibase = std::uint32_t(list_.indices.size());
    // Cached indices count from 0, so they are shifted to where the copy lands: after 40 vertices
    // and 90 indices, index 3 becomes 43 and first_index 0 becomes 90.
    list_.vertices.insert(list_.vertices.end(), own.vertices.begin(), own.vertices.end());
    for (std::uint32_t i : own.indices) list_.indices.push_back(i + vbase);
    for (const auto& cmd : own.commands) {
      if (cmd.index_count == 0) continue;
      CanvasCommand k = cmd;
      k.first_index += ibase;
      k.clip = intersect(cmd.clip, clip);
      auto& cmds = list_.commands;
      // Consecutive commands of the same state merge into one draw.
      if (!cmds.empty() && cmds.back().texture == k.texture && cmds.back().coverage_texture == k.coverage_texture &&
          cmds.back().clip == k.clip && cmds.back().first_index + cmds.back().index_count == k.first_index) {
        cmds.back().index_count += k.index_count;
      } else {
        cmds.push_back(std::move(k));
      }
    }
  }
  if (c->clip_) {
    // Rounded outwards, so a control at fractional pixels keeps its edge pixels; the narrowed clip
    // applies to the children, not to the control's own drawing.
    glm::vec2 a = glm::floor(c->rect_.pos * scale_), b = glm::ceil(c->rect_.end() * scale_);
    clip = intersect(clip, {int(a.x), int(a.y), int(b.x - a.x), int(b.y - a.y)});
  }
  c->for_each_child_control([&](Control* k) { append(k, clip); });
}

void CanvasLayer::draw_pass() {
  list_.clear();
  if (visible_) {
    Control* overlay = overlay_;
    auto add = [&](Control* c) {
      if (c != overlay) append(c, {0, 0, -1, -1});
    };
    Control::visit_controls(this, add);
    append(overlay_, {0, 0, -1, -1});
  }
  // Rises with each rebuild, also of a hidden layer's empty list, so a holder of the list can tell
  // that it was rebuilt.
  ++list_.version;
  draw_dirty_ = false;
}

Control* CanvasLayer::control_at(glm::vec2 p) const {
  if (!visible_) return nullptr;
  // Children before parents, later siblings before earlier ones.
  std::function<Control*(Control*)> probe = [&](Control* c) -> Control* {
    if (!c->visible_) return nullptr;
    glm::vec2 local = p - c->rect_.pos;
    bool inside = c->has_point(local);
    // Children may reach beyond a parent that does not clip and are hit there; with clip_ set, a
    // point outside skips them.
    if (!c->clip_ || inside) {
      std::vector<Control*> kids;
      c->for_each_child_control([&](Control* k) { kids.push_back(k); });
      for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (Control* h = probe(*it)) return h;
    }
    // Ignore applies to the control alone: its children were probed above, and an empty overlay
    // lets the point through to the controls below.
    if (inside && c->mouse_filter_ != MouseFilter::Ignore) return c;
    return nullptr;
  };
  if (Control* h = probe(overlay_)) return h;
  std::vector<Control*> tops;
  auto collect = [&](Control* c) {
    if (c != overlay_) tops.push_back(c);
  };
  Control::visit_controls(this, collect);
  for (auto it = tops.rbegin(); it != tops.rend(); ++it)
    if (Control* h = probe(*it)) return h;
  return nullptr;
}

ENG_REGISTER_NODE_CLASS("CanvasLayer", CanvasLayer);

}  // namespace eng
