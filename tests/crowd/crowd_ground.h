#pragma once
// The ground the crowd tool baked on, rebuilt for the tests from the same
// content root: the site's floor grid, height map and terrain (or the site
// plan where they are missing, as the tool does), the festival's passages,
// columns and walls, and the baked props as obstacles.
#include <memory>
#include <string>

#include "engine/io/json.h"
#include "tools/overview/agents/ground.h"
#include "tools/overview/agents/walkability.h"

namespace crowd_test {

struct CrowdGround {
  crowd::Ground ground;
  std::unique_ptr<crowd::Walkability> walk;
};

// False with a message when the content root's ground cannot be read.
bool load_ground(const std::string& content_dir, const eng::Json& agents_json, CrowdGround& out, std::string* error);

// The festival description in the source tree.
std::string festival_path();

}  // namespace crowd_test
