#include "tests/crowd/crowd_ground.h"

#include "tests/support/test_support.h"
#include "tools/overview/agents/bake.h"
#include "tools/overview/agents/festival.h"

namespace crowd_test {

std::string festival_path() { return test::source_dir() + "/tools/overview/agents/festival.json"; }

bool load_ground(const std::string& content_dir, const eng::Json& agents_json, CrowdGround& out, std::string* error) {
  if (!out.ground.load(content_dir, error)) return false;
  if (!out.ground.has_floor() || !out.ground.has_heightmap() || !out.ground.has_terrain_mesh())
    out.ground.complete_from_site_plan();
  auto desc = eng::load_json_file(festival_path(), error);
  if (!desc) return false;
  // The festival's own rules of the site (passages, columns, walls).
  crowd::Bake bake(2);
  crowd::BakeStats stats;
  crowd::Festival f(*desc, out.ground, bake, stats);
  crowd::bake_site_rules(f);
  out.walk = std::make_unique<crowd::Walkability>(f.walk());
  // The props that stand in the way, a little smaller than they are, so
  // that a figure brushing past one is not taken for walking through it.
  struct Solid {
    const char* key;
    double r;
  };
  const Solid SOLIDS[] = {{"tent_noble", 2.6}, {"tent_small", 1.4}, {"brazier", 0.3}, {"gift_table", 0.8},
                          {"standard", 0.1}};
  const auto& props = eng::json_member(agents_json, "props");
  for (const auto& s : SOLIDS) {
    for (const auto& row : eng::json_member(props, s.key))
      out.walk->add_solid({{eng::json_at(row, 0), eng::json_at(row, 1)}, s.r * eng::json_at(row, 4, 1.0)});
  }
  for (const auto& row : eng::json_member(props, "tent_royal")) {
    // Its floor is 17 m by 12 m; the tent is turned a quarter or not at all.
    double x = eng::json_at(row, 0), y = eng::json_at(row, 1), yaw = eng::json_at(row, 3);
    bool turned = std::fabs(std::fmod(std::fabs(yaw), 180.0) - 90.0) < 1.0;
    double hx = turned ? 5.5 : 8.0, hy = turned ? 8.0 : 5.5;
    out.walk->add_solid_box({x - hx, y - hy, x + hx, y + hy});
  }
  return true;
}

}  // namespace crowd_test
