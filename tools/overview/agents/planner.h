#pragma once
// Finding a way round what stands between two points: a grid search over
// metre cells near the straight line, then the fewest straight legs that
// follow the found way and stay walkable.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

namespace crowd {

// `free(p)`: may a figure's centre stand at p; `clear(a, b)`: is the straight
// walk from a to b possible. Searches within `margin` metres of the line
// from a to b; empty when no way was found.
std::vector<glm::dvec2> plan_walk(glm::dvec2 a, glm::dvec2 b, double margin,
                                  const std::function<bool(glm::dvec2)>& free,
                                  const std::function<bool(glm::dvec2, glm::dvec2)>& clear);

}  // namespace crowd
