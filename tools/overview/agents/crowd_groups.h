#pragma once
// What the crowd groups share: reading their descriptions, adding their
// figures, and finding walkable loops in an area.
#include <string>
#include <vector>

#include "engine/core/rng.h"
#include "engine/io/json.h"
#include "tools/overview/agents/festival.h"
#include "tools/overview/agents/path.h"
#include "tools/overview/agents/schedule.h"

namespace crowd {

int action_of(const eng::Json& g);
// A number, or a uniform draw from [lo, hi].
double range(eng::Rng& rng, const eng::Json& r, double def);
void add_agent(Festival& f, eng::Rng& rng, const eng::Json& g, const std::string& kind, int row, double phase,
               double scale = 1.0);
std::string name_of(const eng::Json& g);
// The stops of a closed loop, by index of its authored points.
std::vector<Stop> stops_of(const eng::Json& g, const Path& path, int vertex_count);

// Points of a group's "area" box, less its "keep_out" boxes.
bool in_area(const eng::Json& g, glm::dvec2 p);
glm::dvec2 random_in(eng::Rng& rng, const eng::Json& g);
bool out_of_bounds(const eng::Json& g, glm::dvec2 p);
// A straight walk inside the area, clear of the delegations' way and of
// everything in the way.
bool segment_ok(Festival& f, const eng::Json& g, glm::dvec2 a, glm::dvec2 b, double hw);
// Whether a closed loop keeps `room` between its legs and stops that do
// not touch.
bool simple_loop(const std::vector<glm::dvec2>& pts, double room = 3.0);
// A closed loop of `m` walkable points in the area: random points within
// the group's "reach" (step 0), or round a jittered ellipse of legs about
// `step` long with gentle turns (herds); empty when none was found.
std::vector<glm::dvec2> random_loop(Festival& f, eng::Rng& rng, const eng::Json& g, int m, double hw, double step,
                                    double max_turn);

// The roaming groups (crowds_roaming.cpp).
void bake_wander(Festival& f, const eng::Json& g);
void bake_herd(Festival& f, const eng::Json& g);
void bake_birds(Festival& f, const eng::Json& g);

}  // namespace crowd
