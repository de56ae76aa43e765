#pragma once
// Touch controls of the first-person player: on the left half of the screen
// a floating move stick centred where the finger lands, on the right half a
// look area where one finger turns the view. The widget covers the screen,
// draws only the stick, and lets every touch and click through.
#include <string>

#include <glm/vec2.hpp>

#include "engine/scene/scene_file.h"
#include "engine/ui/control.h"

namespace walk {

class Player;

class TouchControls : public eng::Control, public eng::SceneConfigurable {
 public:
  explicit TouchControls(std::string name = "TouchControls");

  // Settings (scene file properties of the same names).
  std::string player_path;
  float stick_radius = 110.0f;  // pixels: full deflection, and the ring drawn

  static constexpr float KNOB_RADIUS = 42.0f;  // pixels
  static constexpr int RING_POINTS = 48;

  void ready() override;
  void input(eng::InputEvent& e) override;
  void configure(const eng::Json& properties) override;

  Player* player() const { return _player; }
  int move_finger() const { return _move_finger; }
  int look_finger() const { return _look_finger; }
  // Where the knob is drawn (pixels): the origin plus the deflection held
  // to the ring.
  glm::vec2 knob_position() const;

 protected:
  void draw(eng::CanvasPainter& p) override;

 private:
  float _width_px() const;
  Player* _player = nullptr;
  int _move_finger = -1;
  glm::vec2 _move_origin{0.0f};
  glm::vec2 _move_pos{0.0f};
  int _look_finger = -1;
};

}  // namespace walk
