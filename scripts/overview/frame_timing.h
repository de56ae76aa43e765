#pragma once
// The frame-time capture: renders frames of the view that is set and says
// what they cost, as statistics lines that later changes can be measured
// against:
//   FRAMETIME <name> tier=<tier> frames=N ms=min/median/max cpu=<ms> draws=D tris=<k>
//   FRAMEPASS <name> shadow0=<ms>/<draws>/<k tris> ... interface=...
// ms: the renderer's wall time to the finished picture, each pass finished
// on the device before the next begins (medians by pass); cpu: the median
// of our own CPU time per frame, measured with GL submission off.
#include <string>

#include "engine/core/task.h"

namespace eng {
class SceneTree;
}

namespace ov {

inline constexpr int FRAME_TIMING_MAX_FRAMES = 1000;

eng::Task<> time_frames(eng::SceneTree& tree, std::string name, int frames);

}  // namespace ov
