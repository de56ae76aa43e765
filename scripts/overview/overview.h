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

  // --- Labels and the information panel ---
  struct LabelEntry {
    eng::Label3D* node;
    LabelRecord data;
  };
  struct InfoData {
    enum class Kind { None, Place, About, Follow } kind = Kind::None;
    LabelRecord place;
  };
  std::vector<LabelEntry> _labels;
  bool labels_on = true;
  std::string _highlight;
  InfoData _info_data;
  // The follow mode, the tour, the quiz and the minimap, once installed.
  Activities activities;
  void _make_labels();
  void _update_labels();
  std::string _label_at(glm::vec2 pos) const;
  void _show_info(const LabelRecord& d, bool fly);
  void _show_about();
  void _info_wide(bool about);
  bool info_showing() const;

  // --- Interface ---
  // The About panel's link: section "about", key "url" of the settings
  // file, else this address.
  static constexpr const char* DEFAULT_LINK_URL = "https://en.wikipedia.org/wiki/Persepolis";
  static std::string link_url();
  eng::CanvasLayer* _layer = nullptr;
  eng::Control* _ui = nullptr;
  eng::PanelContainer* _info = nullptr;
  eng::Label* _info_title = nullptr;
  eng::Label* _info_text = nullptr;
  eng::LinkButton* _link = nullptr;
  eng::Label* _hour_label = nullptr;
  eng::HSlider* _slider = nullptr;
  eng::SwitchButton* _today_btn = nullptr;
  eng::Label* _help = nullptr;
  eng::Label* _title = nullptr;
  void _build_ui();
  std::string _lang() const;
  void _set_language(const std::string& l);

  // The sun's shadow reach for a rig distance.
  static float shadow_distance_for(float dist, bool mobile);

  // ===================================================================
  // Crowds: figures on baked routes and the camp's props
  // (scripts/overview/overview_agents.cpp).
  struct AgentKind {
    const char* kind;
    const char* builder;  // "person", "animal", else a vehicle
    float stride, leg_swing, arm_swing, bob;
    float far_range;  // draw distance of the far batches, metres
  };
  static constexpr std::array<AgentKind, 23> AGENT_KINDS = {{
      {"persian", "person", 1.5f, 0.45f, 0.35f, 0.035f, 1600.0f},
      {"immortal", "person", 1.5f, 0.45f, 0.3f, 0.035f, 1600.0f},
      {"mede", "person", 1.5f, 0.5f, 0.4f, 0.035f, 1600.0f},
      {"mede_guard", "person", 1.5f, 0.5f, 0.35f, 0.035f, 1600.0f},
      {"tunic", "person", 1.45f, 0.5f, 0.4f, 0.035f, 1600.0f},
      {"worker", "person", 1.4f, 0.5f, 0.4f, 0.035f, 1600.0f},
      {"porter", "person", 1.3f, 0.45f, 0.2f, 0.04f, 1600.0f},
      {"shepherd", "person", 1.4f, 0.5f, 0.35f, 0.035f, 1600.0f},
      {"woman", "person", 1.3f, 0.4f, 0.35f, 0.03f, 1600.0f},
      {"saka", "person", 1.5f, 0.5f, 0.4f, 0.035f, 1600.0f},
      {"gift", "person", 1.4f, 0.45f, 0.0f, 0.03f, 1600.0f},
      {"bare", "person", 1.4f, 0.5f, 0.0f, 0.03f, 1600.0f},
      {"horse", "animal", 2.8f, 0.45f, 0.0f, 0.05f, 1800.0f},
      {"rider", "animal", 3.2f, 0.5f, 0.0f, 0.06f, 2000.0f},
      {"donkey", "animal", 1.4f, 0.45f, 0.0f, 0.04f, 1700.0f},
      {"camel", "animal", 3.0f, 0.4f, 0.0f, 0.06f, 2200.0f},
      {"dromedary", "animal", 3.0f, 0.4f, 0.0f, 0.06f, 2200.0f},
      {"zebu", "animal", 1.7f, 0.4f, 0.0f, 0.04f, 1700.0f},
      {"lioness", "animal", 1.4f, 0.45f, 0.0f, 0.03f, 1500.0f},
      {"sheep", "animal", 0.9f, 0.5f, 0.0f, 0.03f, 1100.0f},
      {"bird", "animal", 1.0f, 0.0f, 0.0f, 0.0f, 1500.0f},
      {"chariot", "vehicle", 3.2f, 0.5f, 0.0f, 0.03f, 2400.0f},
      {"cart", "vehicle", 1.7f, 0.35f, 0.0f, 0.02f, 2200.0f},
  }};
  // The kind's row of AGENT_KINDS, or null.
  static const AgentKind* agent_kind(std::string_view kind);
  static constexpr float AGENT_CHUNK = 250.0f;       // cell of the near batches
  static constexpr float AGENT_FAR_CHUNK = 1000.0f;  // cell of the far batches
  static constexpr float LONG_ROUTE = 300.0f;        // a longer route box gets near batches of its own
  static constexpr std::array<const char*, 6> TENT_COLOURS = {"e9e1cf", "d8c7a1", "c9a877",
                                                              "e2d6b8", "b98a5a", "ece4d0"};
  static constexpr std::array<const char*, 6> NOBLE_TENTS = {"5d2a6e", "9e1f2c", "2a3f8f",
                                                             "b8862a", "2f7f78", "e9e1cf"};
  static constexpr const char* ROYAL_TENT_CLOTH = "f4f1ea";
  static constexpr const char* PROP_THIRD_COLOUR = "d9a83a";

  // A procession the follow mode can follow.
  struct Procession {
    int row = 0;          // route row
    double phase = 0.0;   // seconds
    double arrive = 0.0;  // route time of its arrival, seconds
    int nation = 0;       // index into the delegation list
  };
  struct RoutePos {
    glm::vec3 pos{0.0f};  // scene frame
    double tau = 0.0;     // route time, seconds
  };
  using AgentRow = const eng::OrderedJson*;
  using AgentCell = std::array<int, 3>;
  // kind -> cell -> agent rows, each in order of first insertion.
  using AgentBuckets = InsertionMap<std::string, InsertionMap<AgentCell, std::vector<AgentRow>>>;

  std::vector<float> _route_data;  // the route image, 8 reals per key frame
  int _route_k = 64;               // key frames per route
  std::vector<Procession> _files;
  std::shared_ptr<eng::Texture> _route_tex;

  // Where the figure of a route row and phase stands at sim_time.
  RoutePos route_pos(int row, double phase) const;
  void _place_agents();
  static void _bucket(AgentBuckets& d, const std::string& kind, const AgentCell& c, AgentRow a);
  eng::MultiMeshInstance3D* _agent_mmi(std::shared_ptr<eng::Mesh> mesh, const std::vector<AgentRow>& list,
                                       const eng::OrderedJson& bbox, float range, bool shadows);
  std::shared_ptr<eng::ShaderMaterial> _agent_material(const std::string& kind, std::shared_ptr<eng::Texture> routes,
                                                       int k, bool routed = true, int lod = 0) const;
  void _place_props(const eng::OrderedJson& data);
  void _flames(const std::vector<eng::Transform3D>& xforms);
  // Six hex digits -> colour (alpha 1); packed as r * 65536 + g * 256 + b.
  static glm::vec4 _hexcol(std::string_view h);
  static double _packcol(std::string_view h);
  // End of crowds.

 private:
  eng::Task<> _maybe_shots();
  eng::Task<> _one_shot_mode(const std::string& arg);
  void _prepare_view_captures();
  int _label_index_at(glm::vec2 pos) const;
  void _show_panel(const std::string& title, const std::string& text);
  void _hide_info();
  void _on_hour_shown(double h);
  std::unique_ptr<Lighting> lighting_;
  std::unique_ptr<SiteMaterials> materials_;
  std::unique_ptr<InstancedPlacement> instances_;
  std::unique_ptr<ThenAndNow> then_now_;
  std::unique_ptr<Terrain> terrain_;
};

}  // namespace ov
