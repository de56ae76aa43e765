/*
 * Decodes UTF-8 into code points with their byte offsets, encodes code points back, and marks
 * where a line may break. The offsets tie later stages to the original text, and malformed bytes
 * are replaced rather than dropped. Break marking looks at pairs of neighbouring characters
 * through a few character classes, a compact set of rules rather than the full Unicode
 * line-breaking algorithm.
 */
#include "engine/text/unicode_text.h"

namespace eng {

std::vector<CodepointAt> decode_utf8(std::string_view s) {
  std::vector<CodepointAt> out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    auto b0 = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length; 0 marks a stray continuation byte or an impossible lead.
    int len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    char32_t cp = 0xFFFD;
    if (len == 1) {
      cp = b0;
    } else if (len > 1 && i + len <= s.size()) {
      // Keeps the lead's payload bits, to which each further byte adds six: E2 80 A6 gives 2, then
      // 0x80, then 0x2026.
      cp = b0 & (0x7F >> len);
      bool ok = true;
      for (int k = 1; k < len; ++k) {
        auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) ok = false;
        cp = (cp << 6) | (b & 0x3F);
      }
      // Overlong forms, surrogates and values past U+10FFFF are malformed.
      static const char32_t min_for_len[5] = {0, 0, 0x80, 0x800, 0x10000};
      if (!ok || cp < min_for_len[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        ok = false;
      }
      // Taking only one byte lets a valid character right after the bad lead still be found.
      if (!ok) {
        cp = 0xFFFD;
        len = 1;
      }
    } else {
      // A final E2 80, cut off by the end, gives two U+FFFD, one for each byte.
      len = 1;
    }
    out.push_back({cp, static_cast<std::uint32_t>(i)});
    i += len;
  }
  return out;
}

// Expects a value up to U+10FFFF and does not check it. U+3042 takes the three-byte form, E3 81
// 82.
void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// The no-break space is not among these, so it holds words together. Layout uses the same set to
// drop spaces at line ends.
bool is_wrap_space(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000 || cp == 0x200B; }

// Hangul syllables are in none of these ranges, so Korean words wrap at spaces.
bool is_cjk_wrap_unit(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x2FFF) ||   // radicals
         (cp >= 0x3000 && cp <= 0x303F) ||   // CJK symbols and punctuation
         (cp >= 0x3040 && cp <= 0x30FF) ||   // hiragana, katakana
         (cp >= 0x31F0 && cp <= 0x31FF) ||   // katakana extensions
         (cp >= 0x3400 && cp <= 0x4DBF) ||   // extension A
         (cp >= 0x4E00 && cp <= 0x9FFF) ||   // unified ideographs
         (cp >= 0xF900 && cp <= 0xFAFF) ||   // compatibility ideographs
         (cp >= 0xFF00 && cp <= 0xFFEF) ||   // full-width and half-width forms
         (cp >= 0x20000 && cp <= 0x3FFFF);   // supplementary ideographs
}

namespace {

// May not start a line: closing punctuation, small kana, iteration marks.
bool no_break_before(char32_t cp) {
  switch (cp) {
    case ')': case ']': case '}': case ',': case '.': case ':': case ';': case '!': case '?':
    case 0x2026: case 0x00BB: case 0x060C: case 0x061B: case 0x061F: case 0x06D4:
    case 0x3001: case 0x3002: case 0x3009: case 0x300B: case 0x300D: case 0x300F: case 0x3011:
    case 0x3015: case 0x3017: case 0x3019: case 0x301B: case 0x301E: case 0x301F:
    case 0x3005: case 0x303B: case 0x309D: case 0x309E: case 0x30FB: case 0x30FC: case 0x30FD: case 0x30FE:
    case 0xFF01: case 0xFF09: case 0xFF0C: case 0xFF0E: case 0xFF1A: case 0xFF1B: case 0xFF1F: case 0xFF3D:
    case 0xFF5D: case 0xFF61: case 0xFF63: case 0xFF64:
      return true;
    default: break;
  }
  static const char32_t small_kana[] = {0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085,
                                        0x3087, 0x308E, 0x3095, 0x3096, 0x30A1, 0x30A3, 0x30A5, 0x30A7,
                                        0x30A9, 0x30C3, 0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6};
  for (char32_t k : small_kana)
    if (cp == k) return true;
  return false;
}

// May not end a line: opening brackets and quotes.
bool no_break_after(char32_t cp) {
  switch (cp) {
    case '(': case '[': case '{': case 0x00AB:
    case 0x3008: case 0x300A: case 0x300C: case 0x300E: case 0x3010: case 0x3014: case 0x3016:
    case 0x3018: case 0x301A: case 0x301D: case 0xFF08: case 0xFF3B: case 0xFF5B: case 0xFF62:
      return true;
    default: return false;
  }
}

// Characters that belong to the one before them, among them the zero-width non-joiner used inside
// Persian words; a break before one would tear it off.
bool is_combining(char32_t cp) {
  return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x064B && cp <= 0x065F) || cp == 0x0670 ||
         (cp >= 0x06D6 && cp <= 0x06ED) || cp == 0x200C || cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F) ||
         cp == 0x3099 || cp == 0x309A;
}

}  // namespace

// out[i] is 1 when a line may start at character i, so index 0 stays 0. "ab cd" gives 1 at index 3
// only.
std::vector<std::uint8_t> wrap_opportunities(const std::vector<CodepointAt>& cps) {
  std::vector<std::uint8_t> out(cps.size(), 0);
  for (std::size_t i = 1; i < cps.size(); ++i) {
    char32_t prev = cps[i - 1].cp, cur = cps[i].cp;
    // These vetoes come first and win even after a space: "a )" gets no break.
    if (is_wrap_space(cur) || is_combining(cur) || no_break_before(cur) || no_break_after(prev)) continue;
    if (is_wrap_space(prev) || prev == '-' || prev == 0x2010 || prev == 0x2013 || prev == 0x2014) {
      out[i] = 1;
    } else if (is_cjk_wrap_unit(prev) || is_cjk_wrap_unit(cur)) {
      // One CJK side is enough, so a Latin word may be parted from an ideograph beside it.
      out[i] = 1;
    }
  }
  return out;
}

}  // namespace eng
