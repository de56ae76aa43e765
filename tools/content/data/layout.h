#pragma once
// The placement files: the walk-through slice's layout
// (data/layout/slice.json: instances, roofed rows, column bodies) and the
// overview's instances (data/overview/instances.json).
#include <nlohmann/json.hpp>

#include "tools/content/geom/output.h"

namespace content {

nlohmann::ordered_json make_slice_layout();
nlohmann::ordered_json make_overview_instances();

void write_layouts(Output& out);

}  // namespace content
