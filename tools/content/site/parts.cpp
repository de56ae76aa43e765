#include "tools/content/site/parts.h"

namespace content {

const std::vector<PartDef>& part_defs() {
  static const std::vector<PartDef> defs = {
      {"terrace", build_part_terrace},   {"stairway", build_part_stairway}, {"gate", build_part_gate},
      {"apadana", build_part_apadana},   {"columns", build_part_columns},   {"stairs_m4", build_part_stairs_m4},
  };
  return defs;
}

}  // namespace content
