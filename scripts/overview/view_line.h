#pragma once
// View lines of the capture mode: "x,y,z,yaw,pitch,dist,png[,frames[,hour]]"
// in the scene frame, and the files that hold them.
#include <cstddef>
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

// Limits of the values that can make a picture. Coordinates and angles
// beyond VIEW_NUMBER_MAX are typing errors, not views; a camera farther
// from its target than the camera's far plane sees nothing of the site.
inline constexpr double VIEW_NUMBER_MAX = 1e6;
inline constexpr int VIEW_FRAMES_MAX = 1000000;

// The pieces of a capture line, shared by every kind: its comma-separated
// fields (a trailing comma gives an empty last field), a field trimmed of
// surrounding white space, and a field read as a finite real number.
std::vector<std::string> split_fields(const std::string& line);
std::string trim_field(const std::string& s);
bool field_number(const std::string& s, double& out);
// A real value as a message shows it.
std::string number_text(double v);

// Parses one line; on failure returns nullopt with `error` saying why and
// naming the field.
std::optional<ViewLine> parse_view_line(const std::string& line, std::string* error);

// The kept lines of a line file's text: not blank, not beginning with "#",
// trimmed of surrounding white space.
std::vector<std::string> kept_lines(const std::string& text);

// A view line and where it came from: "views.txt:12" for a line file,
// "--ov=" for the command line.
struct SourcedLine {
  std::string where;
  std::string text;
};

// The kept lines of a line file's text with their line numbers.
std::vector<SourcedLine> kept_lines(const std::string& text, const std::string& source);

// The capture lines of a pair of options, in argument order: `one` (such
// as "--ov=") adds its value, `file` (such as "--ovs=") the kept lines of
// that file; a file that is missing, is not a file or holds no lines (of
// `kind`, "view lines") is a problem ("--ovs=: why").
struct GatheredLines {
  bool asked = false;  // some `one` or `file` option was given
  std::vector<SourcedLine> lines;
  std::vector<std::string> problems;
};
GatheredLines gather_lines(const std::vector<std::string>& args, const std::string& one, const std::string& file,
                           const std::string& kind);

// Every view line that "--ov=" and "--ovs=" arguments give, in order, and
// what stands in the way of some: a line file that is missing, is not a
// file, or holds no view lines, and lines that do not parse.
struct ViewPlan {
  struct Shot {
    std::string where;
    ViewLine view;
  };
  bool asked = false;                 // some "--ov=" or "--ovs=" was given
  std::vector<Shot> shots;            // the lines that parse, in order
  std::vector<std::string> problems;  // a missing or empty line file: "--ovs=x: why"
  struct Bad {
    std::string where, why;
  };
  std::vector<Bad> bad_lines;         // lines that do not parse (why names the field)
};
ViewPlan gather_view_lines(const std::vector<std::string>& args);

}  // namespace ov
