// Stone pieces of the kit: single columns, merlons, window frames, relief
// slabs, the brazier and the well.
#include <cmath>

#include "scripts/site_facts.h"
#include "tools/content/arch/column.h"
#include "tools/content/arch/wall.h"
#include "tools/content/kit/kit.h"

namespace content {

namespace {

// The style comes in by value, so setting the material here leaves the caller's copy alone. Base,
// shaft and capital go to three nodes of one model, standing on the origin at height 0.
void single_column(Model& m, ColumnStyle st) {
  st.material = "M_stone";
  build_column(st, {0.0f, 0.0f}, 0.0f, &m.node("column_base"), &m.node("column_shaft"), &m.node("column_capital"));
}

}  // namespace

void kit_column_apadana_hall(Model& m) {
  ColumnStyle st;
  st.base = BaseKind::SquarePlinth;
  single_column(m, st);
}

void kit_column_apadana_portico(Model& m) {
  ColumnStyle st;
  st.base = BaseKind::Bell;
  single_column(m, st);
}

void kit_column_gate(Model& m) {
  ColumnStyle st;
  st.base = BaseKind::Bell;
  // Both scales are ratios: 16.66 over the shared column height, and 1.45 / 1.62, about 0.895.
  // Since they differ, the gate column is not a uniformly shrunk hall column.
  st.vscale = 16.66f / COLUMN_HEIGHT;
  st.hscale = 1.45f / 1.62f;
  single_column(m, st);
}

void kit_ov_column(Model& m) { build_ov_column(m.node("ov_column")); }

void kit_merlon(Model& m) {
  MeshBuilder& b = m.node("merlon");
  b.material("M_stone");
  build_merlon(b, 0.9f, 0.35f, 1.3f, 3);
}

void kit_ov_merlon(Model& m) {
  MeshBuilder& b = m.node("ov_merlon");
  b.material("M_merlon_plaster");
  build_merlon(b, 1.2f, 0.6f, 1.6f, 4);
}

void kit_ov_window(Model& m) {
  // A monolithic frame 2.65 wide and high, 1.70 deep, with a cavetto
  // cornice; the opening 1.45 x 1.75.
  MeshBuilder& b = m.node("ov_window");
  b.material(std::string("M_") + site::POLISHED_STONE);
  // The frame's w and h are full sizes, but d and ow are halves: 2 x 0.85 gives the depth of 1.70
  // and 2 x 0.725 the opening of 1.45. The opening runs from z0 to z1, 2.1 - 0.35 = 1.75.
  const float w = 2.65f, d = 0.85f, h = 2.65f, ow = 0.725f, z0 = 0.35f, z1 = 2.1f;
  // Two jambs, a sill and a head leave the opening as a real hole. They stop at h - 0.35 = 2.3,
  // where the cornice courses begin.
  b.box({-w * 0.5f, -d, 0.0f}, {-ow, d, h - 0.35f});
  b.box({ow, -d, 0.0f}, {w * 0.5f, d, h - 0.35f});
  b.box({-ow, -d, 0.0f}, {ow, d, z0});
  b.box({-ow, -d, z1}, {ow, d, h - 0.35f});
  // Cavetto: three stepped courses flaring out, then the fillet.
  b.box({-w * 0.5f - 0.05f, -d - 0.06f, h - 0.35f}, {w * 0.5f + 0.05f, d + 0.06f, h - 0.22f});
  b.box({-w * 0.5f - 0.12f, -d - 0.14f, h - 0.22f}, {w * 0.5f + 0.12f, d + 0.14f, h - 0.1f});
  // The top course overhangs by 0.2 at each end and 0.22 front and back, so the whole piece takes
  // up 3.05 x 2.14, more than the frame itself.
  b.box({-w * 0.5f - 0.2f, -d - 0.22f, h - 0.1f}, {w * 0.5f + 0.2f, d + 0.22f, h});
  // The reveal's moulding on the front.
  b.box({-ow - 0.12f, -d - 0.05f, z0 - 0.1f}, {-ow, -d, z1 + 0.1f});
  b.box({ow, -d - 0.05f, z0 - 0.1f}, {ow + 0.12f, -d, z1 + 0.1f});
}

void kit_brazier(Model& m) {
  MeshBuilder& b = m.node("brazier");
  b.material("M_bronze");
  for (int i = 0; i < 3; ++i) {
    // 2.0944 is a third of a turn in radians, which puts the legs at 0, 120 and 240 degrees.
    float a = float(i) * 2.0944f;
    glm::vec3 foot{0.42f * std::cos(a), 0.42f * std::sin(a), 0.0f};
    glm::vec3 knee{0.25f * std::cos(a), 0.25f * std::sin(a), 0.55f};
    // At radius 0.33 the bowl's underside is at about 1.005, so a leg ending at 0.98 with radius
    // 0.03 just bites into it. Change the bowl's profile and this height together.
    glm::vec3 top{0.33f * std::cos(a), 0.33f * std::sin(a), 0.98f};
    b.tube({foot, knee, top}, {0.035f, 0.03f, 0.03f}, 5);
    b.cylinder({foot.x, foot.y}, 0.06f, 0.05f, 0.0f, 0.05f, 6);
  }
  b.lathe({0, 0}, {{0.0f, 0.92f}, {0.18f, 0.93f}, {0.36f, 1.02f}, {0.45f, 1.16f}, {0.46f, 1.2f}}, 16);
  // The inner wall starts on the outer profile's last point, (0.46, 1.2), with the same 16
  // segments, so the rim closes without a gap.
  b.lathe({0, 0}, {{0.46f, 1.2f}, {0.40f, 1.2f}, {0.33f, 1.08f}}, 16);
  b.material("M_coals");
  // At height 1.14 the inner wall's radius is 0.365, so the coals nearly touch it and hide the
  // open end of the lining at 1.08.
  b.disc({0, 0}, 0.36f, 1.14f, 12);
}

void kit_ov_well(Model& m) {
  MeshBuilder& b = m.node("ov_well");
  b.material("M_stone");
  // One profile climbs the outer face, crosses the rim and goes down the inside to 0.3. The dark
  // disc below has the same radius, height and segment count, and closes the shaft there.
  b.lathe({0, 0}, {{1.0f, 0.0f}, {1.0f, 0.8f}, {0.75f, 0.8f}, {0.75f, 0.3f}}, 16);
  b.material("M_timber");
  for (float x : {-1.0f, 1.0f}) b.box({x - 0.08f, -0.08f, 0.0f}, {x + 0.08f, 0.08f, 2.2f});
  // The beam is thinner than the posts and reaches 0.02 past their outer faces, so no side faces
  // coincide and flicker.
  b.box({-1.1f, -0.06f, 2.0f}, {1.1f, 0.06f, 2.12f});
  b.material("M_shade");
  b.disc({0, 0}, 0.75f, 0.3f, 16);
}

// The keys name the output files and must stay unique, while several rows may share a material. An
// _l row repeats the row above it with only the key and the first flag changed.
const std::vector<ReliefDef>& relief_defs() {
  static const std::vector<ReliefDef> v = {
      {"relief_deleg_a", "relief_deleg_a", 5.925f, 0.3f, 1.0f, false, false},
      {"relief_deleg_a_l", "relief_deleg_a", 5.925f, 0.3f, 1.0f, true, false},
      {"relief_deleg_b", "relief_deleg_b", 5.925f, 0.3f, 1.0f, false, false},
      {"relief_deleg_b_l", "relief_deleg_b", 5.925f, 0.3f, 1.0f, true, false},
      {"relief_deleg_c", "relief_deleg_c", 5.925f, 0.3f, 1.0f, false, false},
      {"relief_deleg_c_l", "relief_deleg_c", 5.925f, 0.3f, 1.0f, true, false},
      {"relief_nobles", "relief_nobles", 5.925f, 0.3f, 1.0f, false, false},
      {"relief_nobles_l", "relief_nobles", 5.925f, 0.3f, 1.0f, true, false},
      {"relief_guards", "relief_guards", 5.6f, 0.3f, 1.2f, false, false},
      {"relief_guards_l", "relief_guards", 5.6f, 0.3f, 1.2f, true, false},
      {"relief_rosettes", "relief_rosettes", 5.925f, 0.15f, 0.22f, false, false},
      {"relief_lion_bull", "relief_lion_bull", 5.6f, 0.3f, 2.9f, false, true},
      {"relief_lion_bull_l", "relief_lion_bull", 5.6f, 0.3f, 2.9f, true, true},
      {"relief_farvahar", "relief_farvahar", 6.0f, 0.3f, 1.0f, false, false},
  };
  return v;
}

void kit_relief(Model& m, const ReliefDef& r) {
  MeshBuilder& b = m.node(r.key);
  const float hw = r.w * 0.5f, hd = r.d * 0.5f;
  // The carved face (front, site -y) maps the whole relief image; a
  // mirrored slab reads it right to left.
  auto top_at = [&](float x) {
    if (!r.triangle) return r.h;
    float t = (x + hw) / r.w;  // 0 at the left end, 1 at the right
    // A triangular slab slopes from 0.04 of its height to the full height: with h = 2.9, from
    // 0.116 to 2.9. The minimum keeps the low end from shrinking to nothing, which would leave its
    // end face without area.
    return r.h * std::max(0.04f, r.mirrored ? 1.0f - t : t);
  };
  b.material(std::string("M_") + r.material);
  glm::vec3 a{-hw, -hd, 0.0f}, c{hw, -hd, 0.0f};
  glm::vec3 ct{hw, -hd, top_at(hw)}, at{-hw, -hd, top_at(-hw)};
  std::uint32_t i0 = b.vertex(a, {0, -1, 0}, {r.mirrored ? 1.0f : 0.0f, 1.0f});
  std::uint32_t i1 = b.vertex(c, {0, -1, 0}, {r.mirrored ? 0.0f : 1.0f, 1.0f});
  // The v coordinate follows the real height, so a sloping top crops the picture instead of
  // squeezing it. At the low end v is 1 - 0.04 = 0.96. Both coordinates stay linear over the face,
  // so the diagonal between the two triangles doesn't show.
  std::uint32_t i2 = b.vertex(ct, {0, -1, 0}, {r.mirrored ? 0.0f : 1.0f, 1.0f - ct.z / r.h});
  std::uint32_t i3 = b.vertex(at, {0, -1, 0}, {r.mirrored ? 1.0f : 0.0f, 1.0f - at.z / r.h});
  b.triangle(i0, i1, i2);
  b.triangle(i0, i2, i3);
  // The rest of the block in plain stone.
  b.material("M_stone");
  // The back corners use the same top_at heights as the front, which keeps the top flat across the
  // depth. No face is made for the underside.
  glm::vec3 bt{hw, hd, top_at(hw)}, dt{-hw, hd, top_at(-hw)};
  b.quad({hw, hd, 0.0f}, {-hw, hd, 0.0f}, dt, bt);         // back
  b.quad(at, ct, bt, dt);                                    // top
  b.quad({hw, -hd, 0.0f}, {hw, hd, 0.0f}, bt, ct);         // right end
  b.quad({-hw, hd, 0.0f}, {-hw, -hd, 0.0f}, at, dt);       // left end
}

}  // namespace content
