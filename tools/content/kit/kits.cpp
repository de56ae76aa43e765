/*
 * Pairs the key of each kit model with the function that builds it. The generator walks this table
 * to write one model file per row, and the preview walks it to draw the same pieces. The relief
 * slabs have their own table, because their one builder also needs a definition.
 */
#include "tools/content/kit/kit.h"

namespace content {

const std::vector<KitDef>& kit_defs() {
  // The key becomes the file name and the preview's lookup key, so a repeated key would replace an
  // earlier piece.
  static const std::vector<KitDef> v = {
      {"column_apadana_hall", kit_column_apadana_hall}, {"column_apadana_portico", kit_column_apadana_portico},
      {"column_gate", kit_column_gate},                 {"ov_column", kit_ov_column},
      {"merlon", kit_merlon},                           {"ov_merlon", kit_ov_merlon},
      {"ov_window", kit_ov_window},                     {"brazier", kit_brazier},
      {"ov_well", kit_ov_well},                         {"ov_house_a", kit_house_a},
      {"ov_house_b", kit_house_b},                      {"ov_house_c", kit_house_c},
      {"ov_house_d", kit_house_d},                      {"ov_villa", kit_villa},
      {"ov_stall", kit_stall},                          {"ov_tree", kit_tree},
      {"ov_blossom", kit_blossom},                      {"ov_pomegranate", kit_pomegranate},
      {"ov_plane", kit_plane},                          {"ov_poplar", kit_poplar},
      {"ov_cypress", kit_cypress},                      {"ov_shrub", kit_shrub},
      {"veg_grass", kit_veg_grass},                     {"veg_shrub", kit_veg_shrub},
      {"veg_tree", kit_veg_tree},                       {"veg_cypress", kit_veg_cypress},
  };
  return v;
}

}  // namespace content
