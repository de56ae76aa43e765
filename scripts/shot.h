#pragma once
// First-person captures of a scene that holds the player ("Player"): for
// each shot line the player's eye is put at a point and direction, some
// frames are rendered, the frame is saved as PNG with its statistics, and
// at the end the program quits, with a non-zero code when any shot failed.
// The walk-through and the kit gallery start it last.
#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/task.h"
#include "scripts/shot_line.h"

namespace eng {
class Node;
class SceneTree;
}  // namespace eng

namespace walk {

class Player;

class Shot {
 public:
  // The player's eye stands this far above its origin (its default
  // `eye_height`), so a shot line's point is where the camera stands.
  static constexpr double EYE_HEIGHT = 1.65;
  // Frames rendered before the first picture (the exposure settles) and
  // before each later one.
  static constexpr int FIRST_FRAMES = 40;
  static constexpr int LATER_FRAMES = 24;

  // Saves the frame just rendered to a path; false when it could not.
  using Saver = std::function<bool(const std::string& png)>;

  // Takes the shot lines of the command line with the player of `root`,
  // without waiting; messages start with `source`. Without "--shot=" and
  // "--shots=" it returns at once and changes nothing.
  static void maybe_take(eng::Node& root, const std::string& source);

  // The shots of `plan` (given one or not): the player's fixed-rate update
  // is switched off so that it stays where it is put, and the tree quits
  // with the run's exit code when they are done.
  static eng::Task<> take(eng::SceneTree& tree, Player* player, ShotPlan plan, Saver save, std::string source);

  static glm::vec3 origin_for_eye(const glm::vec3& eye) { return eye - glm::vec3(0.0f, float(EYE_HEIGHT), 0.0f); }
};

}  // namespace walk
