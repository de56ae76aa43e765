#pragma once
// Shot lines of the first-person captures: "x,y,z,yaw,pitch,png[,frames]",
// the eye's point in the scene frame and the player's yaw and camera pitch
// in degrees, and the files that hold them.
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace walk {

struct ShotLine {
  glm::vec3 eye{0.0f};
  float yaw_deg = 0.0f, pitch_deg = 0.0f;
  std::string png;
  std::optional<int> frames;  // field 7
};

// Beyond these a value is a typing error, not a shot: a pitch past the
// vertical turns the picture upside down.
inline constexpr double SHOT_NUMBER_MAX = 1e6;
inline constexpr double SHOT_PITCH_MAX = 90.0;
inline constexpr int SHOT_FRAMES_MAX = 1000000;

// Parses one line; on failure returns nullopt with `error` saying why and
// naming the field.
std::optional<ShotLine> parse_shot_line(const std::string& line, std::string* error);

// Every shot line that "--shot=" and "--shots=" arguments give, in order,
// and what stands in the way of some: a line file that is missing, is not
// a file or holds no shot lines, and lines that do not parse.
struct ShotPlan {
  struct Shot {
    std::string where;  // "--shot=" or "<file>:<line>"
    ShotLine line;
  };
  struct Bad {
    std::string where, why;
  };
  bool asked = false;
  std::vector<Shot> shots;
  std::vector<std::string> problems;
  std::vector<Bad> bad_lines;
};
ShotPlan gather_shot_lines(const std::vector<std::string>& args);

}  // namespace walk
