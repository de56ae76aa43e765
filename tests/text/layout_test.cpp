// Line layout: wrapping widths (words, Japanese without spaces), ellipsis
// trimming in both directions, alignment, scaling with the display.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "engine/text/font_face.h"
#include "engine/text/text_server.h"
#include "engine/text/unicode_text.h"

namespace {

using eng::TextAlign;
using eng::TextLayout;

// Width and size are in interface units, which scale turns into pixels. Width 0 with wrap and trim
// off gives the natural width, and max_lines 0 sets no limit. Equal requests share one cached
// layout, hence the const result.
std::shared_ptr<const TextLayout> lay(const std::string& text, float width, bool wrap, bool trim,
                                      TextAlign align = TextAlign::Left, int max_lines = 0, float size = 20,
                                      float scale = 1.0f) {
  eng::TextStyle st;
  st.size = size;
  eng::TextLayoutParams p;
  p.width = width;
  p.wrap = wrap;
  p.trim = trim;
  p.align = align;
  p.max_lines = max_lines;
  return eng::TextServer::get().layout(text, st, p, scale);
}

// Lines store byte offsets into the layout's text with the end exclusive, so an empty line gives
// an empty string.
std::string line_text(const TextLayout& l, std::size_t i) {
  return l.text.substr(l.lines[i].start, l.lines[i].end - l.lines[i].start);
}

// The ellipsis has no source character, so its cluster is the text's size: in a 5-byte text the
// characters use 0 to 4 and the ellipsis 5. Glyphs of all lines share one array, so the search
// keeps to this line's range.
bool ends_with_ellipsis_glyph(const TextLayout& l, std::size_t line) {
  const auto& tl = l.lines[line];
  for (std::uint32_t k = tl.first_glyph; k < tl.first_glyph + tl.glyph_count; ++k)
    if (l.glyphs[k].cluster == l.text.size()) return true;
  return false;
}

struct WrapCase {
  const char* name;
  std::string text;
  float width;
};

class Wrapping : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrapping, EveryLineFitsAndNothingIsLost) {
  const auto& c = GetParam();
  auto l = lay(c.text, c.width, true, false);
  ASSERT_GT(l->lines.size(), 1u) << c.name << ": expected the text to wrap at " << c.width;
  std::string joined;
  for (std::size_t i = 0; i < l->lines.size(); ++i) {
    EXPECT_LE(l->lines[i].width, c.width + 0.01f) << c.name << " line " << i << ": " << line_text(*l, i);
    EXPECT_GT(l->lines[i].width, 0.0f);
    joined += line_text(*l, i);
  }
  // Lines hold the whole text except the spaces they wrapped at.
  std::string no_spaces;
  // Comparing bytes is enough in UTF-8, where the space byte never occurs inside a longer
  // character. It also does not matter whether a line keeps the space it broke at.
  for (char ch : c.text)
    if (ch != ' ') no_spaces += ch;
  std::string joined_no_spaces;
  for (char ch : joined)
    if (ch != ' ') joined_no_spaces += ch;
  EXPECT_EQ(joined_no_spaces, no_spaces) << c.name;
  EXPECT_LE(l->size.x, c.width + 0.01f);
  // The ascents cancel out, leaving the line count times line_height: three lines give ascent + 2
  // * line_height + line_height - ascent.
  EXPECT_NEAR(l->size.y, l->ascent + (l->lines.size() - 1) * l->line_height + (l->line_height - l->ascent), 0.5f);
}

// The lambda makes each case's name the suffix of its test name, so the names must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Scripts, Wrapping,
    ::testing::Values(
        WrapCase{"english", "The terrace was built on a great platform of stone at the foot of the mountain", 220},
        WrapCase{"persian",
                 "\u062A\u062E\u062A \u062C\u0645\u0634\u06CC\u062F \u0628\u0631 \u062F\u0627\u0645\u0646\u0647 "
                 "\u06A9\u0648\u0647 \u0631\u062D\u0645\u062A \u0633\u0627\u062E\u062A\u0647 \u0634\u062F\u0647 "
                 "\u0627\u0633\u062A",
                 160},
        WrapCase{"japanese",
                 "\u30DA\u30EB\u30BB\u30DD\u30EA\u30B9\u306F\u53E4\u4EE3\u30DA\u30EB\u30B7\u30A2\u306E\u90FD"
                 "\u3067\u3001\u6625\u306E\u796D\u308A\u304C\u884C\u308F\u308C\u307E\u3057\u305F\u3002",
                 150}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Wrapping, BreaksOnlyBetweenWords) {
  const std::set<std::string> words{"alpha", "beta", "gamma", "delta"};
  auto l = lay("alpha beta gamma delta", 120, true, false);
  ASSERT_GE(l->lines.size(), 2u);
  for (std::size_t i = 0; i < l->lines.size(); ++i) {
    // Reading with >> skips spaces at either end of a line, so they are not mistaken for a cut
    // word such as "gam".
    std::istringstream in(line_text(*l, i));
    for (std::string w; in >> w;) EXPECT_TRUE(words.count(w)) << "word cut: \"" << w << "\"";
  }
}

TEST(Wrapping, JapaneseNeverStartsALineWithClosingPunctuation) {
  const std::string text = "\u6625\u306E\u796D\u308A\u3002\u6625\u306E\u796D\u308A\u3002\u6625\u306E\u796D\u308A\u3002";
  // Try many widths so that some would land a break right before "。".
  for (float w = 40; w < 140; w += 3) {
    auto l = lay(text, w, true, false);
    for (std::size_t i = 1; i < l->lines.size(); ++i)
      EXPECT_NE(line_text(*l, i).rfind("\u3002", 0), 0u) << "width " << w << " line " << i;
  }
}

TEST(Wrapping, AWordLongerThanTheLineIsCutWhereItOverflows) {
  auto l = lay("Supercalifragilisticexpialidocious", 100, true, false);
  ASSERT_GE(l->lines.size(), 3u);
  for (auto& ln : l->lines) EXPECT_LE(ln.width, 100.01f);
}

TEST(Wrapping, HardLineBreaksStartNewLines) {
  // Wrapping is off, so the breaks come from the newlines alone. Two in a row make an empty third
  // line, which still takes a full line_height.
  auto l = lay("one\ntwo\n\nfour", 0, false, false);
  ASSERT_EQ(l->lines.size(), 4u);
  EXPECT_EQ(line_text(*l, 1), "two");
  EXPECT_EQ(line_text(*l, 2), "");
  EXPECT_FLOAT_EQ(l->lines[3].baseline - l->lines[2].baseline, l->line_height);
}

TEST(Trimming, LongLineEndsWithAnEllipsisWithinTheWidth) {
  auto full = lay("Drag to orbit, wheel to zoom, click a name to read about it", 0, false, false);
  ASSERT_GT(full->size.x, 200);
  auto l = lay("Drag to orbit, wheel to zoom, click a name to read about it", 200, false, true);
  ASSERT_EQ(l->lines.size(), 1u);
  EXPECT_TRUE(l->trimmed);
  EXPECT_LE(l->lines[0].width, 200.01f);
  EXPECT_GT(l->lines[0].width, 150.0f) << "trimmed far more than needed";
  EXPECT_TRUE(ends_with_ellipsis_glyph(*l, 0));
  // The ellipsis is the rightmost glyph of a left-to-right line.
  EXPECT_EQ(l->glyphs.back().cluster, l->text.size());
  // The flag tells that something was cut, not that trimming was asked for.
  auto fits = lay("Short", 200, false, true);
  EXPECT_FALSE(fits->trimmed);
}

TEST(Trimming, PersianLineKeepsItsStartOnTheRightAndTheEllipsisOnTheLeft) {
  const std::string text =
      "\u0628\u0631\u0627\u06CC \u0686\u0631\u062E\u0634 \u0628\u06A9\u0634\u06CC\u062F \u0648 \u0628\u0631\u0627"
      "\u06CC \u0628\u0632\u0631\u06AF\u0646\u0645\u0627\u06CC\u06CC \u0686\u0631\u062E \u0631\u0627 \u0628\u0686"
      "\u0631\u062E\u0627\u0646\u06CC\u062F";
  auto l = lay(text, 150, false, true);
  ASSERT_TRUE(l->trimmed);
  ASSERT_TRUE(l->rtl);
  const auto& g = l->glyphs;
  // Glyphs are stored in screen order from the left, so the front one is leftmost in either
  // reading direction.
  EXPECT_EQ(g.front().cluster, text.size()) << "the ellipsis should be leftmost";
  // The first word (byte 0) is still there, at the right end.
  float max_x = -1, x0 = -1;
  for (auto& gl : g) {
    max_x = std::max(max_x, gl.pos.x);
    if (gl.cluster == 0) x0 = gl.pos.x;
  }
  // x0 is still -1 if trimming dropped the first letter.
  EXPECT_GE(x0, 0.0f);
  EXPECT_FLOAT_EQ(x0, max_x);
  EXPECT_LE(l->lines[0].width, 150.01f);
}

TEST(Trimming, WrappedTextLimitedInLinesEndsTheLastWithAnEllipsis) {
  // The text needs more than two lines at this width, so the limit cuts it. Only the last line
  // kept may show the mark.
  auto l = lay("one two three four five six seven eight nine ten eleven twelve", 90, true, true,
               TextAlign::Left, 2);
  ASSERT_EQ(l->lines.size(), 2u);
  EXPECT_FALSE(ends_with_ellipsis_glyph(*l, 0));
  EXPECT_TRUE(ends_with_ellipsis_glyph(*l, 1));
  EXPECT_LE(l->lines[1].width, 90.01f);
}

TEST(Alignment, LinesSitLeftCentredOrRightInTheWidth) {
  struct C {
    TextAlign a;
    float expect_x;
  };
  auto probe = lay("Nowruz", 0, false, false);
  float w = probe->size.x;
  // The expected offsets come from the measured width: a word 80 wide would start at 0, 110 and
  // 220 in a width of 300.
  for (C c : {C{TextAlign::Left, 0}, C{TextAlign::Center, (300 - w) / 2}, C{TextAlign::Right, 300 - w}}) {
    auto l = lay("Nowruz", 300, false, false, c.a);
    EXPECT_NEAR(l->lines[0].x, c.expect_x, 0.01f);
    EXPECT_NEAR(l->glyphs.front().pos.x, c.expect_x, 2.0f);
  }
}

TEST(Scaling, PixelSizeFollowsTheDisplayScaleWhileUnitsStay) {
  auto a = lay("Persepolis", 0, false, false, TextAlign::Left, 0, 20, 1.0f);
  auto b = lay("Persepolis", 0, false, false, TextAlign::Left, 0, 20, 2.0f);
  EXPECT_FLOAT_EQ(b->px, 40.0f);
  EXPECT_NEAR(b->size.x, 2 * a->size.x, 1.0f);
  EXPECT_NEAR(b->size_units().x, a->size_units().x, 0.5f);
  // Wrapping widths are in interface units too.
  auto w1 = lay("one two three four five six", 80, true, false, TextAlign::Left, 0, 20, 1.0f);
  auto w2 = lay("one two three four five six", 80, true, false, TextAlign::Left, 0, 20, 2.0f);
  EXPECT_EQ(w1->lines.size(), w2->lines.size());
}

TEST(Utf8, MalformedBytesDecodeAsReplacementCharactersWithExactOffsets) {
  // The entries start at bytes 0, 1, 3, 4, 7, 8 and 9. The stray FF gives one replacement, and the
  // unfinished sequence at the end gives one for each of its two bytes. Entry 4 is the "z" at 1 +
  // 2 + 1 + 3 = 7.
  auto cps = eng::decode_utf8("a\xC3\xA9\xFF\xE6\x97\xA5z\xE6\x97");
  ASSERT_EQ(cps.size(), 7u);
  EXPECT_EQ(cps[1].cp, U'\u00E9');
  EXPECT_EQ(cps[2].cp, U'\uFFFD');
  EXPECT_EQ(cps[3].cp, U'\u65E5');
  EXPECT_EQ(cps[4].byte, 7u);
  EXPECT_EQ(cps[5].cp, U'\uFFFD');
  EXPECT_EQ(cps[6].cp, U'\uFFFD');
  // These two bytes are a needlessly long encoding of "/", which UTF-8 forbids, so they must not
  // decode to a slash.
  auto overlong = eng::decode_utf8("\xC0\xAF");
  EXPECT_EQ(overlong[0].cp, U'\uFFFD');
  // Layout of malformed text does not fail.
  auto l = lay("bad \xFF\xFE bytes", 50, true, true);
  EXPECT_FALSE(l->lines.empty());
}

}  // namespace
