#include "tools/content/arch/guardian.h"

#include <algorithm>

namespace content {

void build_guardian(MeshBuilder& out, bool winged, const char* material, const char* head_material) {
  MeshBuilder b;
  b.material(material);
  const float L = GUARDIAN_LENGTH;
  // Legs: two in front, three seen from the side (the fifth leg of the
  // Assyrian manner), on hooves.
  for (float y : {-0.28f, 0.28f}) {
    b.box({-0.75f, y - 0.2f, 0.0f}, {-0.25f, y + 0.2f, 2.0f}, FACES_NO_BOTTOM);
    b.box({-0.80f, y - 0.24f, 0.0f}, {-0.20f, y + 0.24f, 0.30f}, FACES_NO_BOTTOM);
  }
  for (float x : {-1.6f, -4.1f, -4.75f})
    for (float y : {-0.3f, 0.3f}) b.box({x - 0.25f, y - 0.2f, 0.0f}, {x + 0.25f, y + 0.2f, 2.1f}, FACES_NO_BOTTOM);
  // Body, chest and haunch.
  b.ellipsoid({-2.6f, 0.0f, 2.75f}, {2.45f, 0.62f, 1.05f}, 14, 7);
  b.ellipsoid({-0.85f, 0.0f, 3.05f}, {0.95f, 0.66f, 1.30f}, 12, 7);
  b.ellipsoid({-4.35f, 0.0f, 2.6f}, {0.85f, 0.6f, 1.0f}, 10, 6);
  // Tail.
  b.tube({{-5.05f, 0.0f, 3.2f}, {-5.15f, 0.0f, 2.4f}, {-5.12f, 0.0f, 1.4f}}, {0.12f, 0.1f, 0.16f}, 5);
  if (winged) {
    // Human head: face, square beard, tall crown.
    b.ellipsoid({-0.15f, 0.0f, 4.55f}, {0.48f, 0.42f, 0.55f}, 10, 6);
    b.box({-0.30f, -0.36f, 3.55f}, {0.32f, 0.36f, 4.35f});
    b.cylinder({-0.2f, 0.0f}, 0.42f, 0.46f, 4.85f, 5.5f, 12, true, false);
    // Wings sweeping up and back along both flanks.
    std::vector<glm::vec2> wing{{-0.7f, 3.0f}, {-3.6f, 3.3f}, {-5.1f, 4.5f}, {-5.2f, 5.45f},
                                {-2.6f, 5.25f}, {-1.3f, 4.6f}, {-0.9f, 3.9f}};
    for (float s : {-1.0f, 1.0f}) {
      float y0 = s * 0.58f, y1 = s * 0.74f;
      std::vector<glm::vec3> outer, inner;
      for (auto& p : wing) {
        outer.push_back({p.x, y1, p.y});
        inner.push_back({p.x, y0, p.y});
      }
      b.polygon_facing(outer, {0, s, 0});
      b.polygon_facing(inner, {0, -s, 0});
      for (std::size_t i = 0; i < wing.size(); ++i) {
        auto a = wing[i], c = wing[(i + 1) % wing.size()];
        glm::vec3 p0{a.x, std::min(y0, y1), a.y}, p1{c.x, std::min(y0, y1), c.y};
        glm::vec3 p2{c.x, std::max(y0, y1), c.y}, p3{a.x, std::max(y0, y1), a.y};
        // The rim faces whichever way the contour turns: draw both sides.
        b.quad(p0, p1, p2, p3);
        b.quad(p3, p2, p1, p0);
      }
    }
  } else {
    // The bull's thick neck rising from the chest, the dewlap under it.
    b.ellipsoid({-0.4f, 0.0f, 3.95f}, {0.65f, 0.5f, 0.7f}, 10, 6);
    b.ellipsoid({0.0f, 0.0f, 3.5f}, {0.35f, 0.22f, 0.5f}, 8, 5);
    // The head looks out of the door: a broad brow, the long muzzle
    // tapering forward and down, ears set sideways, horns sweeping out,
    // up and forward.
    if (head_material) b.material(head_material);
    b.ellipsoid({0.12f, 0.0f, 4.5f}, {0.42f, 0.4f, 0.38f}, 10, 6);
    b.ellipsoid({0.5f, 0.0f, 4.2f}, {0.42f, 0.27f, 0.3f}, 10, 6);
    b.ellipsoid({0.82f, 0.0f, 4.08f}, {0.14f, 0.22f, 0.2f}, 8, 5);
    for (float s : {-1.0f, 1.0f}) {
      b.ellipsoid({-0.05f, s * 0.5f, 4.62f}, {0.16f, 0.16f, 0.07f}, 6, 4);
      b.tube({{0.0f, s * 0.3f, 4.78f}, {-0.02f, s * 0.62f, 4.95f}, {0.12f, s * 0.74f, 5.25f}, {0.32f, s * 0.66f, 5.42f}},
             {0.11f, 0.09f, 0.06f, 0.025f}, 6);
    }
    b.material(material);
  }
  // Side elevation into the atlas.
  float u0 = winged ? 0.5f : 0.0f;
  b.map_uv([&](const glm::vec3& p, const glm::vec3&) {
    float u = std::clamp((p.x + L + 0.1f) / (L + 0.8f), 0.0f, 1.0f);
    float v = std::clamp(1.0f - p.z / GUARDIAN_HEIGHT, 0.0f, 1.0f);
    return glm::vec2(u0 + 0.5f * u, v);
  });
  out.append(b);
}

}  // namespace content
