#pragma once
// Facts of the site that the content generator and the overview both rely
// on, kept here once: the terrace parts and their load order, what belongs
// to the festival day only, the hall columns that still stand, and the
// names of the materials that play a part in today's ruins. Header only,
// without dependencies, so that the tools and the scene include the same
// lists.
#include <array>
#include <string_view>

namespace site {

// The terrace part models (assets/models/site/<name>.glb), in load order.
inline constexpr std::array<const char*, 13> PARTS = {
    "terrace", "stairway", "gate",       "apadana",   "columns",   "stairs_m4", "army_street",
    "tombs",   "ov_palaces", "ov_garden", "ov_canals", "ov_fort", "ov_ajori"};

// Parts shown only on the festival day (found by their tag "part_" + name).
inline constexpr std::array<const char*, 4> THEN_ONLY_PARTS = {"ov_garden", "ov_canals", "ov_fort", "ov_ajori"};

// Kit instance keys shown only on the festival day (tag "key_" + key).
inline constexpr std::array<const char*, 15> THEN_ONLY_KEYS = {
    "ov_tree",    "ov_blossom", "ov_pomegranate", "ov_plane",   "ov_poplar",
    "ov_cypress", "ov_shrub",   "ov_house_a",     "ov_house_b", "ov_house_c",
    "ov_house_d", "ov_villa",   "ov_stall",       "ov_merlon",  "ov_column"};

// Site-plane points (x, y) of the Apadana's columns that stand today.
inline constexpr std::array<std::array<float, 2>, 14> APADANA_STANDING = {{{-176.0f, 53.0f},
                                                                           {-176.0f, 61.6f},
                                                                           {-185.0f, 44.3f},
                                                                           {-185.0f, 70.3f},
                                                                           {-117.6f, 78.9f},
                                                                           {-109.0f, 78.9f},
                                                                           {-109.0f, 70.3f},
                                                                           {-143.6f, 35.7f},
                                                                           {-76.0f, 61.6f},
                                                                           {-85.0f, 70.3f},
                                                                           {-85.0f, 78.9f},
                                                                           {-85.0f, 53.0f},
                                                                           {-117.6f, 112.0f},
                                                                           {-109.0f, 112.0f}}};

// The stone of the terrace, its walls, stairs, parapets, columns and
// guardians: one grey limestone (sRGB). Door and window frames are the same
// stone polished dark. Every material and shader of stone takes its colour
// from here; the stone grain texture only modulates it about 1.
inline constexpr unsigned LIMESTONE_SRGB = 0x85807a;
inline constexpr unsigned POLISHED_STONE_SRGB = 0x3e3b39;
// The polished frames that stand today (the Tachara's, the palaces'); the
// Apadana's and the Gate's upper dark stone ("stone_dark") are lost.
inline constexpr const char* POLISHED_STONE = "stone_polished";

// The Apadana's hall, a box in the site frame (x, y, z low and high: the
// inner wall faces, below the floor, under the roof's top), and its doors
// onto the porticoes as the light comes in (the middle of each opening on
// the wall's inner face, the way into the hall, and how far into the hall
// its daylight reaches).
struct SiteBox {
  float x0, y0, z0, x1, y1, z1;
};
struct HallDoor {
  float x, y, z, in_x, in_y, reach;
};
inline constexpr SiteBox APADANA_HALL_LIGHT_BOX = {-161.0f, 27.1f, 10.0f, -100.0f, 88.1f, 35.0f};
inline constexpr std::array<HallDoor, 9> APADANA_HALL_DOORS = {{
    {-130.6f, 88.1f, 19.9f, 0.0f, -1.0f, 24.0f}, {-147.92f, 88.1f, 18.3f, 0.0f, -1.0f, 13.0f},
    {-113.28f, 88.1f, 18.3f, 0.0f, -1.0f, 13.0f}, {-161.0f, 57.3f, 19.9f, 1.0f, 0.0f, 24.0f},
    {-161.0f, 39.98f, 18.3f, 1.0f, 0.0f, 13.0f},  {-161.0f, 74.62f, 18.3f, 1.0f, 0.0f, 13.0f},
    {-100.0f, 57.3f, 19.9f, -1.0f, 0.0f, 24.0f},  {-100.0f, 39.98f, 18.3f, -1.0f, 0.0f, 13.0f},
    {-100.0f, 74.62f, 18.3f, -1.0f, 0.0f, 13.0f},
}};
// The share of the sky's light deep in the hall, away from its doors.
inline constexpr float APADANA_HALL_SKY = 0.15f;

// The guardians' stone ("guardian_lamassu", one atlas) and the part of it
// lost today: the heads of the Gate's west bulls.
inline constexpr const char* GUARDIAN = "guardian_lamassu";
inline constexpr const char* GUARDIAN_LOST = "guardian_lamassu_lost";

// Material roles on the festival day, by material name: what the overview
// replaces each material by.
enum class PaintRole { None, Plaster, Wall, Ceiling, Guardian, Court, Roof, Door, Relief };
struct PaintRoleName {
  const char* name;
  PaintRole role;
};
inline constexpr std::array<PaintRoleName, 9> PAINT_ROLES = {{{"plaster", PaintRole::Plaster},
                                                              {"ov_wall", PaintRole::Wall},
                                                              {"cedar", PaintRole::Ceiling},
                                                              {GUARDIAN, PaintRole::Guardian},
                                                              {GUARDIAN_LOST, PaintRole::Guardian},
                                                              {"court", PaintRole::Court},
                                                              {"floor", PaintRole::Court},
                                                              {"ov_roof", PaintRole::Roof},
                                                              {"ov_door", PaintRole::Door}}};
// Reliefs: every material whose name begins so.
inline constexpr std::string_view RELIEF_PREFIX = "relief_";

constexpr PaintRole paint_role(std::string_view name) {
  for (const auto& r : PAINT_ROLES)
    if (name == r.name) return r.role;
  return name.substr(0, RELIEF_PREFIX.size()) == RELIEF_PREFIX ? PaintRole::Relief : PaintRole::None;
}

// Material roles in today's ruins, by material name.
// Surfaces that vanish today: plaster, painted walls, friezes, glazed
// bricks, cornices, roofs, cedar ceilings, doors, the bulls' heads.
inline constexpr std::array<const char*, 12> RUIN_HIDE = {
    "ov_wall", "ov_frieze", "glaze_white", "ov_cornice", "ov_roof",  "cedar_paint",
    "cedar",   "plaster",   "glaze_blue",  "stone_dark", "ov_door", GUARDIAN_LOST};
// Stone walls cut down today: every surface of this material, and the
// surfaces of `CUT_STONE` on the node `CUT_STONE_NODE`.
inline constexpr const char* CUT_WALL = "ashlar";
inline constexpr const char* CUT_STONE = "stone";
inline constexpr const char* CUT_STONE_NODE = "apadana_walls";
// The museum building stands today as built: nodes whose names begin with
// `MUSEUM_NODE` keep these materials.
inline constexpr const char* MUSEUM_NODE = "ov_harem_main";
inline constexpr std::array<const char*, 5> MUSEUM_KEEPS = {"ov_wall", "ov_roof", "stone", "floor", "ov_door"};

// Whether a name is one of a list.
template <std::size_t N>
constexpr bool listed(std::string_view name, const std::array<const char*, N>& list) {
  for (const char* x : list)
    if (name == x) return true;
  return false;
}

static_assert([] {
  for (const char* p : THEN_ONLY_PARTS)
    if (!listed(p, PARTS)) return false;
  return true;
}(), "every festival-only part is a terrace part");

}  // namespace site
