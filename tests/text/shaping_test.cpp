// Shaping: Persian joining forms and glyph order, bidi with embedded Latin
// digits and words, per-character font fallback across three scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/text/font_face.h"
#include "engine/text/font_library.h"
#include "engine/text/text_server.h"
#include "engine/text/text_shaper.h"

namespace {

using eng::TextDirection;

// Glyph names of a single-line layout, left to right on screen.
std::vector<std::string> visual_names(const std::string& text, TextDirection dir = TextDirection::Auto) {
  eng::TextStyle st;
  st.size = 32;
  st.direction = dir;
  auto lay = eng::TextServer::get().layout(text, st, {});
  std::vector<std::string> out;
  for (auto& g : lay->glyphs) out.push_back(g.face ? g.face->glyph_name(g.glyph) : "?");
  return out;
}

// The x of the first glyph whose source starts at `byte`.
float x_of_cluster(const eng::TextLayout& lay, std::size_t byte) {
  for (auto& g : lay.glyphs)
    if (g.cluster == byte) return g.pos.x;
  ADD_FAILURE() << "no glyph for byte " << byte << " of \"" << lay.text << "\"";
  return -1.0f;
}

TEST(Fonts, FindsAFaceForEachRole) {
  auto& lib = eng::FontLibrary::get();
  auto* latin = lib.face(eng::FontRole::Latin, false);
  auto* arabic = lib.face(eng::FontRole::Arabic, false);
  auto* cjk = lib.face(eng::FontRole::Cjk, false);
  ASSERT_TRUE(latin && arabic && cjk);
  EXPECT_EQ(latin->family(), "Noto Sans");
  EXPECT_NE(arabic->family().find("Arabic"), std::string::npos);
  EXPECT_NE(cjk->family().find("CJK"), std::string::npos);
  EXPECT_TRUE(arabic->has_glyph(U'\u067E'));  // Persian peh
  EXPECT_TRUE(arabic->has_glyph(U'\u06CC'));  // Persian yeh
  EXPECT_TRUE(cjk->has_glyph(U'\u8a9e'));
  EXPECT_TRUE(cjk->has_glyph(U'\u3042'));
  auto* bold = lib.face(eng::FontRole::Latin, true);
  ASSERT_TRUE(bold);
  EXPECT_TRUE(bold->bold());
}

struct JoinCase {
  const char* text;
  std::vector<std::string> names;  // left to right on screen
};

class PersianJoining : public ::testing::TestWithParam<JoinCase> {};

TEST_P(PersianJoining, GlyphsAreJoinedAndOrderedRightToLeft) {
  EXPECT_EQ(visual_names(GetParam().text), GetParam().names) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, PersianJoining,
    ::testing::Values(
        // beh alone, then as final + initial, then final + medial + initial:
        // the first letter in reading order is the rightmost glyph.
        JoinCase{"\u0628", {"uni0628"}},
        JoinCase{"\u0628\u0628", {"uniFE90", "uniFE91"}},
        JoinCase{"\u0628\u0628\u0628", {"uniFE90", "uniFE92", "uniFE91"}},
        // "salam": seen initial, lam-alef ligature (final), meem alone after alef.
        JoinCase{"\u0633\u0644\u0627\u0645", {"uni0645", "uniFEFC", "uniFEB3"}},
        // Persian letters: peh and gaf initial, yeh final.
        JoinCase{"\u067E\u0627", {"uniFE8E", "uniFB58"}},
        JoinCase{"\u06AF\u0644", {"uniFEDE", "uniFB94"}},
        JoinCase{"\u0645\u06CC", {"uniFBFD", "uniFEE3"}}));

TEST(Bidi, LatinDigitsAndWordsKeepTheirOrderInsidePersian) {
  // "version 2.5 ready NOW": Persian words right to left, the number and
  // the Latin word left to right where they stand.
  const std::string text = "\u0646\u0633\u062E\u0647 2.5 \u0622\u0645\u0627\u062F\u0647 NOW";
  eng::TextStyle st;
  st.size = 20;
  auto lay = eng::TextServer::get().layout(text, st, {});
  ASSERT_TRUE(lay->rtl);
  std::size_t two = text.find('2'), dot = text.find('.'), five = text.find('5');
  std::size_t amade = text.find("\u0622"), now = text.find("NOW");
  float x_first_word = x_of_cluster(*lay, 0);
  EXPECT_LT(x_of_cluster(*lay, two), x_of_cluster(*lay, dot));
  EXPECT_LT(x_of_cluster(*lay, dot), x_of_cluster(*lay, five));
  EXPECT_GT(x_first_word, x_of_cluster(*lay, five));  // the first word is rightmost
  EXPECT_LT(x_of_cluster(*lay, amade), x_of_cluster(*lay, two));
  // "NOW" is last in reading order, so leftmost, and reads N, O, W.
  EXPECT_LT(x_of_cluster(*lay, now), x_of_cluster(*lay, amade));
  EXPECT_LT(x_of_cluster(*lay, now), x_of_cluster(*lay, now + 1));
  EXPECT_LT(x_of_cluster(*lay, now + 1), x_of_cluster(*lay, now + 2));
}

TEST(Bidi, DirectionComesFromTheFirstStrongCharacterUnlessGiven) {
  eng::TextStyle st;
  auto fa = eng::TextServer::get().layout("2024 \u0633\u0627\u0644", st, {});
  EXPECT_TRUE(fa->rtl);
  auto en = eng::TextServer::get().layout("Nowruz \u0633\u0627\u0644", st, {});
  EXPECT_FALSE(en->rtl);
  st.direction = TextDirection::Rtl;
  auto forced = eng::TextServer::get().layout("Nowruz", st, {});
  EXPECT_TRUE(forced->rtl);
}

TEST(Fallback, OneTextMixesThreeScriptsEachInItsFont) {
  const std::string text = "English \u0641\u0627\u0631\u0633\u06CC \u65E5\u672C\u8A9E";
  auto p = eng::shape_paragraph(text, 24, false, TextDirection::Ltr);
  std::vector<std::string> families;
  for (auto& r : p.runs) {
    ASSERT_TRUE(r.face);
    for (auto& g : r.glyphs) EXPECT_NE(g.glyph, 0u) << "missing glyph in run of " << r.face->family();
    if (families.empty() || families.back() != r.face->family()) families.push_back(r.face->family());
  }
  auto& lib = eng::FontLibrary::get();
  std::vector<std::string> want{lib.face(eng::FontRole::Latin, false)->family(),
                                lib.face(eng::FontRole::Arabic, false)->family(),
                                lib.face(eng::FontRole::Cjk, false)->family()};
  EXPECT_EQ(families, want);
  // On screen, in a left-to-right line: English, then Persian (its first
  // letter rightmost within the word), then Japanese.
  eng::TextStyle st;
  st.direction = TextDirection::Ltr;
  auto lay = eng::TextServer::get().layout(text, st, {});
  std::size_t fa = text.find("\u0641"), fa_last = text.find("\u06CC"), ja = text.find("\u65E5");
  EXPECT_LT(x_of_cluster(*lay, 0), x_of_cluster(*lay, fa_last));
  EXPECT_LT(x_of_cluster(*lay, fa_last), x_of_cluster(*lay, fa));
  EXPECT_LT(x_of_cluster(*lay, fa), x_of_cluster(*lay, ja));
}

TEST(Fallback, SpacesAndDigitsStayWithTheirNeighboursFont) {
  auto p = eng::shape_paragraph("\u0633\u0627\u0644 \u0646\u0648", 24, false, TextDirection::Auto);
  ASSERT_EQ(p.runs.size(), 1u) << "the space between two Persian words breaks the run";
  EXPECT_TRUE(p.runs[0].rtl());
}

TEST(Fallback, ACharacterNoRoleFontHasStillFindsAFont) {
  // Devanagari is in none of the three role faces; fontconfig finds one
  // (fonts-noto-core has it) or, without one, the missing-glyph box is drawn.
  auto p = eng::shape_paragraph("a\u0915", 24, false, TextDirection::Ltr);
  ASSERT_FALSE(p.runs.empty());
  auto* f = eng::FontLibrary::get().face_with(U'\u0915', false);
  if (f) {
    EXPECT_EQ(p.runs.back().face, f);
    EXPECT_NE(p.runs.back().glyphs.front().glyph, 0u);
  }
}

TEST(Shaping, CacheReturnsTheSameResultWithoutShapingAgain) {
  auto& ts = eng::TextServer::get();
  eng::TextStyle st;
  st.size = 17;
  eng::TextLayoutParams lp;
  lp.width = 123;
  lp.wrap = true;
  auto a = ts.layout("cache me \u0641\u0627\u0631\u0633\u06CC", st, lp);
  ts.reset_stats();
  auto b = ts.layout("cache me \u0641\u0627\u0631\u0633\u06CC", st, lp);
  EXPECT_EQ(a.get(), b.get());
  EXPECT_EQ(ts.stats().laid_out, 0u);
  EXPECT_EQ(ts.stats().shaped, 0u);
  lp.width = 124;  // another width: laid out again, but not shaped again
  auto c = ts.layout("cache me \u0641\u0627\u0631\u0633\u06CC", st, lp);
  EXPECT_NE(a.get(), c.get());
  EXPECT_EQ(ts.stats().laid_out, 1u);
  EXPECT_EQ(ts.stats().shaped, 0u);
}

}  // namespace

#include "engine/text/text_bitmap.h"

namespace {

// Columns of an image that hold any coverage in channel `ch`.
std::vector<int> inked_columns(const eng::Image& img, int ch) {
  std::vector<int> cols;
  for (int x = 0; x < img.width(); ++x) {
    bool any = false;
    for (int y = 0; y < img.height() && !any; ++y) any = img.data()[(std::size_t(y) * img.width() + x) * 2 + ch] > 64;
    if (any) cols.push_back(x);
  }
  return cols;
}

TEST(TextBitmap, BillboardTextIsShapedWithAnOutlineAroundTheGlyphs) {
  auto bm = eng::rasterize_text("Apadana \u0622\u067E\u0627\u062F\u0627\u0646\u0627", 30, 3);
  ASSERT_TRUE(bm.image);
  EXPECT_EQ(bm.image->format(), eng::Image::Format::RG8);
  EXPECT_EQ(bm.image->width(), bm.text_width + 2 * bm.margin);
  EXPECT_GE(bm.margin, 4);
  auto fill = inked_columns(*bm.image, 0), outlined = inked_columns(*bm.image, 1);
  ASSERT_FALSE(fill.empty());
  // The outline reaches beyond the glyphs on both sides.
  EXPECT_LE(outlined.front(), fill.front() - 2);
  EXPECT_GE(outlined.back(), fill.back() + 2);
  // Green covers everything red does.
  const auto& d = bm.image->data();
  for (std::size_t i = 0; i < d.size(); i += 2) ASSERT_GE(d[i + 1], d[i]);
  // The same text as the interface lays it out: as wide as its layout.
  eng::TextStyle st;
  st.size = 30;
  auto lay = eng::TextServer::get().layout("Apadana \u0622\u067E\u0627\u062F\u0627\u0646\u0627", st, {});
  EXPECT_NEAR(bm.text_width, lay->size.x, 1.0f);
  EXPECT_FALSE(eng::rasterize_text("", 30, 3).image);
}

}  // namespace

#include "engine/render/label_text.h"
#include "engine/text/shaped_label_rasterizer.h"

namespace {

TEST(TextBitmap, BillboardLabelsUseTheShapedRasterizer) {
  auto& active = eng::LabelTextRasterizer::get();
  EXPECT_EQ(&active, &eng::ShapedLabelRasterizer::instance());
  // Persian through the label hook: the joined word is narrower than its
  // letters set apart, as only shaping makes it.
  const std::string joined = "\u0633\u0644\u0627\u0645", apart = "\u0633 \u0644 \u0627 \u0645";
  auto a = active.rasterize(joined, 30, 10), b = active.rasterize(apart, 30, 10);
  ASSERT_TRUE(a.image && b.image);
  EXPECT_EQ(a.image->width(), a.text_width + 2 * 11);
  EXPECT_LT(a.text_width, b.text_width - 20);
  // Japanese comes from its own font: three wide glyphs, none missing.
  auto ja = active.rasterize("\u65E5\u672C\u8A9E", 30, 0);
  ASSERT_TRUE(ja.image);
  EXPECT_NEAR(ja.text_width, 90, 3);
}

}  // namespace
