/*
 * Turns a material name into a shared engine material: a colour, roughness and metalness from a
 * fixed table, then a generated texture where the name calls for one. The first request for a name
 * builds the object and stores it in a cache that lives as long as the program; later requests
 * return the same pointer, so a change made through one holder shows for all of them. Table
 * colours are sRGB hex and pass through srgb_hex before they reach the material.
 */
#include "tools/content/geom/materials.h"

#include <cmath>
#include <map>

#include "scripts/site_facts.h"
#include "tools/content/textures/textures.h"

namespace content {

glm::vec4 srgb_hex(unsigned rgb, float alpha) {
  auto lin = [](unsigned v) {
    float c = float(v) / 255.0f;
    // The sRGB curve is linear near black and a power above it. Byte 10 gives c = 0.039 and takes
    // the linear branch; byte 128 gives c = 0.502 and comes out at about 0.216. Alpha is not
    // converted.
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
  };
  return {lin((rgb >> 16) & 255u), lin((rgb >> 8) & 255u), lin(rgb & 255u), alpha};
}

namespace {

struct Look {
  unsigned rgb;
  float roughness;
  float metallic = 0.0f;
};

// Bare colours (sRGB) of the site's materials.
const std::map<std::string, Look>& looks() {
  // Built once, on the first call. Entries with two values keep the default metallic of 0.
  static const std::map<std::string, Look> table = {
      {"stone", {site::LIMESTONE_SRGB, 0.75f}}, {"stone_dark", {site::POLISHED_STONE_SRGB, 0.35f}},
      {site::POLISHED_STONE, {site::POLISHED_STONE_SRGB, 0.3f}},
      {"ashlar", {site::LIMESTONE_SRGB, 0.85f}}, {"rock", {0x8e8678, 0.95f}},
      {"plaster", {0xe2d8c2, 0.9f}},       {"ov_wall", {0xc8b08a, 0.9f}},
      {"cedar", {0x8a5a36, 0.7f}},         {"cedar_paint", {0xa0402e, 0.6f}},
      {"court", {0xc9bca4, 0.9f}},         {"floor", {0xb9a58e, 0.8f}},
      {"ov_roof", {0xa8957a, 1.0f}},       {"ov_door", {0x8f6c3c, 0.45f, 0.6f}},
      {site::GUARDIAN, {site::LIMESTONE_SRGB, 0.8f}}, {site::GUARDIAN_LOST, {site::LIMESTONE_SRGB, 0.8f}},
      {"ov_frieze", {0xa04a38, 0.8f}},     {"glaze_white", {0xe8e4d8, 0.3f}},
      {"glaze_blue", {0x2f86b0, 0.3f}},    {"glaze_yellow", {0xd9b040, 0.3f}},
      {"ov_cornice", {0xd8ccb4, 0.9f}},    {"earth", {0x9a8466, 1.0f}},
      {"water", {0x3d6e80, 0.08f}},        {"timber", {0x7a5a3a, 0.8f}},
      {"bronze", {0x9a7a40, 0.4f, 0.8f}},  {"gravel", {0xb8a88a, 1.0f}},
      {"bed", {0x6d5a40, 1.0f}},           {"lawn", {0x6a8a3a, 1.0f}},
      {"foliage", {0x4f7a34, 0.9f}},       {"foliage_dark", {0x2f5228, 0.9f}},
      {"foliage_light", {0x7a9a48, 0.9f}}, {"blossom", {0xf2d8e0, 0.9f}},
      {"bark", {0x5a4636, 1.0f}},          {"mudbrick", {0xa88a66, 1.0f}},
      {"ov_house_wall", {0xd9c2a0, 0.95f}}, {"ov_house_trim", {0xc8b090, 0.95f}},
      {"ov_awning", {0xb8352a, 0.9f}},     {"ov_col_shaft", {0xded6c6, 0.8f}},
      {"cloth", {0xb8352a, 0.9f}},         {"goods", {0xc89a50, 0.9f}},
      {"iron", {0x3a3834, 0.6f, 0.7f}},    {"fire", {0xffa040, 1.0f}},
      {"bark_pale", {0xb8ad98, 1.0f}},     {"coals", {0x3a1c10, 1.0f}},
      {"shade", {0x2a2420, 1.0f}},         {"earth_roof", {0xa8957a, 1.0f}},
      {"merlon_plaster", {0xc8b08a, 0.9f}}, {"grass", {0x6f8f3a, 1.0f}},
      {"fruit", {0xa8281e, 0.7f}},
  };
  return table;
}

}  // namespace

std::shared_ptr<eng::Material> material_for(const std::string& name) {
  static std::map<std::string, std::shared_ptr<eng::Material>> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  std::shared_ptr<eng::Material> m;
  {
    auto st = std::make_shared<eng::StandardMaterial>();
    // The prefix is dropped for the look alone: "M_stone" gets the look of "stone", but the cache
    // and the material's name keep the full string, so the two are separate objects.
    std::string key = name.rfind("M_", 0) == 0 ? name.substr(2) : name;
    auto lk = looks().find(key);
    // A relief without its own entry borrows the roughness of stone; its colour is replaced
    // further down.
    if (lk == looks().end() && key.rfind("relief_", 0) == 0) lk = looks().find("stone");
    // An unknown name is not an error: it yields a mid grey, rough material.
    Look look = lk == looks().end() ? Look{0xb0b0b0, 0.9f} : lk->second;
    st->albedo = srgb_hex(look.rgb);
    st->roughness = look.roughness;
    st->metallic = look.metallic;
    if (key == "water") st->albedo.a = 0.85f;
    // Textures the generator made: grain for stone and plaster, the relief
    // images, the guardians' atlas.
    std::string tex;
    if (key == "stone" || key == "ashlar" || key == "stone_dark" || key == site::POLISHED_STONE || key == "rock")
      tex = "assets/textures/stone_albedo.png";
    else if (key == "plaster" || key == "ov_wall" || key == "court" || key == "floor" || key == "ov_roof" ||
             key == "ov_house_wall" || key == "ov_house_trim" || key == "merlon_plaster")
      tex = "assets/textures/court_albedo.png";
    else if (key.rfind("relief_", 0) == 0) tex = "assets/textures/" + key + ".png";
    else if (key == site::GUARDIAN || key == site::GUARDIAN_LOST) tex = "assets/textures/guardian_lamassu.png";
    // A null result leaves the material with its bare colour.
    if (auto t = generated_texture(tex)) st->albedo_texture = t;
    if (key.rfind("relief_", 0) == 0) {
      st->albedo = glm::vec4(1.0f);
      // For key "relief_x" the pair is relief_x.png and relief_x_normal.png in the same folder.
      st->normal_texture = generated_texture("assets/textures/" + key + "_normal.png");
    }
    if (key == site::GUARDIAN || key == site::GUARDIAN_LOST) st->albedo = glm::vec4(1.0f);
    // The terrain's colour is its vertex colour.
    if (key == "ov_terrain") st->albedo = glm::vec4(1.0f);
    m = st;
  }
  m->name = name;
  cache[name] = m;
  return m;
}

}  // namespace content
