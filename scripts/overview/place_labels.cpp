/*
 * Reads label records from JSON and holds the rules by which labels fade, are sized and are
 * picked. Both load_label_records overloads end in parse_label_records, which drops a malformed
 * record and carries on, so a caller gets what could be read plus a list of problems. The display
 * rules depend only on their arguments and share no state.
 */
#include "scripts/overview/place_labels.h"

#include <cstring>

namespace ov {
namespace {
// Rises from 0 at a to 1 at b with a level slope at both ends. The two early returns also keep
// equal edges from reaching the division.
double smoothstep(double a, double b, double x) {
  if (x <= a) return 0.0;
  if (x >= b) return 1.0;
  double t = (x - a) / (b - a);
  return t * t * (3.0 - 2.0 * t);
}
}  // namespace

bool now_hidden(const std::string& id) {
  for (const char* h : NOW_HIDDEN_LABELS)
    if (id == h) return true;
  return false;
}

std::vector<LabelRecord> parse_label_records(const eng::Json& doc, const std::string& source,
                                             std::vector<std::string>* problems) {
  std::vector<LabelRecord> out;
  // Callers may pass null for problems; the messages are then dropped while records are still
  // filtered the same way.
  auto report = [problems](std::string msg) {
    if (problems) problems->push_back(std::move(msg));
  };
  const eng::Json& labels = eng::json_member(doc, "labels");
  if (!labels.is_array()) {
    report(source + ": no \"labels\" array");
    return out;
  }
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const eng::Json& r = labels[i];
    const eng::Json& pos = eng::json_member(r, "pos");
    LabelRecord rec;
    rec.id = eng::json_string(r, "id");
    rec.tier = eng::json_string(r, "tier");
    rec.name = eng::json_member(r, "name");
    rec.text = eng::json_member(r, "text");
    // The order matters: pos must be known to be an array of at least three before its elements
    // are looked at, and to hold numbers before get<double>() below.
    if (rec.id.empty() || !pos.is_array() || pos.size() < 3 || !pos[0].is_number() || !pos[1].is_number() ||
        !pos[2].is_number()) {
      // The index in this message counts from 0, unlike the quiz reader's question numbers,
      // because such a record may have no id to name it by.
      report(source + ": label " + std::to_string(i) + " needs an id and a pos of three numbers");
      continue;
    }
    rec.pos = {pos[0].get<double>(), pos[1].get<double>(), pos[2].get<double>()};
    if (r.is_object() && r.contains("evidence")) {
      std::string problem;
      rec.evidence = parse_evidence(r["evidence"], &problem);
      // Tests the text and not rec.evidence, since evidence without an English note is kept and
      // still has a problem to report.
      if (!problem.empty()) report(source + ": label \"" + rec.id + "\": " + problem);
    }
    rec.raw = r;
    out.push_back(std::move(rec));
  }
  return out;
}

std::vector<LabelRecord> load_label_records(const std::string& rel, std::vector<std::string>* problems) {
  std::string error;
  auto doc = eng::load_json(rel, &error);
  if (!doc) {
    if (problems) problems->push_back(error);
    return {};
  }
  return parse_label_records(*doc, rel, problems);
}

std::vector<LabelRecord> load_label_records(const std::string& rel, std::string* error) {
  std::vector<std::string> problems;
  // The address of a vector selects the other overload, so this call does not recurse.
  auto out = load_label_records(rel, &problems);
  if (error) {
    // Cleared even on success, so an empty text afterwards means no problems and not an old
    // message.
    error->clear();
    for (auto& p : problems) *error += (error->empty() ? "" : "\n") + p;
  }
  return out;
}

std::string localised(const eng::Json& text, const std::string& lang) { return eng::json_string(text, lang); }

double label_opacity(const std::string& tier, const std::string& id, double dd) {
  // Site labels fade out with distance while the others fade in, so near views show details and
  // far views show the larger places. At 775 a site label is at 0.5; at 300 it is at 1, and a
  // general label of another tier at about 0.1.
  if (tier == "site") return 1.0 - smoothstep(650.0, 900.0, dd);
  if (id == "terrace") return smoothstep(750.0, 1000.0, dd);
  if (id == "garden") return smoothstep(120.0, 260.0, dd);
  return smoothstep(250.0, 500.0, dd);
}

int label_font_size(const std::string& tier) { return tier == "site" ? 30 : 36; }

glm::vec3 label_color(const std::string& tier) {
  return tier == "site" ? glm::vec3(1.0f, 0.97f, 0.88f) : glm::vec3(0.96f, 1.0f, 0.92f);
}

float pick_distance(const LabelRecord& r) {
  if (r.id == "town") return 900.0f;
  return r.tier == "land" ? 420.0f : 260.0f;
}

float hint_distance(const LabelRecord& r) { return r.tier == "land" ? 1400.0f : 520.0f; }

int nearest_label(const std::vector<LabelOnScreen>& labels, glm::vec2 click) {
  int best = -1;
  // Starting at the pick radius makes one comparison serve as both the range limit and the search
  // for the nearest.
  float best_d = 60.0f;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const auto& l = labels[i];
    if (!l.shown || l.behind) continue;
    float d = glm::distance(l.screen, click);
    if (d < best_d) {
      best_d = d;
      best = int(i);
    }
  }
  return best;
}

}  // namespace ov
