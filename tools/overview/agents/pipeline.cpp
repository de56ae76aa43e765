/*
 * Runs the bake in order: festival description, ground, paving size, then bake_festival. Each step
 * returns false at its first failure, with the reason in error if the caller gave one. Ground,
 * bake and stats belong to the caller and may be partly filled after a failure.
 */
#include "tools/overview/agents/pipeline.h"

#include <chrono>
#include <filesystem>

#include "engine/io/json.h"

namespace crowd {
namespace {

bool read_paving(const std::string& path, Paving& p, std::string* error) {
  auto j = eng::load_json_file(path, error);
  if (!j) return false;
  p.nx = eng::json_int(*j, "nx");
  p.ny = eng::json_int(*j, "ny");
  const auto& box = eng::json_member(*j, "box");
  if (p.nx <= 0 || p.ny <= 0 || !box.is_array() || box.size() != 4) {
    if (error) *error = path + ": expected nx, ny (positive) and a box of four numbers";
    return false;
  }
  for (int i = 0; i < 4; ++i) p.box[i] = eng::json_at(box, i);
  return true;
}

}  // namespace

bool bake_from_content(const std::string& festival_path, const std::string& content_dir, bool allow_site_plan,
                       const std::string& paving_rel, Ground& ground, Bake& bake, BakeStats& stats, std::string* error) {
  auto desc = eng::load_json_file(festival_path, error);
  if (!desc) return false;
  auto start = std::chrono::steady_clock::now();
  if (!ground.load(content_dir, error)) return false;
  // Counts the load alone, without any filling in from the site plan.
  stats.ground_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (!ground.has_floor() || !ground.has_heightmap() || !ground.has_terrain_mesh()) {
    if (!allow_site_plan) {
      if (error)
        *error = content_dir + ": the site's " + ground.describe() +
                 " (run the site generators first, or allow the site plan)";
      return false;
    }
    // Must come before bake_festival, which works on this ground.
    ground.complete_from_site_plan();
  }
  int k = eng::json_int(*desc, "K", 64);
  if (k < 2 || k > 1024) {
    if (error) *error = festival_path + ": K must lie between 2 and 1024";
    return false;
  }
  // Replaces whatever bake the caller passed in, so the paving has to be set after this.
  bake = Bake(k);
  std::string paving_path = content_dir + "/" + paving_rel;
  Paving paving;
  if (std::filesystem::exists(paving_path)) {
    // A paving file that exists but cannot be read stops the bake, even where the site plan is
    // allowed.
    if (!read_paving(paving_path, paving, error)) return false;
    bake.set_paving(paving);
  } else if (allow_site_plan) {
    // The paving map's layout in the site plan: the floor grid's box at
    // half-metre texels.
    bake.set_paving({672, 976, {-232.0, -232.0, 104.0, 256.0}});
  }
  std::string err;
  // Uses its own string so that the message can be prefixed with the festival's path.
  if (!bake_festival(*desc, ground, bake, stats, &err)) {
    if (error) *error = festival_path + ": " + err;
    return false;
  }
  return true;
}

}  // namespace crowd
