// Trees and shrubs, low-poly for thousands of instances: each kind by its
// silhouette (the cypress's spindle, the poplar's column, the plane's broad
// dome on a pale trunk, the fruit tree's rounded crown, the blossom's pink
// cloud, the pomegranate's shrubby stems with red fruit).
#include <cmath>

#include "tools/content/geom/shapes.h"
#include "tools/content/kit/kit.h"

namespace content {

namespace {

// Leaves M_bark as the current material, so a caller must set its own before adding foliage by
// hand.
void trunk(MeshBuilder& b, float r0, float r1, float h, int segs = 6) {
  b.material("M_bark");
  b.cylinder({0, 0}, r0, r1, 0.0f, h, segs, false, false);
}

void clump(MeshBuilder& b, const char* mat, glm::vec3 c, glm::vec3 r, unsigned seed, float tint, int segs = 8,
           int rings = 5) {
  b.material(mat);
  // The tint is a grey vertex colour that darkens the material, so neighbouring clumps of one
  // material can be told apart.
  b.color(glm::vec4(tint, tint, tint, 1.0f));
  // The height passed after the seed lies one r.z below the clump's nominal bottom: for c.z = 5.0
  // and r.z = 1.8 it is 1.4, against a bottom of 3.2.
  build_rock(b, c, r, seed, c.z - r.z * 2.0f, segs, rings);
  // Back to white, or whatever the builder adds next, such as the pomegranate's fruit, would take
  // on this clump's tint.
  b.color(glm::vec4(1.0f));
}

void limb(MeshBuilder& b, glm::vec3 a, glm::vec3 c, float r) {
  b.material("M_bark");
  // The middle point is lifted 0.3 above the straight line, so the limb arches, and the radius
  // tapers to 0.55 of r. From (0, 0, 2.4) to (1.0, 0.4, 4.0) the bend is at (0.5, 0.2, 3.5).
  b.tube({a, (a + c) * 0.5f + glm::vec3(0, 0, 0.3f), c}, {r, r * 0.8f, r * 0.55f}, 5);
}

}  // namespace

void kit_cypress(Model& m) {
  // Mediterranean cypress, crown 2.5, height 12.
  MeshBuilder& b = m.node("ov_cypress");
  trunk(b, 0.22f, 0.16f, 1.4f);
  b.material("M_foliage_dark");
  // The profile starts and ends at radius 0, which closes the crown at both ends. It begins at
  // 0.7, below the trunk's top at 1.4, so the trunk's upper end is hidden inside.
  b.lathe({0, 0}, {{0.0f, 0.7f}, {0.75f, 1.1f}, {1.2f, 3.2f}, {1.25f, 5.5f}, {1.05f, 8.0f}, {0.6f, 10.4f}, {0.18f, 11.6f},
                   {0.0f, 12.0f}},
          10, 5, 0.12f);
}

void kit_poplar(Model& m) {
  // Lombardy poplar, crown 3.5, height 16.
  MeshBuilder& b = m.node("ov_poplar");
  trunk(b, 0.28f, 0.2f, 2.4f);
  b.material("M_foliage_light");
  b.lathe({0, 0}, {{0.0f, 1.8f}, {1.1f, 2.6f}, {1.7f, 5.0f}, {1.75f, 9.0f}, {1.4f, 12.5f}, {0.7f, 15.0f}, {0.0f, 16.0f}}, 9, 6,
          0.15f);
}

void kit_plane(Model& m) {
  // Oriental plane (chenar): a broad dome 14 across on a pale trunk, 18 high.
  MeshBuilder& b = m.node("ov_plane");
  // The trunk is built directly because trunk() would set the darker M_bark.
  b.material("M_bark_pale");
  b.cylinder({0, 0}, 0.65f, 0.45f, 0.0f, 6.5f, 8, false, false);
  // The limbs start below the trunk's top at 6.5, so their roots are buried in it, and they end
  // inside the outer clumps. Moving a clump can leave a limb's tip bare.
  limb(b, {0, 0, 5.5f}, {3.2f, 1.0f, 10.0f}, 0.35f);
  limb(b, {0, 0, 5.5f}, {-2.8f, 2.2f, 10.5f}, 0.35f);
  limb(b, {0, 0, 6.0f}, {0.5f, -3.2f, 11.0f}, 0.33f);
  const glm::vec3 clumps[] = {{0.0f, 0.0f, 13.2f}, {4.0f, 1.0f, 11.6f}, {-3.8f, 2.0f, 11.9f},
                              {0.5f, -4.0f, 12.0f}, {0.0f, 0.5f, 15.2f}};
  float tints[] = {1.0f, 0.9f, 0.95f, 0.85f, 1.0f};
  // The count must match both arrays, since clumps and tints are paired by index. Each clump gets
  // its own seed, 900 to 904.
  for (int i = 0; i < 5; ++i)
    clump(b, "M_foliage", clumps[i], {3.9f, 3.9f, 3.0f}, 900u + unsigned(i), tints[i], 8, 5);
}

void kit_tree(Model& m) {
  // Walnut or fruit tree: crown 5, height 7.
  MeshBuilder& b = m.node("ov_tree");
  trunk(b, 0.25f, 0.18f, 2.8f);
  // The trunk ends at 2.8 and the main clump begins at about 3.2. The two limbs bridge that gap
  // and end inside the side clumps.
  limb(b, {0, 0, 2.4f}, {1.0f, 0.4f, 4.0f}, 0.14f);
  limb(b, {0, 0, 2.4f}, {-0.9f, 0.6f, 4.1f}, 0.14f);
  clump(b, "M_foliage", {0.0f, 0.0f, 5.0f}, {2.3f, 2.3f, 1.8f}, 11u, 1.0f, 8, 5);
  clump(b, "M_foliage", {1.0f, 0.5f, 4.3f}, {1.5f, 1.5f, 1.2f}, 12u, 0.88f, 6, 4);
  clump(b, "M_foliage", {-1.0f, -0.6f, 4.4f}, {1.5f, 1.5f, 1.2f}, 13u, 0.93f, 6, 4);
}

void kit_blossom(Model& m) {
  // Almond or apricot in bloom: crown 4.5, height 5.
  MeshBuilder& b = m.node("ov_blossom");
  trunk(b, 0.18f, 0.12f, 1.8f);
  limb(b, {0, 0, 1.5f}, {1.1f, 0.3f, 3.0f}, 0.1f);
  limb(b, {0, 0, 1.5f}, {-0.9f, 0.7f, 3.1f}, 0.1f);
  limb(b, {0, 0, 1.6f}, {0.1f, -1.0f, 3.2f}, 0.1f);
  clump(b, "M_blossom", {0.0f, 0.0f, 3.6f}, {2.1f, 2.1f, 1.3f}, 21u, 1.0f, 8, 5);
  clump(b, "M_blossom", {1.2f, 0.4f, 3.2f}, {1.2f, 1.2f, 0.9f}, 22u, 0.94f, 6, 4);
  clump(b, "M_blossom", {-1.1f, 0.7f, 3.3f}, {1.1f, 1.1f, 0.9f}, 23u, 0.9f, 6, 4);
}

void kit_pomegranate(Model& m) {
  // Pomegranate: several stems, a dense dark crown 2.5 across, 3.5 high,
  // red fruit.
  MeshBuilder& b = m.node("ov_pomegranate");
  // There is no trunk: three limbs rise straight from the ground as separate stems.
  limb(b, {0.0f, 0.0f, 0.0f}, {0.4f, 0.2f, 1.6f}, 0.07f);
  limb(b, {0.1f, 0.1f, 0.0f}, {-0.4f, 0.3f, 1.5f}, 0.07f);
  limb(b, {-0.1f, 0.0f, 0.0f}, {0.0f, -0.5f, 1.6f}, 0.07f);
  clump(b, "M_foliage_dark", {0.0f, 0.0f, 2.3f}, {1.25f, 1.25f, 1.15f}, 31u, 1.0f, 7, 4);
  clump(b, "M_foliage_dark", {0.5f, 0.3f, 1.7f}, {0.8f, 0.8f, 0.7f}, 32u, 0.9f, 5, 3);
  b.material("M_fruit");
  // The fruit are placed by hand at about 0.84 to 1.02 of the main clump's radii from its centre,
  // so they show at its surface. Resizing or moving that clump means placing them again.
  const glm::vec3 fruit[] = {{1.05f, 0.3f, 2.0f}, {-0.9f, 0.6f, 2.3f}, {0.2f, -1.1f, 1.9f}, {-0.4f, -0.8f, 2.8f},
                             {0.7f, 0.8f, 2.7f},  {-1.0f, -0.2f, 1.6f}};
  for (const auto& f : fruit) b.box(f - glm::vec3(0.1f), f + glm::vec3(0.1f));
}

void kit_shrub(Model& m) {
  MeshBuilder& b = m.node("ov_shrub");
  // The clump's nominal bottom is at 0.55 - 0.6 = -0.05, slightly under the ground, so no gap
  // shows beneath the shrub.
  clump(b, "M_foliage", {0.0f, 0.0f, 0.55f}, {0.9f, 0.85f, 0.6f}, 41u, 0.9f, 6, 3);
  clump(b, "M_foliage_dark", {0.35f, 0.25f, 0.75f}, {0.5f, 0.5f, 0.45f}, 42u, 1.0f, 5, 3);
}

void kit_veg_grass(Model& m) {
  // A tuft of blades, 0.5 across, 0.4 high, seen from both sides.
  MeshBuilder& b = m.node("veg_grass");
  b.material("M_grass");
  for (int i = 0; i < 7; ++i) {
    // A step of 2.2 radians is about 126 degrees, so the seven blades spread round the tuft
    // without two pointing the same way.
    float a = float(i) * 2.2f;
    glm::vec3 d{std::cos(a), std::sin(a), 0.0f};
    glm::vec3 side{-d.y * 0.05f, d.x * 0.05f, 0.0f};
    // The tips cycle through heights of 0.32, 0.40 and 0.48.
    glm::vec3 base = d * 0.06f, tip = d * 0.25f + glm::vec3(0, 0, 0.32f + 0.08f * float(i % 3));
    b.tri(base - side, base + side, tip);
    // The same triangle wound the other way, so the blade also shows from behind when back faces
    // are culled.
    b.tri(base + side, base - side, tip);
  }
}

void kit_veg_shrub(Model& m) {
  MeshBuilder& b = m.node("veg_shrub");
  clump(b, "M_foliage", {0.0f, 0.0f, 0.5f}, {0.6f, 0.5f, 0.5f}, 51u, 0.92f, 8, 5);
  clump(b, "M_foliage_dark", {0.25f, 0.15f, 0.7f}, {0.35f, 0.35f, 0.3f}, 52u, 1.0f, 6, 4);
  b.material("M_blossom");
  for (const auto& f : {glm::vec3(0.5f, 0.1f, 0.7f), glm::vec3(-0.3f, 0.4f, 0.8f), glm::vec3(0.0f, -0.45f, 0.6f)})
    b.box(f - glm::vec3(0.05f), f + glm::vec3(0.05f));
}

void kit_veg_tree(Model& m) {
  // The walk-through's tree: crown 5, height 8, a little finer.
  MeshBuilder& b = m.node("veg_tree");
  // Eight sides here instead of the default six, and the clumps below use more segments too.
  trunk(b, 0.3f, 0.2f, 3.2f, 8);
  limb(b, {0, 0, 2.8f}, {1.2f, 0.5f, 4.8f}, 0.16f);
  limb(b, {0, 0, 2.8f}, {-1.1f, 0.7f, 4.9f}, 0.16f);
  limb(b, {0, 0, 3.0f}, {0.2f, -1.2f, 5.0f}, 0.15f);
  clump(b, "M_foliage", {0.0f, 0.0f, 6.0f}, {2.4f, 2.4f, 1.9f}, 61u, 1.0f, 10, 7);
  clump(b, "M_foliage", {1.2f, 0.6f, 5.1f}, {1.6f, 1.6f, 1.3f}, 62u, 0.88f, 9, 6);
  clump(b, "M_foliage", {-1.2f, -0.5f, 5.3f}, {1.6f, 1.6f, 1.3f}, 63u, 0.93f, 9, 6);
  clump(b, "M_foliage_light", {0.2f, -1.2f, 5.6f}, {1.3f, 1.3f, 1.1f}, 64u, 1.0f, 8, 5);
}

void kit_veg_cypress(Model& m) {
  MeshBuilder& b = m.node("veg_cypress");
  trunk(b, 0.22f, 0.16f, 1.3f, 8);
  b.material("M_foliage_dark");
  // As wide as the ov_cypress crown but a metre lower, with 14 segments round instead of 10.
  b.lathe({0, 0}, {{0.0f, 0.6f}, {0.7f, 1.0f}, {1.15f, 2.8f}, {1.25f, 5.0f}, {1.05f, 7.4f}, {0.6f, 9.6f}, {0.2f, 10.7f},
                   {0.0f, 11.0f}},
          14, 7, 0.14f);
}

}  // namespace content
