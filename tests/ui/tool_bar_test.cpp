// The wrapping, folding bar: rows in order, balanced, shrinking before
// wrapping, growing upward from the bottom, mirrored in right-to-left
// layout, and folding what does not fit the rows allowed behind its button.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/tool_bar.h"
#include "ui_fixture.h"

namespace {

using namespace eng;
using uitest::UiFixture;

class Bar : public UiFixture {
 protected:
  // A bar along the bottom of the 1280 x 720 view, 18 in from the sides,
  // its last row 14 above the bottom edge.
  ToolBar* make(const std::vector<float>& widths, float bar_width = 1244.0f) {
    bar = add<ToolBar>("Bar");
    bar->set_anchors(0, 1, 0, 1);
    bar->set_offsets(18, -58, 18 + bar_width, -14);
    bar->set_grow(GrowDirection::End, GrowDirection::Begin);
    for (float w : widths) {
      auto* c = bar->add_new<Control>("Item");
      c->set_custom_minimum_size({w, 44});
      items.push_back(c);
    }
    return bar;
  }
  Rect2 at(int i) { return items[std::size_t(i)]->rect(); }
  ToolBar* bar = nullptr;
  std::vector<Control*> items;
};

TEST_F(Bar, OneRowWhenEverythingFits) {
  make({170, 260, 150});
  layout();
  EXPECT_EQ(bar->rows(), 1);
  EXPECT_FALSE(bar->fold_button()->visible());
  EXPECT_EQ(bar->rect(), (Rect2{{18, 662}, {1244, 44}}));
  EXPECT_EQ(at(0), (Rect2{{18, 662}, {170, 44}}));
  EXPECT_EQ(at(1), (Rect2{{18 + 170 + 14, 662}, {260, 44}}));
  EXPECT_EQ(at(2), (Rect2{{18 + 170 + 14 + 260 + 14, 662}, {150, 44}}));
}

TEST_F(Bar, WrapsIntoBalancedRowsThatGrowUpward) {
  // Greedy filling would leave 4 + 1; balanced rows take 3 + 2.
  make({200, 200, 200, 200, 200}, 900);
  layout();
  ASSERT_EQ(bar->rows(), 2);
  EXPECT_EQ(bar->rect().size.y, 44 + 8 + 44);
  EXPECT_EQ(bar->rect().end().y, 720 - 14) << "the bottom edge stays";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(at(i).pos.y, 720 - 14 - 96) << i;
  for (int i = 3; i < 5; ++i) EXPECT_EQ(at(i).pos.y, 720 - 14 - 44) << i;
  EXPECT_EQ(at(3).pos.x, 18) << "each row starts at the start edge";
  // Narrower again: one more row, and back.
  bar->set_offset(Side::Right, 18 + 420);
  layout();
  EXPECT_EQ(bar->rows(), 3);
  EXPECT_EQ(bar->rect().size.y, 3 * 44 + 2 * 8);
  bar->set_offset(Side::Right, 18 + 1244);
  layout();
  EXPECT_EQ(bar->rows(), 1);
  EXPECT_EQ(bar->rect().size.y, 44);
}

TEST_F(Bar, AControlWithACompactWidthShrinksBeforeItWraps) {
  make({170, 260, 100}, 400);
  bar->set_compact_width(items[1], 100);
  layout();
  // 170 + 14 + (260 shrunk) + 14 + 100: the slider-like control makes room
  // for the next one.
  EXPECT_EQ(bar->rows(), 1);
  EXPECT_EQ(at(1).size.x, 400 - 170 - 14 - 14 - 100);
  EXPECT_EQ(at(2).end().x, 18 + 400);
  // Never below its compact width: then it starts the next row, as wide as
  // that row when it wants more.
  bar->set_offset(Side::Right, 18 + 250);
  layout();
  EXPECT_EQ(bar->rows(), 3);
  EXPECT_EQ(at(1).pos.x, 18);
  EXPECT_EQ(at(1).size.x, 250);
}

TEST_F(Bar, RightToLeftRunsFromTheRightEdge) {
  make({200, 200, 200, 200, 200}, 900);
  layer->set_layout_direction(LayoutDirection::Rtl);
  layout();
  // The bar itself is mirrored: it ends 18 in from the right edge.
  EXPECT_EQ(bar->rect().end().x, 1280 - 18);
  EXPECT_EQ(at(0).end().x, 1280 - 18);
  EXPECT_EQ(at(1).end().x, 1280 - 18 - 200 - 14);
  EXPECT_EQ(at(3).end().x, 1280 - 18);
  EXPECT_LT(at(4).pos.x, at(3).pos.x);
}

TEST_F(Bar, FoldsWhatDoesNotFitTheRowsAllowedAndUnfoldsOnItsButton) {
  make({150, 150, 150, 150, 150, 150}, 400);
  bar->set_max_rows(1);
  layout();
  // One row: as many as fit with the fold button at its end.
  EXPECT_EQ(bar->rows(), 1);
  EXPECT_TRUE(bar->folded());
  FoldButton* fold = bar->fold_button();
  ASSERT_TRUE(fold->visible());
  EXPECT_TRUE(items[0]->visible());
  EXPECT_TRUE(items[1]->visible());
  for (int i = 2; i < 6; ++i) EXPECT_FALSE(items[std::size_t(i)]->visible()) << i;
  EXPECT_EQ(fold->rect().pos.x, at(1).end().x + 14);
  EXPECT_LE(fold->rect().end().x, 18 + 400);
  EXPECT_EQ(bar->rect().size.y, 44);

  click(fold->rect().center());
  layout();
  EXPECT_TRUE(bar->unfolded());
  EXPECT_FALSE(bar->folded());
  for (auto* c : items) EXPECT_TRUE(c->visible());
  EXPECT_EQ(bar->rows(), 3) << "2 + 2 + 2 and the button";
  EXPECT_EQ(bar->rect().end().y, 720 - 14);
  for (auto* c : items) EXPECT_LE(c->rect().end().x, 18 + 400 + 0.01f);
  EXPECT_EQ(fold->rect().pos.y, at(5).pos.y) << "the button ends the last row";
  EXPECT_GT(fold->rect().pos.x, at(5).pos.x);
  // Every control has a cell of its own.
  std::vector<Control*> all = items;
  all.push_back(fold);
  for (std::size_t i = 0; i < all.size(); ++i)
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      const Rect2 a = all[i]->rect(), b = all[j]->rect();
      bool apart = a.end().x <= b.pos.x || b.end().x <= a.pos.x || a.end().y <= b.pos.y || b.end().y <= a.pos.y;
      EXPECT_TRUE(apart) << i << " and " << j;
    }

  click(fold->rect().center());
  layout();
  EXPECT_TRUE(bar->folded());
  EXPECT_FALSE(items[5]->visible());
  // Room enough again: nothing folded, no button.
  bar->set_max_rows(8);
  layout();
  EXPECT_FALSE(bar->folded());
  EXPECT_FALSE(fold->visible());
  for (auto* c : items) EXPECT_TRUE(c->visible());
}

TEST_F(Bar, AControlHiddenByItsOwnerStaysHiddenAndTakesNoRoom) {
  make({150, 150, 150});
  items[1]->hide();
  layout();
  EXPECT_EQ(at(2).pos.x, 18 + 150 + 14);
  bar->set_max_rows(1);
  bar->set_offset(Side::Right, 18 + 200);
  layout();
  bar->set_offset(Side::Right, 18 + 1244);
  layout();
  EXPECT_FALSE(items[1]->visible()) << "unfolding does not show what its owner hid";
  EXPECT_TRUE(items[2]->visible());
}

}  // namespace
