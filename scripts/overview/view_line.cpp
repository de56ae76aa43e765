#include "scripts/overview/view_line.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace ov {
namespace {

std::string trim(const std::string& s) {
  std::size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  std::size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

bool to_double(const std::string& s, double& out) {
  std::string t = trim(s);
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
  return ec == std::errc() && p == t.data() + t.size() && !t.empty() && std::isfinite(out);
}

}  // namespace

std::optional<ViewLine> parse_view_line(const std::string& line, std::string* error) {
  std::vector<std::string> f;
  std::stringstream ss(line);
  std::string item;
  while (std::getline(ss, item, ',')) f.push_back(item);
  if (!line.empty() && line.back() == ',') f.push_back("");
  auto fail = [&](const std::string& why) -> std::optional<ViewLine> {
    if (error) *error = "view line \"" + line + "\": " + why;
    return std::nullopt;
  };
  if (f.size() < 7) return fail("needs at least 7 fields (x,y,z,yaw,pitch,dist,png)");
  double v[6];
  static const char* names[6] = {"x", "y", "z", "yaw", "pitch", "distance"};
  for (int i = 0; i < 6; ++i)
    if (!to_double(f[i], v[i])) return fail(std::string("field ") + std::to_string(i + 1) + " (" + names[i] +
                                            ") is not a number");
  ViewLine out;
  out.target = {float(v[0]), float(v[1]), float(v[2])};
  out.yaw_deg = float(v[3]);
  out.pitch_deg = float(v[4]);
  out.dist = float(v[5]);
  out.png = trim(f[6]);
  if (out.png.empty()) return fail("field 7 (the PNG path) is empty");
  if (f.size() > 7) {
    double frames;
    if (!to_double(f[7], frames) || frames < 0 || frames > 1e6) return fail("field 8 (frames) is not a count");
    out.frames = int(frames);
  }
  if (f.size() > 8) {
    double hour;
    if (!to_double(f[8], hour)) return fail("field 9 (hour) is not a number");
    out.hour = hour;
  }
  return out;
}

std::vector<std::string> kept_lines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream ss(text);
  std::string line;
  while (std::getline(ss, line)) {
    if (!line.empty() && line[0] == '#') continue;
    std::string t = trim(line);
    if (!t.empty()) out.push_back(t);
  }
  return out;
}

}  // namespace ov
