#pragma once
// A bar of controls that wraps into rows: children keep their order and
// their minimum widths, each row `row_height` high and `row_gap` from the
// next, controls `separation` apart. The rows are balanced (as narrow as
// the row count allows) and run from the start edge (the right in
// right-to-left layout). A child given a compact width shrinks toward it
// before it moves to the next row. The bar's minimum height is that of its
// rows, so a bar anchored to the bottom with upward growth grows upward.
//
// With more rows than `max_rows` the bar folds: it shows the controls that
// fit in that many rows with its fold button at the end of the last, and
// the button unfolds the rest (every row, over a backing panel) until it is
// pressed again.
#include <map>
#include <set>
#include <vector>

#include "engine/ui/button.h"

namespace eng {

// Three dots while the bar is folded, a downward chevron while unfolded.
class FoldButton : public Button {
 public:
  explicit FoldButton(std::string name = {});

 protected:
  void draw(CanvasPainter& p) override;
};

class ToolBar : public Control {
 public:
  explicit ToolBar(std::string name = {});

  void set_separation(float s);
  void set_row_gap(float g);
  void set_row_height(float h);
  void set_max_rows(int n);
  int max_rows() const { return max_rows_; }
  // `c` (a child) may shrink down to `width` rather than leave its row.
  void set_compact_width(Control* c, float width);

  // Rows as laid out now; whether some controls are folded away.
  int rows() const { return rows_; }
  bool folded() const { return !hidden_.empty(); }
  bool unfolded() const { return fold_ && fold_->is_pressed(); }
  void set_unfolded(bool on);
  FoldButton* fold_button() const { return fold_; }

  // One control's cell: its row (0 at the top) and its start and width
  // measured from the start edge.
  struct Cell {
    Control* control;
    int row;
    float x, w;
  };
  // The greedy wrap of `items` (minimum and compact widths) into `width`:
  // a control wider than a row shrinks to it (not below its compact
  // width); with `shrink_in_row` one also shrinks to stay in its row.
  static std::vector<Cell> wrap(const std::vector<Control*>& items, const std::vector<float>& widths,
                                const std::vector<float>& compact, float width, float separation,
                                bool shrink_in_row);

 protected:
  glm::vec2 minimum_size() const override;
  void layout_children() override;
  void draw(CanvasPainter& p) override;

 private:
  // The controls of the bar in order (shown or folded away), without the
  // fold button.
  std::vector<Control*> items() const;
  // The cells for a width: folded or not, balanced, with the fold button
  // where it goes; `hide` gets the controls folded away.
  std::vector<Cell> arrange(float width, std::vector<Control*>* hide) const;
  std::vector<Cell> balanced(const std::vector<Control*>& items, float width) const;
  float row_top(int row) const { return float(row) * (row_height_ + row_gap_); }
  float height_for(int rows) const;

  float separation_ = 14.0f, row_gap_ = 8.0f, row_height_ = 44.0f;
  int max_rows_ = 1 << 20;
  int rows_ = 1;
  mutable int measured_rows_ = -1;  // the rows the minimum height was measured for
  std::map<const Control*, float> compact_;
  std::set<Control*> hidden_;  // folded away by the bar
  FoldButton* fold_ = nullptr;
};

}  // namespace eng
