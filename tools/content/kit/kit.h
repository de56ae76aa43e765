#pragma once
// The building kit: one model per key of the placement files, built in the
// kit frame (origin at the ground contact, base centre; the front, door or
// relief face, toward site -y, which is +Z of the scene frame in the file).
// Materials are placeholders "M_" + a shared material's name, resolved by
// the import step.
#include <vector>

#include "tools/content/geom/model.h"

namespace content {

struct KitDef {
  const char* key;
  void (*build)(Model&);
};
const std::vector<KitDef>& kit_defs();

// Builders by family (kit_*.cpp).
void kit_column_apadana_hall(Model& m);
void kit_column_apadana_portico(Model& m);
void kit_column_gate(Model& m);
void kit_ov_column(Model& m);
void kit_merlon(Model& m);
void kit_ov_merlon(Model& m);
void kit_ov_window(Model& m);
void kit_brazier(Model& m);
void kit_ov_well(Model& m);
void kit_house_a(Model& m);
void kit_house_b(Model& m);
void kit_house_c(Model& m);
void kit_house_d(Model& m);
void kit_villa(Model& m);
void kit_stall(Model& m);
void kit_tree(Model& m);
void kit_blossom(Model& m);
void kit_pomegranate(Model& m);
void kit_plane(Model& m);
void kit_poplar(Model& m);
void kit_cypress(Model& m);
void kit_shrub(Model& m);
void kit_veg_grass(Model& m);
void kit_veg_shrub(Model& m);
void kit_veg_tree(Model& m);
void kit_veg_cypress(Model& m);

// Relief slabs: `key` names the model, `material` its relief material;
// mirrored slabs ("_l") share the material with mirrored coordinates.
struct ReliefDef {
  const char* key;
  const char* material;
  float w, d, h;
  bool mirrored;
  bool triangle;  // high at its right end (left when mirrored)
};
const std::vector<ReliefDef>& relief_defs();
void kit_relief(Model& m, const ReliefDef& r);

}  // namespace content
