#pragma once
// Headless pictures of the walk-through scene for tests: the scene built from
// its scene file over the build's content root, with a GL context and a
// desktop renderer kept for the whole process, frames stepped at 1/60 s, and
// the player's eye put at a pose before a picture.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/scene_tree.h"
#include "engine/resource/image.h"

namespace eng {
class UiSystem;
class Renderer;
}  // namespace eng

namespace walk {
class Main;
class Player;
}  // namespace walk

namespace walktest {

// The renderer of the process (null with `error` set when no GL context).
eng::Renderer* renderer(std::string* error = nullptr);

// Steps one frame of `tree` and renders it with its interface at `size`.
void step_and_render(eng::SceneTree& tree, eng::UiSystem& ui, glm::ivec2 size);

struct Pose {
  glm::vec3 eye;  // scene frame
  float yaw_degrees = 0.0f, pitch_degrees = 0.0f;
};

class WalkScene {
 public:
  // Builds the scene of scenes/walk.json with these user arguments.
  explicit WalkScene(std::vector<std::string> args = {}, glm::ivec2 size = {320, 180});
  ~WalkScene();

  bool ok() const { return main != nullptr; }
  std::string error;

  // Steps and renders frames.
  void frames(int n);
  // Steps and renders frames at another size (warming up the exposure
  // cheaply before a large picture).
  void frames_at(int n, glm::ivec2 at);
  // Holds the player still with its eye at `pose`, lets the exposure settle
  // for `settle` small frames, renders two frames at the scene's size and
  // returns the last (saved as PNG when `path` is given).
  std::shared_ptr<eng::Image> picture(const Pose& pose, int settle, const std::string& path = {});

  eng::SceneTree tree;
  walk::Main* main = nullptr;
  walk::Player* player = nullptr;
  glm::ivec2 size;

 private:
  std::unique_ptr<eng::UiSystem> ui_;
};

// Mean colour and luminance of a region given in fractions of the picture.
glm::vec3 mean_colour(const eng::Image& img, float x0, float y0, float x1, float y1);
float luminance(const glm::vec3& c);

}  // namespace walktest
