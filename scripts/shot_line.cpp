/*
 * Reads first-person shot lines with the splitting, number and gathering helpers of the view
 * lines. gather_shot_lines fetches the raw lines and sorts each into shots or bad_lines by what
 * parse_shot_line returns.
 */
#include "scripts/shot_line.h"

#include <cmath>

#include "engine/core/log.h"
#include "scripts/overview/view_line.h"

namespace walk {
using ov::field_number;
using ov::number_text;
using ov::split_fields;
using ov::trim_field;

// Checks run from field count to numbers, pitch, path and frames, and the first failure ends the
// parse, so error holds one reason. error may be null.
std::optional<ShotLine> parse_shot_line(const std::string& line, std::string* error) {
  const std::vector<std::string> f = split_fields(line);
  auto fail = [&](const std::string& why) -> std::optional<ShotLine> {
    if (error) *error = "shot line \"" + eng::printable(line, 120) + "\": " + why;
    return std::nullopt;
  };
  if (f.size() < 6) return fail("needs at least 6 fields (x,y,z,yaw,pitch,png)");
  if (f.size() > 7) return fail("has " + std::to_string(f.size()) + " fields; at most 7 (…,png,frames)");
  double v[5];
  static const char* names[5] = {"x", "y", "z", "yaw", "pitch"};
  for (int i = 0; i < 5; ++i) {
    std::string field = std::string("field ") + std::to_string(i + 1) + " (" + names[i] + ")";
    if (!field_number(f[std::size_t(i)], v[i])) return fail(field + " is not a number");
    if (std::fabs(v[i]) > SHOT_NUMBER_MAX)
      return fail(field + " is " + number_text(v[i]) + ", beyond " + number_text(SHOT_NUMBER_MAX));
  }
  // Exactly 90 or -90 passes, so a shot may look straight up or down.
  if (std::fabs(v[4]) > SHOT_PITCH_MAX)
    return fail("field 5 (pitch) is " + number_text(v[4]) + "; a pitch runs from -90 to 90 degrees");
  ShotLine out;
  out.eye = {float(v[0]), float(v[1]), float(v[2])};
  out.yaw_deg = float(v[3]);
  out.pitch_deg = float(v[4]);
  out.png = trim_field(f[5]);
  if (out.png.empty()) return fail("field 6 (the PNG path) is empty");
  if (f.size() > 6) {
    double frames;
    // frames has no value until field_number succeeds, so that test must come first; the limits
    // then make the cast to int fit.
    if (!field_number(f[6], frames) || frames < 1 || frames > SHOT_FRAMES_MAX)
      return fail("field 7 (frames) is not a count of frames from 1 to " + std::to_string(SHOT_FRAMES_MAX));
    out.frames = int(frames);
  }
  return out;
}

ShotPlan gather_shot_lines(const std::vector<std::string>& args) {
  ov::GatheredLines g = ov::gather_lines(args, "--shot=", "--shots=", "shot lines");
  ShotPlan plan;
  plan.asked = g.asked;
  // Moving the problems out leaves g.lines intact for the loop below.
  plan.problems = std::move(g.problems);
  for (const auto& l : g.lines) {
    // Fresh for each line, so a reason cannot carry over to the next one.
    std::string why;
    if (auto s = parse_shot_line(l.text, &why))
      plan.shots.push_back({l.where, std::move(*s)});
    else
      plan.bad_lines.push_back({l.where, why});
  }
  return plan;
}

}  // namespace walk
