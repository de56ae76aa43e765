// Layout of controls: anchors and offsets, growing to the minimum size,
// boxes with separation and fillers, panels that follow their content,
// mirroring in right-to-left layout, wrapping and trimming labels.
#include <gtest/gtest.h>

#include "engine/text/text_server.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "ui_fixture.h"

namespace {

using namespace eng;
using uitest::UiFixture;

// The tolerance of 0.01 absorbs float rounding in the layout arithmetic. The checks are EXPECTs,
// so one failing case reports all four numbers, with `what` naming the case.
void expect_rect(const Rect2& r, float x, float y, float w, float h, const char* what) {
  EXPECT_NEAR(r.pos.x, x, 0.01f) << what;
  EXPECT_NEAR(r.pos.y, y, 0.01f) << what;
  EXPECT_NEAR(r.size.x, w, 0.01f) << what;
  EXPECT_NEAR(r.size.y, h, 0.01f) << what;
}

// The length matters to the tests below: the text has to fit on one line at 1244 units, be cut at
// 364, and wrap to at least three lines in the 382 wide panel.
const char* LONG_EN =
    "The terrace stands on the slope of the Mountain of Mercy; its stairs were made shallow enough "
    "for visitors to climb them in long robes.";

using Layout = UiFixture;

// Each edge lies at anchor * parent size + offset. For "centred across" the left is 640 - 300 =
// 340 and the right 640 + 200 = 840, so the width is 500. Mirroring keeps the size and measures x
// from the other side: 1280 - 340 - 500 = 440.
TEST_F(Layout, AnchorsAndOffsetsPlaceInTheParentAndMirrorInRightToLeft) {
  struct Case {
    const char* name;
    float anchors[4], offsets[4];
    Rect2 ltr, rtl;
  };
  // Anchors and offsets run left, top, right, bottom, while the expected rects are position and
  // size. The bar along the bottom is inset by 18 on both sides, so its mirrored rect is the same.
  const Case cases[] = {
      {"top-left box", {0, 0, 0, 0}, {18, 56, 228, 216}, {{18, 56}, {210, 160}}, {{1280 - 228, 56}, {210, 160}}},
      {"hung from top-right", {1, 0, 1, 0}, {-400, 18, -18, 100}, {{880, 18}, {382, 82}}, {{18, 18}, {382, 82}}},
      {"bar along the bottom", {0, 1, 1, 1}, {18, -58, -18, -14}, {{18, 662}, {1244, 44}}, {{18, 662}, {1244, 44}}},
      {"centred across", {0.5f, 1, 0.5f, 1}, {-300, -172, 200, -72}, {{340, 548}, {500, 100}},
       {{440, 548}, {500, 100}}},
  };
  for (const auto& c : cases) {
    for (bool rtl : {false, true}) {
      auto* root = add<Control>("Root");
      root->set_full_rect();
      // The direction is set on the root alone, so the right-to-left cases also check that the
      // child takes it from its parent.
      if (rtl) root->set_layout_direction(LayoutDirection::Rtl);
      auto* k = root->add_new<Control>();
      k->set_anchors(c.anchors[0], c.anchors[1], c.anchors[2], c.anchors[3]);
      k->set_offsets(c.offsets[0], c.offsets[1], c.offsets[2], c.offsets[3]);
      layout();
      const Rect2& want = rtl ? c.rtl : c.ltr;
      expect_rect(k->rect(), want.pos.x, want.pos.y, want.size.x, want.size.y, c.name);
      root->queue_free();
      // This test runs no frames, so the queued root is flushed by hand before the next case adds
      // its own.
      tree.flush_end_of_frame();
    }
  }
}

// End keeps the left and top edges, so the rect stays at (100, 100). Begin keeps the right and
// bottom ones: 100 - 50 = 50 and 100 - 40 = 60. Both splits the growth: 100 - 25 = 75 and 100 - 20
// = 80.
TEST_F(Layout, ARectSmallerThanItsMinimumGrowsInItsGrowDirection) {
  struct Case {
    GrowDirection h, v;
    Rect2 want;
  };
  for (Case c : {Case{GrowDirection::End, GrowDirection::End, {{100, 100}, {50, 40}}},
                 Case{GrowDirection::Begin, GrowDirection::Begin, {{50, 60}, {50, 40}}},
                 Case{GrowDirection::Both, GrowDirection::Both, {{75, 80}, {50, 40}}}}) {
    auto* k = add<Control>();
    k->set_offsets(100, 100, 100, 100);  // an empty rect at (100, 100)
    k->set_custom_minimum_size({50, 40});
    k->set_grow(c.h, c.v);
    layout();
    expect_rect(k->rect(), c.want.pos.x, c.want.pos.y, c.want.size.x, c.want.size.y, "grow");
    k->queue_free();
    tree.flush_end_of_frame();
  }
}

TEST_F(Layout, RowPlacesChildrenApartAndRunsFromTheRightInRightToLeft) {
  auto* bar = add<HBoxContainer>();
  bar->set_anchors(0, 1, 1, 1);
  // In the 1280 x 720 view this spans x 18 to 1262 and y 662 to 706, so the row is 44 high.
  bar->set_offsets(18, -58, -18, -14);
  bar->set_separation(14);
  std::vector<Control*> kids;
  for (float w : {170.f, 260.f, 150.f}) {
    auto* k = bar->add_new<Control>();
    k->set_custom_minimum_size({w, 30});
    // Without stretching, a child 30 high is centred in the 44 of the row, (44 - 30) / 2 = 7 below
    // its top, hence 669.
    k->set_v_size_flags(SIZE_SHRINK_CENTER);
    kids.push_back(k);
  }
  layout();
  expect_rect(kids[0]->rect(), 18, 662 + 7, 170, 30, "first");
  expect_rect(kids[1]->rect(), 18 + 170 + 14, 669, 260, 30, "second");
  expect_rect(kids[2]->rect(), 18 + 170 + 14 + 260 + 14, 669, 150, 30, "third");
  // The bar's insets are equal, so its own rect does not move; only the order inside flips,
  // starting from its right edge at 1262.
  bar->set_layout_direction(LayoutDirection::Rtl);
  layout();
  expect_rect(kids[0]->rect(), 1262 - 170, 669, 170, 30, "first, right to left");
  expect_rect(kids[1]->rect(), 1262 - 170 - 14 - 260, 669, 260, 30, "second, right to left");
  // Hidden children take no room.
  kids[1]->hide();
  layout();
  // The hidden child gives up its width and one separation as well: a single gap of 14 is left
  // between the first and the third.
  EXPECT_NEAR(kids[2]->rect().pos.x, 1262 - 170 - 14 - 150, 0.01f);
}

TEST_F(Layout, SpareWidthGoesToFillersByStretchRatio) {
  auto* row = add<HBoxContainer>();
  row->set_offsets(0, 0, 500, 40);
  row->set_separation(10);
  auto* a = row->add_new<Control>();
  a->set_custom_minimum_size({100, 40});
  auto* gap = row->add_new<Spacer>();
  auto* b = row->add_new<Control>();
  b->set_custom_minimum_size({110, 40});
  layout();
  // Three children have two separations of 10 between them, so 270 is left for the filler, and b
  // starts at 100 + 10 + 270 + 10 = 390.
  EXPECT_NEAR(gap->rect().size.x, 500 - 100 - 110 - 20, 0.01f);
  EXPECT_NEAR(b->rect().pos.x, 390, 0.01f) << "the last button ends at the row's end";
  // Two fillers at ratios 1 and 3 share the spare room 1:3.
  auto* gap2 = row->add_new<Spacer>();
  gap2->set_stretch_ratio(3);
  layout();
  // The fourth child adds a third separation, leaving 260: 65 for the first filler and 195 for the
  // second.
  float spare = 500 - 100 - 110 - 30;
  EXPECT_NEAR(gap->rect().size.x, spare * 0.25f, 0.01f);
  EXPECT_NEAR(gap2->rect().size.x, spare * 0.75f, 0.01f);
}

TEST_F(Layout, PanelHungFromTheCornerShrinksAndGrowsWithItsText) {
  auto* panel = add<PanelContainer>();
  panel->set_anchors(1, 0, 1, 0);
  panel->set_offsets(-400, 18, -18, 18);  // no height: it takes its content's
  auto* col = panel->add_new<VBoxContainer>();
  auto* title = col->add_new<Label>("Apadana");
  title->set_font_size(24);
  auto* text = col->add_new<Label>("Short.");
  text->set_wrap(true);
  // The minimum is 32 less than the panel's width of 382, as 590 is of 622 further down. A larger
  // one could push the panel wider than its offsets say.
  text->set_custom_minimum_size({350, 0});
  layout();
  const float margin = panel->style().content_margin.x;
  EXPECT_NEAR(panel->rect().pos.x, 880, 0.01f);
  EXPECT_NEAR(panel->rect().size.x, 382, 0.01f);
  EXPECT_NEAR(text->rect().size.x, 382 - 2 * margin, 0.01f);
  float short_h = panel->rect().size.y;
  EXPECT_NEAR(short_h, panel->combined_minimum_size().y, 0.01f);

  text->set_text(LONG_EN);
  layout();
  float long_h = panel->rect().size.y;
  int lines = int(text->text_layout().lines.size());
  EXPECT_GE(lines, 3);
  // Title, margins and separation are the same in both heights and cancel out. The short text has
  // one line, so the growth is that of the added lines only.
  EXPECT_NEAR(long_h - short_h, (lines - 1) * text->text_layout().line_height, 1.0f);
  for (auto& l : text->text_layout().lines) EXPECT_LE(l.width, text->size().x + 0.01f);

  // Wide mode: the left edge moves out and the text's minimum width grows.
  panel->set_offset(Side::Left, -640);
  text->set_custom_minimum_size({590, 0});
  layout();
  EXPECT_NEAR(panel->rect().size.x, 622, 0.01f);
  EXPECT_LT(int(text->text_layout().lines.size()), lines);
  EXPECT_LT(panel->rect().size.y, long_h);

  text->set_text("Short.");
  layout();
  // The height has to be worked out anew from the offsets and the content; starting from the
  // previous rect would keep the panel tall.
  EXPECT_NEAR(panel->rect().size.y, short_h, 0.01f) << "the panel shrinks back";
}

TEST_F(Layout, BottomCentredPanelGrowsUpwardFromItsBottomEdge) {
  auto* panel = add<PanelContainer>();
  panel->set_anchors(0.5f, 1, 0.5f, 1);
  // Top and bottom offsets are equal, so the rect starts with no height at y = 648, and all of its
  // height comes from growing upward. The width is 420 on either side of the centre.
  panel->set_offsets(-420, -72, 420, -72);
  panel->set_grow(GrowDirection::Both, GrowDirection::Begin);
  auto* text = panel->add_new<Label>("one line");
  text->set_wrap(true);
  layout();
  EXPECT_NEAR(panel->rect().end().y, 720 - 72, 0.01f);
  float h1 = panel->rect().size.y;
  text->set_text(std::string(LONG_EN) + " " + LONG_EN + " " + LONG_EN);
  layout();
  EXPECT_NEAR(panel->rect().end().y, 720 - 72, 0.01f);
  EXPECT_GT(panel->rect().size.y, h1 + 20);
  // The label has no minimum width of its own here, so the long text must wrap within the panel
  // instead of widening it.
  EXPECT_NEAR(panel->rect().size.x, 840, 0.01f);
}

TEST_F(Layout, TrimmedLabelEndsWithAnEllipsisAndWrappedOneStaysInsideItsWidth) {
  auto* help = add<Label>(LONG_EN);
  help->set_anchors(0, 1, 1, 1);
  help->set_offsets(18, -84, -18, -62);
  help->set_trim(true);
  help->set_align(HAlign::End);
  layout();
  EXPECT_NEAR(help->size().x, 1244, 0.01f);
  EXPECT_FALSE(help->is_trimmed()) << "fits on a wide window";
  const auto& l0 = help->text_layout();
  EXPECT_NEAR(l0.lines[0].x + l0.lines[0].width, 1244, 0.5f) << "aligned to the end";
  // The anchors follow the new width: 400 - 18 - 18 = 364 units are left for the same text.
  ui->set_viewport_override({400, 300}, 1.0f);
  layout();
  ASSERT_TRUE(help->is_trimmed());
  EXPECT_LE(help->text_layout().lines[0].width, 364.01f);
  // The ellipsis stands for no character of the text, so its cluster is the text's size, one past
  // the last index.
  EXPECT_EQ(help->text_layout().glyphs.back().cluster, help->text().size()) << "ellipsis last";
  // In right-to-left layout the end is the left edge.
  help->set_layout_direction(LayoutDirection::Rtl);
  layout();
  EXPECT_NEAR(help->text_layout().lines[0].x, 0.0f, 0.5f);
}

TEST_F(Layout, ButtonMinimumSizeFollowsItsTextAndTheCustomMinimum) {
  auto* b = add<Button>("Tour");
  auto* wide = add<Button>("Guided tour of the terrace");
  layout();
  EXPECT_GT(wide->combined_minimum_size().x, b->combined_minimum_size().x + 50);
  b->set_custom_minimum_size({150, 44});
  layout();
  // The custom minimum is a floor beside the one from the text. Equality holds because "Tour"
  // needs less than 150 x 44.
  EXPECT_NEAR(b->size().x, 150, 0.01f);
  EXPECT_NEAR(b->size().y, 44, 0.01f);
}

TEST_F(Layout, NothingIsShapedLaidOutOrRedrawnWhileNothingChanges) {
  auto* col = add<VBoxContainer>();
  col->set_offsets(10, 10, 400, 10);
  std::vector<Label*> labels;
  for (int i = 0; i < 20; ++i) {
    // Labels mix Latin, Arabic-script and CJK characters, and every second one wraps, so both
    // kinds of label are covered.
    auto* l = col->add_new<Label>("Label " + std::to_string(i) + " \u0641\u0627\u0631\u0633\u06CC \u65E5\u672C");
    l->set_wrap(i % 2 == 0);
    labels.push_back(l);
  }
  // The first frames do the initial shaping and drawing; the version and the counters are taken
  // only after them.
  frame();
  frame();
  ASSERT_EQ(lists.size(), 1u);
  auto version = lists[0]->version;
  auto& ts = TextServer::get();
  ts.reset_stats();
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(lists[0]->version, version) << "redrawn without a change";
  EXPECT_FALSE(layer->layout_pending());
  // Cache hits count too: a hit would mean that some label asked for its layout again although
  // nothing had changed.
  EXPECT_EQ(ts.stats().shaped + ts.stats().laid_out + ts.stats().layout_hits + ts.stats().shape_hits, 0u);
  labels[3]->set_text("Changed \u0641\u0627\u0631\u0633\u06CC");
  frame();
  EXPECT_GT(lists[0]->version, version);
  EXPECT_EQ(ts.stats().shaped, 1u) << "only the changed text is shaped";
}

TEST_F(Layout, DisplayScaleMakesPixelsLargerWhileUnitsStay) {
  auto* b = add<Button>("Scale");
  b->set_offsets(100, 50, 200, 90);
  frame();
  Rect2 units = b->rect();
  // The corners start inverted, so the first vertex sets both. It reads the current draw list, so
  // it must be called after the frame() it is meant to measure.
  auto bounds = [&] {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (auto& v : lists[0]->vertices) {
      lo = glm::min(lo, v.pos);
      hi = glm::max(hi, v.pos);
    }
    return std::pair(lo, hi);
  };
  auto [lo1, hi1] = bounds();
  // 2560 x 1440 pixels at scale 2 are still 1280 x 720 units, so the button's rect must be equal
  // while the vertices, which are in pixels, double.
  ui->set_viewport_override({2560, 1440}, 2.0f);
  frame();
  EXPECT_EQ(b->rect(), units);
  auto [lo2, hi2] = bounds();
  EXPECT_NEAR(lo2.x, 2 * lo1.x, 2.0f);
  EXPECT_NEAR(hi2.y, 2 * hi1.y, 2.0f);
}

}  // namespace

namespace {

TEST_F(Layout, WindowResizeReportsTheNewViewportAndResizesTheRoot) {
  auto* root = add<eng::Control>("Root");
  root->set_full_rect();
  int viewport = 0, resized = 0;
  ui->viewport_changed.connect([&] { ++viewport; });
  root->resized.connect([&] { ++resized; });
  frame();
  frame();
  EXPECT_EQ(viewport, 0);
  // The root may already have reported its first layout, so the resize is counted from here and
  // not from zero.
  int before = resized;
  ui->set_viewport_override({1000, 2000}, 1.0f);
  frame();
  EXPECT_EQ(viewport, 1);
  EXPECT_EQ(resized, before + 1);
  EXPECT_EQ(root->size(), glm::vec2(1000, 2000));
  // A further frame at the same size must not report the viewport again.
  frame();
  EXPECT_EQ(viewport, 1);
}

}  // namespace

namespace {

TEST_F(Layout, AClippingControlClipsWhatItsChildrenDraw) {
  auto* panel = add<eng::PanelContainer>();
  panel->set_offsets(100, 100, 300, 200);
  panel->set_clip_contents(true);
  auto* inner = panel->add_new<eng::Label>("clipped text");
  (void)inner;
  frame();
  ASSERT_EQ(lists.size(), 1u);
  bool clipped_text = false, unclipped_panel = false;
  for (auto& c : lists[0]->commands) {
    // The clip is x, y, width, height: offsets 100 to 300 and 100 to 200 give a 200 x 100 box, in
    // pixels too at scale 1. One matching command is enough to set the flag.
    if (c.coverage_texture) clipped_text |= c.clip == glm::ivec4(100, 100, 200, 100);
    // A negative clip width marks a command drawn without clipping.
    if (!c.texture) unclipped_panel |= c.clip.z < 0;
  }
  EXPECT_TRUE(clipped_text);
  EXPECT_TRUE(unclipped_panel) << "the panel's own background is not clipped by itself";
}

TEST_F(Layout, MarginsSwapSidesAndLimitedLinesShortenTheLabel) {
  auto* m = add<eng::MarginContainer>();
  m->set_offsets(0, 0, 400, 300);
  m->set_margins_inside({10, 5, 40, 5});
  auto* k = m->add_new<eng::Control>();
  layout();
  EXPECT_NEAR(k->rect().pos.x, 10, 0.01f);
  EXPECT_NEAR(k->rect().size.x, 350, 0.01f);
  // The direction is set on the container and not on its parent, so its own rect stays at x = 0.
  // Only the margins inside swap, and the child starts after the 40.
  m->set_layout_direction(eng::LayoutDirection::Rtl);
  layout();
  EXPECT_NEAR(k->rect().pos.x, 40, 0.01f);

  auto* one = add<eng::Label>("one\ntwo\nthree\nfour");
  auto* two = add<eng::Label>("one\ntwo\nthree\nfour");
  two->set_max_lines(2);
  layout();
  float lh = one->text_layout().line_height;
  // The line breaks are in the text, so the labels have four and two lines whatever their width,
  // and everything but the two missing lines cancels out.
  EXPECT_NEAR(one->combined_minimum_size().y - two->combined_minimum_size().y, 2 * lh, 0.5f);
}

}  // namespace
