/*
 * Writes the terrace's data under data/, with each grid as a raw .bin beside a small .json that
 * gives the size needed to read it. The height map is computed from the part models together with
 * the floor grid, so the floor is made first and reused.
 */
#include "tools/content/data/site_data.h"

#include "tools/content/data/grids.h"
#include "tools/content/site/plan.h"

namespace content {

void write_site_json(Output& out) {
  nlohmann::ordered_json v = nlohmann::ordered_json::array();
  // Each outline point becomes an [x, y] pair, rounded by round_to before it is stored.
  for (const auto& p : plan::terrace_outline()) v.push_back({round_to(p.x), round_to(p.y)});
  nlohmann::ordered_json j;
  j["terrace"]["outline_site_xy"]["v"] = v;
  out.json("data/site.json", j, true);
}

void write_terrace_grids(Output& out, const std::vector<const Model*>& parts) {
  FloatGrid floor = make_floor_grid();
  nlohmann::ordered_json fj;
  fj["nx"] = floor.nx;
  fj["ny"] = floor.ny;
  fj["res"] = floor.res;
  fj["box"] = {GRID_X0, GRID_Y0, GRID_X1, GRID_Y1};
  out.json("data/overview/terrace_floor.json", fj, true);
  out.bytes("data/overview/terrace_floor.bin", grid_bytes(floor));

  FloatGrid hm = make_height_map(parts, floor);
  nlohmann::ordered_json hj;
  hj["nx"] = hm.nx;
  hj["ny"] = hm.ny;
  hj["res"] = hm.res;
  out.json("data/overview/terrace_hm.json", hj, true);
  out.bytes("data/overview/terrace_hm.bin", grid_bytes(hm));

  int nx = 0, ny = 0;
  // nx and ny start at zero and are filled by this call, so it has to come before the JSON below
  // that stores them.
  auto paving = make_paving(nx, ny);
  out.bytes("data/overview/paving.bin", paving);
  // The crowd tool copies this into the `paving` entry of agents.json.
  nlohmann::ordered_json pj;
  pj["nx"] = nx;
  pj["ny"] = ny;
  pj["box"] = {GRID_X0, GRID_Y0, GRID_X1, GRID_Y1};
  pj["channels"] = {"kind: 0 earth, 1 stone flags, 2 lime plaster, 3 red plaster, 4 brick, 5 gravel",
                    "wear: 0..180 worn by processions, 255 festival carpet"};
  out.json("data/overview/paving.json", pj, true);
}

}  // namespace content
