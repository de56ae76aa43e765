/*
 * Assembles the walkable site in ready() and then adapts the camera's exposure in process(). The
 * steps of ready() run in order: world and player are found or created first, the environment and
 * site come before the kit pieces, and pictures are requested last. For exposure, _index_roofs
 * fills a static map of roofed cells, interior_boost looks a position up in it, and process eases
 * the current boost toward the answer.
 */
#include "scripts/main.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/gltf/gltf_loader.h"
#include "engine/io/content_root.h"
#include "engine/physics/collision_shape_3d.h"
#include "engine/physics/shape_3d.h"
#include "engine/render/renderer.h"
#include "engine/scene/class_registry.h"
#include "engine/scene3d/camera_3d.h"
#include "engine/scene3d/environment.h"
#include "engine/scene3d/mesh_instance_3d.h"
#include "scripts/player.h"
#include "scripts/shot.h"
#include "scripts/site_frame.h"

namespace walk {

ENG_REGISTER_NODE_CLASS("scripts/main", Main);

Main::RoofIndex Main::_roofed;

Main::Main() : eng::Node3D("Main") {}
Main::~Main() = default;

bool Main::_has(const char* option) const { return tree() && tree()->has_arg(option); }

void Main::ready() {
  auto* renderer = tree()->service<eng::Renderer>();
  // Without a renderer service the scene counts as desktop.
  desktop = !renderer || renderer->tier() == eng::RendererTier::Desktop;
  world = dynamic_cast<eng::Node3D*>(find_child("World", false));
  if (!world) world = add_new<eng::Node3D>("World");
  player = Player::ensure_in(*this);

  // 1. Light and air from the festival afternoon.
  auto preset = Sun::PRESETS.find(PRESET);
  _build_environment(preset != Sun::PRESETS.end() ? preset->second : SunPreset{});
  // 2. The site, its colliders and the sun.
  _load_site();
  _setup_sun();
  // 3. The kit pieces of the layout and the column colliders.
  _place_instances();
  // 4. Haze in the halls.
  if (env && env->volumetric_fog_enabled) _interior_air();
  // 5. The visitor at the foot of the stairway.
  _place_player();
  // 6. The extra column that tests the light inside the hall.
  if (_has("--probetest")) _probe_column();
  // 7. Scripted pictures, when the command line asks for them.
  Shot::maybe_take(*this, "walk");
}

void Main::_place_player() {
  player->set_yaw(glm::radians(START_YAW_DEGREES));
  player->place(site::site_to_scene(START_X, START_Y, START_Z));
  _site_bounds();
}

void Main::_probe_column() {
  std::string path = std::string(KIT_DIR) + "column_apadana_hall.glb";
  if (!eng::ContentRoot::exists(path)) {
    eng::log_warning("site: missing kit asset " + path);
    return;
  }
  std::string err;
  auto col = eng::instance_gltf(path, &err);
  if (!col) {
    eng::log_warning("site: " + err);
    return;
  }
  col->set_name("ProbeColumn");
  col->set_position(site::site_to_scene(PROBE_X, PROBE_Y, PROBE_Z));
  world->add_child(std::move(col));
}

void Main::process(double delta) {
  auto* cam = eng::Camera3D::current_in(tree()->root());
  if (!cam || !cam_attr) return;
  const glm::vec3 p = cam->global_position();
  const double target = interior_boost(site::scene_to_site(p));
  // Exponential easing, so the pace hardly depends on the frame rate: a delta of 1/60 s closes
  // about 2% of the gap, and a full second about 70%. The factor stays below 1, so a long frame
  // cannot overshoot the target.
  _exposure_boost += (target - _exposure_boost) * (1.0 - std::exp(-1.2 * delta));
  cam_attr->auto_exposure_scale = float(EXPOSURE_SCALE * _exposure_boost);
}

// The listed interiors win over the roof cells, and the first one that contains the point decides.
// Outside both, the boost is a neutral 1.0.
double Main::interior_boost(const glm::dvec3& s) {
  for (const Interior& b : INTERIORS)
    if (b.x0 < s.x && s.x < b.x1 && b.y0 < s.y && s.y < b.y1 && b.z0 < s.z && s.z < b.z1) return b.boost;
  // floor, unlike a plain cast, keeps negative coordinates in the cells that _index_roofs gave
  // them.
  auto it = _roofed.find({int(std::floor(s.x / ROOF_CELL)), int(std::floor(s.y / ROOF_CELL))});
  if (it != _roofed.end() && it->second.z_lo - 0.5 < s.z && s.z < it->second.z_hi) return it->second.boost;
  return 1.0;
}

void Main::_index_roofs(const eng::OrderedJson& rows) {
  _roofed.clear();
  if (!rows.is_array()) return;
  for (const auto& r : rows) {
    if (!r.is_array() || r.size() < 7) continue;
    double v[7];
    bool ok = true;
    for (std::size_t i = 0; i < 7; ++i) {
      // Once one value is not a number, ok stays false, get is not called again and the row is
      // skipped.
      ok = ok && r[i].is_number();
      v[i] = ok ? r[i].get<double>() : 0.0;
    }
    if (!ok) continue;
    const RoofCell cell{v[4], v[5], v[6]};
    // The upper bound is exclusive: a roof from 2 to 5 cell widths fills cells 2, 3 and 4, while
    // one ending at 5.2 also takes cell 5.
    const int i0 = int(std::floor(v[0] / ROOF_CELL)), i1 = int(std::ceil(v[2] / ROOF_CELL)) - 1;
    const int j0 = int(std::floor(v[1] / ROOF_CELL)), j1 = int(std::ceil(v[3] / ROOF_CELL)) - 1;
    for (int i = i0; i <= i1; ++i)
      for (int j = j0; j <= j1; ++j) {
        auto [it, fresh] = _roofed.try_emplace({i, j}, cell);
        // Where roofs overlap, the cell with the higher boost replaces the whole entry, heights
        // included; on a tie the earlier row stays.
        if (!fresh && cell.boost > it->second.boost) it->second = cell;
      }
  }
}

float Main::vis_end(const std::string& key) {
  for (const VisEnd& v : VIS_END)
    if (key == v.key) return v.distance;
  return 0.0f;
}

bool Main::casts_shadow(const std::string& key) {
  return std::find(NO_SHADOW.begin(), NO_SHADOW.end(), key) == NO_SHADOW.end();
}

std::pair<int, int> Main::chunk_of(const glm::vec3& origin) {
  // Rounding down puts an x just below 0 in chunk -1. Truncation would put it in chunk 0 and make
  // that chunk twice as wide.
  return {int(std::floor(origin.x / CHUNK)), int(std::floor(origin.z / CHUNK))};
}

}  // namespace walk
