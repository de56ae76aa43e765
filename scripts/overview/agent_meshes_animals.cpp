// Animals and vehicles, near and far, and `far`, the far mesh of every kind.
#include <cmath>

#include "scripts/overview/agent_meshes.h"

namespace {

using V2 = glm::vec2;
using V3 = glm::vec3;

constexpr double PI = 3.14159265358979323846;

// The neck of an animal: its base and tip and its lean from the vertical
// toward +z in degrees.
struct Neck {
  // These are points in the animal's own frame, with the ground at y = 0 and the head end toward
  // +z.
  V3 nb, nt;
  float angle;
};
// The near and far builders both take the neck from here, so the two versions of an animal hold
// their heads alike. For the horse (l 2.2, h 1.55, neck_up 0.55, head_l 0.5) the base is y 1.3175,
// z 0.842, the tip lies 0.55 higher and 0.3 further forward, and the lean is atan2(0.3, 0.55),
// about 28.6 degrees.
Neck neck_of(float l, float h, float neck_up, float head_l) {
  Neck n;
  n.nb = V3(0.0f, 0.85f * h, 0.36f * l + 0.05f);
  n.nt = n.nb + V3(0.0f, neck_up, 0.6f * head_l);
  n.angle = float(std::atan2(double(n.nt.z - n.nb.z), double(n.nt.y - n.nb.y)) * 180.0 / PI);
  return n;
}

// Measures of one animal, in the order that the table below fills them in. `w` is half the body's
// width: the near body takes it as a blob radius, while the far box is 2 * w wide. `coat` is a
// colour slot and `hump` the number of humps.
struct AnimalArgs {
  float l, h, w;
  int coat;
  float neck_up, head_l, leg_w;
  int hump;
};

// Returns a pointer into a static table, so it stays valid for the whole run, or null for a kind
// that is not listed. `far` relies on that null to go on to vehicles and people.
const AnimalArgs* animal_args(std::string_view kind) {
  using A = AgentMeshes;
  static const std::pair<std::string_view, AnimalArgs> table[] = {
      {"horse", {2.2f, 1.55f, 0.36f, A::HAT, 0.55f, 0.5f, 0.12f, 0}},
      {"rider", {2.2f, 1.55f, 0.36f, A::HAT, 0.55f, 0.5f, 0.12f, 0}},
      {"donkey", {1.5f, 1.15f, 0.22f, A::HAT, 0.35f, 0.42f, 0.08f, 0}},
      {"camel", {2.6f, 2.0f, 0.36f, A::ROBE, 0.5f, 0.55f, 0.12f, 2}},
      {"dromedary", {2.6f, 2.0f, 0.34f, A::ROBE, 0.55f, 0.55f, 0.11f, 1}},
      {"zebu", {2.0f, 1.45f, 0.34f, A::ROBE, 0.2f, 0.5f, 0.13f, 0}},
      {"lioness", {1.7f, 0.95f, 0.24f, A::ROBE, 0.12f, 0.38f, 0.11f, 0}},
      {"sheep", {1.0f, 0.85f, 0.27f, A::ROBE, 0.05f, 0.3f, 0.07f, 0}},
  };
  for (const auto& [name, args] : table)
    if (name == kind) return &args;
  return nullptr;
}

}  // namespace

// Builds the body shared by the animals around the origin. Legs and neck get a part and a pivot of
// their own so they can move, while body, humps and tail stay in BODY.
void AgentMeshes::quadruped(float l, float h, float w, int coat, float neck_up, float head_l, float leg_w,
                            int hump) {
  // The leg length is also the height of the leg hinge. The body blob reaches down to 0.78h - 0.2h
  // = 0.58h, below the leg tops at 0.62h, so no gap opens there.
  const float t = 0.62f * h;
  blob(V3(0.0f, 0.78f * h, 0.0f), V3(w, 0.2f * h, 0.5f * l), BODY, coat);
  for (int i = 0; i < hump; ++i) {
    // Two humps sit at +0.125 * l and -0.125 * l, which is 0.325 before and behind the middle for
    // a camel 2.6 long; a single hump sits at the middle.
    float z = hump == 2 ? (0.25f - 0.5f * float(i)) * 0.5f * l : 0.0f;
    blob(V3(0.0f, 0.98f * h, z), V3(0.6f * w, 0.16f * h, 0.14f * l), BODY, coat);
  }
  // Front pair, then back; diagonal legs share a part so they swing together.
  for (float z0 : {0.36f * l, -0.36f * l}) {
    for (float s : {1.0f, -1.0f}) {
      bool front = z0 > 0;
      // The +x front leg gives true == true and the -x back leg false == false, so both become
      // LEG_A; the other two become LEG_B.
      int part = (front == (s > 0)) ? LEG_A : LEG_B;
      // A pivot holds (y, z) here, not (x, y): the hinge runs along x, so no x is needed.
      V2 pivot(t, z0);
      box(V3(0.55f * w * s, 0.5f * t, z0), V3(leg_w, t, leg_w), part, coat, pivot);
      // The hoof takes the leg's part and pivot, or it would come loose from the leg as it swings.
      box(V3(0.55f * w * s, 0.04f, z0 + 0.01f), V3(1.1f * leg_w, 0.08f, 1.3f * leg_w), part, DARK, pivot);
    }
  }
  Neck n = neck_of(l, h, neck_up, head_l);
  V2 np(n.nb.y, n.nb.z);
  V3 m = (n.nb + n.nt) * 0.5f;
  // The box is made upright around the middle of the neck and then tilted about that same point,
  // so its ends meet base and tip. The pivot `np` is separate from this tilt: it is the hinge at
  // the neck's base for later movement.
  box(m, V3(0.5f * w, glm::length(n.nt - n.nb), 0.6f * w), HEAD, coat, np, n.angle, m);
  // The head blob starts 0.15 * head_l behind the neck's tip (0.4 - 0.55), which buries the joint.
  blob(n.nt + V3(0.0f, 0.0f, 0.4f * head_l), V3(0.32f * w, 0.32f * w, 0.55f * head_l), HEAD, coat, np, 6, 3);
  box(V3(0.0f, 0.7f * h, -0.52f * l), V3(0.05f, 0.4f * h, 0.05f), BODY, DARK, {}, -20.0f,
      V3(0.0f, 0.85f * h, -0.5f * l));
}

// The rigid box version. Everything goes into BODY, so no hinges are needed, and `o` can place an
// animal in front of a vehicle. Humps are not built here; `far` adds them for the kinds that have
// them.
void AgentMeshes::quadruped_far(const glm::vec3& o, float l, float h, float w, int coat, float neck_up,
                                float head_l) {
  box(o + V3(0.0f, 0.78f * h, 0.0f), V3(2.0f * w, 0.4f * h, l), BODY, coat);
  // One box stands for each pair of legs. It runs from the ground to 0.62h, the same leg height as
  // in `quadruped`.
  for (float z : {0.36f * l, -0.36f * l})
    box(o + V3(0.0f, 0.31f * h, z), V3(1.3f * w, 0.62f * h, 0.14f), BODY, coat);
  Neck n = neck_of(l, h, neck_up, head_l);
  V3 m = o + (n.nb + n.nt) * 0.5f;
  // The rotation centre `m` already includes `o`; a centre without it would throw the neck aside
  // for animals placed off the origin.
  box(m, V3(0.5f * w, glm::length(n.nt - n.nb) + 0.1f, 0.6f * w), BODY, coat, {}, n.angle, m);
  box(o + n.nt + V3(0.0f, 0.0f, 0.4f * head_l), V3(0.6f * w, 0.6f * w, head_l), BODY, coat);
}

// The table supplies the common body, then the branches add gear and features in fixed
// coordinates. Those coordinates do not scale with the table, so a change to a kind's l, h or w
// means checking its branch as well. An unknown kind commits a builder to which nothing was added.
AgentMeshes::Mesh AgentMeshes::animal(std::string_view kind) {
  AgentMeshes b;
  if (kind == "bird") {
    b.blob(V3(0.0f, 0.0f, 0.05f), V3(0.09f, 0.08f, 0.32f), BODY, ROBE, {}, 6, 3);
    b.box(V3(0.0f, 0.0f, -0.32f), V3(0.2f, 0.02f, 0.14f), BODY, ROBE);
    for (float s : {1.0f, -1.0f}) {
      int part = s > 0 ? WING_L : WING_R;
      // The wing's root is at x = 0.05 * s, so the second number of this pivot is an x, where the
      // legs and the neck store a z.
      V2 pivot(0.0f, 0.05f * s);
      V3 W(0.05f * s, 0.0f, 0.12f), T(0.75f * s, 0.0f, 0.0f), U(0.55f * s, 0.0f, -0.18f),
          R(0.05f * s, 0.0f, -0.14f);
      // The same four corners go in twice, in opposite order, so that the thin wing has a face on
      // both sides.
      b.quad(W, T, U, R, part, ROBE, pivot);
      b.quad(W, R, U, T, part, ROBE, pivot);
    }
    return b.commit();
  }
  const AnimalArgs* a = animal_args(kind);
  if (!a) return b.commit();
  b.quadruped(a->l, a->h, a->w, a->coat, a->neck_up, a->head_l, a->leg_w, a->hump);

  if (kind == "horse") {
    b.box(V3(0.0f, 1.43f, 0.15f), V3(0.66f, 0.05f, 0.8f), BODY, TRIM);
    V3 mane(0.0f, 1.95f, 1.0f);
    // The hinge (1.32, 0.84) is the horse's neck base from `neck_of`, rounded by hand, so the mane
    // turns with the neck. The donkey's ears (0.98, 0.59) and the zebu's horns (1.23, 0.77) follow
    // the same rule, and each must be updated when l or h changes in the table.
    b.box(mane, V3(0.05f, 0.4f, 0.35f), HEAD, DARK, V2(1.32f, 0.84f), 30.0f, mane);
  } else if (kind == "rider") {
    b.box(V3(0.0f, 1.43f, 0.0f), V3(0.66f, 0.05f, 0.8f), BODY, TRIM);
    for (float s : {1.0f, -1.0f})
      b.box(V3(0.3f * s, 1.25f, 0.1f), V3(0.12f, 0.5f, 0.14f), BODY, TRIM, {}, -15.0f, V3(0.3f * s, 1.45f, 0.1f));
    // Profile points are {radius, height} measured from this point. The torso therefore starts at
    // 0.55 + 0.95 = 1.5, just under the top of the horse's back at 0.98 * 1.55 = 1.519.
    V3 seat(0.0f, 0.55f, 0.0f);
    b.lathe(seat, {{0.18f, 0.95f}, {0.2f, 1.25f}, {0.12f, 1.42f}}, 7, BODY, ROBE, {}, 1.0f, 0.75f);
    b.lathe(seat, {{0.06f, 1.4f}, {0.11f, 1.48f}, {0.11f, 1.6f}, {0.04f, 1.68f}}, 6, BODY, SKIN);
    b.lathe(seat, {{0.12f, 1.58f}, {0.1f, 1.73f}, {0.02f, 1.78f}}, 6, BODY, FELT);
    for (float s : {1.0f, -1.0f})
      b.box(V3(0.24f * s, 1.75f, 0.18f), V3(0.1f, 0.45f, 0.1f), BODY, ROBE, {}, -45.0f, V3(0.24f * s, 1.95f, 0.0f));
  } else if (kind == "donkey") {
    for (float s : {1.0f, -1.0f}) b.box(V3(0.3f * s, 0.95f, -0.05f), V3(0.22f, 0.38f, 0.55f), BODY, ROBE);
    b.box(V3(0.0f, 1.12f, -0.05f), V3(0.5f, 0.08f, 0.6f), BODY, TRIM);
    for (float s : {1.0f, -1.0f})
      b.box(V3(0.07f * s, 1.63f, 0.95f), V3(0.04f, 0.2f, 0.05f), HEAD, HAT, V2(0.98f, 0.59f));
  } else if (kind == "camel") {
    for (float s : {1.0f, -1.0f}) b.box(V3(0.45f * s, 1.5f, 0.0f), V3(0.28f, 0.5f, 0.9f), BODY, TRIM);
    b.box(V3(0.0f, 2.15f, 0.0f), V3(0.8f, 0.12f, 0.5f), BODY, HAT);
  } else if (kind == "dromedary") {
    b.box(V3(0.0f, 1.95f, -0.05f), V3(0.7f, 0.08f, 0.7f), BODY, TRIM);
  } else if (kind == "zebu") {
    // The zebu's hump sits over the shoulders, not mid-back, so it is added here and the table's
    // `hump` stays 0.
    b.blob(V3(0.0f, 1.42f, 0.55f), V3(0.2f, 0.2f, 0.26f), BODY, ROBE);
    for (float s : {1.0f, -1.0f})
      b.box(V3(0.14f * s, 1.72f, 1.12f), V3(0.05f, 0.22f, 0.05f), HEAD, WOOL, V2(1.23f, 0.77f), 25.0f * s,
            V3(0.14f * s, 1.62f, 1.12f));
  } else if (kind == "lioness") {
    b.box(V3(0.0f, 0.75f, -1.05f), V3(0.05f, 0.05f, 0.75f), BODY, ROBE, {}, -25.0f, V3(0.0f, 0.82f, -0.7f));
    b.blob(V3(0.0f, 0.55f, -1.38f), V3(0.06f, 0.06f, 0.09f), BODY, DARK);
  } else if (kind == "sheep") {
    b.blob(V3(0.0f, 0.62f, -0.55f), V3(0.18f, 0.15f, 0.12f), BODY, ROBE);
  }
  return b.commit();
}

// One draught animal, built by a builder of its own and copied vertex by
// vertex from that builder's plain (unindexed) mesh, moved to (x0, 0, z0)
// with its hinges.
void AgentMeshes::_draught(float x0, float z0, float l, float h, float w, int coat, float neck_up,
                           float head_l, float leg_w) {
  AgentMeshes animal;
  animal.quadruped(l, h, w, coat, neck_up, head_l, leg_w);
  auto mesh = animal.st.commit();
  eng::SurfaceArrays a = eng::SurfaceBuilder::read_arrays(*mesh);
  for (std::size_t i = 0; i < a.positions.size(); ++i) {
    // In the finished mesh, uv holds (part, slot) and uv2 the pivot. They are read back here so
    // that `_v` can write them again for the moved vertex.
    V2 code = i < a.uv.size() ? a.uv[i] : V2(0.0f);
    V2 pivot = i < a.uv2.size() ? a.uv2[i] : V2(0.0f);
    int part = int(code.x), slot = int(code.y);
    // The second number of these pivots is a z, so the hinge must move by z0 along with the
    // vertices, or the legs would swing about a point far behind them. x0 does not matter, as the
    // hinge runs along x. These three are the hinged parts that `quadruped` makes.
    if (part == LEG_A || part == LEG_B || part == HEAD) pivot.y += z0;
    _v(a.positions[i] + V3(x0, 0.0f, z0), i < a.normals.size() ? a.normals[i] : V3(0.0f), part, slot, pivot);
  }
}

// The team stands at z = 2.3 in front of the car, whose middle is near the origin. Car, pole and
// people are BODY; the wheels are WHEEL parts with their own hinge.
void AgentMeshes::_chariot() {
  for (float x0 : {0.5f, -0.5f}) _draught(x0, 2.3f, 2.2f, 1.55f, 0.28f, HAT, 0.6f, 0.5f, 0.1f);
  box(V3(0.0f, 1.32f, 1.4f), V3(0.08f, 0.08f, 2.2f), BODY, WOOD);
  box(V3(0.0f, 1.62f, 2.3f), V3(1.3f, 0.08f, 0.1f), BODY, WOOD);
  box(V3(0.0f, 0.95f, 0.0f), V3(1.15f, 0.85f, 0.95f), BODY, TRIM);
  box(V3(0.0f, 1.4f, 0.4f), V3(1.15f, 0.06f, 0.12f), BODY, GOLD);
  // The axle is the (y, z) of the wheel centre `c` below, and the two must agree or the wheels
  // wobble. Height and radius are both 0.6, so the rim touches the ground.
  const V2 axle(0.6f, -0.1f);
  for (float x : {0.67f, -0.67f}) {
    V3 c(x, 0.6f, -0.1f);
    disc_x(c, 0.6f, 0.08f, WHEEL, WOOD, axle, 8);
    // Two crossed bars make four spokes. They are 0.1 thick against the disc's 0.08, so they stand
    // out on both faces.
    box(c, V3(0.1f, 1.15f, 0.06f), WHEEL, GOLD, axle);
    box(c, V3(0.1f, 0.06f, 1.15f), WHEEL, GOLD, axle);
  }
  // Driver.
  lathe(V3(0.25f, 0.0f, 0.15f), {{0.17f, 1.3f}, {0.19f, 1.8f}, {0.11f, 1.95f}}, 7, BODY, LINEN, {}, 1.0f, 0.75f);
  blob(V3(0.25f, 2.07f, 0.15f), V3(0.11f, 0.12f, 0.11f), BODY, SKIN, {}, 6, 3);
  box(V3(0.25f, 1.68f, 0.45f), V3(0.1f, 0.1f, 0.5f), BODY, LINEN);
  // Noble.
  V3 noble(-0.25f, 0.0f, -0.15f);
  lathe(noble, {{0.2f, 1.3f}, {0.21f, 1.8f}, {0.12f, 1.97f}}, 7, BODY, ROBE, {}, 1.0f, 0.75f);
  blob(V3(-0.25f, 2.09f, -0.15f), V3(0.11f, 0.12f, 0.11f), BODY, SKIN, {}, 6, 3);
  lathe(noble, {{0.11f, 2.13f}, {0.13f, 2.36f}}, 7, BODY, GOLD);
  // Parasol.
  box(V3(-0.45f, 2.3f, -0.3f), V3(0.04f, 1.5f, 0.04f), BODY, WOOD);
  lathe(V3(-0.45f, 0.0f, -0.3f), {{0.95f, 2.85f}, {0.0f, 3.15f}}, 10, BODY, RED);
}

void AgentMeshes::_cart() {
  for (float x0 : {0.45f, -0.45f}) _draught(x0, 2.4f, 2.0f, 1.4f, 0.34f, HAT, 0.1f, 0.45f, 0.13f);
  box(V3(0.0f, 1.3f, 2.5f), V3(1.4f, 0.1f, 0.12f), BODY, WOOD);
  box(V3(0.0f, 0.95f, 1.4f), V3(0.1f, 0.1f, 2.2f), BODY, WOOD);
  box(V3(0.0f, 0.95f, -0.1f), V3(1.5f, 0.12f, 2.2f), BODY, WOOD);
  // As with the chariot, this must match the y and z of the wheel centres below; 0.68 is also the
  // wheel's radius.
  const V2 axle(0.68f, -0.2f);
  for (float x : {0.74f, -0.74f}) {
    float s = x > 0 ? 1.0f : -1.0f;
    box(V3(x, 1.2f, -0.1f), V3(0.06f, 0.4f, 2.2f), BODY, WOOD);
    // `s` pushes the wheel outward from the side board on either side, to x = 0.82 and -0.82.
    V3 c(x + 0.08f * s, 0.68f, -0.2f);
    disc_x(c, 0.68f, 0.14f, WHEEL, WOOD, axle, 9);
    box(c, V3(0.16f, 1.0f, 0.12f), WHEEL, DARK, axle);
  }
  // k % 2 picks the side and k / 2 the row, so k = 3 lands at x 0.35, z 0.
  for (int k = 0; k < 4; ++k)
    blob(V3(-0.35f + 0.7f * float(k % 2), 1.25f, -0.6f + 0.6f * float(k / 2)), V3(0.3f, 0.22f, 0.28f), BODY, STRAW);
  for (int k = 0; k < 3; ++k)
    lathe(V3(-0.4f + 0.4f * float(k), 1.0f, 0.55f), {{0.12f, 0.0f}, {0.18f, 0.25f}, {0.07f, 0.55f}}, 7, BODY, TERRA);
  V3 seat(0.0f, 1.0f, 0.65f);
  lathe(seat, {{0.18f, 0.0f}, {0.18f, 0.5f}, {0.1f, 0.65f}}, 7, BODY, ROBE, {}, 1.0f, 0.75f);
  blob(V3(0.0f, 1.77f, 0.65f), V3(0.11f, 0.12f, 0.11f), BODY, SKIN, {}, 6, 3);
  lathe(seat, {{0.125f, 0.82f}, {0.13f, 0.9f}}, 7, BODY, TRIM);
}

AgentMeshes::Mesh AgentMeshes::vehicle(std::string_view kind) {
  AgentMeshes b;
  if (kind == "chariot")
    b._chariot();
  else if (kind == "cart")
    b._cart();
  return b.commit();
}

// Tries the bird, then the animal table, then the vehicles, and treats any other name as a person.
// So an unknown kind still gives a human figure here, while `animal`, `vehicle` and `person` add
// nothing for one.
AgentMeshes::Mesh AgentMeshes::far(std::string_view kind) {
  if (kind == "bird") return animal("bird");
  AgentMeshes b;
  if (const AnimalArgs* a = animal_args(kind)) {
    b.quadruped_far(V3(0.0f), a->l, a->h, a->w, a->coat, a->neck_up, a->head_l);
    if (kind == "rider") {
      b.box(V3(0.0f, 1.85f, 0.0f), V3(0.4f, 0.75f, 0.3f), BODY, ROBE);
      b.box(V3(0.0f, 2.32f, 0.0f), V3(0.2f, 0.22f, 0.2f), BODY, SKIN);
    } else if (kind == "donkey") {
      // One box covers both packs: the near ones reach 0.3 + 0.11 = 0.41 to each side, hence 0.82.
      b.box(V3(0.0f, 0.95f, -0.05f), V3(0.82f, 0.38f, 0.55f), BODY, ROBE);
    } else if (kind == "camel") {
      b.box(V3(0.0f, 1.55f, 0.0f), V3(1.15f, 0.55f, 0.9f), BODY, TRIM);
      b.box(V3(0.0f, 2.05f, 0.0f), V3(0.5f, 0.3f, 0.8f), BODY, ROBE);
    } else if (kind == "dromedary") {
      b.box(V3(0.0f, 1.95f, -0.05f), V3(0.6f, 0.45f, 0.8f), BODY, ROBE);
    } else if (kind == "zebu") {
      b.box(V3(0.0f, 1.42f, 0.55f), V3(0.4f, 0.35f, 0.45f), BODY, ROBE);
    }
  } else if (kind == "chariot") {
    // Positions and measures repeat those in `_chariot`, and the cart's below repeat `_cart`;
    // change them together, or the team shifts when near and far meshes are exchanged.
    for (float x0 : {0.5f, -0.5f}) b.quadruped_far(V3(x0, 0.0f, 2.3f), 2.2f, 1.55f, 0.28f, HAT, 0.6f, 0.5f);
    b.box(V3(0.0f, 0.95f, 0.0f), V3(1.15f, 0.85f, 0.95f), BODY, TRIM);
    b.box(V3(0.0f, 0.6f, -0.1f), V3(1.45f, 1.1f, 0.25f), BODY, WOOD);
    b.box(V3(0.0f, 1.65f, 0.0f), V3(0.75f, 0.75f, 0.45f), BODY, ROBE);
    b.box(V3(-0.45f, 2.95f, -0.3f), V3(1.6f, 0.25f, 1.6f), BODY, RED);
  } else if (kind == "cart") {
    for (float x0 : {0.45f, -0.45f}) b.quadruped_far(V3(x0, 0.0f, 2.4f), 2.0f, 1.4f, 0.34f, HAT, 0.1f, 0.45f);
    b.box(V3(0.0f, 0.95f, -0.1f), V3(1.5f, 0.35f, 2.2f), BODY, WOOD);
    // A single box through the cart stands for both wheels: 1.8 wide, out to their outer faces at
    // 0.82 + 0.08, and 1.36 high, twice the radius.
    b.box(V3(0.0f, 0.68f, -0.2f), V3(1.8f, 1.36f, 0.3f), BODY, WOOD);
    b.box(V3(0.0f, 1.3f, -0.3f), V3(1.2f, 0.4f, 1.3f), BODY, STRAW);
    b.box(V3(0.0f, 1.45f, 0.65f), V3(0.36f, 0.7f, 0.3f), BODY, ROBE);
  } else {
    b.human_far(kind);
  }
  return b.commit();
}
