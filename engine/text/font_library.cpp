/*
 * Finds fonts through fontconfig and opens each file and face index once, handing out raw pointers
 * that it keeps ownership of. A role request tries a list of family names, then the regular
 * weight, then the Latin role; a character request tries the role faces and then asks fontconfig
 * for a font with that character. Outcomes are cached per file, per role and per fallback
 * character, failures included. Faces are only added until the library is destroyed, which keeps
 * pointers and ids valid.
 */
#include "engine/text/font_library.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <cstdio>

#include "engine/core/log.h"

namespace eng {

FontLibrary& FontLibrary::get() {
  static FontLibrary lib;
  return lib;
}

FontLibrary::FontLibrary() {
  if (FT_Init_FreeType(&ft_)) {
    // With ft_ null, open_file yields null for every path, so a face request can come back empty.
    ft_ = nullptr;
    log_error("text: FreeType failed to start; no text will be drawn");
  }
  FcInit();
}

FontLibrary::~FontLibrary() {
  // The faces go first because FT_Done_FreeType frees any face still open, and their destructors
  // would then release it a second time.
  faces_.clear();
  if (ft_) FT_Done_FreeType(ft_);
}

const std::vector<std::string>& FontLibrary::families(FontRole role) {
  // The UI cut of the Arabic face keeps Latin-like line heights.
  static const std::vector<std::string> latin{"Noto Sans", "DejaVu Sans", "sans-serif"};
  static const std::vector<std::string> arabic{"Noto Sans Arabic UI", "Noto Sans Arabic", "Noto Naskh Arabic"};
  static const std::vector<std::string> cjk{"Noto Sans CJK JP", "Noto Sans JP", "Noto Sans CJK SC"};
  switch (role) {
    case FontRole::Arabic: return arabic;
    case FontRole::Cjk: return cjk;
    default: return latin;
  }
}

FontRole FontLibrary::role_for_script(std::uint32_t s) {
  switch (hb_script_t(s)) {
    case HB_SCRIPT_ARABIC:
    case HB_SCRIPT_SYRIAC:
      return FontRole::Arabic;
    case HB_SCRIPT_HAN:
    case HB_SCRIPT_HIRAGANA:
    case HB_SCRIPT_KATAKANA:
    case HB_SCRIPT_BOPOMOFO:
    case HB_SCRIPT_HANGUL:
      return FontRole::Cjk;
    // Scripts such as Greek or Hebrew land here too; the role is where to start looking, not a
    // promise that its face has the letters.
    default:
      return FontRole::Latin;
  }
}

FontFace* FontLibrary::open_file(const std::string& path, int index) {
  // A collection holds several faces in one file, so the index is part of the key.
  std::string key = path + "#" + std::to_string(index);
  if (auto it = by_file_.find(key); it != by_file_.end()) return it->second;
  std::string err;
  // The id is the position the face is about to take in faces_, which by_id relies on. A failed
  // open adds nothing, so the next face gets the same number.
  auto f = ft_ ? FontFace::open(ft_, path, index, std::uint16_t(faces_.size()), &err) : nullptr;
  FontFace* raw = f.get();
  if (!f) {
    log_warning(err.empty() ? "text: cannot open font " + path : err);
  } else {
    faces_.push_back(std::move(f));
  }
  // A failure is stored as null, so the file is not tried again and its warning is logged once.
  by_file_[key] = raw;
  return raw;
}

FontFace* FontLibrary::open_match(const std::string& family, bool bold, char32_t needs) {
  FcPattern* pat = FcPatternCreate();
  if (!family.empty()) FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ROMAN);
  FcCharSet* cs = nullptr;
  if (needs) {
    cs = FcCharSetCreate();
    FcCharSetAddChar(cs, FcChar32(needs));
    FcPatternAddCharSet(pat, FC_CHARSET, cs);
  }
  // Applies the configured aliases and then fills in unset properties; FcFontMatch expects both
  // steps to have been done.
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pat, &res);
  FontFace* face = nullptr;
  if (match) {
    FcChar8* file = nullptr;
    FcChar8* fam = nullptr;
    int index = 0;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    bool family_ok = family.empty() || (FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch &&
                                        family == reinterpret_cast<const char*>(fam));
    // A family asked by name must be the one found; fontconfig otherwise
    // substitutes whatever is closest, which a later name may do better.
    for (int k = 0; !family_ok && FcPatternGetString(match, FC_FAMILY, k, &fam) == FcResultMatch; ++k)
      family_ok = family == reinterpret_cast<const char*>(fam);
    // The name sans-serif is an alias, so the font found bears another name and is accepted as it
    // is. The file string belongs to the match, so the face is opened before the pattern is
    // destroyed.
    if ((family_ok || family == "sans-serif") && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
      face = open_file(reinterpret_cast<const char*>(file), index);
    FcPatternDestroy(match);
  }
  if (cs) FcCharSetDestroy(cs);
  FcPatternDestroy(pat);
  // fontconfig returns its closest font even when that lacks the character, so the face itself is
  // asked.
  if (face && needs && !face->has_glyph(needs)) face = nullptr;
  return face;
}

FontFace* FontLibrary::face(FontRole role, bool bold) {
  int r = int(role), b = bold ? 1 : 0;
  if (role_done_[r][b]) return roles_[r][b];
  role_done_[r][b] = true;
  FontFace* f = nullptr;
  for (const auto& fam : families(role)) {
    f = open_match(fam, bold);
    if (f) break;
  }
  // Weight is given up before the role. With no Cjk font installed, a bold Cjk request asks for
  // regular Cjk, which in turn asks for regular Latin. Each step moves toward regular Latin, so
  // the recursion ends.
  if (!f && bold) f = face(role, false);
  if (!f && role != FontRole::Latin) f = face(FontRole::Latin, bold);
  if (!f) log_warning("text: no font found for the " + families(role).front() + " role");
  roles_[r][b] = f;
  return f;
}

FontFace* FontLibrary::face_with(char32_t cp, bool bold) {
  for (FontRole r : {FontRole::Latin, FontRole::Arabic, FontRole::Cjk}) {
    FontFace* f = face(r, bold);
    if (f && f->has_glyph(cp)) return f;
  }
  // The lowest bit holds the weight: U+0041 gives 0x82 for regular and 0x83 for bold.
  std::uint64_t key = (std::uint64_t(cp) << 1) | (bold ? 1 : 0);
  if (auto it = fallback_.find(key); it != fallback_.end()) return it->second;
  FontFace* f = open_match("", bold, cp);
  // Null is kept too, so a character that no font has is searched for once per weight.
  fallback_[key] = f;
  return f;
}

void FontLibrary::report_missing(char32_t cp, std::uint32_t script) {
  hb_script_t s = hb_script_t(script);
  // These values mark characters shared between scripts, such as punctuation and combining marks,
  // or not assigned to one, so there is no script to name.
  if (s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN) return;
  if (!missing_told_.insert(script).second) return;
  static const struct {
    hb_script_t script;
    const char* name;
  } names[] = {
      {HB_SCRIPT_LATIN, "Latin"},       {HB_SCRIPT_ARABIC, "Arabic"},   {HB_SCRIPT_HAN, "Han (Chinese characters)"},
      {HB_SCRIPT_HIRAGANA, "Hiragana"}, {HB_SCRIPT_KATAKANA, "Katakana"}, {HB_SCRIPT_HANGUL, "Hangul"},
      {HB_SCRIPT_CYRILLIC, "Cyrillic"}, {HB_SCRIPT_GREEK, "Greek"},     {HB_SCRIPT_HEBREW, "Hebrew"},
      {HB_SCRIPT_DEVANAGARI, "Devanagari"}, {HB_SCRIPT_THAI, "Thai"},   {HB_SCRIPT_SYRIAC, "Syriac"},
  };
  std::string name;
  for (const auto& n : names)
    if (n.script == s) name = n.name;
  // A script outside the table is named by its four-letter ISO 15924 tag; the fifth byte keeps the
  // string terminated.
  if (name.empty()) {
    char tag[5] = {};
    hb_tag_to_string(hb_script_to_iso15924_tag(s), tag);
    name = tag;
  }
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", unsigned(cp));
  log_warning("text: no installed font covers the " + name + " script (first missing: " + code +
              "); its letters show as boxes");
}

}  // namespace eng
