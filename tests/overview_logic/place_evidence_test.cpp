// Evidence notes of the places: reading them from the place file, the
// language a note is shown in, and the note in today's view.
#include "scripts/overview/place_evidence.h"

#include <gtest/gtest.h>

#include <set>

#include "scripts/overview/place_labels.h"

namespace {

// Builds a place file with one place. The argument is pasted in as raw JSON, so a test can pass an
// object, a bare string or something of the wrong shape; an empty argument leaves the key out
// altogether. The record is kept without its closing brace until the end so that the evidence can
// still be appended.
eng::Json place_file(const std::string& evidence_json) {
  std::string rec = R"({"id": "gate", "tier": "site", "name": {"en": "Gate"}, "text": {"en": "A gate."},
                        "pos": [1, 2, 3])";
  if (!evidence_json.empty()) rec += ", \"evidence\": " + evidence_json;
  std::string err;
  auto doc = eng::parse_json("{\"labels\": [" + rec + "}]}", "test", &err);
  EXPECT_TRUE(doc) << err;
  // A text that does not parse has already been recorded as a failure; the empty document lets the
  // test run on instead of reading from an empty result.
  return doc ? *doc : eng::Json();
}

// What one parse gives: the records it kept and the warnings it gathered along the way.
struct Read {
  std::vector<ov::LabelRecord> records;
  std::vector<std::string> problems;
};

Read read(const std::string& evidence_json) {
  Read r;
  r.records = ov::parse_label_records(place_file(evidence_json), "labels.json", &r.problems);
  return r;
}

TEST(PlaceEvidence, RecordsWithAndWithoutEvidence) {
  Read with = read(R"({"level": "excavated", "note": {"en": "Dug.", "fa": "کاویده.", "ja": "発掘。"}})");
  ASSERT_EQ(with.records.size(), 1u);
  EXPECT_TRUE(with.problems.empty());
  ASSERT_TRUE(with.records[0].evidence);
  EXPECT_EQ(with.records[0].evidence->level, ov::EvidenceLevel::Excavated);
  EXPECT_EQ(ov::evidence_note(*with.records[0].evidence, "fa"), "کاویده.");

  Read without = read("");
  ASSERT_EQ(without.records.size(), 1u);
  EXPECT_TRUE(without.problems.empty()) << "evidence is optional";
  EXPECT_FALSE(without.records[0].evidence);
}

// A fault in the evidence costs the place its evidence and nothing else. Level names are matched
// exactly, capitals included, and a missing level is reported as the empty name. Each fault gives
// one warning, which has to name the file, the place and the cause.
TEST(PlaceEvidence, UnreadableEvidenceNamesTheIdAndLeavesThePlace) {
  struct Case {
    const char* evidence;
    const char* problem;  // part of the one warning
  } cases[] = {
      {R"({"level": "legendary", "note": {"en": "Said to be."}})", "unknown evidence level \"legendary\""},
      {R"({"note": {"en": "No level."}})", "unknown evidence level \"\""},
      {R"({"level": "Standing", "note": {"en": "Case matters."}})", "unknown evidence level \"Standing\""},
      {R"("standing")", "not an object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.evidence);
    Read r = read(c.evidence);
    ASSERT_EQ(r.records.size(), 1u) << "the place still shows";
    EXPECT_FALSE(r.records[0].evidence) << "and without the line";
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_NE(r.problems[0].find("labels.json"), std::string::npos) << r.problems[0];
    EXPECT_NE(r.problems[0].find("\"gate\""), std::string::npos) << r.problems[0];
    EXPECT_NE(r.problems[0].find(c.problem), std::string::npos) << r.problems[0];
  }
}

// The fallback is made when the note is asked for, not when the file is read: a note with English
// but no Persian is no problem for the parser.
TEST(PlaceEvidence, AMissingLanguageFallsBackToEnglish) {
  Read r = read(R"({"level": "standing", "note": {"en": "It stands.", "ja": "残る。"}})");
  ASSERT_TRUE(r.records[0].evidence);
  EXPECT_TRUE(r.problems.empty());
  const ov::Evidence& e = *r.records[0].evidence;
  EXPECT_EQ(ov::evidence_note(e, "fa"), "It stands.");
  EXPECT_EQ(ov::evidence_note(e, "ja"), "残る。");
  EXPECT_EQ(ov::evidence_note(e, "en"), "It stands.");

  // With no English either there is nothing to fall back on: the level
  // still shows, and the file is reported.
  Read bare = read(R"({"level": "standing", "note": {"ja": "残る。"}})");
  ASSERT_TRUE(bare.records[0].evidence);
  EXPECT_EQ(ov::evidence_note(*bare.records[0].evidence, "fa"), "");
  ASSERT_EQ(bare.problems.size(), 1u);
  EXPECT_NE(bare.problems[0].find("no English"), std::string::npos) << bare.problems[0];
}

// The sentence that nothing is left goes in front only when both hold: the view is today's and the
// level is inferred or conjectured. So "Gone." and the note join with a space into "Gone. No camp
// was found.", while the same inferred place outside today's view keeps the bare note.
TEST(PlaceEvidence, TodaysViewSaysNothingStandsOfInferredAndConjecturedPlaces) {
  struct Case {
    ov::EvidenceLevel level;
    const char* lang;
    bool now;
    const char* shown;
  } cases[] = {
      {ov::EvidenceLevel::Conjecture, "en", true, "Gone. No camp was found."},
      {ov::EvidenceLevel::Inferred, "en", true, "Gone. No camp was found."},
      {ov::EvidenceLevel::Inferred, "en", false, "No camp was found."},
      {ov::EvidenceLevel::Excavated, "en", true, "No camp was found."},
      {ov::EvidenceLevel::Standing, "en", true, "No camp was found."},
      {ov::EvidenceLevel::Restored, "en", true, "No camp was found."},
  };
  for (const auto& c : cases) {
    ov::Evidence e{c.level, {{"en", "No camp was found."}}};
    EXPECT_EQ(ov::evidence_note_shown(e, c.lang, c.now, "Gone."), c.shown)
        << ov::evidence_info(c.level).name << " now=" << c.now;
  }
  // Japanese sentences run on without a space.
  ov::Evidence ja{ov::EvidenceLevel::Conjecture, {{"en", "x"}, {"ja", "野営地は見つかっていません。"}}};
  EXPECT_EQ(ov::evidence_note_shown(ja, "ja", true, "何も残っていません。"),
            "何も残っていません。野営地は見つかっていません。");
}

// Going from name to level and back must return to the same row. The sets drop duplicates, so
// their sizes match the table only if no two levels share a name, a text key or a colour.
TEST(PlaceEvidence, EachLevelItsOwnNameKeyAndColour) {
  std::set<std::string> names, keys;
  std::set<unsigned> colours;
  for (const auto& l : ov::EVIDENCE_LEVELS) {
    EXPECT_EQ(ov::evidence_level(l.name), l.level);
    EXPECT_EQ(ov::evidence_info(l.level).name, std::string(l.name));
    names.insert(l.name);
    keys.insert(l.key);
    colours.insert(l.colour);
    // Readable on the panel's dark ground: a relative luminance well above it.
    glm::vec4 c = ov::evidence_colour(l.level);
    // The weights add up to 1 and favour green: a mid grey of 0.5 gives 0.5 and passes, while pure
    // blue gives 0.0722 and would fail.
    EXPECT_GT(0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b, 0.4f) << l.name;
  }
  EXPECT_EQ(names.size(), ov::EVIDENCE_LEVELS.size());
  EXPECT_EQ(keys.size(), ov::EVIDENCE_LEVELS.size());
  EXPECT_EQ(colours.size(), ov::EVIDENCE_LEVELS.size());
  EXPECT_TRUE(ov::nothing_stands(ov::EvidenceLevel::Inferred));
  EXPECT_TRUE(ov::nothing_stands(ov::EvidenceLevel::Conjecture));
  EXPECT_FALSE(ov::nothing_stands(ov::EvidenceLevel::Excavated));
}

}  // namespace
