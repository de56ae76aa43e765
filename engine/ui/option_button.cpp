/*
 * Lets the user pick one of several texts from a popup list. Activating the button toggles the
 * list: open() creates it in the layer's overlay on first use and passes it the current items, and
 * the list answers through its chosen signal, which closes it, updates the selection and emits
 * item_selected. The button holds the real selection; the list works on a copy and tracks a
 * separate highlighted row, hot_, which pointer and arrow keys move. Since the list is not a child
 * of the button, the button has to remove it when leaving the tree.
 */
#include "engine/ui/option_button.h"

#include "engine/scene/class_registry.h"
#include "engine/text/text_server.h"
#include "engine/ui/canvas_layer.h"
#include "engine/ui/canvas_painter.h"
#include "engine/ui/popup_panel.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui_system.h"

namespace eng {

OptionButton::OptionButton(std::string name) : Button({}, std::move(name)) { set_text_align(HAlign::Start); }

void OptionButton::add_item(std::string text) {
  items_.push_back(std::move(text));
  refresh_text();
}

void OptionButton::clear_items() {
  items_.clear();
  selected_ = -1;
  refresh_text();
}

void OptionButton::set_caption(std::string c) {
  caption_ = std::move(c);
  refresh_text();
}

// An index out of range clears the selection and is not clamped: with 3 items, select(3) gives -1
// and the caption is shown.
void OptionButton::select(int i) {
  if (i < -1 || i >= item_count()) i = -1;
  selected_ = i;
  refresh_text();
}

void OptionButton::refresh_text() { set_text(selected_ >= 0 ? items_[std::size_t(selected_)] : caption_); }

bool OptionButton::is_open() const { return list_ && list_->is_open(); }

// Does nothing without a layer or with no items. The list is created once and reused, so items,
// selection, font size and direction are passed again at each opening; changes made to the button
// in between show up then.
void OptionButton::open() {
  CanvasLayer* l = layer();
  if (!l || items_.empty()) return;
  if (!list_) {
    list_ = l->overlay()->add_new<PopupList>("OptionList");
    list_->chosen.connect(*this, [this](int i) { chosen(i); });
  }
  list_->set_layout_direction(is_rtl() ? LayoutDirection::Rtl : LayoutDirection::Ltr);
  list_->set_items(items_, selected_, font_size());
  list_->popup_at(rect(), size().x);
}

void OptionButton::on_activated() {
  if (is_open())
    list_->close();
  else
    open();
}

// The selection is updated before the signal, so a handler that calls selected() sees the new
// item. Choosing the item already selected emits as well.
void OptionButton::chosen(int i) {
  if (list_) list_->close();
  select(i);
  item_selected.emit(i);
}

void OptionButton::on_exit_tree() {
  // The list lives in the layer's overlay; it goes with its button.
  if (list_) {
    list_->close();
    list_->queue_free();
    // Cleared so that open() builds a new list if the button enters a tree again.
    list_ = nullptr;
  }
  Button::on_exit_tree();
}

void OptionButton::draw(CanvasPainter& p) {
  Button::draw(p);
  // A small chevron at the end edge.
  const Theme& th = Theme::get();
  float cx = is_rtl() ? th.button_padding.x + 5.0f : size().x - th.button_padding.x - 5.0f;
  float cy = size().y * 0.5f;
  // Flips the chevron vertically: it points down while the list is closed and up while it is open.
  float s = is_open() ? -1.0f : 1.0f;
  glm::vec4 c = disabled() ? th.text_disabled : th.text_dim;
  p.polyline({{cx - 5.0f, cy - 2.5f * s}, {cx, cy + 2.5f * s}, {cx + 5.0f, cy - 2.5f * s}}, c, 1.6f);
}

// --- list ---

PopupList::PopupList(std::string name) : PopupPanel(std::move(name)) {}

float PopupList::scale() const {
  if (layer() && layer()->scale() > 0.0f) return layer()->scale();
  return 1.0f;
}

// The highlight starts on the selected row, so the arrow keys move on from there.
void PopupList::set_items(const std::vector<std::string>& items, int selected, float font_size) {
  items_ = items;
  selected_ = selected;
  hot_ = selected;
  font_size_ = font_size;
  update_minimum_size();
  queue_redraw();
}

float PopupList::row_height() const { return std::round(font_size_ * 2.0f); }

// Rows stack without gaps below the top margin. With font size 16 a row is 32 high, so under a top
// margin of 4, row 2 starts at 4 + 2 * 32 = 68. Drawing and hit testing both use this, which keeps
// them in agreement.
Rect2 PopupList::row_rect(int i) const {
  glm::vec4 m = style().content_margin;
  return {{m.x, m.y + row_height() * float(i)}, {size().x - m.x - m.z, row_height()}};
}

// Returns -1 for a point outside the rows, such as one in the margins.
int PopupList::row_at(glm::vec2 local) const {
  for (int i = 0; i < int(items_.size()); ++i)
    if (row_rect(i).has_point(local)) return i;
  return -1;
}

// Wide enough for the longest item plus button padding on both sides and the panel's margins, and
// high enough for all rows, as nothing here scrolls.
glm::vec2 PopupList::minimum_size() const {
  float w = 0.0f;
  TextStyle st;
  st.size = font_size_;
  for (auto& it : items_) {
    auto l = TextServer::get().layout(it, st, {}, scale());
    w = std::max(w, l->size.x / l->scale);
  }
  glm::vec4 m = style().content_margin;
  return {w + 2.0f * Theme::get().button_padding.x + m.x + m.z, row_height() * float(items_.size()) + m.y + m.w};
}

void PopupList::draw(CanvasPainter& p) {
  PopupPanel::draw(p);
  const Theme& th = Theme::get();
  TextStyle st;
  st.size = font_size_;
  st.direction = is_rtl() ? TextDirection::Rtl : TextDirection::Ltr;
  for (int i = 0; i < int(items_.size()); ++i) {
    Rect2 r = row_rect(i);
    if (i == hot_) p.rounded_rect(r, 4.0f, th.item_hover);
    auto l = TextServer::get().layout(items_[std::size_t(i)], st, {}, p.scale());
    glm::vec2 ts = l->size / l->scale;
    float x = is_rtl() ? r.end().x - th.button_padding.x - ts.x : r.pos.x + th.button_padding.x;
    TextPaint paint;
    paint.color = i == selected_ ? th.accent : th.text;
    p.text(*l, {x, r.pos.y + (r.size.y - ts.y) * 0.5f}, paint);
  }
}

// When the pointer leaves, the highlight returns to the selected row.
void PopupList::on_hover_changed(bool h) {
  if (!h && hot_ != selected_) {
    hot_ = selected_;
    queue_redraw();
  }
}

bool PopupList::gui_input(const InputEvent& e) {
  switch (e.type) {
    case InputType::MouseMotion:
    case InputType::TouchDrag: {
      int r = row_at(e.position);
      // Outside the rows the last highlight stays.
      if (r != hot_ && r >= 0) {
        hot_ = r;
        queue_redraw();
      }
      return true;
    }
    case InputType::MouseButton:
    case InputType::TouchPress: {
      int r = row_at(e.position);
      // A press only highlights; the choice is made on release, and only over the highlighted row.
      // Since dragging moves the highlight, pressing on row 1, dragging to row 3 and releasing
      // there chooses row 3.
      if (e.pressed) {
        if (r >= 0) hot_ = r;
        queue_redraw();
      } else if (r >= 0 && r == hot_) {
        chosen.emit(r);
      }
      return true;
    }
    case InputType::Key: {
      if (!e.pressed) return false;
      int n = int(items_.size());
      if (e.key == SDLK_DOWN || e.key == SDLK_UP) {
        // Wraps at both ends: with 3 rows, Down from 2 goes to 0 and Up from 0 goes to 2. With no
        // highlight (-1), Down gives 0 and Up gives 2. The test for n keeps an empty list from
        // dividing by zero.
        if (n > 0) hot_ = e.key == SDLK_DOWN ? (hot_ + 1) % n : (hot_ <= 0 ? n - 1 : hot_ - 1);
        queue_redraw();
        return true;
      }
      if ((e.key == SDLK_RETURN || e.key == SDLK_KP_ENTER || e.key == SDLK_SPACE) && hot_ >= 0) {
        chosen.emit(hot_);
        return true;
      }
      // Keys not used here, and Enter or Space with no row highlighted, are left to the base
      // panel.
      return PopupPanel::gui_input(e);
    }
    default: return false;
  }
}

ENG_REGISTER_NODE_CLASS("OptionButton", OptionButton);

}  // namespace eng
