// ov_evidence_doc: writes docs/evidence.md, the page that lists every place
// of the overview with the level of evidence behind its reconstruction and
// its note in each language, from data/overview/labels.json and the string
// tables.
//
//   ov_evidence_doc --source=DIR [--check]
//
// DIR is the repository. With --check nothing is written: the page there
// must be what the data gives, else the exit code is 1.
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/atomic_file.h"
#include "engine/io/content_root.h"
#include "engine/io/json.h"
#include "scripts/overview/place_labels.h"

namespace {

constexpr const char* LABELS = "data/overview/labels.json";
constexpr const char* PAGE = "docs/evidence.md";
constexpr const char* LANGS[] = {"en", "fa", "ja"};

// The page cannot colour text; a square of about the mark's colour stands
// in for it.
const char* square(ov::EvidenceLevel l) {
  switch (l) {
    case ov::EvidenceLevel::Standing: return "\xF0\x9F\x9F\xA9";    // green
    case ov::EvidenceLevel::Excavated: return "\xF0\x9F\x9F\xA8";   // yellow
    case ov::EvidenceLevel::Restored: return "\xF0\x9F\x9F\xA6";    // blue
    case ov::EvidenceLevel::Inferred: return "\xF0\x9F\x9F\xA7";    // orange
    case ov::EvidenceLevel::Conjecture: return "\xF0\x9F\x9F\xAA";  // purple
  }
  return "";
}

std::string hex(unsigned c) {
  char b[8];
  std::snprintf(b, sizeof b, "#%06x", c);
  return b;
}

// One paragraph of text in a language, marked for its direction.
std::string paragraph(const std::string& text, const std::string& lang) {
  if (lang == "en") return text + "\n\n";
  std::string dir = lang == "fa" ? " dir=\"rtl\"" : "";
  return "<p lang=\"" + lang + "\"" + dir + ">" + text + "</p>\n\n";
}

using Tables = std::map<std::string, eng::Json>;

std::string level_name(const Tables& t, ov::EvidenceLevel l, const std::string& lang) {
  const char* key = ov::evidence_info(l).key;
  std::string s = eng::json_string(t.at(lang), key);
  return s.empty() ? key : s;
}

std::string page(const std::vector<ov::LabelRecord>& places, const Tables& tables) {
  std::ostringstream o;
  o << "# What each place rests on\n\n"
       "Every place of the overview carries a note on the evidence behind its reconstruction: which "
       "excavation, which relief, which comparable building, and what is not known. The information "
       "panel shows it under the place's text, with a mark in the colour of its level.\n\n"
       "This page is written by `tools/overview/evidence_doc` from `"
    << LABELS
    << "` and the string tables; do not edit it by hand. After changing the notes, run\n\n"
       "    cmake --build --preset release --target docs_evidence\n\n"
       "(the test `evidence_page_is_current` fails while the page is out of date).\n\n"
       "## Levels\n\n"
       "| | level | English | Persian | Japanese | mark | meaning | places |\n"
       "|---|---|---|---|---|---|---|---|\n";
  for (const auto& info : ov::EVIDENCE_LEVELS) {
    int n = 0;
    for (const auto& p : places) n += p.evidence && p.evidence->level == info.level;
    o << "| " << square(info.level) << " | `" << info.name << "` | " << level_name(tables, info.level, "en")
      << " | " << level_name(tables, info.level, "fa") << " | " << level_name(tables, info.level, "ja") << " | `"
      << hex(info.colour) << "` | " << info.meaning << " | " << n << " |\n";
  }
  o << "\nIn today's view the note of a place at the levels \"inferred\" and \"conjecture\" opens with \""
    << eng::json_string(tables.at("en"), ov::EVIDENCE_GONE_KEY) << "\"\n\n## Places\n\n";
  for (const auto& info : ov::EVIDENCE_LEVELS) {
    o << "- " << square(info.level) << " " << level_name(tables, info.level, "en") << ":";
    const char* sep = " ";
    for (const auto& p : places)
      if (p.evidence && p.evidence->level == info.level) {
        o << sep << "[" << ov::localised(p.name, "en") << "](#" << p.id << ")";
        sep = ", ";
      }
    o << "\n";
  }
  o << "\n";
  for (const auto& p : places) {
    o << "<a id=\"" << p.id << "\"></a>\n\n### " << ov::localised(p.name, "en") << " \xC2\xB7 "
      << ov::localised(p.name, "fa") << " \xC2\xB7 " << ov::localised(p.name, "ja") << "\n\n`" << p.id << "` \xC2\xB7 "
      << (p.tier == "site" ? "on the terrace" : "the land around it") << " \xC2\xB7 ";
    if (!p.evidence) {
      o << "no evidence note\n\n";
      continue;
    }
    o << square(p.evidence->level) << " **" << level_name(tables, p.evidence->level, "en") << "** ("
      << level_name(tables, p.evidence->level, "fa") << ", " << level_name(tables, p.evidence->level, "ja")
      << ")\n\n";
    for (const char* lang : LANGS) o << paragraph(ov::evidence_note(*p.evidence, lang), lang);
  }
  std::string s = o.str();
  while (s.size() > 1 && s[s.size() - 1] == '\n' && s[s.size() - 2] == '\n') s.pop_back();
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  std::string source;
  bool check = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a.rfind("--source=", 0) == 0)
      source = a.substr(9);
    else if (a == "--check")
      check = true;
    else {
      std::fprintf(stderr, "ov_evidence_doc: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  if (source.empty()) {
    std::fprintf(stderr, "usage: ov_evidence_doc --source=DIR [--check]\n");
    return 2;
  }
  std::string err;
  auto doc = eng::load_json_file(source + "/" + LABELS, &err);
  if (!doc) {
    std::fprintf(stderr, "ov_evidence_doc: %s\n", err.c_str());
    return 1;
  }
  std::vector<std::string> problems;
  auto places = ov::parse_label_records(*doc, LABELS, &problems);
  Tables tables;
  for (const char* lang : LANGS) {
    auto t = eng::load_json_file(source + "/i18n/" + lang + ".json", &err);
    if (!t) {
      std::fprintf(stderr, "ov_evidence_doc: %s\n", err.c_str());
      return 1;
    }
    tables[lang] = *t;
  }
  // The page documents the shipped data: a note that the program would
  // warn about is an error here.
  for (const auto& p : problems) std::fprintf(stderr, "ov_evidence_doc: %s\n", p.c_str());
  if (!problems.empty()) return 1;

  const std::string text = page(places, tables);
  const std::string out = source + "/" + PAGE;
  if (check) {
    auto now = eng::read_text_file(out);
    if (now && *now == text) return 0;
    std::fprintf(stderr,
                 "ov_evidence_doc: %s is out of date with %s; run `cmake --build --preset release --target "
                 "docs_evidence`\n",
                 PAGE, LABELS);
    return 1;
  }
  if (!eng::write_file_atomic(out, text, &err)) {
    std::fprintf(stderr, "ov_evidence_doc: %s\n", err.c_str());
    return 1;
  }
  std::printf("ov_evidence_doc: wrote %s (%zu places)\n", out.c_str(), places.size());
  return 0;
}
