#pragma once
// What the reconstruction of a place rests on: a level of evidence, from
// what stands today to pure conjecture, and a short note in each language
// naming the excavations, reliefs and comparable buildings behind it.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/io/json.h"

namespace ov {

enum class EvidenceLevel { Standing, Excavated, Restored, Inferred, Conjecture };

struct EvidenceLevelInfo {
  EvidenceLevel level;
  const char* name;  // the value in the place file
  const char* key;   // string-table key of its name
  unsigned colour;   // 0xRRGGBB of its mark; each level its own, all light enough for the dark panel
  const char* meaning;  // what the level says, for the documentation
};

// From the surest to the least sure.
inline constexpr std::array<EvidenceLevelInfo, 5> EVIDENCE_LEVELS = {{
    {EvidenceLevel::Standing, "standing", "evidence.standing", 0x3cc497, "what is shown stands today"},
    {EvidenceLevel::Excavated, "excavated", "evidence.excavated", 0xf0e442,
     "foundations and fragments were found in place; what rose above them is reconstructed"},
    {EvidenceLevel::Restored, "restored", "evidence.restored", 0x56b4e9,
     "rebuilt from fragments or by restorers"},
    {EvidenceLevel::Inferred, "inferred", "evidence.inferred", 0xe69f00,
     "drawn from plans, reliefs, texts and comparable sites; nothing of it stands"},
    {EvidenceLevel::Conjecture, "conjecture", "evidence.conjecture", 0xcc79a7,
     "no direct evidence; an informed guess"},
}};

// String-table key of the sentence that opens the note, in today's view, of
// a place of which nothing stands.
inline constexpr const char* EVIDENCE_GONE_KEY = "evidence.gone";

// The level a place file names, or nothing for an unknown name.
std::optional<EvidenceLevel> evidence_level(std::string_view name);
const EvidenceLevelInfo& evidence_info(EvidenceLevel level);
// The mark's colour (sRGB, alpha 1).
glm::vec4 evidence_colour(EvidenceLevel level);
// Nothing of a place at this level can be seen in the ruins today.
bool nothing_stands(EvidenceLevel level);

struct Evidence {
  EvidenceLevel level = EvidenceLevel::Conjecture;
  eng::Json note;  // localised text
};

// Reads a record's `evidence` member. Returns nothing, with `problem` set,
// when it is not an object or names no known level. A note that lacks a
// language is kept (English stands in); one with no English at all is kept
// too, with `problem` set.
std::optional<Evidence> parse_evidence(const eng::Json& member, std::string* problem);

// The note in a language, else in English, else "".
std::string evidence_note(const Evidence& e, const std::string& lang);

// The note as the panel shows it: in today's view a place of which nothing
// stands opens with `gone_sentence`.
std::string evidence_note_shown(const Evidence& e, const std::string& lang, bool now,
                                const std::string& gone_sentence);

}  // namespace ov
