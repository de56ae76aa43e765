#pragma once
// View lines of the capture mode: "x,y,z,yaw,pitch,dist,png[,frames[,hour]]"
// in the scene frame, and the files that hold them.
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace ov {

struct ViewLine {
  glm::vec3 target{0.0f};
  float yaw_deg = 0.0f, pitch_deg = 0.0f, dist = 0.0f;
  std::string png;
  std::optional<int> frames;   // field 8
  std::optional<double> hour;  // field 9 (only with field 8)
};

// Parses one line; on failure returns nullopt with `error` saying why.
std::optional<ViewLine> parse_view_line(const std::string& line, std::string* error);

// The kept lines of a line file's text: not blank, not beginning with "#",
// trimmed of surrounding white space.
std::vector<std::string> kept_lines(const std::string& text);

}  // namespace ov
