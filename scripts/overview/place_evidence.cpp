/*
 * Looks evidence levels up in the EVIDENCE_LEVELS table, by name or by value, and reads and words
 * the notes that go with them. The table is the one source for names and colours, so parsing and
 * display agree. A note passes from parse_evidence through evidence_note, which settles the
 * language, to evidence_note_shown, which may put a sentence before it.
 */
#include "scripts/overview/place_evidence.h"

namespace ov {

std::optional<EvidenceLevel> evidence_level(std::string_view name) {
  for (const auto& l : EVIDENCE_LEVELS)
    if (name == l.name) return l.level;
  return std::nullopt;
}

const EvidenceLevelInfo& evidence_info(EvidenceLevel level) {
  for (const auto& l : EVIDENCE_LEVELS)
    if (l.level == level) return l;
  // A value outside the table falls back to the last row, conjecture, so the reference returned is
  // valid for any input.
  return EVIDENCE_LEVELS.back();
}

glm::vec4 evidence_colour(EvidenceLevel level) {
  unsigned c = evidence_info(level).colour;
  // For example 0x3cc497 splits into 60, 196 and 151, giving about 0.24, 0.77 and 0.59.
  return {float((c >> 16) & 0xff) / 255.0f, float((c >> 8) & 0xff) / 255.0f, float(c & 0xff) / 255.0f, 1.0f};
}

bool nothing_stands(EvidenceLevel level) {
  return level == EvidenceLevel::Inferred || level == EvidenceLevel::Conjecture;
}

std::optional<Evidence> parse_evidence(const eng::Json& member, std::string* problem) {
  if (!member.is_object()) {
    if (problem) *problem = "evidence is not an object";
    return std::nullopt;
  }
  std::string name = eng::json_string(member, "level");
  auto level = evidence_level(name);
  if (!level) {
    if (problem) *problem = "unknown evidence level \"" + name + "\"";
    return std::nullopt;
  }
  Evidence e{*level, eng::json_member(member, "note")};
  // The record is still returned here, so a filled problem does not by itself mean failure;
  // callers must test the optional.
  if (eng::json_string(e.note, "en").empty() && problem) *problem = "evidence note has no English text";
  return e;
}

std::string evidence_note(const Evidence& e, const std::string& lang) {
  std::string s = eng::json_string(e.note, lang);
  return s.empty() ? eng::json_string(e.note, "en") : s;
}

std::string evidence_note_shown(const Evidence& e, const std::string& lang, bool now,
                                const std::string& gone_sentence) {
  std::string note = evidence_note(e, lang);
  if (!now || !nothing_stands(e.level) || gone_sentence.empty()) return note;
  if (note.empty()) return gone_sentence;
  // A sentence closed by the ideographic full stop runs on without a space.
  const std::string_view ideographic_stop = "\xE3\x80\x82";
  // The three bytes are U+3002 in UTF-8, so the test compares bytes at the end of the sentence.
  bool run_on = std::string_view(gone_sentence).ends_with(ideographic_stop);
  return gone_sentence + (run_on ? "" : " ") + note;
}

}  // namespace ov
