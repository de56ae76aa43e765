#pragma once
// The overview's camera rig: holds its camera on a sphere around a target
// near the ground (yaw, pitch, distance). Input and flights change target
// values; every frame the shown state eases toward them and the camera is
// placed from it, never below the ground. A press and release that hardly
// moved is reported as `clicked`.
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/node3d.h"
#include "engine/core/signal.h"

namespace eng {
class Camera3D;
}

namespace ov {

class OrbitCamera : public eng::Node3D {
 public:
  OrbitCamera();

  // The camera's far plane: beyond it from its target, nothing of the site
  // is drawn.
  static constexpr float FAR_PLANE = 40000.0f;

  // Settings.
  float min_dist = 30.0f;
  float max_dist = 7000.0f;

  // Shown state (scene frame, radians, metres).
  glm::vec3 target{-120.0f, 12.0f, -60.0f};
  float yaw;
  float pitch;
  float dist = 1150.0f;

  // Target values toward which the shown state eases.
  glm::vec3 _t_target;
  float _t_yaw, _t_pitch, _t_dist;

  eng::Camera3D* cam = nullptr;
  float lens_shift = 0.0f;
  float _lens = 0.0f;
  // Ground height (scene y) under a scene x, z.
  std::function<float(float, float)> ground_height = [](float, float) { return 0.0f; };

  eng::Signal<glm::vec2> clicked;

  void ready() override;
  void process(double delta) override;
  void unhandled_input(eng::InputEvent& event) override;

  void set_view(const glm::vec3& t, float yaw_deg, float pitch_deg, float d, bool instant = true);
  // Starts a flight (replacing a running one); returns its duration in seconds.
  float fly_to(const glm::vec3& t, float d, float pitch_deg = -35.0f, std::optional<float> yaw_deg = {});
  bool is_flying() const { return _fly_t >= 0.0f; }

  // Direction helpers from a yaw.
  static glm::vec3 forward_of(float yaw);
  static glm::vec3 right_of(float yaw);
  static glm::vec3 view_dir(float yaw, float pitch);

  // Pointer state, readable for tests.
  bool _drag_pan = false, _drag_rot = false;
  glm::vec2 _press_pos{0.0f};
  float _moved = 0.0f;
  std::vector<std::pair<int, glm::vec2>> _touches;  // in the order they began
  float _pinch_d = 0.0f, _pinch_a = 0.0f;
  glm::vec2 _pinch_c{0.0f};

  struct View {
    glm::vec3 t;
    float d, p, y;
  };
  float _fly_t = -1.0f;
  View _fly_from{}, _fly_to{};
  float _fly_len = 2.2f;

  void _apply();
  void _pan_pixels(glm::vec2 r);
  void _zoom_at(glm::vec2 screen, float k);
  void _clamp_target();
  // A distance asked for by input, held within the limits, or within the
  // current distance where that already lies beyond them.
  float _input_dist(float d) const;
  void _pinch_reset();

 private:
  float viewport_height() const;
  void end_flight() { _fly_t = -1.0f; }
};

}  // namespace ov
