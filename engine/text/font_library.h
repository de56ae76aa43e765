#pragma once
// The fonts of the interface, found through fontconfig: a Latin face, a
// Persian (Arabic-script) face and a Japanese face, each regular and bold,
// and, for any character none of them has, the face fontconfig suggests.
// Faces are opened once and live as long as the program.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/text/font_face.h"

struct FT_LibraryRec_;

namespace eng {

enum class FontRole { Latin, Arabic, Cjk };

class FontLibrary {
 public:
  static FontLibrary& get();

  // The face for a role (null only when fontconfig finds no font at all).
  FontFace* face(FontRole role, bool bold);
  // The role whose face writes a script (HarfBuzz script tag).
  static FontRole role_for_script(std::uint32_t hb_script);
  // A face that has the character: the role faces first, then fontconfig's
  // suggestion for it; null when no installed font has it.
  FontFace* face_with(char32_t cp, bool bold);

  // Says once per script that no installed font has its letters (they show
  // as boxes), naming the script and the first such character met.
  void report_missing(char32_t cp, std::uint32_t hb_script);

  FontFace* by_id(std::uint16_t id) const { return id < faces_.size() ? faces_[id].get() : nullptr; }
  // Family names asked of fontconfig per role, first found wins.
  static const std::vector<std::string>& families(FontRole role);

 private:
  FontLibrary();
  ~FontLibrary();
  FontFace* open_match(const std::string& family, bool bold, char32_t needs = 0);
  FontFace* open_file(const std::string& path, int index);

  FT_LibraryRec_* ft_ = nullptr;
  std::vector<std::unique_ptr<FontFace>> faces_;
  std::unordered_map<std::string, FontFace*> by_file_;
  FontFace* roles_[3][2] = {};
  bool role_done_[3][2] = {};
  std::unordered_map<std::uint64_t, FontFace*> fallback_;  // (cp, bold) -> face or null
  std::unordered_set<std::uint32_t> missing_told_;        // scripts reported missing
};

}  // namespace eng
