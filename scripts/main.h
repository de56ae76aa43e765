#pragma once
// The root of the walk-through scene: a first-person walk through a detailed
// slice of the terrace on the festival afternoon. Its scene file gives it
// "World" (everything built here goes under it) and "Player". The start
// hook builds the light, the site with its colliders, the kit instances in
// cells, the interior haze and the player's start pose; every frame the
// automatic exposure is raised inside the halls and under the roofs. Last
// in the start come the first-person captures ("--shot=", "--shots=").
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/node3d.h"
#include "engine/io/json.h"
#include "scripts/sun.h"

namespace eng {
class CameraAttributes;
class DirectionalLight3D;
class Environment;
class MeshInstance3D;
}  // namespace eng

namespace walk {

class Player;

class Main : public eng::Node3D {
 public:
  static constexpr const char* SITE_DIR = "assets/models/site/";
  static constexpr const char* KIT_DIR = "assets/models/kit/";
  static constexpr const char* LAYOUT = "data/layout/slice.json";
  static constexpr const char* BAKED_SCENE = "scenes/site_static.json";
  static constexpr const char* PRESET = "nowruz_afternoon";
  static constexpr float CHUNK = 24.0f;
  static constexpr float EXPOSURE_SCALE = 0.55f;
  static constexpr double ROOF_CELL = 2.0;
  // Site meshes wider than this are drawn in square cells of the second
  // size, so that the land kilometres around is culled and simplified by
  // distance instead of drawn whole.
  static constexpr float LARGE_MESH = 1000.0f;
  static constexpr float LARGE_MESH_CELL = 1000.0f;
  // Site mesh nodes that cast no shadow: the columns of the Apadana hall
  // stand in the shadow of its roof, and are a good part of the frame's
  // triangles in every shadow cascade.
  static constexpr const char* UNSHADOWED_PREFIX = "column_apadana_hall_";
  // Where the visitor starts: the foot pavement of the Grand Stairway
  // (site frame), facing grid east.
  static constexpr double START_X = -214.0, START_Y = 184.1, START_Z = 0.3;
  static constexpr double START_YAW_DEGREES = -90.0;
  // The extra hall column of "--probetest" (site frame).
  static constexpr double PROBE_X = -130.5 + 4.3, PROBE_Y = 57.6 + 4.3, PROBE_Z = 14.61;

  struct VisEnd {
    const char* key;
    float distance;
  };
  static constexpr std::array<VisEnd, 20> VIS_END = {{
      {"merlon", 450.0f},          {"relief_guards", 160.0f},      {"relief_guards_l", 160.0f},
      {"relief_rosettes", 160.0f}, {"relief_lion_bull", 160.0f},   {"relief_lion_bull_l", 160.0f},
      {"relief_farvahar", 200.0f}, {"relief_deleg_a", 160.0f},     {"relief_deleg_a_l", 160.0f},
      {"relief_deleg_b", 160.0f},  {"relief_deleg_b_l", 160.0f},   {"relief_deleg_c", 160.0f},
      {"relief_deleg_c_l", 160.0f}, {"relief_nobles", 160.0f},     {"relief_nobles_l", 160.0f},
      {"brazier", 120.0f},         {"veg_grass", 70.0f},           {"veg_shrub", 260.0f},
      {"veg_tree", 2500.0f},       {"veg_cypress", 2500.0f},
  }};
  static constexpr std::array<const char*, 3> NO_SHADOW = {"veg_grass", "veg_shrub", "brazier"};

  // A site-frame box of an interior and the exposure boost inside it.
  struct Interior {
    double x0, y0, z0, x1, y1, z1, boost;
  };
  static constexpr std::array<Interior, 5> INTERIORS = {{
      {-160.8, 170.3, 11.74, -131.8, 199.2, 30.0, 1.4},   // Gate of All Nations
      {-161.0, 27.1, 14.61, -100.0, 88.1, 36.0, 4.0},     // Apadana hall
      {-161.0, 88.1, 14.61, -100.0, 101.0, 36.0, 1.6},    // north portico
      {-189.6, 25.0, 14.61, -161.0, 87.1, 36.0, 1.6},     // west portico
      {-100.0, 25.0, 14.61, -74.7, 87.1, 36.0, 1.6},      // east portico
  }};

  // A cell of the roof index: the covered height range and its boost.
  struct RoofCell {
    double z_lo, z_hi, boost;
  };
  using RoofIndex = std::map<std::pair<int, int>, RoofCell>;

  Main();
  ~Main() override;

  // State the other parts of the scene read.
  bool desktop = true;
  eng::Node3D* world = nullptr;
  Player* player = nullptr;
  eng::DirectionalLight3D* sun = nullptr;
  std::shared_ptr<eng::Environment> env;
  std::shared_ptr<eng::CameraAttributes> cam_attr;
  std::optional<SunPreset> _pending_sun;
  double _exposure_boost = 1.0;
  // Shared by every instance of the class; rebuilt at each load.
  static RoofIndex _roofed;

  void ready() override;
  void process(double delta) override;

  // The exposure boost at a site-frame point: the first interior box that
  // holds it strictly, else the roof over its cell, else 1.
  static double interior_boost(const glm::dvec3& site);
  // Rebuilds the roof index from the "roofed" rows of the layout.
  static void _index_roofs(const eng::OrderedJson& rows);
  // The draw distance of a kit key's batches (0: none) and its shadow.
  static float vis_end(const std::string& key);
  static bool casts_shadow(const std::string& key);
  // The cell of a scene-frame origin: floor(x / CHUNK), floor(z / CHUNK).
  static std::pair<int, int> chunk_of(const glm::vec3& origin);

  // Parts of the start hook (main_light.cpp, main_site.cpp).
  void _build_environment(const SunPreset& p);
  void _load_site();
  void _setup_sun();
  void _place_instances();
  void _interior_air();
  void _probe_column();
  void _place_player();
  // The mesh nodes under `node` that get a triangle-mesh collider: all but
  // those named with "nocol" or beginning with "guardian".
  static void _solid_meshes(eng::Node* node, std::vector<eng::MeshInstance3D*>& solid);
  // Draws the large meshes under `node` by cells (their colliders stay
  // whole) and switches off the shadows of the unshadowed nodes.
  static void _site_drawing(eng::Node* node);

 private:
  bool _has(const char* option) const;
  void _site_bounds();
};

}  // namespace walk
