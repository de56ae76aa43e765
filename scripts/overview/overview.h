#pragma once
// The root of the bird's-eye scene. It needs no other node in its scene: it
// creates everything else as its children in its start hook, through its
// parts, and runs the parts' per-frame duties in a fixed order. It offers
// the operations that several parts call by name; everything else lives in
// a part (docs/architecture.md).
#include <memory>
#include <string>

#include "engine/core/node3d.h"
#include "scripts/overview/activity.h"
#include "scripts/overview/place_labels.h"
#include "scripts/site_frame.h"

namespace ov {

class OrbitCamera;
class Lighting;
class SiteMaterials;
class InstancedPlacement;
class ThenAndNow;
class Crowds;
class Labels;
class Follow;
class Interface;
class Captures;
class GuidedTour;
class Terrain;
class Keys;
class Kiosk;
class Loading;

class Overview : public eng::Node3D {
 public:
  static constexpr const char* OV = "data/overview/";
  static constexpr const char* SITE_DIR = "assets/models/site/";
  static constexpr const char* KIT_DIR = "assets/models/kit/";
  static constexpr const char* LAYOUT = "data/layout/slice.json";
  static constexpr float PARTS_LOD_BIAS = 0.25f;
  // The first view (Home): target in the site frame, yaw, pitch, distance.
  static constexpr double HOME_X = -330.0, HOME_Y = 60.0, HOME_Z = 8.0;
  static constexpr float HOME_YAW = -62.0f, HOME_PITCH = -30.0f, HOME_DIST = 1250.0f;

  Overview();
  ~Overview() override;

  static glm::vec3 site_to_scene(double x, double y, double z) { return site::site_to_scene(x, y, z); }
  // The sun's shadow reach for a rig distance.
  static float shadow_distance_for(float dist, bool mobile);

  // State the parts read: the renderer tier and what it shapes, the
  // simulation clock, the camera rig.
  bool mobile = false;
  float chunk = 480.0f;
  float agent_lod_near = 260.0f;
  double sim_time = 0.0;
  OrbitCamera* rig = nullptr;
  // The follow mode, the tour, the quiz and the minimap, once installed.
  Activities activities;

  void ready() override;
  void process(double delta) override;
  void input(eng::InputEvent& e) override;
  void unhandled_input(eng::InputEvent& e) override;

  // Operations the parts call.
  // Applies an hour to everything it drives; eases to one over seconds.
  void _set_hour(double h);
  void ease_hour(double to, double seconds);
  double hour() const;
  // The paint switch: painted colour, or the bare material (always bare in
  // now mode).
  void set_painted(bool on);
  // Today's ruins, or the festival day.
  void set_now(bool on);
  bool now_mode() const;
  // The place shown in the information panel (the camera flies there when
  // `fly`); the About text.
  void _show_info(const LabelRecord& d, bool fly);
  void _show_about();
  // Home: the follow mode and the tour stop, and the camera flies back to
  // the first view.
  void go_home();
  // A click on the scene (the rig's `clicked`): the quiz's while it shows,
  // else a label's or none.
  void _on_click(glm::vec2 screen);
  // Ground height (scene y) under a scene point: the rig's ground.
  float _ground_height(float x, float z);

  // The parts.
  Lighting& lighting() { return *lighting_; }
  SiteMaterials& materials() { return *materials_; }
  InstancedPlacement& instances() { return *instances_; }
  ThenAndNow& then_now() { return *then_now_; }
  Crowds& crowds() { return *crowds_; }
  Labels& labels() { return *labels_; }
  Follow& follow() { return *follow_; }
  Interface& interface() { return *interface_; }
  GuidedTour& tour() { return *tour_; }
  Terrain& terrain() { return *terrain_; }
  Keys& keys() { return *keys_; }
  Kiosk& kiosk() { return *kiosk_; }
  Loading& loading() { return *loading_; }

 private:
  // One of the terrace parts, with its materials replaced and its ruin
  // state recorded.
  void load_part(const char* name);

  std::unique_ptr<Follow> make_follow();
  std::unique_ptr<Lighting> lighting_;
  std::unique_ptr<SiteMaterials> materials_;
  std::unique_ptr<InstancedPlacement> instances_;
  std::unique_ptr<ThenAndNow> then_now_;
  std::unique_ptr<Crowds> crowds_;
  std::unique_ptr<Labels> labels_;
  std::unique_ptr<Follow> follow_;
  std::unique_ptr<Interface> interface_;
  std::unique_ptr<GuidedTour> tour_;
  std::unique_ptr<Captures> captures_;
  std::unique_ptr<Terrain> terrain_;
  std::unique_ptr<Keys> keys_;
  std::unique_ptr<Kiosk> kiosk_;
  std::unique_ptr<Loading> loading_;
};

}  // namespace ov
