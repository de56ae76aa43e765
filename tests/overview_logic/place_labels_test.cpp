/*
 * Checks the rules by which a place label fades, is picked and sets the camera's distance. They
 * are functions of plain numbers and records, so they run here without a scene or a window. The
 * last test reads the shipped place file instead of made-up records.
 */
#include "scripts/overview/place_labels.h"

#include <gtest/gtest.h>

#include "engine/io/content_root.h"

namespace {

// The halves mark the middle of each band. A site label is half faded at 775 and gone at 905,
// while the terrace is half there at 875 and full at 1200.
TEST(PlaceLabels, OpacityBands) {
  struct Case {
    const char* tier;
    const char* id;
    double dd, opacity;
  } cases[] = {{"site", "apadana", 600, 1.0},  {"site", "apadana", 775, 0.5}, {"site", "apadana", 905, 0.0},
               {"land", "terrace", 750, 0.0},  {"land", "terrace", 875, 0.5}, {"land", "terrace", 1200, 1.0},
               {"land", "garden", 190, 0.5},   {"land", "camp", 375, 0.5},    {"land", "camp", 100, 0.0},
               {"other", "x", 375, 0.5},       {"site", "terrace", 775, 0.5}};  // tier "site" wins
  for (auto& c : cases) EXPECT_NEAR(ov::label_opacity(c.tier, c.id, c.dd), c.opacity, 1e-9) << c.id << " " << c.dd;
}

TEST(PlaceLabels, PickingIsStrictlyWithin60PixelsAndNeverBehind) {
  std::vector<ov::LabelOnScreen> l(4);
  l[0] = {true, false, {160, 100}};   // exactly 60 px away: not picked
  l[1] = {true, true, {101, 100}};    // behind the camera
  l[2] = {false, false, {100, 100}};  // hidden
  // 30 pixels away, it wins over the label 1 pixel away, which is behind the camera.
  l[3] = {true, false, {130, 100}};
  EXPECT_EQ(ov::nearest_label(l, {100, 100}), 3);
  l[3].shown = false;
  EXPECT_EQ(ov::nearest_label(l, {100, 100}), -1);
  // A tie goes to the earlier label.
  std::vector<ov::LabelOnScreen> t = {{true, false, {110, 100}}, {true, false, {90, 100}}};
  EXPECT_EQ(ov::nearest_label(t, {100, 100}), 0);
}

TEST(PlaceLabels, DistancesByTierAndId) {
  // The unknown tier "sky" gets the same pick distance as a site place, 260.
  ov::LabelRecord town{"town", "land"}, camp{"camp", "land"}, gate{"gate", "site"}, odd{"x", "sky"};
  EXPECT_EQ(ov::pick_distance(town), 900.0f);
  EXPECT_EQ(ov::pick_distance(camp), 420.0f);
  EXPECT_EQ(ov::pick_distance(gate), 260.0f);
  EXPECT_EQ(ov::pick_distance(odd), 260.0f);
  EXPECT_EQ(ov::hint_distance(camp), 1400.0f);
  EXPECT_EQ(ov::hint_distance(odd), 520.0f);
  EXPECT_TRUE(ov::now_hidden("garrison"));
  EXPECT_FALSE(ov::now_hidden("apadana"));
}

TEST(PlaceLabels, TheShippedPlacesLoad) {
  std::string err;
  auto recs = ov::load_label_records("data/overview/labels.json", &err);
  EXPECT_TRUE(err.empty()) << err;
  ASSERT_GE(recs.size(), 30u);
  for (auto& r : recs)
    for (const char* lang : {"en", "fa", "ja"}) EXPECT_FALSE(ov::localised(r.name, lang).empty()) << r.id;
}

}  // namespace
