#pragma once
// The root of the bird's-eye scene. It needs no other node in its scene: it
// creates everything else as its children in its start hook, and runs the
// per-frame duties of the scene's parts in a fixed order.
#include <array>
#include <string>

#include "engine/core/node3d.h"

namespace ov {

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

  bool mobile = false;
  float chunk = 480.0f;
  float agent_lod_near = 260.0f;
  double sim_time = 0.0;

  void ready() override;
  void process(double delta) override;

 private:
  void _load_parts();
};

}  // namespace ov
