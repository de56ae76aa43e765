/*
 * Splits a paragraph into runs that HarfBuzz can shape in one go and records what layout needs:
 * characters, wrap points, bidi levels, runs and line metrics. FriBidi gives the levels, two
 * passes settle the scripts, and a search per character picks the faces; a run ends where any of
 * the three changes. The order matters, since the face search reads the settled scripts. Runs stay
 * in logical order, while the glyphs within a run come in visual order.
 */
#include "engine/text/text_shaper.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>

#include "engine/text/font_library.h"

namespace eng {
namespace {

// The language lets a font choose regional forms, such as Japanese shapes for Han characters.
hb_language_t language_for(hb_script_t s) {
  static hb_language_t fa = hb_language_from_string("fa", -1);
  static hb_language_t ja = hb_language_from_string("ja", -1);
  static hb_language_t en = hb_language_from_string("en", -1);
  switch (s) {
    case HB_SCRIPT_ARABIC: return fa;
    case HB_SCRIPT_HAN:
    case HB_SCRIPT_HIRAGANA:
    case HB_SCRIPT_KATAKANA: return ja;
    default: return en;
  }
}

bool is_neutral_script(hb_script_t s) {
  return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

}  // namespace

void shape_range(std::string_view text, std::uint32_t start, std::uint32_t end, FontFace* face,
                 std::uint32_t script, bool rtl, float px, bool context, std::vector<ShapedGlyph>& out) {
  out.clear();
  if (!face || end <= start) return;
  // One buffer serves every call, so it is cleared first and the results are copied out before the
  // next call.
  static hb_buffer_t* buf = hb_buffer_create();
  hb_buffer_clear_contents(buf);
  if (context)
    hb_buffer_add_utf8(buf, text.data(), int(text.size()), start, int(end - start));
  else
    hb_buffer_add_utf8(buf, text.data() + start, int(end - start), 0, int(end - start));
  hb_buffer_set_direction(buf, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_script(buf, hb_script_t(script));
  hb_buffer_set_language(buf, language_for(hb_script_t(script)));
  // Marks keep clusters of their own instead of merging into their base's, so layout can track
  // advances and cuts per character.
  hb_buffer_set_cluster_level(buf, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
  hb_shape(face->hb_font_at(px), buf, nullptr, 0);
  unsigned n = 0;
  hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
  hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
  out.resize(n);
  // Without context, clusters count from the range's start and need it added: start 10 and cluster
  // 3 give byte 13. With context they already count from the text's start.
  std::uint32_t base = context ? 0 : start;
  for (unsigned i = 0; i < n; ++i) {
    ShapedGlyph& g = out[i];
    g.glyph = info[i].codepoint;
    g.cluster = info[i].cluster + base;
    // Positions are in 64ths of a pixel: 608 becomes 9.5.
    g.advance = float(pos[i].x_advance) / 64.0f;
    g.offset = {float(pos[i].x_offset) / 64.0f, float(pos[i].y_offset) / 64.0f};
    g.unsafe_to_break = (hb_glyph_info_get_glyph_flags(&info[i]) & HB_GLYPH_FLAG_UNSAFE_TO_BREAK) != 0;
  }
}

ShapedParagraph shape_paragraph(std::string_view text, float px, bool bold, TextDirection direction) {
  ShapedParagraph p;
  p.text = std::string(text);
  p.px = px;
  p.bold = bold;
  p.cps = decode_utf8(text);
  const std::size_t n = p.cps.size();
  p.wrap = wrap_opportunities(p.cps);
  FontLibrary& lib = FontLibrary::get();

  // Bidi levels (rules W1-I2 and the paired-bracket rule) from FriBidi.
  p.levels.assign(n, direction == TextDirection::Rtl ? 1 : 0);
  FriBidiParType base = direction == TextDirection::Rtl   ? FRIBIDI_PAR_RTL
                        : direction == TextDirection::Ltr ? FRIBIDI_PAR_LTR
                                                          : FRIBIDI_PAR_ON;
  if (n > 0) {
    std::vector<FriBidiChar> chars(n);
    for (std::size_t i = 0; i < n; ++i) chars[i] = p.cps[i].cp;
    std::vector<FriBidiCharType> types(n);
    std::vector<FriBidiBracketType> brackets(n);
    std::vector<FriBidiLevel> levels(n);
    fribidi_get_bidi_types(chars.data(), FriBidiStrIndex(n), types.data());
    fribidi_get_bracket_types(chars.data(), FriBidiStrIndex(n), types.data(), brackets.data());
    // FriBidi resolves an automatic direction from the text and writes it back to base, which sets
    // p.rtl below. It returns 0 on failure, and the levels assigned above then stay.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), FriBidiStrIndex(n), &base,
                                            levels.data())) {
      for (std::size_t i = 0; i < n; ++i) p.levels[i] = std::uint8_t(levels[i]);
    }
  }
  p.rtl = direction == TextDirection::Rtl || (direction == TextDirection::Auto && FRIBIDI_IS_RTL(base));
  if (direction == TextDirection::Auto && n == 0) p.rtl = false;

  // Scripts: neutral characters (spaces, digits, punctuation, marks) take
  // the script around them so that they stay in their neighbours' run.
  hb_unicode_funcs_t* uf = hb_unicode_funcs_get_default();
  std::vector<hb_script_t> scripts(n, HB_SCRIPT_COMMON);
  hb_script_t last = HB_SCRIPT_COMMON;
  // In "1 ab" the digit and the space have no script before them and stay common here; the second
  // pass gives them Latin from the a. In a text of neutral characters alone, all stay common.
  for (std::size_t i = 0; i < n; ++i) {
    hb_script_t s = hb_unicode_script(uf, p.cps[i].cp);
    if (is_neutral_script(s)) s = last;
    scripts[i] = s;
    if (!is_neutral_script(s)) last = s;
  }
  hb_script_t next = HB_SCRIPT_COMMON;
  for (std::size_t i = n; i-- > 0;) {
    if (is_neutral_script(scripts[i]))
      scripts[i] = next;
    else
      next = scripts[i];
  }

  // Faces: the script's own face when it has the character; neutral
  // characters stay with the face before them when it has them too.
  std::vector<FontFace*> faces(n, nullptr);
  for (std::size_t i = 0; i < n; ++i) {
    char32_t cp = p.cps[i].cp;
    hb_script_t raw = hb_unicode_script(uf, cp);
    FontFace* prev = i > 0 ? faces[i - 1] : nullptr;
    FontFace* f = nullptr;
    // Tests the character's own script, as scripts[i] has already been settled from its
    // neighbours. Following the previous face avoids needless runs.
    if (is_neutral_script(raw) && prev && prev->has_glyph(cp)) f = prev;
    if (!f) {
      FontFace* own = lib.face(FontLibrary::role_for_script(scripts[i]), bold);
      if (own && own->has_glyph(cp)) f = own;
    }
    if (!f && raw == HB_SCRIPT_INHERITED && prev) f = prev;  // a mark stays with its base
    if (!f) f = lib.face_with(cp, bold);
    if (!f) {
      lib.report_missing(cp, std::uint32_t(raw));
      f = lib.face(FontLibrary::role_for_script(scripts[i]), bold);  // draws the missing-glyph box
    }
    faces[i] = f;
  }

  // Runs of equal level, script and face.
  for (std::size_t i = 0; i < n;) {
    std::size_t j = i + 1;
    while (j < n && p.levels[j] == p.levels[i] && scripts[j] == scripts[i] && faces[j] == faces[i]) ++j;
    ShapedRun r;
    r.start = p.cps[i].byte;
    r.end = j < n ? p.cps[j].byte : std::uint32_t(text.size());
    r.level = p.levels[i];
    // A run that is still common, such as digits alone, is shaped as Latin.
    r.script = std::uint32_t(scripts[i] == HB_SCRIPT_COMMON ? HB_SCRIPT_LATIN : scripts[i]);
    r.face = faces[i];
    // Context lets letters join across the run's edges, for instance where the face changes inside
    // a word.
    shape_range(text, r.start, r.end, r.face, r.script, r.rtl(), px, true, r.glyphs);
    for (auto& g : r.glyphs) r.width += g.advance;
    p.width += r.width;
    p.runs.push_back(std::move(r));
    i = j;
  }

  // Line metrics: the tallest face in use, and the Latin face always, so
  // that texts of different scripts sit on lines of similar height.
  auto take = [&](FontFace* f) {
    if (!f) return;
    FontMetrics m = f->metrics(px);
    p.ascent = std::max(p.ascent, m.ascent);
    p.descent = std::max(p.descent, m.descent);
  };
  take(lib.face(FontRole::Latin, bold));
  for (auto& r : p.runs) take(r.face);
  // No face gave an ascent. At 20 pixels this makes 18 and 5, so the line still has a height.
  if (p.ascent == 0.0f) {
    p.ascent = px * 0.9f;
    p.descent = px * 0.25f;
  }
  return p;
}

}  // namespace eng
