#pragma once
// Key frames of one route: where a figure is at each moment of its loop.
//
// Each key frame is written as two pixels of four floats: position in the
// scene frame (x, height, z) and time, then four values for the figure
// shader alone:
//   4  heading: yaw in radians of the way the figure faces from this key
//      frame on (positive turns grid east toward grid north; 0 faces grid
//      south, the figure's +z);
//   5  distance walked since the loop began, in metres, so that the stride
//      follows the ground covered and feet do not slide;
//   6  action from this key frame on (see Action in schedule.h);
//   7  speed in metres per second until the next key frame (0 standing).
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "tools/overview/agents/ground.h"
#include "tools/overview/agents/path.h"
#include "tools/overview/agents/schedule.h"

namespace crowd {

struct Key {
  glm::dvec3 p{0.0};  // site frame: x, y, z (z up)
  double t = 0.0;
  double yaw = 0.0, dist = 0.0, speed = 0.0;
  int action = WALK;
  bool has_face = false;
  bool locked = false;  // a stop's start or end: never simplified away
};

using Keys = std::vector<Key>;

// The keys of a figure that walks `back` metres behind the head of a group,
// in the lane whose vertices are given, on the head's schedule. Heights are
// left at 0 (see drape).
Keys follow(const Path& path, const std::vector<glm::dvec2>& lane, const Schedule& schedule, double back);

// Heights from the ground plus `lift`, with key frames added where the
// ground bends away from the straight line between two key frames by more
// than `tolerance`.
void drape(Keys& keys, const Ground& ground, double lift = 0.0, double tolerance = 0.08);
// The same for a flight over the ground at the keys' own heights above it
// (z holds the altitude on entry): no ground following between key frames.
void lift_over(Keys& keys, const Ground& ground);

// Headings, distances and speeds from the positions and times.
void finish(Keys& keys);

// Brings the keys down to at most k by dropping the key frames whose loss
// moves the figure least; pads to exactly k with copies of the last. Fails
// (with a message) when that would move a figure by more than max_error.
bool fit(Keys& keys, int k, double max_error, std::string* error);

// Position of a figure on the keys at route time tau, exactly as the
// overview places it: linear between key frames, waiting at the first
// until its time.
glm::dvec3 position_at(const Keys& keys, double tau);
// The same, returning the index of the key frame in force.
int key_at(const Keys& keys, double tau);

// Yaw of a site-plane direction (see heading above).
double yaw_of(glm::dvec2 dir);

}  // namespace crowd
