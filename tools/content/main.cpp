// content_gen <content root>: generates every model, texture, material-bound
// kit model and data file of the content root that is made offline.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "tools/content/data/layout.h"
#include "tools/content/data/site_data.h"
#include "tools/content/geom/output.h"
#include "tools/content/site/parts.h"
#include "tools/content/site/terrain.h"
#include "tools/content/kit/kit.h"
#include "tools/content/textures/textures.h"

using namespace content;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: content_gen <content root> <raw model folder>\n");
    return 2;
  }
  auto t0 = std::chrono::steady_clock::now();
  // Measures from the start of the run, so the printed times add up from stage to stage.
  auto secs = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(); };
  Output out(argv[1]);
  // Models go through the import step, which stores them in the content root.
  Output raw(argv[2]);

  // Textures first: the models' placeholder materials show them.
  generate_textures(out);
  std::printf("content: textures written (%.1f s)\n", secs());

  // The parts stay in memory after they are written, because the terrace grids are computed from
  // their meshes near the end.
  std::vector<std::unique_ptr<Model>> parts;
  std::size_t total = 0;
  for (const auto& def : part_defs()) {
    auto m = std::make_unique<Model>(def.name);
    def.build(*m);
    std::printf("content: part %-12s %8zu triangles\n", def.name, m->triangle_count());
    total += m->triangle_count();
    parts.push_back(std::move(m));
  }
  // The terrain is kept out of the parts list, so it enters neither their triangle total nor the
  // terrace grids.
  Model terrain("ov_terrain");
  build_terrain(terrain);
  std::printf("content: parts %zu triangles, terrain %zu triangles (%.1f s)\n", total, terrain.triangle_count(), secs());

  for (auto& p : parts) raw.model("assets/models/site/" + p->name() + ".glb", *p);
  raw.model("assets/models/site/ov_terrain.glb", terrain);
  std::printf("content: site models written (%.1f s)\n", secs());

  // The building kit.
  std::size_t kit_tris = 0;
  for (const auto& def : kit_defs()) {
    // Kit models are needed only for their own file, so each is built, written and dropped in
    // turn.
    Model m(def.key);
    def.build(m);
    std::printf("content: kit  %-22s %6zu triangles\n", def.key, m.triangle_count());
    kit_tris += m.triangle_count();
    raw.model(std::string("assets/models/kit/") + def.key + ".glb", m);
  }
  for (const auto& r : relief_defs()) {
    Model m(r.key);
    kit_relief(m, r);
    raw.model(std::string("assets/models/kit/") + r.key + ".glb", m);
  }
  std::printf("content: kit models written (%.1f s)\n", secs());

  write_site_json(out);
  // These plain pointers borrow from the parts list, which must outlive the call below. The part
  // named "columns" is left out, so the grids ignore its geometry.
  std::vector<const Model*> hm_parts;
  for (auto& p : parts)
    if (p->name() != "columns") hm_parts.push_back(p.get());
  write_terrace_grids(out, hm_parts);
  write_layouts(out);
  std::printf("content: %zu files written in %.1f s\n", out.written().size(), secs());
  // A failed write doesn't end the run at once: both outputs are checked here, and trouble in
  // either gives exit code 1. Code 2 is kept for wrong arguments.
  return out.ok() && raw.ok() ? 0 : 1;
}
