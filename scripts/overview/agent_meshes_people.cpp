// People: the near figures of the twelve kinds, built by `human` from a set
// of options, and the box figures seen from afar.
#include <map>
#include <string>

#include "scripts/overview/agent_meshes.h"

namespace {

using V2 = glm::vec2;
using V3 = glm::vec3;

// Hinges of the limbs as (y, z). They match the geometry in `human`: full legs end at 0.9, the
// arms hang from 1.4 and the torso's top edge is at 1.47.
const V2 HIP(0.9f, 0.0f);
const V2 SHOULDER(1.4f, 0.0f);
const V2 NECK(1.47f, 0.0f);

// The option sets of the kinds; options not named take their defaults.
const std::map<std::string, eng::Json, std::less<>>& person_catalogue() {
  // Built once, on the first call. The transparent std::less<> lets `person` search with a
  // string_view without making a std::string. A kind added here also needs its place in the name
  // lists of `human_far`, or from afar it gets the long-robed, hatless default.
  static const std::map<std::string, eng::Json, std::less<>> kinds = {
      {"persian", {{"robe", "long"}, {"hat", "fluted"}, {"gold_belt", true}}},
      {"immortal", {{"robe", "long"}, {"hat", "band"}, {"spear", true}, {"quiver", true}}},
      {"mede", {{"robe", "tunic"}, {"legs", "trousers"}, {"hat", "cap"}, {"cape", true}}},
      {"mede_guard",
       {{"robe", "tunic"}, {"legs", "trousers"}, {"hat", "cap"}, {"spear", true}, {"shield", true}}},
      {"tunic", {{"robe", "tunic"}, {"hat", "wrap"}}},
      {"worker", {{"robe", "tunic"}, {"hat", "wrap"}, {"carry", "tool"}, {"beard", false}}},
      {"porter", {{"robe", "tunic"}, {"hat", "none"}, {"carry", "basket"}}},
      {"shepherd", {{"robe", "tunic"}, {"legs", "trousers"}, {"hat", "cap"}, {"carry", "tool"}}},
      {"woman", {{"robe", "dress"}, {"hat", "veil"}, {"beard", false}}},
      {"saka", {{"robe", "tunic"}, {"legs", "trousers"}, {"hat", "pointed"}}},
      {"gift", {{"robe", "long"}, {"hat", "wrap"}, {"carry", "vessel"}}},
      {"bare", {{"robe", "kilt"}, {"hat", "band"}, {"carry", "vessel"}, {"beard", false}}},
  };
  return kinds;
}

}  // namespace

// Near figure of one kind. A name missing from the catalogue skips `human`, so the committed
// builder has had nothing added.
AgentMeshes::Mesh AgentMeshes::person(std::string_view kind) {
  AgentMeshes b;
  const auto& kinds = person_catalogue();
  if (auto it = kinds.find(kind); it != kinds.end()) b.human(it->second);
  return b.commit();
}

// Assembles a standing figure, feet at y = 0 and facing +z, from the options. Parts that move
// share a hinge: legs at HIP, arms at SHOULDER, head and headgear at NECK. An option value that no
// branch tests, such as the hat "none", simply adds nothing.
void AgentMeshes::human(const eng::Json& o) {
  const std::string robe = eng::json_string(o, "robe", "long");
  const std::string legs = eng::json_string(o, "legs", "bare");
  const std::string carry = eng::json_string(o, "carry", "");
  const std::string hat = eng::json_string(o, "hat", "none");
  const bool kilt = robe == "kilt";
  const bool long_robe = robe == "long" || robe == "dress";
  const bool vessel = carry == "vessel";

  // 1. Legs, left (+x) then right; under a long robe or dress only the shins show.
  for (float s : {1.0f, -1.0f}) {
    int part = s > 0 ? LEG_A : LEG_B;
    int slot = legs == "trousers" ? TRIM : SKIN;
    // The short shin box ends at 0.4 yet still turns about HIP, so it moves as the lower end of a
    // whole leg would under the cloth.
    if (long_robe)
      box(V3(s * 0.09f, 0.2f, 0.0f), V3(0.11f, 0.4f, 0.12f), part, slot, HIP);
    else
      box(V3(s * 0.095f, 0.45f, 0.0f), V3(0.12f, 0.9f, 0.13f), part, slot, HIP);
    box(V3(s * 0.095f, 0.04f, 0.05f), V3(0.11f, 0.08f, 0.24f), part, kilt ? LEATHER : DARK, HIP);
  }

  // 2. Garment below the waist.
  const V2 waist(0.95f, 0.0f), waist_high(0.97f, 0.0f);
  if (robe == "long") {
    lathe(V3(0.0f), {{0.33f, 0.1f}, {0.28f, 0.5f}, {0.21f, 0.95f}}, 9, SKIRT, ROBE, waist, 1.0f, 0.85f);
    box(V3(0.0f, 0.45f, 0.25f), V3(0.08f, 0.7f, 0.04f), SKIRT, TRIM, waist);
  } else if (robe == "dress") {
    lathe(V3(0.0f), {{0.27f, 0.06f}, {0.24f, 0.5f}, {0.19f, 0.95f}}, 8, SKIRT, ROBE, waist, 1.0f, 0.9f);
    lathe(V3(0.0f), {{0.272f, 0.06f}, {0.262f, 0.16f}}, 8, SKIRT, TRIM, waist, 1.0f, 0.9f, false, false);
  } else if (robe == "tunic") {
    lathe(V3(0.0f), {{0.25f, 0.5f}, {0.22f, 0.75f}, {0.2f, 0.97f}}, 8, SKIRT, ROBE, waist_high, 1.0f, 0.85f);
  } else if (kilt) {
    lathe(V3(0.0f), {{0.22f, 0.62f}, {0.2f, 0.97f}}, 8, SKIRT, ROBE, waist_high, 1.0f, 0.85f);
  }

  // 3.-6. Torso, belt, the kilt's sash, the cape.
  lathe(V3(0.0f), {{0.19f, 0.93f}, {0.21f, 1.2f}, {0.22f, 1.36f}, {0.12f, 1.47f}}, 8, BODY, kilt ? SKIN : ROBE,
        {}, 1.0f, 0.72f);
  // The belt runs from 0.93 to 1.0, across the height where the garment's top edge meets the
  // torso.
  lathe(V3(0.0f), {{0.205f, 0.93f}, {0.205f, 1.0f}}, 8, BODY, eng::json_bool(o, "gold_belt") ? GOLD : TRIM, {},
        1.0f, 0.75f, false, false);
  if (kilt) box(V3(0.0f, 1.18f, 0.0f), V3(0.05f, 0.5f, 0.33f), BODY, TRIM, {}, 0.0f, V3(0.0f), 40.0f);
  if (eng::json_bool(o, "cape"))
    box(V3(0.0f, 1.05f, -0.17f), V3(0.44f, 0.75f, 0.06f), BODY, TRIM, {}, -8.0f, V3(0.0f, 1.42f, -0.14f));

  // 7. Arms; holding a vessel they reach forward and stay rigid.
  const float w = robe == "long" ? 0.15f : 0.11f;
  for (float s : {1.0f, -1.0f}) {
    V3 q(s * 0.27f, 1.4f, 0.0f);
    // The vessel is part of BODY, so the arms holding it must be too; swinging arms would leave it
    // hanging in the air.
    int part = vessel ? BODY : (s > 0 ? ARM_L : ARM_R);
    // The tilt turns about the shoulder `q`. A hand 0.6 below it ends at y = 1.4 - 0.6 * cos 60 =
    // 1.1 and z = 0.6 * sin 60 = 0.52, beside the vessel, which stands at z 0.42 between y 0.96
    // and 1.3.
    float rx = vessel ? -60.0f : 0.0f;
    box(q + V3(0.0f, -0.27f, 0.0f), V3(w, 0.55f, 1.1f * w), part, kilt ? SKIN : ROBE, SHOULDER, rx, q);
    box(q + V3(0.0f, -0.6f, 0.0f), V3(0.08f, 0.12f, 0.09f), part, SKIN, SHOULDER, rx, q);
  }

  // 8. What the figure carries.
  if (vessel) {
    lathe(V3(0.0f, 0.96f, 0.42f), {{0.1f, 0.0f}, {0.15f, 0.12f}, {0.06f, 0.28f}, {0.09f, 0.34f}}, 7, BODY, GOLD);
  } else if (carry == "basket") {
    // The basket rests above the top of the head at 1.72 and shares its part and hinge, so it
    // turns with the head.
    lathe(V3(0.0f, 1.76f, 0.0f), {{0.17f, 0.0f}, {0.24f, 0.2f}}, 7, HEAD, STRAW, NECK);
  } else if (carry == "tool") {
    // The tool has the right arm's x, part and hinge, so shaft and blade follow the swing of that
    // arm.
    box(V3(-0.27f, 0.6f, 0.35f), V3(0.05f, 0.05f, 1.0f), ARM_R, WOOD, SHOULDER);
    box(V3(-0.27f, 0.5f, 0.84f), V3(0.12f, 0.22f, 0.04f), ARM_R, BRONZE, SHOULDER);
  }

  // 9. Head, beard and hair.
  lathe(V3(0.0f), {{0.06f, 1.45f}, {0.11f, 1.52f}, {0.12f, 1.6f}, {0.1f, 1.68f}, {0.04f, 1.72f}}, 7, HEAD, SKIN,
        NECK);
  // The beard is read with a default of true, so a kind must set it to false to go without one.
  if (eng::json_bool(o, "beard", true))
    box(V3(0.0f, 1.5f, 0.08f), V3(0.16f, 0.14f, 0.09f), HEAD, DARK, NECK, -10.0f, V3(0.0f, 1.55f, 0.08f));
  box(V3(0.0f, 1.6f, -0.07f), V3(0.2f, 0.17f, 0.1f), HEAD, DARK, NECK);

  // 10. Headgear.
  if (hat == "fluted") {
    lathe(V3(0.0f), {{0.115f, 1.62f}, {0.125f, 1.75f}, {0.14f, 1.88f}}, 8, HEAD, HAT, NECK);
  } else if (hat == "cap") {
    lathe(V3(0.0f), {{0.13f, 1.58f}, {0.135f, 1.69f}, {0.1f, 1.79f}, {0.02f, 1.83f}}, 7, HEAD, HAT, NECK);
    box(V3(0.0f, 1.5f, -0.1f), V3(0.22f, 0.2f, 0.05f), HEAD, HAT, NECK);
  } else if (hat == "pointed") {
    lathe(V3(0.0f), {{0.13f, 1.6f}, {0.09f, 1.82f}, {0.01f, 2.02f}}, 7, HEAD, HAT, NECK);
    box(V3(0.0f, 1.52f, -0.1f), V3(0.22f, 0.2f, 0.05f), HEAD, HAT, NECK);
  } else if (hat == "wrap") {
    lathe(V3(0.0f), {{0.125f, 1.62f}, {0.14f, 1.68f}, {0.11f, 1.75f}}, 7, HEAD, HAT, NECK);
  } else if (hat == "band") {
    lathe(V3(0.0f), {{0.123f, 1.63f}, {0.123f, 1.67f}}, 8, HEAD, HAT, NECK, 1.0f, 1.0f, false, false);
  } else if (hat == "veil") {
    lathe(V3(0.0f), {{0.13f, 1.55f}, {0.135f, 1.68f}, {0.06f, 1.77f}}, 7, HEAD, HAT, NECK);
    // The drape hangs from the shoulders and does not turn with the head.
    box(V3(0.0f, 1.2f, -0.16f), V3(0.36f, 0.7f, 0.05f), BODY, HAT, {}, -6.0f, V3(0.0f, 1.55f, -0.13f));
  }

  // 11.-13. Arms and gear that stay rigid with the body.
  if (eng::json_bool(o, "spear")) {
    // The shaft spans 0.05 to 2.35; the point starts exactly at its upper end, and the gold butt
    // encloses the lower one.
    box(V3(-0.36f, 1.2f, 0.12f), V3(0.045f, 2.3f, 0.045f), BODY, WOOD);
    blob(V3(-0.36f, 0.08f, 0.12f), V3(0.06f), BODY, GOLD, {}, 6, 3);
    lathe(V3(-0.36f, 2.35f, 0.12f), {{0.04f, 0.0f}, {0.0f, 0.22f}}, 5, BODY, BRONZE);
  }
  if (eng::json_bool(o, "quiver")) {
    V3 c(0.12f, 1.15f, -0.2f);
    box(c, V3(0.11f, 0.55f, 0.11f), BODY, LEATHER, {}, 15.0f, c);
    box(V3(-0.1f, 0.95f, -0.2f), V3(0.18f, 0.5f, 0.06f), BODY, TRIM);
  }
  if (eng::json_bool(o, "shield")) box(V3(0.0f, 1.15f, -0.25f), V3(0.5f, 0.75f, 0.05f), BODY, STRAW);
}

// Stacks a few boxes, all in BODY, so the distant figure is rigid. It works from the kind's name
// and does not read the catalogue, so a changed outfit has to be changed here as well.
void AgentMeshes::human_far(std::string_view kind) {
  auto is = [&](std::initializer_list<std::string_view> names) {
    for (auto n : names)
      if (kind == n) return true;
    return false;
  };
  // `lower` is the colour and `t` the height of the lowest box. The defaults describe a robe or
  // dress that reaches from the ground to the waist at 0.95.
  int lower = ROBE;
  float t = 0.95f;
  if (is({"mede", "mede_guard", "shepherd", "saka"})) {
    lower = TRIM;
    t = 0.6f;
  } else if (is({"tunic", "worker", "porter", "bare"})) {
    lower = SKIN;
    t = 0.55f;
  }
  box(V3(0.0f, t / 2.0f, 0.0f), V3(0.34f, t, 0.26f), BODY, lower);
  // Fills the space between bare or trousered legs and the waist. With t = 0.6 it spans 0.595 to
  // 0.955, the extra 0.01 overlapping its neighbours so that no slit shows. Long garments keep t
  // at 0.95 and skip it.
  if (t < 0.95f) box(V3(0.0f, (t + 0.95f) / 2.0f, 0.0f), V3(0.44f, 0.95f - t + 0.01f, 0.32f), BODY, ROBE);
  box(V3(0.0f, 1.19f, 0.0f), V3(0.44f, 0.5f, 0.3f), BODY, kind == "bare" ? SKIN : ROBE);
  box(V3(0.0f, 1.56f, 0.0f), V3(0.2f, 0.24f, 0.22f), BODY, SKIN);

  static const std::map<std::string, float, std::less<>> hat_heights = {
      {"persian", 0.3f},  {"immortal", 0.08f}, {"mede", 0.16f},  {"mede_guard", 0.16f},
      {"shepherd", 0.16f}, {"saka", 0.34f},    {"woman", 0.2f},  {"tunic", 0.1f},
      {"worker", 0.1f},   {"gift", 0.1f},      {"bare", 0.06f}};
  // Hats stand on the head box, whose top is 1.56 + 0.12 = 1.68; for "saka" the top comes to 1.68
  // + 0.34 = 2.02, as in the near figure. Kinds without an entry, such as "porter", get no hat.
  if (auto it = hat_heights.find(kind); it != hat_heights.end()) {
    float hh = it->second;
    box(V3(0.0f, 1.68f + hh / 2.0f, -0.01f), V3(0.22f, hh, 0.24f), BODY, HAT);
  }

  if (is({"immortal", "mede_guard"})) box(V3(0.3f, 1.15f, 0.12f), V3(0.05f, 2.3f, 0.05f), BODY, WOOD);
  if (kind == "gift") box(V3(0.0f, 1.0f, 0.3f), V3(0.3f), BODY, GOLD);
  if (kind == "porter") box(V3(0.0f, 1.85f, 0.0f), V3(0.3f), BODY, STRAW);
}
