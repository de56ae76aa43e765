#pragma once
// Stand-ins for the activities and the place map that the overview's
// parts reach through their small public faces: each records what reached it.
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "scripts/overview/activity.h"

namespace ovtest {

class FakeActivity : public ov::Activity {
 public:
  bool showing() const override { return shown; }
  void stop() override { shown = false; }
  void frame(double delta) override { frames.push_back(delta); }
  void click(const std::string& id) override { clicks.push_back(id); }
  bool shown = false;
  std::vector<double> frames;
  std::vector<std::string> clicks;
};

class FakeMap : public ov::PlaceMap {
 public:
  void set_camera(glm::vec2 p, float yaw) override { cameras.push_back({p, yaw}); }
  void mark_visited(const std::string& id) override { visited.push_back(id); }
  std::vector<std::pair<glm::vec2, float>> cameras;
  std::vector<std::string> visited;
};

}  // namespace ovtest
