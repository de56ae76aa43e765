#pragma once
// The overview's capture modes: scripted views ("--ov=", "--ovs=") rendered
// to PNG files with frame statistics, for use without anyone at the
// controls. A part of the overview root, started last in its start order.
#include <string>

#include "engine/core/task.h"

namespace eng {
class DirectionalLight3D;
class SceneTree;
}

namespace ov {

class Overview;
class CaptureReport;

// Saves the frame just rendered and says so ("shot saved <path>", then
// `note`). A picture that cannot be made or written is reported as such,
// under `source` (and `why` set), never as saved.
bool save_capture(eng::SceneTree& tree, const std::string& path, const std::string& note = {},
                  std::string* why = nullptr, const std::string& source = "overview");
// The frame's statistics after a picture: "SHOTPERF fps=… draws=… tris=…k".
void print_shot_perf(eng::SceneTree& tree);

// The frame's cost by class of content: the base frame, then each class
// hidden in turn ("perf_" + agents, trees, houses, details, parts, terrain;
// last the sun's shadows), four frames each; prints and returns the
// "SPLIT" line, then the same for the shadow maps alone ("SPLITSHADOWS",
// printed only). Every node hidden gets back the visibility it had.
eng::Task<std::string> perf_split(eng::SceneTree& tree, eng::DirectionalLight3D* sun);

class Captures {
 public:
  explicit Captures(Overview& root) : root_(root) {}

  // Runs the capture modes that the command line asks for, without waiting
  // for them; the program quits when they end.
  void start();

 private:
  eng::Task<> maybe_shots();
  eng::Task<> one_shot_mode(const std::string& arg, CaptureReport& report);
  // "--followshot=<png>[,frames]": follows a delegation, waits, pictures it.
  eng::Task<> follow_shot(const std::string& value, CaptureReport& report);
  void prepare_view_captures();

  Overview& root_;
};

}  // namespace ov
