#pragma once
// The root of the bird's-eye scene. It needs no other node in its scene: it
// creates everything else as its children in its start hook, and runs the
// per-frame duties of the scene's parts in a fixed order.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node3d.h"
#include "engine/core/task.h"
#include "engine/core/tween.h"
#include "engine/resource/material.h"
#include "engine/io/json.h"
#include "scripts/overview/activity.h"
#include "scripts/overview/insertion_map.h"
#include "scripts/overview/place_labels.h"
#include "scripts/site_frame.h"

namespace eng {
class Environment;
class PhysicalSkyMaterial;
class DirectionalLight3D;
class OmniLight3D;
class Label3D;
class CanvasLayer;
class Control;
class Label;
class PanelContainer;
class LinkButton;
class Button;
class HSlider;
class OptionButton;
class SwitchButton;
class ShaderMaterial;
class MeshInstance3D;
class MultiMeshInstance3D;
class Mesh;
class Texture;
class PhysicsWorld;
class MultiMeshInstance3D;
}  // namespace eng

namespace ov {

class OrbitCamera;
class Lighting;
class SiteMaterials;
class InstancedPlacement;
class ThenAndNow;
class Crowds;
class Labels;
class Interface;
class Captures;
class Terrain;

class Overview : public eng::Node3D {
 public:
  static constexpr const char* OV = "data/overview/";
  static constexpr const char* SITE_DIR = "assets/models/site/";
  static constexpr const char* KIT_DIR = "assets/models/kit/";
  static constexpr const char* LAYOUT = "data/layout/slice.json";
  static constexpr std::array<const char*, 13> PARTS = {
      "terrace", "stairway", "gate", "apadana", "columns", "stairs_m4", "army_street",
      "tombs", "ov_palaces", "ov_garden", "ov_canals", "ov_fort", "ov_ajori"};
  static constexpr float PARTS_LOD_BIAS = 0.25f;

  Overview();
  ~Overview() override;

  static glm::vec3 site_to_scene(double x, double y, double z) { return site::site_to_scene(x, y, z); }

  // State other parts of the scene read or change.
  bool mobile = false;
  float chunk = 480.0f;
  float agent_lod_near = 260.0f;
  double sim_time = 0.0;
  OrbitCamera* rig = nullptr;

  void ready() override;
  void process(double delta) override;

  float _ground_height(float x, float z);
  Terrain& terrain() { return *terrain_; }
  Lighting& lighting() { return *lighting_; }
  SiteMaterials& materials() { return *materials_; }
  InstancedPlacement& instances() { return *instances_; }
  ThenAndNow& then_now() { return *then_now_; }
  Crowds& crowds() { return *crowds_; }
  Labels& labels() { return *labels_; }
  Interface& interface() { return *interface_; }
  void _load_parts();
  // The paint switch: painted colour, or the bare material (always bare in
  // now mode).
  void set_painted(bool on);
  // Today's ruins, or the festival day.
  void set_now(bool on);
  bool now_mode() const;
  // Applies an hour to everything it drives; eases to one over seconds.
  void _set_hour(double h);
  void ease_hour(double to, double seconds);
  double hour() const;
  void unhandled_input(eng::InputEvent& e) override;
  void _on_click(glm::vec2 screen);

  // The place shown in the information panel (the camera flies there when
  // `fly`); the About text.
  void _show_info(const LabelRecord& d, bool fly);
  void _show_about();
  // The follow mode, the tour, the quiz and the minimap, once installed.
  Activities activities;

  // The sun's shadow reach for a rig distance.
  static float shadow_distance_for(float dist, bool mobile);


 private:
  std::unique_ptr<Lighting> lighting_;
  std::unique_ptr<SiteMaterials> materials_;
  std::unique_ptr<InstancedPlacement> instances_;
  std::unique_ptr<ThenAndNow> then_now_;
  std::unique_ptr<Crowds> crowds_;
  std::unique_ptr<Labels> labels_;
  std::unique_ptr<Interface> interface_;
  std::unique_ptr<Captures> captures_;
  std::unique_ptr<Terrain> terrain_;
};

}  // namespace ov
