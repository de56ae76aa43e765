/*
 * Pairs each part name in site::PARTS with its build function and hands out the list in that
 * order, after checking at compile time that the two tables match.
 */
#include "tools/content/site/parts.h"

#include <string_view>

#include "scripts/site_facts.h"

namespace content {
namespace {

struct Builder {
  const char* name;
  void (*build)(Model&);
};
// The builder of each part; the parts and their order are the site's
// (site::PARTS), which the overview loads.
constexpr Builder BUILDERS[] = {
    {"terrace", build_part_terrace},         {"stairway", build_part_stairway}, {"gate", build_part_gate},
    {"apadana", build_part_apadana},         {"columns", build_part_columns},   {"stairs_m4", build_part_stairs_m4},
    {"army_street", build_part_army_street}, {"tombs", build_part_tombs},       {"ov_palaces", build_part_palaces},
    {"ov_garden", build_part_garden},        {"ov_canals", build_part_canals},  {"ov_fort", build_part_fort},
    {"ov_ajori", build_part_ajori},
};

// Compares text, not pointers, and is constexpr so the static_assert below can call it; an unknown
// name gives null.
constexpr const Builder* builder_of(std::string_view name) {
  for (const auto& b : BUILDERS)
    if (name == b.name) return &b;
  return nullptr;
}

static_assert([] {
  for (const char* p : site::PARTS)
    if (!builder_of(p)) return false;
  // The loop alone would let a surplus builder through; the equal counts reject it.
  return std::size(BUILDERS) == site::PARTS.size();
}(), "every part of the site has one builder, and every builder builds a part of the site");

}  // namespace

const std::vector<PartDef>& part_defs() {
  static const std::vector<PartDef> defs = [] {
    std::vector<PartDef> v;
    // The dereference needs no null check because the static_assert has already looked up every
    // name.
    for (const char* p : site::PARTS) v.push_back({p, builder_of(p)->build});
    return v;
  }();
  return defs;
}

}  // namespace content
