// ov_agents: bakes the festival's crowds, props and delegations into the
// content root: data/overview/agents.json, routes.bin and delegations.json.
//
//   ov_agents --festival=FILE --content=DIR [--site-plan=allow|off]
//             [--paving=REL] [--verbose] [--show=X0,Y0,X1,Y1[,STEP]]
//
// --show prints a map of the walkable ground over a site box, for laying
// out routes: '#' built geometry in the way, digits the ground height in
// metres modulo 10, '.' off the terrace.
//
// The ground comes from DIR (the floor grid, height map and terrain that
// the site generators wrote). With --site-plan=allow whatever is missing
// there is drawn from the site plan instead; with off it is an error.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <cmath>
#include <string>

#include "engine/io/atomic_file.h"
#include "engine/io/json.h"
#include "tools/overview/agents/bake.h"
#include "tools/overview/agents/festival.h"
#include "tools/overview/agents/ground.h"
#include "tools/overview/agents/pipeline.h"

int main(int argc, char** argv) {
  std::string festival_path, content, plan = "allow", paving_rel = crowd::PAVING_INFO;
  bool verbose = false;
  double show[5] = {0, 0, 0, 0, 0.5};
  bool showing = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* opt) -> const char* {
      std::size_t n = std::strlen(opt);
      return a.compare(0, n, opt) == 0 ? argv[i] + n : nullptr;
    };
    if (auto v = value("--festival=")) festival_path = v;
    else if (auto v = value("--content=")) content = v;
    else if (auto v = value("--site-plan=")) plan = v;
    else if (auto v = value("--paving=")) paving_rel = v;
    else if (a == "--verbose") verbose = true;
    else if (auto v = value("--show="))
      showing = std::sscanf(v, "%lf,%lf,%lf,%lf,%lf", &show[0], &show[1], &show[2], &show[3], &show[4]) >= 4;
    else {
      std::fprintf(stderr, "ov_agents: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  if (festival_path.empty() || content.empty() || (plan != "allow" && plan != "off")) {
    std::fprintf(stderr, "usage: ov_agents --festival=FILE --content=DIR [--site-plan=allow|off] [--paving=REL]\n");
    return 2;
  }
  auto start = std::chrono::steady_clock::now();
  std::string err;
  crowd::Bake bake(0);
  crowd::BakeStats stats;
  crowd::Ground ground;
  if (!crowd::bake_from_content(festival_path, content, plan == "allow", paving_rel, ground, bake, stats, &err)) {
    std::fprintf(stderr, "ov_agents: %s\n", err.c_str());
    return 1;
  }
  if (showing) {
    for (double y = show[3]; y >= show[1]; y -= show[4]) {
      std::string line;
      for (double x = show[0]; x <= show[2]; x += show[4]) {
        bool wall = ground.obstacles().blocked(x, y);
        int h = int(std::floor(ground.height(x, y))) % 10;
        line += wall ? '#' : char('0' + (h < 0 ? h + 10 : h));
      }
      std::printf("%7.1f %s\n", y, line.c_str());
    }
  }
  const std::string out = content + "/data/overview/";
  if (!eng::make_dirs(out) || !eng::write_file_atomic(out + "agents.json", bake.agents_json(), &err) ||
      !eng::write_file_atomic(out + "routes.bin", bake.routes_bin(), &err) ||
      !eng::write_file_atomic(out + "delegations.json", bake.delegations_json(), &err)) {
    std::fprintf(stderr, "ov_agents: %s\n", err.c_str());
    return 1;
  }
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  for (std::size_t i = 0; i < stats.warnings.size() && (verbose || i < 12); ++i)
    std::fprintf(stderr, "ov_agents: warning: %s\n", stats.warnings[i].c_str());
  if (!verbose && stats.warnings.size() > 12)
    std::fprintf(stderr, "ov_agents: ... %zu warnings in all (--verbose lists them)\n", stats.warnings.size());
  std::printf("ov_agents: %zu agents on %zu routes, %zu props, %zu boxes, %zu processions; %d routes left out; %s; "
              "%.0f ms (%.0f reading the site)\n",
              bake.agents().size(), bake.routes().size(), bake.prop_count(), bake.box_count(),
              bake.processions().size(), stats.dropped_routes, ground.describe().c_str(), ms, stats.ground_ms);
  return 0;
}
