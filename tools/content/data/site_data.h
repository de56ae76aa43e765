#pragma once
// Writers of the terrace data files: the outline (data/site.json), the floor
// grid, the height map and the paving map with its size and box.
#include <vector>

#include "tools/content/geom/model.h"
#include "tools/content/geom/output.h"

namespace content {

void write_site_json(Output& out);
// `parts` are the terrace part models whose surfaces make the height map.
void write_terrace_grids(Output& out, const std::vector<const Model*>& parts);

}  // namespace content
