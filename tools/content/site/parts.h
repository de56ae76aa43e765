#pragma once
// Builders of the terrace part models, one per part of the overview's load
// order. Each writes scene-frame meshes under named nodes of its model.
#include <string>
#include <vector>

#include "tools/content/geom/model.h"

namespace content {

void build_part_terrace(Model& m);
void build_part_stairway(Model& m);
void build_part_gate(Model& m);
void build_part_apadana(Model& m);
void build_part_columns(Model& m);
void build_part_stairs_m4(Model& m);
void build_part_army_street(Model& m);
void build_part_tombs(Model& m);
void build_part_palaces(Model& m);
void build_part_garden(Model& m);
void build_part_canals(Model& m);
void build_part_fort(Model& m);
void build_part_ajori(Model& m);

// The parts in load order, with their builders.
struct PartDef {
  const char* name;
  void (*build)(Model&);
};
const std::vector<PartDef>& part_defs();

}  // namespace content
