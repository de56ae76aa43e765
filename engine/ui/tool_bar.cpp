#include "engine/ui/tool_bar.h"

#include <algorithm>

#include "engine/scene/class_registry.h"
#include "engine/ui/canvas_painter.h"
#include "engine/ui/theme.h"

namespace eng {
namespace {

int row_count(const std::vector<ToolBar::Cell>& cells) { return cells.empty() ? 0 : cells.back().row + 1; }

}  // namespace

FoldButton::FoldButton(std::string name) : Button({}, std::move(name)) {
  set_toggle_mode(true);
  set_focus_mode(FocusMode::None);
  set_custom_minimum_size({44, 44});
}

void FoldButton::draw(CanvasPainter& p) {
  Button::draw(p);
  const glm::vec2 c = size() * 0.5f;
  const glm::vec4 ink = Theme::get().text;
  if (!is_pressed()) {
    for (float dx : {-8.0f, 0.0f, 8.0f}) p.disc(c + glm::vec2(dx, 0.0f), 2.6f, ink);
  } else {
    p.polyline({c + glm::vec2(-8.0f, -4.0f), c + glm::vec2(0.0f, 4.0f), c + glm::vec2(8.0f, -4.0f)}, ink, 2.5f);
  }
}

ToolBar::ToolBar(std::string name) : Control(std::move(name)) {
  set_mouse_filter(MouseFilter::Pass);
  fold_ = add_new<FoldButton>("Fold");
  fold_->hide();
  fold_->toggled.connect(*this, [this](bool) {
    update_minimum_size();
    queue_redraw();
  });
}

void ToolBar::set_separation(float s) {
  separation_ = s;
  update_minimum_size();
}
void ToolBar::set_row_gap(float g) {
  row_gap_ = g;
  update_minimum_size();
}
void ToolBar::set_row_height(float h) {
  row_height_ = h;
  update_minimum_size();
}
void ToolBar::set_max_rows(int n) {
  if (max_rows_ == std::max(n, 1)) return;
  max_rows_ = std::max(n, 1);
  update_minimum_size();
}
void ToolBar::set_compact_width(Control* c, float w) {
  compact_[c] = w;
  update_minimum_size();
}
void ToolBar::set_unfolded(bool on) { fold_->set_pressed(on); }

std::vector<Control*> ToolBar::items() const {
  std::vector<Control*> out;
  for_each_child_control([&](Control* c) {
    if (c != fold_ && (c->visible() || hidden_.count(c))) out.push_back(c);
  });
  return out;
}

std::vector<ToolBar::Cell> ToolBar::wrap(const std::vector<Control*>& items, const std::vector<float>& widths,
                                         const std::vector<float>& compact, float width, float sep,
                                         bool shrink_in_row) {
  std::vector<Cell> cells;
  int row = 0;
  float end = 0.0f;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const float w = widths[i], cw = std::min(compact[i], w);
    if (!cells.empty()) {
      const float room = width - end - sep;
      if (w <= room || (shrink_in_row && cw <= room)) {
        float take = std::min(w, room);
        if (w > room && i + 1 < items.size()) {
          // Shrunk: room for the next control too when that keeps it here.
          const float next = widths[i + 1], next_compact = std::min(compact[i + 1], next);
          if (room - next - sep >= cw)
            take = room - next - sep;
          else if (room - next_compact - sep >= cw)
            take = room - next_compact - sep;
        }
        cells.push_back({items[i], row, end + sep, take});
        end = cells.back().x + cells.back().w;
        continue;
      }
      ++row;
    }
    // First in its row: as wide as it wants, or as the row when that is
    // less (never below its compact width).
    cells.push_back({items[i], row, 0.0f, std::min(w, std::max(cw, width))});
    end = cells.back().w;
  }
  return cells;
}

std::vector<ToolBar::Cell> ToolBar::balanced(const std::vector<Control*>& its, float width) const {
  std::vector<float> widths, compact;
  for (Control* c : its) {
    widths.push_back(c->combined_minimum_size().x);
    auto k = compact_.find(c);
    compact.push_back(k == compact_.end() ? widths.back() : k->second);
  }
  std::vector<Cell> cells = wrap(its, widths, compact, width, separation_, true);
  const int rows = row_count(cells);
  if (rows < 2) return cells;
  // The narrowest width that needs no more rows, nothing shrunk to share a
  // row: rows of even length rather than full ones and a short last one.
  if (row_count(wrap(its, widths, compact, width, separation_, false)) > rows) return cells;
  // Never so narrow that a control shrinks more than the full width makes it.
  float lo = 0.0f, hi = width;
  for (float w : widths) lo = std::max(lo, std::min(w, width));
  if (row_count(wrap(its, widths, compact, lo, separation_, false)) <= rows) hi = lo;
  for (int i = 0; i < 24 && hi - lo > 0.5f; ++i) {
    const float mid = 0.5f * (lo + hi);
    if (row_count(wrap(its, widths, compact, mid, separation_, false)) <= rows)
      hi = mid;
    else
      lo = mid;
  }
  return wrap(its, widths, compact, hi, separation_, false);
}

std::vector<ToolBar::Cell> ToolBar::arrange(float width, std::vector<Control*>* hide) const {
  std::vector<Control*> its = items();
  if (width <= 0.0f) width = 1e9f;  // not placed yet: one row
  std::vector<Cell> all = balanced(its, width);
  if (row_count(all) <= max_rows_) return all;
  its.push_back(fold_);
  if (unfolded()) return balanced(its, width);
  // Folded: as many controls as fit in the rows allowed, then the button.
  for (std::size_t k = its.size() - 1; k > 0; --k) {
    std::vector<Control*> shown(its.begin(), its.begin() + std::ptrdiff_t(k - 1));
    shown.push_back(fold_);
    std::vector<Cell> cells = balanced(shown, width);
    if (row_count(cells) <= max_rows_ || k == 1) {
      if (hide) hide->assign(its.begin() + std::ptrdiff_t(k - 1), its.end() - 1);
      return cells;
    }
  }
  return balanced({fold_}, width);
}

float ToolBar::height_for(int rows) const {
  return rows <= 0 ? 0.0f : float(rows) * row_height_ + float(rows - 1) * row_gap_;
}

glm::vec2 ToolBar::minimum_size() const {
  measured_rows_ = row_count(arrange(size().x, nullptr));
  return {0.0f, height_for(measured_rows_)};
}

void ToolBar::layout_children() {
  std::vector<Control*> hide;
  const Rect2& r = rect();
  std::vector<Cell> cells = arrange(r.size.x, &hide);
  rows_ = std::max(row_count(cells), 1);
  // The rows follow the width this bar was given: its height follows them.
  if (row_count(cells) != measured_rows_) update_minimum_size();
  for (Control* c : hide)
    if (!hidden_.count(c)) {
      hidden_.insert(c);
      c->set_visible(false);
    }
  for (auto it = hidden_.begin(); it != hidden_.end();) {
    if (std::find(hide.begin(), hide.end(), *it) == hide.end()) {
      (*it)->set_visible(true);
      it = hidden_.erase(it);
    } else {
      ++it;
    }
  }
  bool fold_shown = false;
  const bool rtl = is_rtl();
  for (const Cell& c : cells) {
    if (c.control == fold_) fold_shown = true;
    // Along the row a control has exactly its cell, also when shrunk below
    // its minimum; across, its flags decide.
    Rect2 cell{{rtl ? r.pos.x + r.size.x - c.x - c.w : r.pos.x + c.x, r.pos.y + row_top(c.row)}, {c.w, row_height_}};
    const float min_h = c.control->combined_minimum_size().y;
    const std::uint8_t vf = c.control->v_size_flags();
    if (vf & SIZE_FILL) {
      cell.size.y = std::max(cell.size.y, min_h);
    } else {
      const float spare = cell.size.y - min_h;
      cell.pos.y += (vf & SIZE_SHRINK_CENTER) ? spare * 0.5f : (vf & SIZE_SHRINK_END) ? spare : 0.0f;
      cell.size.y = min_h;
    }
    c.control->set_rect(cell);
  }
  fold_->set_visible(fold_shown);
  if (!fold_shown && fold_->is_pressed()) fold_->set_pressed_no_signal(false);
}

void ToolBar::draw(CanvasPainter& p) {
  // Unfolded, the rows stand over the view like a menu: on a backing.
  if (!unfolded() || !fold_->visible()) return;
  const PanelStyle& s = Theme::get().popup;
  p.rounded_rect(Rect2{{0.0f, 0.0f}, size()}.grown(8.0f), std::max(s.corner_radius, 8.0f), s.color);
}

ENG_REGISTER_NODE_CLASS("ToolBar", ToolBar);

}  // namespace eng
