#pragma once
// Lines and places of the land outside the terrace that both the part
// models and the instance data use: the ramparts and their towers.
#include <vector>

#include <glm/glm.hpp>

namespace content {

// Height of the royal garden pavilion's floor above the ground.
inline constexpr float kPavilionFloor = 0.6f;

// The mountain rampart from the terrace's north-east corner round the tombs.
const std::vector<glm::vec2>& mountain_rampart();
// Its towers, every 25 m along it.
std::vector<glm::vec2> rampart_towers();
// The north rampart along the terrace's north edge (its centre line).
const std::vector<glm::vec2>& north_rampart();

}  // namespace content
