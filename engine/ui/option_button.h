#pragma once
// A drop-down list: a button that shows the selected item's text (or its
// caption while nothing is selected) and opens a list of items to choose
// from. Choosing item i reports `item_selected(i)`; `select` changes the
// selection without reporting, and `select(-1)` clears it.
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/popup_panel.h"

namespace eng {

class PopupList;

class OptionButton : public Button {
 public:
  explicit OptionButton(std::string name = {});

  void add_item(std::string text);
  void clear_items();
  int item_count() const { return int(items_.size()); }
  const std::string& item_text(int i) const { return items_[std::size_t(i)]; }
  void set_caption(std::string c);
  const std::string& caption() const { return caption_; }
  void select(int i);
  int selected() const { return selected_; }

  bool is_open() const;
  void open();
  PopupList* popup_list() const { return list_; }

  Signal<int> item_selected;

 protected:
  void draw(CanvasPainter& p) override;
  float end_room() const override { return 18.0f; }
  void on_activated() override;
  void on_exit_tree() override;

 private:
  void refresh_text();
  void chosen(int i);
  std::vector<std::string> items_;
  std::string caption_;
  int selected_ = -1;
  PopupList* list_ = nullptr;
};

// The list inside the drop-down's popup: one row per item, the selected one
// marked; pointer or Up, Down and Enter choose.
class PopupList : public PopupPanel {
 public:
  explicit PopupList(std::string name = {});
  void set_items(const std::vector<std::string>& items, int selected, float font_size);
  int row_at(glm::vec2 local) const;
  int hovered_row() const { return hot_; }
  Rect2 row_rect(int i) const;

  Signal<int> chosen;

 protected:
  glm::vec2 minimum_size() const override;
  void draw(CanvasPainter& p) override;
  bool gui_input(const InputEvent& e) override;
  void on_hover_changed(bool h) override;

 private:
  float row_height() const;
  float scale() const;
  std::vector<std::string> items_;
  int selected_ = -1, hot_ = -1;
  float font_size_ = 16.0f;
};

}  // namespace eng
