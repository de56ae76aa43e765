/*
 * Collects capture lines from command-line options and line files and turns each view line into
 * numbers, a PNG path and optional settings. gather_view_lines has gather_lines fetch the raw
 * lines with their origin, then hands them one by one to parse_view_line. Failures are gathered as
 * messages beside the good results, so one bad line or file does not stop the rest. The functions
 * share no state, and the splitting, number and gathering helpers take no view-specific types,
 * which lets other line formats use them.
 */
#include "scripts/overview/view_line.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/log.h"
#include "engine/io/content_root.h"
#include "scripts/overview/orbit_camera.h"

namespace ov {

// std::getline yields nothing after a final comma, so the extra push adds that empty field: "a,"
// gives "a" and "", while an empty line gives no fields at all.
std::vector<std::string> split_fields(const std::string& line) {
  std::vector<std::string> f;
  std::stringstream ss(line);
  std::string item;
  while (std::getline(ss, item, ',')) f.push_back(item);
  if (!line.empty() && line.back() == ',') f.push_back("");
  return f;
}

std::string trim_field(const std::string& s) {
  std::size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  std::size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

// from_chars skips no white space, hence the trim. Comparing p with the end refuses "12abc", and
// isfinite refuses "inf" and "nan", which from_chars accepts. On false, out may already have been
// written, so callers must not use it.
bool field_number(const std::string& s, double& out) {
  std::string t = trim_field(s);
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
  return ec == std::errc() && p == t.data() + t.size() && !t.empty() && std::isfinite(out);
}

// The stream's default of six significant digits applies, so 1000000 reads "1e+06" in a message.
std::string number_text(double v) {
  std::ostringstream ss;
  ss << v;
  return ss.str();
}

std::optional<ViewLine> parse_view_line(const std::string& line, std::string* error) {
  const std::vector<std::string> f = split_fields(line);
  auto fail = [&](const std::string& why) -> std::optional<ViewLine> {
    if (error) *error = "view line \"" + eng::printable(line, 120) + "\": " + why;
    return std::nullopt;
  };
  if (f.size() < 7) return fail("needs at least 7 fields (x,y,z,yaw,pitch,dist,png)");
  if (f.size() > 9) return fail("has " + std::to_string(f.size()) + " fields; at most 9 (…,png,frames,hour)");
  double v[6];
  static const char* names[6] = {"x", "y", "z", "yaw", "pitch", "distance"};
  for (int i = 0; i < 6; ++i) {
    std::string field = std::string("field ") + std::to_string(i + 1) + " (" + names[i] + ")";
    if (!field_number(f[i], v[i])) return fail(field + " is not a number");
    // Checked while still a double, before the narrowing to float below.
    if (std::fabs(v[i]) > VIEW_NUMBER_MAX)
      return fail(field + " is " + number_text(v[i]) + ", beyond " + number_text(VIEW_NUMBER_MAX));
  }
  if (v[5] <= 0.0 || v[5] > OrbitCamera::FAR_PLANE)
    return fail("field 6 (distance) is " + number_text(v[5]) + "; a view needs a distance above 0 and at most " +
                number_text(OrbitCamera::FAR_PLANE) + " m");
  ViewLine out;
  out.target = {float(v[0]), float(v[1]), float(v[2])};
  out.yaw_deg = float(v[3]);
  out.pitch_deg = float(v[4]);
  out.dist = float(v[5]);
  out.png = trim_field(f[6]);
  if (out.png.empty()) return fail("field 7 (the PNG path) is empty");
  // A comma after the PNG path makes an empty eighth field, which is refused rather than taken as
  // absent.
  if (f.size() > 7) {
    double frames;
    // The order matters: frames is uninitialised until field_number succeeds, and the range check
    // keeps the cast to int within range.
    if (!field_number(f[7], frames) || frames < 1 || frames > VIEW_FRAMES_MAX)
      return fail("field 8 (frames) is not a count of frames from 1 to " + std::to_string(VIEW_FRAMES_MAX));
    out.frames = int(frames);
  }
  if (f.size() > 8) {
    double hour;
    if (!field_number(f[8], hour)) return fail("field 9 (hour) is not a number");
    if (hour < 0.0 || hour > 24.0) return fail("field 9 (hour) is " + number_text(hour) + "; the day runs from 0 to 24");
    out.hour = hour;
  }
  return out;
}

std::vector<std::string> kept_lines(const std::string& text) {
  std::vector<std::string> out;
  for (auto& l : kept_lines(text, "")) out.push_back(std::move(l.text));
  return out;
}

std::vector<SourcedLine> kept_lines(const std::string& text, const std::string& source) {
  std::vector<SourcedLine> out;
  std::stringstream ss(text);
  std::string line;
  int number = 0;
  while (std::getline(ss, line)) {
    ++number;
    if (!line.empty() && line[0] == '#') continue;
    std::string t = trim_field(line);
    if (!t.empty()) out.push_back({source + ":" + std::to_string(number), t});
  }
  return out;
}

GatheredLines gather_lines(const std::vector<std::string>& args, const std::string& one, const std::string& file,
                           const std::string& kind) {
  GatheredLines out;
  for (const auto& a : args) {
    // rfind from position 0 is a prefix test. "--ov=" does not match "--ovs=x", since the "=" must
    // follow directly.
    if (a.rfind(one, 0) == 0) {
      out.asked = true;
      out.lines.push_back({one, a.substr(one.size())});
    } else if (a.rfind(file, 0) == 0) {
      // Set before the file is read, so a file that cannot be read still counts as a request.
      out.asked = true;
      std::string path = a.substr(file.size()), err;
      auto text = eng::read_text_file(path, &err);
      if (!text) {
        out.problems.push_back(file + ": " + err);
        continue;
      }
      auto lines = kept_lines(*text, eng::printable(path));
      if (lines.empty())
        out.problems.push_back(file + ": " + eng::printable(path) + " holds no " + kind +
                               " (only blank lines and comments)");
      for (auto& l : lines) out.lines.push_back(std::move(l));
    }
  }
  return out;
}

ViewPlan gather_view_lines(const std::vector<std::string>& args) {
  GatheredLines g = gather_lines(args, "--ov=", "--ovs=", "view lines");
  ViewPlan plan;
  plan.asked = g.asked;
  plan.problems = std::move(g.problems);
  for (const auto& l : g.lines) {
    std::string why;
    if (auto v = parse_view_line(l.text, &why))
      plan.shots.push_back({l.where, std::move(*v)});
    else
      plan.bad_lines.push_back({l.where, why});
  }
  return plan;
}

}  // namespace ov
