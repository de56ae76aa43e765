#include "tools/content/site/parts.h"

namespace content {

const std::vector<PartDef>& part_defs() {
  static const std::vector<PartDef> defs = {
      {"terrace", build_part_terrace},       {"stairway", build_part_stairway}, {"gate", build_part_gate},
      {"apadana", build_part_apadana},       {"columns", build_part_columns},   {"stairs_m4", build_part_stairs_m4},
      {"army_street", build_part_army_street}, {"tombs", build_part_tombs},     {"ov_palaces", build_part_palaces},
      {"ov_garden", build_part_garden},      {"ov_canals", build_part_canals},  {"ov_fort", build_part_fort},
      {"ov_ajori", build_part_ajori},
  };
  return defs;
}

}  // namespace content
