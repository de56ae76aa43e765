#pragma once
// The named places of the site (data/overview/labels.json) and the rules
// for showing and picking their labels.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/io/json.h"
#include "scripts/overview/place_evidence.h"

namespace ov {

struct LabelRecord {
  std::string id;
  std::string tier;
  eng::Json name;  // localised text
  eng::Json text;  // localised text
  glm::dvec3 pos{0.0};  // site frame
  std::optional<Evidence> evidence;  // what its reconstruction rests on, when known
  eng::Json raw;   // the record as read, for the minimap and the quiz
};

inline constexpr const char* NOW_HIDDEN_LABELS[] = {"garden", "garden_n", "town", "ajori",
                                                    "camp",   "fort",     "garrison"};
bool now_hidden(const std::string& id);

// Reads the label records of a parsed place file. A malformed record is
// reported (naming the source and the record) and skipped; a record whose
// evidence cannot be read is reported (naming its id) and kept without it.
std::vector<LabelRecord> parse_label_records(const eng::Json& doc, const std::string& source,
                                             std::vector<std::string>* problems);
// Reads and parses a place file of the content root; a file that cannot be
// read or parsed is one problem and gives no records.
std::vector<LabelRecord> load_label_records(const std::string& content_rel, std::vector<std::string>* problems);
// The same, with every problem in one text, a line each.
std::vector<LabelRecord> load_label_records(const std::string& content_rel, std::string* error);

// The localised text of a record member in a language; "" when missing.
std::string localised(const eng::Json& text, const std::string& lang);

// Opacity by camera distance for a label's tier and id.
double label_opacity(const std::string& tier, const std::string& id, double dd);

// Tier properties.
int label_font_size(const std::string& tier);
glm::vec3 label_color(const std::string& tier);
float pick_distance(const LabelRecord& r);   // camera distance after a pick
float hint_distance(const LabelRecord& r);   // camera distance after a quiz hint

// A label as the picking search sees it: shown, behind the camera or not,
// and its projected screen point.
struct LabelOnScreen {
  bool shown = false;
  bool behind = false;
  glm::vec2 screen{0.0f};
};
// Index of the nearest qualifying label strictly within 60 pixels (the
// earlier one on a tie), or -1.
int nearest_label(const std::vector<LabelOnScreen>& labels, glm::vec2 click);

}  // namespace ov
