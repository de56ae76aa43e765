// Mud-brick houses of the town, the nobles' villas and the bazaar stalls.
// Walls "ov_house_wall" and trim "ov_house_trim" take the house tone per
// instance; the trim is darkened by its vertex colour.
#include <cmath>

#include "tools/content/arch/wall.h"
#include "tools/content/kit/kit.h"

namespace content {

namespace {

const glm::vec4 TRIM_SHADE{0.78f, 0.74f, 0.70f, 1.0f};

// A closed flat-roofed block: walls, a parapet band of trim, an earth roof.
void block(MeshBuilder& b, glm::vec2 lo, glm::vec2 hi, float h, float parapet = 0.45f) {
  b.material("M_ov_house_wall");
  b.color(glm::vec4(1.0f));
  b.box({lo.x, lo.y, 0.0f}, {hi.x, hi.y, h - parapet}, FACES_SIDES);
  b.material("M_ov_house_trim");
  b.color(TRIM_SHADE);
  b.box({lo.x - 0.08f, lo.y - 0.08f, h - parapet}, {hi.x + 0.08f, hi.y + 0.08f, h}, FACES_SIDES | FACE_ZN);
  b.box({lo.x + 0.25f, lo.y + 0.25f, h - parapet}, {hi.x - 0.25f, hi.y - 0.25f, h}, FACES_SIDES);
  b.box({lo.x - 0.08f, lo.y - 0.08f, h - 0.05f}, {hi.x + 0.08f, hi.y + 0.08f, h}, FACE_ZP);
  b.color(glm::vec4(1.0f));
  b.material("M_earth_roof");
  b.box({lo.x + 0.25f, lo.y + 0.25f, h - parapet - 0.1f}, {hi.x - 0.25f, hi.y - 0.25f, h - parapet + 0.05f}, FACE_ZP);
}

// A door on the front (site -y) face at x, and small dark windows.
void door(MeshBuilder& b, float x, float y, float w, float h) {
  b.material("M_ov_door");
  b.box({x - w * 0.5f, y - 0.06f, 0.0f}, {x + w * 0.5f, y + 0.02f, h}, FACE_YN | FACE_XN | FACE_XP | FACE_ZP);
  b.material("M_ov_house_trim");
  b.color(TRIM_SHADE);
  b.box({x - w * 0.5f - 0.15f, y - 0.1f, h}, {x + w * 0.5f + 0.15f, y + 0.02f, h + 0.2f});
  b.color(glm::vec4(1.0f));
}

void window(MeshBuilder& b, float x, float y, float z, float w, float h, bool front = true) {
  b.material("M_shade");
  if (front) b.box({x - w * 0.5f, y - 0.04f, z}, {x + w * 0.5f, y + 0.02f, z + h}, FACE_YN);
  else b.box({x - w * 0.5f, y - 0.02f, z}, {x + w * 0.5f, y + 0.04f, z + h}, FACE_YP);
}

void spout(MeshBuilder& b, float x, float y, float z) {
  b.material("M_timber");
  b.box({x - 0.08f, y - 0.5f, z - 0.08f}, {x + 0.08f, y, z + 0.08f});
}

}  // namespace

void kit_house_a(Model& m) {
  // One room, 8 x 6 x 4.0.
  MeshBuilder& b = m.node("ov_house_a");
  block(b, {-4.0f, -3.0f}, {4.0f, 3.0f}, 4.0f);
  door(b, -1.2f, -3.0f, 1.0f, 2.0f);
  window(b, 1.8f, -3.0f, 1.6f, 0.6f, 0.5f);
  window(b, -1.8f, 3.0f, 2.0f, 0.6f, 0.4f, false);
  spout(b, 3.0f, -3.0f, 3.5f);
  // A bench and a ladder to the roof.
  b.material("M_ov_house_trim");
  b.color(TRIM_SHADE);
  b.box({0.4f, -3.6f, 0.0f}, {3.2f, -3.0f, 0.45f}, FACES_NO_BOTTOM);
  b.color(glm::vec4(1.0f));
  b.material("M_timber");
  for (float x : {4.15f, 4.55f}) b.box({x, 0.6f, 0.0f}, {x + 0.08f, 0.7f, 4.4f});
  for (float z = 0.4f; z < 4.2f; z += 0.45f) b.box({4.15f, 0.62f, z}, {4.63f, 0.68f, z + 0.06f});
}

void kit_house_b(Model& m) {
  // Courtyard house, 10 x 10 x 4.5: four wings round a small court.
  MeshBuilder& b = m.node("ov_house_b");
  block(b, {-5.0f, -5.0f}, {5.0f, -1.5f}, 4.5f);
  block(b, {-5.0f, 1.5f}, {5.0f, 5.0f}, 4.5f);
  block(b, {-5.0f, -1.5f}, {-1.5f, 1.5f}, 4.5f);
  block(b, {1.5f, -1.5f}, {5.0f, 1.5f}, 3.8f);
  b.material("M_earth_roof");
  b.box({-1.5f, -1.5f, 0.0f}, {1.5f, 1.5f, 0.05f}, FACE_ZP);
  door(b, 0.0f, -5.0f, 1.2f, 2.2f);
  window(b, -3.2f, -5.0f, 2.2f, 0.6f, 0.5f);
  window(b, 3.2f, -5.0f, 2.2f, 0.6f, 0.5f);
  window(b, -2.0f, 5.0f, 2.4f, 0.5f, 0.4f, false);
  spout(b, -4.5f, -5.0f, 4.0f);
}

void kit_house_c(Model& m) {
  // Two storeys with a roof loggia, 12 x 8 x 6.5.
  MeshBuilder& b = m.node("ov_house_c");
  block(b, {-6.0f, -4.0f}, {6.0f, 4.0f}, 3.6f, 0.3f);
  block(b, {-6.0f, -1.0f}, {6.0f, 4.0f}, 6.5f);
  door(b, -3.5f, -4.0f, 1.1f, 2.1f);
  for (float x : {-0.5f, 2.0f, 4.5f}) window(b, x, -4.0f, 1.5f, 0.6f, 0.6f);
  for (float x : {-4.0f, 0.0f, 4.0f}) window(b, x, -1.0f, 4.6f, 0.7f, 0.8f);
  // The loggia on the lower roof: posts and a light roof of poles and mats.
  b.material("M_timber");
  for (float x : {-5.7f, -2.0f, 2.0f, 5.7f}) b.box({x - 0.1f, -3.8f, 3.6f}, {x + 0.1f, -3.6f, 5.7f});
  b.box({-5.9f, -4.0f, 5.7f}, {5.9f, -1.0f, 5.85f});
  spout(b, 5.5f, -1.0f, 6.0f);
}

void kit_house_d(Model& m) {
  // Hut or workshop with a yard wall, 6 x 5 x 3.5.
  MeshBuilder& b = m.node("ov_house_d");
  block(b, {-3.0f, 0.0f}, {3.0f, 2.5f}, 3.5f, 0.35f);
  door(b, -1.4f, 0.0f, 0.9f, 1.9f);
  window(b, 1.5f, 0.0f, 1.5f, 0.5f, 0.4f);
  b.material("M_ov_house_trim");
  b.color(TRIM_SHADE);
  // Yard wall with a gap for the gate.
  b.box({-3.0f, -2.5f, 0.0f}, {-0.6f, -2.2f, 1.6f}, FACES_NO_BOTTOM);
  b.box({0.6f, -2.5f, 0.0f}, {3.0f, -2.2f, 1.6f}, FACES_NO_BOTTOM);
  b.box({-3.0f, -2.2f, 0.0f}, {-2.7f, 0.0f, 1.6f}, FACES_NO_BOTTOM);
  b.box({2.7f, -2.2f, 0.0f}, {3.0f, 0.0f, 1.6f}, FACES_NO_BOTTOM);
  b.color(glm::vec4(1.0f));
  // A workbench and a pile of jars in the yard.
  b.material("M_timber");
  b.box({-2.4f, -1.6f, 0.6f}, {-0.8f, -0.9f, 0.75f});
  for (float x : {-2.3f, -0.9f}) b.box({x - 0.05f, -1.5f, 0.0f}, {x + 0.05f, -1.0f, 0.6f});
  b.material("M_goods");
  for (int i = 0; i < 3; ++i) b.lathe({1.3f + 0.55f * float(i), -1.2f}, {{0.0f, 0.0f}, {0.22f, 0.1f}, {0.25f, 0.4f}, {0.1f, 0.62f}, {0.0f, 0.64f}}, 8);
}

void kit_villa(Model& m) {
  // A noble's house, 22 x 16 x 7.5: a main block with a columned porch
  // toward the front, inside a walled yard.
  MeshBuilder& b = m.node("ov_villa");
  block(b, {-7.0f, -1.0f}, {7.0f, 7.5f}, 6.5f);
  block(b, {-3.0f, 3.0f}, {3.0f, 7.5f}, 7.5f);  // the raised hall
  door(b, 0.0f, -1.0f, 1.6f, 2.8f);
  for (float x : {-5.0f, -3.0f, 3.0f, 5.0f}) window(b, x, -1.0f, 3.6f, 0.7f, 1.0f);
  // The porch on four columns.
  b.material("M_stone");
  for (float x : {-4.5f, -1.5f, 1.5f, 4.5f}) {
    b.box({x - 0.35f, -4.4f, 0.0f}, {x + 0.35f, -3.7f, 0.3f}, FACES_NO_BOTTOM);
    b.cylinder({x, -4.05f}, 0.2f, 0.18f, 0.3f, 4.6f, 10);
  }
  b.material("M_timber");
  for (float x : {-4.5f, -1.5f, 1.5f, 4.5f}) b.box({x - 0.4f, -4.3f, 4.6f}, {x + 0.4f, -3.8f, 4.85f});
  b.material("M_ov_house_trim");
  b.color(TRIM_SHADE);
  b.box({-5.6f, -4.7f, 4.85f}, {5.6f, -1.0f, 5.3f});
  b.color(glm::vec4(1.0f));
  b.material("M_earth_roof");
  b.box({-5.6f, -4.7f, 5.3f}, {5.6f, -1.0f, 5.35f}, FACE_ZP);
  // The yard wall with its gate; steps to the porch.
  b.material("M_ov_house_wall");
  b.box({-11.0f, -8.5f, 0.0f}, {-1.6f, -8.1f, 2.3f}, FACES_NO_BOTTOM);
  b.box({1.6f, -8.5f, 0.0f}, {11.0f, -8.1f, 2.3f}, FACES_NO_BOTTOM);
  b.box({-11.0f, 7.1f, 0.0f}, {11.0f, 7.5f, 2.3f}, FACES_NO_BOTTOM);
  b.box({-11.0f, -8.1f, 0.0f}, {-10.6f, 7.1f, 2.3f}, FACES_NO_BOTTOM);
  b.box({10.6f, -8.1f, 0.0f}, {11.0f, 7.1f, 2.3f}, FACES_NO_BOTTOM);
  b.material("M_ov_house_trim");
  b.color(TRIM_SHADE);
  b.box({-1.9f, -8.6f, 0.0f}, {-1.6f, -8.0f, 3.0f});
  b.box({1.6f, -8.6f, 0.0f}, {1.9f, -8.0f, 3.0f});
  b.box({-1.9f, -8.6f, 2.7f}, {1.9f, -8.0f, 3.0f});
  b.color(glm::vec4(1.0f));
  b.material("M_stone");
  b.box({-5.5f, -4.9f, 0.0f}, {5.5f, -1.0f, 0.3f}, FACES_NO_BOTTOM);
  b.material("M_ov_door");
  b.box({-1.6f, -8.45f, 0.0f}, {1.6f, -8.3f, 2.6f}, FACE_YN | FACE_YP);
  // A pool in the yard.
  b.material("M_water");
  b.box({6.5f, -6.5f, 0.0f}, {9.5f, -3.0f, 0.08f}, FACE_ZP);
}

void kit_stall(Model& m) {
  // A market stall, 3 x 2.5 x 2.6: a trestle with goods under an awning.
  MeshBuilder& b = m.node("ov_stall");
  b.material("M_timber");
  b.box({-1.3f, -1.0f, 0.75f}, {1.3f, 0.2f, 0.85f});
  for (float x : {-1.2f, 1.2f})
    for (float y : {-0.9f, 0.1f}) b.box({x - 0.05f, y - 0.05f, 0.0f}, {x + 0.05f, y + 0.05f, 0.75f});
  for (float x : {-1.45f, 1.45f}) {
    b.box({x - 0.05f, -1.2f, 0.0f}, {x + 0.05f, -1.1f, 2.1f});
    b.box({x - 0.05f, 1.1f, 0.0f}, {x + 0.05f, 1.2f, 2.6f});
  }
  b.material("M_ov_awning");
  b.quad({-1.5f, -1.25f, 2.1f}, {1.5f, -1.25f, 2.1f}, {1.5f, 1.25f, 2.6f}, {-1.5f, 1.25f, 2.6f});
  b.quad({-1.5f, 1.25f, 2.6f}, {1.5f, 1.25f, 2.6f}, {1.5f, -1.25f, 2.1f}, {-1.5f, -1.25f, 2.1f});
  b.quad({-1.5f, -1.25f, 1.75f}, {1.5f, -1.25f, 1.75f}, {1.5f, -1.25f, 2.1f}, {-1.5f, -1.25f, 2.1f});  // valance
  b.material("M_goods");
  for (int i = 0; i < 4; ++i) {
    float x = -0.95f + 0.63f * float(i);
    if (i % 2 == 0) b.lathe({x, -0.4f}, {{0.0f, 0.85f}, {0.2f, 0.9f}, {0.24f, 1.15f}, {0.1f, 1.35f}, {0.0f, 1.36f}}, 8);
    else b.box({x - 0.25f, -0.65f, 0.85f}, {x + 0.25f, -0.15f, 1.1f});
  }
  b.box({-1.0f, 0.4f, 0.0f}, {-0.3f, 1.0f, 0.5f}, FACES_NO_BOTTOM);
  b.box({0.5f, 0.5f, 0.0f}, {1.1f, 1.0f, 0.4f}, FACES_NO_BOTTOM);
}

}  // namespace content
