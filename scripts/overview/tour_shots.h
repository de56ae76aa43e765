#pragma once
// Capture modes of the guided tour: a picture of every stop, or of one,
// taken once the camera has arrived and the light has settled.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/task.h"

namespace eng {
class SceneTree;
}

namespace ov {

class Tour;

// The value of "--tourshot=": "<stop>,<png>[,<frames>]".
struct TourShot {
  int index = 0;
  std::string png;
  int frames = 300;
};
std::optional<TourShot> parse_tour_shot(const std::string& value, std::string* error);

// "<dir>/tour_<i, two digits>_<id>.png"
std::string tour_shot_path(const std::string& dir, int i, const std::string& id);

// What the captures need from the scene.
struct TourShotScene {
  std::function<Tour*()> tour;                   // the current tour panel
  std::function<bool()> flying;                  // the camera is on its way
  std::function<void(const std::string&)> save;  // saves the frame just rendered
  // Told each picture the capture owes before its first flight, so that a
  // run cut short names the stops it did not reach (may be empty).
  std::function<void(const std::string&)> expect;
  int settle_ms = 1500;                          // wall-clock time given to each stop at least
};

// Every stop in turn: each entered (stop 0 twice), waited for until the
// camera has stopped and `settle_ms` have passed, then 30 frames more.
// Nothing is flown when `dir` cannot be made.
eng::Task<> take_tour_shots(eng::SceneTree& tree, TourShotScene scene, std::string dir);
// One stop: the tour started there, `frames` frames waited.
eng::Task<> take_tour_shot(eng::SceneTree& tree, TourShotScene scene, TourShot shot);

}  // namespace ov
