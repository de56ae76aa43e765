#pragma once
// The faces that the overview root sees of the parts that lead the visitor:
// the follow mode, the tour and the quiz (each an `Activity`) and the
// minimap (a `PlaceMap`). Each part implements its face and is installed
// in the root's `activities` when it is made; the root asks them at fixed
// points of its frame and of a click, and works the same while any is
// absent.
#include <string>

#include <glm/vec2.hpp>

namespace ov {

class Activity {
 public:
  virtual ~Activity() = default;
  // Its panel shows (the tour, the quiz) or it runs (the follow mode).
  virtual bool showing() const = 0;
  // Ends it at once: another activity starts, and they exclude one another.
  virtual void stop() = 0;
  // Its duty in the root's frame while it shows, before the rig moves.
  virtual void frame(double delta) { (void)delta; }
  // A click on the scene while it shows, with the id of the label under
  // it ("" for none). The quiz takes every click while its panel shows.
  virtual void click(const std::string& label_id) { (void)label_id; }
};

class PlaceMap {
 public:
  virtual ~PlaceMap() = default;
  // The camera's site-plane target point and yaw (radians), every frame
  // after the rig has moved.
  virtual void set_camera(glm::vec2 site_point, float yaw) = 0;
  // A place shown in the information panel.
  virtual void mark_visited(const std::string& id) = 0;
};

// The installed parts; any may be absent.
struct Activities {
  Activity* follow = nullptr;
  Activity* tour = nullptr;
  Activity* quiz = nullptr;
  PlaceMap* map = nullptr;
};

}  // namespace ov
