#pragma once
// The overview's low-poly figures, built in code: people, animals, vehicles,
// the camp's props and box lists. Every figure mesh has one surface of
// triangles in the figure frame (metres, y up, facing +z, +x the figure's
// left, origin on the ground). Each vertex carries its triangle's flat
// normal, (part code, colour slot code) as first texture coordinate and the
// part's pivot as second; the figure shader colours by slot and moves each
// part about its pivot.
//
// The catalogue operations are static and build each mesh with a fresh
// builder of their own; a kind or key they do not know gives an empty mesh.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/io/json.h"
#include "engine/mesh/surface_builder.h"
#include "engine/resource/mesh.h"

class AgentMeshes {
 public:
  // Part codes: which hinge, if any, moves a vertex.
  enum Part : int {
    BODY = 0,
    LEG_A = 1,   // a person's left leg; an animal's front left and back right
    LEG_B = 2,   // a person's right leg; an animal's front right and back left
    ARM_L = 3,
    ARM_R = 4,   // with a tool held in it
    WHEEL = 5,
    WING_L = 6,
    WING_R = 7,
    FLAG = 8,
    SKIRT = 9,
    HEAD = 10,
  };
  // Colour slot codes: which colour the figure shader gives a vertex.
  enum Slot : int {
    ROBE = 0, TRIM, HAT, SKIN, GOLD, WOOD, DARK, LINEN, BRONZE, STRAW,
    TERRA, WHITE, LEATHER, WOOL, FELT, RED, MUD, ROOF, STONE, GREEN,
    SLOT_COUNT
  };

  // The kinds and keys each catalogue knows (carpets take any size besides,
  // by the key "carpet_" + w + "x" + l).
  static constexpr std::array<std::string_view, 12> PERSON_KINDS = {
      "persian", "immortal", "mede", "mede_guard", "tunic", "worker",
      "porter",  "shepherd", "woman", "saka",      "gift",  "bare"};
  static constexpr std::array<std::string_view, 9> ANIMAL_KINDS = {
      "horse", "rider", "donkey", "camel", "dromedary", "zebu", "lioness", "sheep", "bird"};
  static constexpr std::array<std::string_view, 2> VEHICLE_KINDS = {"chariot", "cart"};
  static constexpr std::array<std::string_view, 12> PROP_KEYS = {
      "hanging",    "hanging_royal", "gift_table", "brazier", "standard",  "tent_royal",
      "tent_noble", "tent_small",    "throne",     "fence",   "flame",     "fire_pool"};

  // Metres from a brazier to the edge of the ground its fire lights.
  static constexpr float FIRE_POOL_RADIUS = 7.0f;

  using Mesh = std::shared_ptr<eng::Mesh>;

  // Catalogues.
  static Mesh person(std::string_view kind);
  static Mesh animal(std::string_view kind);
  static Mesh vehicle(std::string_view kind);
  static Mesh far(std::string_view kind);  // every kind: people, animals, vehicles
  static Mesh prop(std::string_view key);
  // Box list rows [x0, y0, z0, x1, y1, z1, slot, yaw?] in the site frame,
  // built into one mesh in the scene frame.
  static Mesh boxes(const eng::Json& list);

  // The builder: a fresh one serves for one mesh.
  AgentMeshes() = default;

  // Building steps.
  // Options: "robe", "legs", "gold_belt", "cape", "carry", "beard", "hat",
  // "spear", "quiver", "shield"; a missing or mistyped one takes its default.
  void human(const eng::Json& o);
  void human_far(std::string_view kind);
  void quadruped(float l, float h, float w, int coat, float neck_up = 0.5f, float head_l = 0.45f,
                 float leg_w = 0.1f, int hump = 0);
  void quadruped_far(const glm::vec3& o, float l, float h, float w, int coat, float neck_up,
                     float head_l);
  void carpet(float w, float l);
  void hanging(float w, float h, bool royal);

  // Primitives.
  void _v(const glm::vec3& p, const glm::vec3& n, int part, int slot, const glm::vec2& pivot = {});
  void tri(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, int part, int slot,
           const glm::vec2& pivot = {});
  void quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
            int part, int slot, const glm::vec2& pivot = {});
  // A cuboid of centre c and size s, turned rx degrees about x and then ry
  // degrees about y, both about the point pr.
  void box(const glm::vec3& c, const glm::vec3& s, int part, int slot, const glm::vec2& pivot = {},
           float rx = 0.0f, const glm::vec3& pr = glm::vec3(0.0f), float ry = 0.0f);
  // A surface of revolution about the vertical through c; prof holds
  // (radius, height) points.
  void lathe(const glm::vec3& c, const std::vector<glm::vec2>& prof, int seg, int part, int slot,
             const glm::vec2& pivot = {}, float sx = 1.0f, float sz = 1.0f, bool cap_top = true,
             bool cap_bottom = true);
  void blob(const glm::vec3& c, const glm::vec3& r, int part, int slot, const glm::vec2& pivot = {},
            int seg = 7, int rings = 4);
  // A wheel: a closed cylinder of radius r and width w along x.
  void disc_x(const glm::vec3& c, float r, float w, int part, int slot, const glm::vec2& pivot = {},
              int seg = 10);
  // Merges identical vertices into an index and returns the mesh.
  Mesh commit();

  eng::SurfaceBuilder st;

 private:
  void _draught(float x0, float z0, float l, float h, float w, int coat,
                float neck_up, float head_l, float leg_w);
  void _chariot();
  void _cart();
  void _prop(std::string_view key);
  void _carpet_key(std::string_view key);
};
