#pragma once
// The start of the overview, step by step. With a window on screen every
// step runs in a frame of its own under the loading screen (the title, a
// progress bar weighted by what each step costs, and the step's name in the
// chosen language), so that the window shows the wait and answers a close
// or a resize between steps; the last frame under the screen is the first
// of the finished scene (its shaders compile) and counts to the last step. A statistics line ("START") gives
// what each kind of step cost and what the screen's own frames cost. Without a window nothing would
// see the screen: the steps run at once. A part of the overview root.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/task.h"

namespace eng {
class CanvasLayer;
class Label;
class ProgressBar;
}  // namespace eng

namespace ov {

class Overview;

class Loading {
 public:
  struct Step {
    std::string key;  // its name's key in the string tables ("load.parts")
    float weight;     // its share of the wait: milliseconds of a warm start, measured
    std::function<void()> run;
  };

  explicit Loading(Overview& root) : root_(root) {}

  // Runs the steps, then `done`; `stepwise`: one per frame under the
  // loading screen (at least one step).
  void run(std::vector<Step> steps, bool stepwise, std::function<void()> done);
  // True until `done` has run.
  bool active() const { return active_; }
  // Of the whole start, 0 to 1, and the name shown.
  float progress() const { return progress_; }
  std::string step_text() const;
  eng::CanvasLayer* layer() const { return layer_; }
  eng::ProgressBar* bar() const { return bar_; }

 private:
  eng::Task<> stepwise(std::vector<Step> steps, std::function<void()> done);
  void build_screen();
  void show(float progress, const std::string& key);
  Overview& root_;
  bool active_ = false;
  float progress_ = 0.0f;
  eng::CanvasLayer* layer_ = nullptr;
  eng::Label* step_ = nullptr;
  eng::ProgressBar* bar_ = nullptr;
};

}  // namespace ov
