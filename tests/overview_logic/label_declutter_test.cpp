#include "scripts/overview/label_declutter.h"

#include <gtest/gtest.h>

namespace {

ov::LabelWish wish(float x, float y, int rank, float dist, float w = 100.0f, float h = 20.0f) {
  ov::LabelWish l;
  l.wanted = true;
  l.opacity = 1.0f;
  l.rank = rank;
  l.dist = dist;
  l.box = {{x, y}, {x + w, y + h}};
  return l;
}

TEST(LabelDeclutter, OverlapIsTheSmallerExtent) {
  ov::ScreenBox a{{0, 0}, {100, 20}};
  struct Case {
    ov::ScreenBox b;
    float overlap;
  } cases[] = {{{{100, 0}, {200, 20}}, 0.0f},  // touching
               {{{98, 0}, {200, 20}}, 2.0f},   // two pixels across
               {{{50, 15}, {150, 40}}, 5.0f},  // five pixels down
               {{{300, 0}, {400, 20}}, 0.0f},  // apart
               {{{10, 5}, {20, 10}}, 5.0f}};   // inside
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(ov::box_overlap(a, c.b), c.overlap);
    EXPECT_FLOAT_EQ(ov::box_overlap(c.b, a), c.overlap);
  }
}

TEST(LabelDeclutter, RankThenNearnessDecidesWhoGivesWay) {
  EXPECT_EQ(ov::label_rank(true, "land"), 0);
  EXPECT_EQ(ov::label_rank(false, "site"), 1);
  EXPECT_EQ(ov::label_rank(false, "land"), 2);
  EXPECT_EQ(ov::label_rank(false, "other"), 2);
  ov::LabelDeclutter d;
  // 0 and 1 overlap (1 is a site label, farther); 2 and 3 are land labels
  // over each other, 3 the nearer; 4 stands alone; 5 touches 4 by two pixels.
  std::vector<ov::LabelWish> w = {wish(0, 0, 2, 100), wish(50, 10, 1, 500),  wish(0, 100, 2, 300),
                                  wish(20, 105, 2, 200), wish(400, 0, 2, 900), wish(498, 0, 2, 950)};
  auto a = d.step(w, {}, 1.0f / 60);  // the first frame settles at once
  std::vector<float> want = {0, 1, 0, 1, 1, 1};
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_FLOAT_EQ(a[i], want[i]) << i;
  // Nobody shown overlaps anybody else by more than the allowance.
  for (std::size_t i = 0; i < w.size(); ++i)
    for (std::size_t j = i + 1; j < w.size(); ++j)
      if (a[i] > 0 && a[j] > 0) {
        EXPECT_LE(ov::box_overlap(w[i].box, w[j].box), ov::LabelDeclutter::ALLOWED_OVERLAP_PX);
      }
}

TEST(LabelDeclutter, GivingWayAndComingBackFadeWithoutPopping) {
  ov::LabelDeclutter d;
  std::vector<ov::LabelWish> w = {wish(0, 0, 1, 100), wish(500, 0, 2, 200)};
  w[1].opacity = 0.8f;  // its distance band
  d.step(w, {}, 0.0f);
  // The second label moves under the first: it fades out over the fade time.
  w[1].box = w[0].box;
  float dt = 1.0f / 60, last = 0.8f;
  int frames = 0;
  for (; frames < 120; ++frames) {
    float a = d.step(w, {}, dt)[1];
    EXPECT_LE(a, last);
    EXPECT_GE(a, last - 0.8f * dt / ov::LabelDeclutter::FADE_SECONDS - 1e-5f);  // no step larger than the rate
    last = a;
    if (a == 0.0f) break;
  }
  EXPECT_NEAR(frames + 1, ov::LabelDeclutter::FADE_SECONDS / dt, 2);
  EXPECT_FALSE(d.placed(1));
  EXPECT_TRUE(d.placed(0));
  // Free again: it comes back the same way, up to its band's opacity.
  w[1].box = {{500, 0}, {600, 20}};
  float a = d.step(w, {}, dt)[1];
  EXPECT_GT(a, 0.0f);
  EXPECT_LT(a, 0.1f);
  for (int i = 0; i < 60; ++i) a = d.step(w, {}, dt)[1];
  EXPECT_FLOAT_EQ(a, 0.8f);
}

TEST(LabelDeclutter, CoversGeometryAndUnwantedLabels) {
  ov::LabelDeclutter d;
  std::vector<ov::LabelWish> w = {wish(0, 0, 0, 100), wish(200, 0, 2, 100), wish(400, 0, 2, 100), wish(0, 0, 1, 50)};
  w[2].hidden_behind = true;  // behind a near wall
  w[3].wanted = false;        // hidden by its rules: it takes no place
  w.push_back(wish(600, 0, 2, 100));
  w[4].cut_off = true;        // the screen's edge cuts it
  std::vector<ov::ScreenBox> covers = {{{250, -10}, {260, 5}}};  // the panel over label 1
  auto a = d.step(w, covers, 0.0f);
  EXPECT_FLOAT_EQ(a[0], 1.0f);
  EXPECT_FLOAT_EQ(a[1], 0.0f);
  EXPECT_FLOAT_EQ(a[2], 0.0f);
  EXPECT_FLOAT_EQ(a[3], 0.0f);
  EXPECT_FLOAT_EQ(a[4], 0.0f);
  // A cover that goes and geometry that clears let them fade back in.
  w[2].hidden_behind = false;
  for (int i = 0; i < 30; ++i) a = d.step(w, {}, 1.0f / 60);
  EXPECT_FLOAT_EQ(a[1], 1.0f);
  EXPECT_FLOAT_EQ(a[2], 1.0f);
}

TEST(LabelDeclutter, AShownLabelKeepsItsPlaceAgainstANearlyAsNearRival) {
  ov::LabelDeclutter d;
  std::vector<ov::LabelWish> w = {wish(0, 0, 2, 300), wish(30, 5, 2, 310)};
  auto a = d.step(w, {}, 0.0f);
  EXPECT_EQ(a[0], 1.0f);
  // The rival comes a little nearer: no trade of places...
  w[1].dist = 290;
  a = d.step(w, {}, 1.0f / 60);
  EXPECT_TRUE(d.placed(0));
  // ...until it is clearly nearer.
  w[1].dist = 200;
  d.step(w, {}, 1.0f / 60);
  EXPECT_TRUE(d.placed(1));
  EXPECT_FALSE(d.placed(0));
}

}  // namespace

namespace {

TEST(LabelDeclutter, TheHighlightedLabelNeitherFadesNorGivesWay) {
  ov::LabelDeclutter d;
  std::vector<ov::LabelWish> w = {wish(0, 0, 1, 10), wish(10, 5, 0, 900)};
  w[1].hidden_behind = true;
  d.step(w, {{{0, 0}, {1, 1}}}, 0.0f);
  w[1].wanted = false;  // names off
  d.step(w, {}, 1.0f / 60);
  w[1].wanted = true;  // and on again: at once at full opacity, over the nearer label
  auto a = d.step(w, {{{0, 0}, {1000, 1000}}}, 1.0f / 60);
  EXPECT_FLOAT_EQ(a[1], 1.0f);
  EXPECT_TRUE(d.placed(1));
  EXPECT_FALSE(d.placed(0));
}

}  // namespace
