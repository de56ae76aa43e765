/*
 * Turns shaped paragraphs into positioned glyphs in two passes. The first takes each paragraph
 * through ParagraphLayout, which measures characters, picks where lines end and cuts the shaped
 * runs into segments in logical order. The second reorders each line's segments for display,
 * aligns the line and writes out its glyphs. Line ends are chosen as character indices, while runs
 * and clusters use byte offsets in the paragraph; the paragraph's offset turns those into offsets
 * in the whole text.
 */
#include "engine/text/text_layout.h"

#include <algorithm>

#include "engine/text/font_face.h"
#include "engine/text/font_library.h"
#include "engine/text/text_shaper.h"

#include <hb.h>

namespace eng {
namespace {

// Slack for rounding in summed advances, so that a line that exactly fills the limit is not broken
// or trimmed.
constexpr float EPS = 0.01f;
const char* const ELLIPSIS = "\xE2\x80\xA6";

// A piece of one run on one line. Its glyphs share a face and a bidi level, so a line is reordered
// by moving whole segments.
struct Segment {
  std::uint8_t level = 0;
  FontFace* face = nullptr;
  std::vector<ShapedGlyph> glyphs;
  std::uint32_t base = 0;  // added to clusters
  bool ellipsis = false;
};

bool unsafe_at(const ShapedRun& r, std::uint32_t byte) {
  for (const auto& g : r.glyphs)
    if (g.cluster == byte && g.unsafe_to_break) return true;
  return false;
}

class ParagraphLayout {
 public:
  ParagraphLayout(const ShapedParagraph& p) : p_(p) {
    const std::size_t n = p.cps.size();
    adv_.assign(n, 0.0f);
    for (const auto& r : p.runs)
      for (const auto& g : r.glyphs) adv_[index_of(g.cluster)] += g.advance;
  }

  std::size_t size() const { return p_.cps.size(); }
  std::uint32_t byte(std::size_t i) const {
    return i < p_.cps.size() ? p_.cps[i].byte : std::uint32_t(p_.text.size());
  }
  bool space(std::size_t i) const { return is_wrap_space(p_.cps[i].cp); }

  // Width of chars [a, b) without trailing spaces.
  float width(std::size_t a, std::size_t b) const {
    while (b > a && space(b - 1)) --b;
    float w = 0.0f;
    for (std::size_t i = a; i < b; ++i) w += adv_[i];
    return w;
  }

  // The end of the line starting at a, wrapping within `limit` pixels.
  std::size_t wrap_end(std::size_t a, float limit) const {
    const std::size_t n = size();
    float w = 0.0f;
    std::size_t last_break = a;
    for (std::size_t i = a; i < n; ++i) {
      if (i > a && p_.wrap[i]) last_break = i;
      w += adv_[i];
      // Needs i > a, so a line takes at least one character and the caller's loop advances. With
      // 10-pixel characters and a limit of 35, "ab cde" overflows at c (40) and returns 3, the
      // break before c.
      if (!space(i) && w > limit + EPS && i > a) {
        if (last_break > a) return last_break;
        // A word longer than the line: cut it where it overflows, keeping
        // zero-width characters (marks, ligature tails) with their base.
        std::size_t e = i;
        while (e > a + 1 && adv_[e] == 0.0f) --e;
        return e;
      }
    }
    return n;
  }

  // The longest start of [a, b) that fits in `limit` with an ellipsis.
  std::size_t trim_end(std::size_t a, std::size_t b, float limit) const {
    float w = 0.0f;
    std::size_t best = a;
    for (std::size_t i = a; i < b; ++i) {
      w += adv_[i];
      if (w > limit + EPS) break;
      std::size_t next = i + 1;
      if (next < b && adv_[next] == 0.0f && !space(next)) continue;  // do not split a cluster
      best = next;
    }
    while (best > a && space(best - 1)) --best;
    return best;
  }

  // At the text's end no run matches, so the last run's face is given; an empty paragraph gives
  // null.
  FontFace* face_at(std::size_t i) const {
    std::uint32_t b = byte(i);
    for (const auto& r : p_.runs)
      if (b >= r.start && b < r.end) return r.face;
    return p_.runs.empty() ? nullptr : p_.runs.back().face;
  }

  // Visual segments of chars [a, b), trailing spaces dropped.
  std::vector<Segment> segments(std::size_t a, std::size_t b) const {
    while (b > a && space(b - 1)) --b;
    std::vector<Segment> out;
    const std::uint32_t A = byte(a), B = byte(b);
    for (const auto& r : p_.runs) {
      std::uint32_t s = std::max(r.start, A), e = std::min(r.end, B);
      if (s >= e) continue;
      Segment seg;
      seg.level = r.level;
      seg.face = r.face;
      if (s == r.start && e == r.end) {
        seg.glyphs = r.glyphs;
      } else if ((s > r.start && unsafe_at(r, s)) || (e < r.end && unsafe_at(r, e))) {
        // The cut falls inside a join or ligature: shape the piece alone so
        // its ends take their isolated or final forms.
        shape_range(p_.text, s, e, r.face, r.script, r.rtl(), p_.px, false, seg.glyphs);
      } else {
        // Where the cut does not change the shapes, glyphs are picked by cluster, which keeps
        // their visual order.
        for (const auto& g : r.glyphs)
          if (g.cluster >= s && g.cluster < e) seg.glyphs.push_back(g);
      }
      out.push_back(std::move(seg));
    }
    return out;
  }

  const ShapedParagraph& shaped() const { return p_; }

 private:
  std::size_t index_of(std::uint32_t byte) const {
    auto it = std::upper_bound(p_.cps.begin(), p_.cps.end(), byte,
                               [](std::uint32_t b, const CodepointAt& c) { return b < c.byte; });
    return it == p_.cps.begin() ? 0 : std::size_t(it - p_.cps.begin()) - 1;
  }
  const ShapedParagraph& p_;
  // One advance per character. A ligature's whole advance falls on the character its cluster names
  // and the rest of it stays at 0, which is how wrap_end and trim_end recognise characters that
  // must not be split off.
  std::vector<float> adv_;
};

// Rule L2: from the highest level down to the lowest odd one, reverse every
// run of segments at that level or higher.
void reorder(std::vector<Segment>& segs) {
  if (segs.empty()) return;
  std::uint8_t hi = 0, lo_odd = 255;
  for (auto& s : segs) {
    hi = std::max(hi, s.level);
    if (s.level & 1) lo_odd = std::min(lo_odd, s.level);
  }
  // Without an odd level nothing runs right to left, and logical order is already visual order.
  if (lo_odd == 255) return;
  // Take segments A0 B1 C2 D1 E0, the digit being the level: level 2 reverses C alone, level 1
  // reverses B C D, giving A D C B E. Glyphs inside a right-to-left segment already come from
  // HarfBuzz in visual order.
  for (int lev = hi; lev >= lo_odd; --lev) {
    for (std::size_t i = 0; i < segs.size();) {
      if (segs[i].level < lev) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < segs.size() && segs[j].level >= lev) ++j;
      std::reverse(segs.begin() + std::ptrdiff_t(i), segs.begin() + std::ptrdiff_t(j));
      i = j;
    }
  }
}

}  // namespace

TextLayout build_layout(const std::vector<ParagraphRef>& paragraphs, std::string text, float px, float scale,
                        const TextLayoutParams& params) {
  TextLayout out;
  out.text = std::move(text);
  out.px = px;
  out.scale = scale;
  const float limit = params.width;
  const bool constrained = limit > 0.0f;
  const bool wrap = params.wrap && constrained;
  const bool trim = params.trim && constrained;
  float ascent = 0.0f, descent = 0.0f;
  for (auto& pr : paragraphs) {
    ascent = std::max(ascent, pr.shaped->ascent);
    descent = std::max(descent, pr.shaped->descent);
  }
  if (!paragraphs.empty()) out.rtl = paragraphs.front().shaped->rtl;
  out.ascent = ascent;
  out.line_height = (ascent + descent) * params.line_spacing;

  struct PendingLine {
    std::vector<Segment> segs;
    std::uint32_t start, end;
  };
  std::vector<PendingLine> pending;
  auto line_budget = [&] { return params.max_lines <= 0 || int(pending.size()) < params.max_lines; };

  for (std::size_t pi = 0; pi < paragraphs.size() && line_budget(); ++pi) {
    const ParagraphRef& pr = paragraphs[pi];
    ParagraphLayout pl(*pr.shaped);
    const std::size_t n = pl.size();
    std::size_t a = 0;
    // Lets an empty paragraph yield one blank line.
    bool first = true;
    while ((a < n || first) && line_budget()) {
      first = false;
      std::size_t b = wrap ? pl.wrap_end(a, limit) : n;
      bool last_allowed = params.max_lines > 0 && int(pending.size()) + 1 == params.max_lines;
      bool more_after = b < n || pi + 1 < paragraphs.size();
      bool cut = false;
      // Also cuts a line that fits when it is the last one allowed and more text follows: with
      // max_lines 2 and text for three lines, the second ends in an ellipsis.
      if (trim && (pl.width(a, b) > limit + EPS || (last_allowed && more_after))) cut = true;
      PendingLine line;
      std::size_t shown_end = b;
      if (cut) {
        // Room for the ellipsis first, then as much of the line as fits.
        FontFace* face = pl.face_at(b > a ? b - 1 : a);
        if (!face || !face->has_glyph(0x2026)) face = FontLibrary::get().face(FontRole::Latin, pl.shaped().bold);
        Segment ell;
        // Level 1 in a right-to-left paragraph sends the ellipsis, last in logical order, to the
        // line's left end.
        ell.level = pr.shaped->rtl ? 1 : 0;
        ell.face = face;
        ell.ellipsis = true;
        shape_range(ELLIPSIS, 0, 3, face, HB_SCRIPT_LATIN, false, px, false, ell.glyphs);
        float ew = 0.0f;
        for (auto& g : ell.glyphs) ew += g.advance;
        shown_end = pl.trim_end(a, b, limit - ew);
        line.segs = pl.segments(a, shown_end);
        // A piece shaped again at the cut (a final form is often wider than
        // the joined one) may no longer fit: give up characters until it does.
        auto seg_width = [](const std::vector<Segment>& segs) {
          float w = 0.0f;
          for (auto& s : segs)
            for (auto& g : s.glyphs) w += g.advance;
          return w;
        };
        // Each pass gives up at least one character, so this stops at a at the latest, leaving the
        // ellipsis alone.
        while (shown_end > a && seg_width(line.segs) + ew > limit + EPS) {
          shown_end = pl.trim_end(a, shown_end - 1, limit);
          line.segs = pl.segments(a, shown_end);
        }
        line.segs.push_back(std::move(ell));
        out.trimmed = true;
      } else {
        line.segs = pl.segments(a, b);
      }
      for (auto& s : line.segs) s.base = pr.offset;
      line.start = pr.offset + pl.byte(a);
      line.end = pr.offset + pl.byte(shown_end);
      pending.push_back(std::move(line));
      if (cut && !wrap) break;
      a = b;
      // Spaces where the line wrapped belong to neither line.
      while (a < n && pl.space(a) && wrap) ++a;
    }
  }
  // Without paragraphs there is still one line, which also keeps lines.size() - 1 below from
  // wrapping round.
  if (pending.empty()) pending.push_back({{}, 0, 0});

  // Place the lines.
  float widest = 0.0f;
  std::vector<float> widths;
  for (auto& l : pending) {
    reorder(l.segs);
    float w = 0.0f;
    for (auto& s : l.segs)
      for (auto& g : s.glyphs) w += g.advance;
    widths.push_back(w);
    widest = std::max(widest, w);
  }
  const float box = constrained ? limit : widest;
  for (std::size_t li = 0; li < pending.size(); ++li) {
    TextLine tl;
    tl.start = pending[li].start;
    tl.end = pending[li].end;
    tl.width = widths[li];
    tl.baseline = ascent + float(li) * out.line_height;
    float spare = box - tl.width;
    // Spare is negative for an untrimmed line wider than the box: limit 100 and width 130, aligned
    // right, start at -30.
    tl.x = params.align == TextAlign::Left ? 0.0f : params.align == TextAlign::Center ? spare * 0.5f : spare;
    tl.first_glyph = std::uint32_t(out.glyphs.size());
    float x = tl.x;
    for (auto& s : pending[li].segs) {
      for (auto& g : s.glyphs) {
        LaidGlyph lg;
        lg.face = s.face;
        lg.glyph = g.glyph;
        // The ellipsis stands for no character of the text, so its cluster is the text's end.
        lg.cluster = s.ellipsis ? std::uint32_t(out.text.size()) : g.cluster + s.base;
        // HarfBuzz offsets grow upwards, layout y grows downwards.
        lg.pos = {x + g.offset.x, tl.baseline - g.offset.y};
        lg.rtl = s.level & 1;
        out.glyphs.push_back(lg);
        x += g.advance;
      }
    }
    tl.glyph_count = std::uint32_t(out.glyphs.size()) - tl.first_glyph;
    out.lines.push_back(tl);
  }
  // Line spacing counts only between lines: with ascent 16, descent 4 and spacing 1.5, two lines
  // have baselines 16 and 46 and a height of 20 + 30 = 50.
  out.size = {widest, ascent + descent + float(out.lines.size() - 1) * out.line_height};
  return out;
}

}  // namespace eng
