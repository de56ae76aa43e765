/*
 * Builds columns by stacking turned profiles and boxes at fixed heights for scale 1, and lets the
 * builder's transform move and size them. In build_column each part gets the caller's transform
 * times the column's placement, draws itself, and then has its builder's transform and material
 * restored. The parts must agree on their joints: the base ends at COLUMN_BASE_TOP, the shaft at a
 * height set by the kind of capital, and the bulls' saddle block at COLUMN_HEIGHT. The overview
 * column stands apart, with its own heights and materials.
 */
#include "tools/content/arch/column.h"

#include <cmath>

namespace content {

namespace {

// Restores a builder's transform and material when it goes out of scope.
struct Saved {
  MeshBuilder& b;
  glm::mat4 xf;
  // Held as a string of its own, so that later material changes on the builder cannot alter it.
  std::string mat;
  explicit Saved(MeshBuilder& bb) : b(bb), xf(bb.transform()), mat(bb.current_material()) {}
  ~Saved() {
    b.set_transform(xf);
    b.material(mat);
  }
};

void square_plinth(MeshBuilder& b, int segs) {
  b.box({-1.45f, -1.45f, 0.0f}, {1.45f, 1.45f, 0.45f}, FACES_NO_BOTTOM);
  b.box({-1.25f, -1.25f, 0.45f}, {1.25f, 1.25f, 0.90f}, FACES_NO_BOTTOM);
  b.lathe({0, 0}, {{0.95f, 0.90f}, {1.04f, 1.00f}, {1.08f, 1.13f}, {1.02f, 1.26f}, {0.90f, 1.34f}, {0.83f, 1.40f}},
          segs);
}

// The bell picks its own segment count instead of segs, since its 24 leaves need a multiple of 24:
// 72 gives three segments a leaf, 48 gives two. The plain torus above can use segs.
void bell_base(MeshBuilder& b, int segs, int detail) {
  // Bell of pendant leaves, then the torus.
  b.lathe({0, 0}, {{1.30f, 0.0f}, {1.30f, 0.10f}, {1.22f, 0.24f}, {1.04f, 0.44f}, {0.92f, 0.66f}, {0.87f, 0.88f}},
          detail ? 72 : 48, 24, 0.07f);
  b.lathe({0, 0}, {{0.87f, 0.88f}, {1.00f, 0.95f}, {1.05f, 1.10f}, {0.99f, 1.27f}, {0.83f, 1.40f}}, segs);
}

// One bull fore-part looking along +x from the capital's centre, its back
// under `top`.
void bull(MeshBuilder& b, float z0, float top, int detail) {
  int es = detail ? 10 : 6, er = detail ? 6 : 4;
  float h = top - z0;  // about 1.65 on the Apadana
  // Only heights follow k; lengths and widths stay fixed. Under a composite capital h is 19.085 -
  // 17.45 = 1.635 and k about 0.99; on a bulls-only column z0 is 17.65, so k falls to about 0.87.
  float k = h / 1.655f;
  // Chest and shoulders.
  b.ellipsoid({1.05f, 0.0f, z0 + 0.80f * k}, {0.95f, 0.56f, 0.62f * k}, es, er);
  // Neck and head, the muzzle lowered.
  b.ellipsoid({1.85f, 0.0f, z0 + 1.12f * k}, {0.48f, 0.36f, 0.42f * k}, es, er);
  b.ellipsoid({2.30f, 0.0f, z0 + 1.00f * k}, {0.36f, 0.25f, 0.30f * k}, es, er);
  // Horns and ears.
  for (float s : {-1.0f, 1.0f}) {
    b.tube({{2.05f, 0.18f * s, z0 + 1.35f * k}, {2.10f, 0.40f * s, z0 + 1.48f * k}, {2.25f, 0.45f * s, z0 + 1.60f * k}},
           {0.07f, 0.06f, 0.03f}, 5);
    b.box({1.92f, 0.28f * s - 0.12f, z0 + 1.25f * k}, {2.02f, 0.28f * s + 0.12f, z0 + 1.38f * k});
    // Folded forelegs.
    b.box({1.15f, 0.18f * s - 0.16f, z0}, {2.05f, 0.18f * s + 0.16f, z0 + 0.42f * k}, FACES_NO_BOTTOM);
  }
  // Ornamented collar.
  b.lathe({1.55f, 0.0f}, {{0.0f, z0 + 0.55f * k}, {0.40f, z0 + 0.65f * k}, {0.42f, z0 + 1.30f * k}, {0.0f, z0 + 1.45f * k}},
          es);
}

void bulls(MeshBuilder& b, float z0, float top, int axis, int detail) {
  glm::mat4 base = b.transform();
  // The saddle block between the necks carries the beam.
  b.box({-0.42f, -0.55f, z0}, {0.42f, 0.55f, top});
  for (int side = 0; side < 2; ++side) {
    float yaw = (axis == 0 ? 0.0f : float(M_PI) * 0.5f) + (side ? float(M_PI) : 0.0f);
    // Each turn starts from base, not from the last one, so axis 0 gives 0 and 180 degrees and
    // axis 1 gives 90 and 270.
    b.set_transform(base * xf_rotate_z(yaw));
    // The 0.02 keeps the backs below the saddle block's top, so the beam rests on the block.
    bull(b, z0, top - 0.02f, detail);
  }
  b.set_transform(base);
}

void composite_capital(MeshBuilder& b, const ColumnStyle& st, int segs) {
  int d = st.detail;
  // Drooping-leaf bell and upright palm.
  b.lathe({0, 0}, {{0.73f, 13.50f}, {0.92f, 13.70f}, {1.14f, 14.02f}, {1.16f, 14.26f}, {0.98f, 14.44f}, {0.72f, 14.50f}},
          d ? 64 : 32, 16, 0.14f);
  b.lathe({0, 0}, {{0.66f, 14.50f}, {0.72f, 14.80f}, {0.92f, 15.20f}, {1.18f, 15.58f}, {1.22f, 15.70f}, {0.0f, 15.75f}},
          d ? 64 : 32, 16, 0.16f);
  // Four vertical double volutes round a square core.
  b.box({-0.55f, -0.55f, 15.75f}, {0.55f, 0.55f, 17.45f});
  glm::mat4 base = b.transform();
  for (int side = 0; side < 4; ++side) {
    b.set_transform(base * xf_rotate_z(float(side) * float(M_PI) * 0.5f));
    b.box({0.55f, -0.50f, 16.05f}, {0.80f, 0.50f, 17.15f});
    for (float y : {-0.32f, 0.32f})
      for (float z : {16.02f, 17.18f}) {
        // Each scroll: a short horizontal drum facing outward.
        glm::mat4 s = base * xf_rotate_z(float(side) * float(M_PI) * 0.5f) * xf_translate({0.68f, y, z}) *
                      glm::mat4(glm::vec4(0, 0, -1, 0), glm::vec4(0, 1, 0, 0), glm::vec4(1, 0, 0, 0), glm::vec4(0, 0, 0, 1));
        // The matrix tips the drum's z axis onto the outward x axis, so its end lies at 0.68 +
        // 0.15 = 0.83, just proud of the panel's face at 0.80.
        b.set_transform(s);
        b.cylinder({0, 0}, 0.27f, 0.27f, -0.15f, 0.15f, d ? 12 : 8, true, false);
        b.disc({0, 0}, 0.12f, 0.16f, d ? 8 : 6);
        b.set_transform(base * xf_rotate_z(float(side) * float(M_PI) * 0.5f));
      }
  }
  // Must come before bulls, which takes the current transform as its base and would otherwise
  // inherit the last volute's turn.
  b.set_transform(base);
  (void)segs;
  bulls(b, 17.45f, COLUMN_HEIGHT, st.protome_axis, d);
}

}  // namespace

void build_column(const ColumnStyle& st, const glm::vec2& at, float z, MeshBuilder* base, MeshBuilder* shaft,
                  MeshBuilder* capital) {
  int segs = st.detail ? 40 : 20;
  // Scaling applies before the move, so z stays in real units: with vscale 0.5 the column's top is
  // at z + 9.55.
  glm::mat4 place = xf_translate({at.x, at.y, z}) * xf_scale({st.hscale, st.hscale, st.vscale});
  float shaft_top = st.capital == CapitalKind::Composite ? COLUMN_SHAFT_TOP : COLUMN_SHAFT_TOP_BULLS;
  if (base) {
    // Saved restores at the end of this block, so even one builder passed for several parts gets
    // the placement once per part, not compounded.
    Saved s(*base);
    base->set_transform(s.xf * place);
    base->material(st.material);
    if (st.base == BaseKind::SquarePlinth) square_plinth(*base, segs);
    else bell_base(*base, segs, st.detail);
  }
  if (shaft) {
    Saved s(*shaft);
    shaft->set_transform(s.xf * place);
    shaft->material(st.material);
    // 48 flutes between sharp arrises, tapering from 1.62 to 1.46.
    shaft->lathe({0, 0}, {{0.81f, COLUMN_BASE_TOP}, {0.73f, shaft_top}}, st.detail ? 192 : 96, 48, 0.05f);
  }
  if (capital) {
    Saved s(*capital);
    capital->set_transform(s.xf * place);
    capital->material(st.material);
    if (st.capital == CapitalKind::Composite) {
      composite_capital(*capital, st, segs);
    } else {
      // The collar closes at shaft_top + 0.22, while the bulls start at + 0.20, so they sink
      // slightly into it and no gap shows.
      capital->lathe({0, 0}, {{0.73f, shaft_top}, {0.86f, shaft_top + 0.08f}, {0.86f, shaft_top + 0.20f}, {0.0f, shaft_top + 0.22f}},
                     segs);
      bulls(*capital, shaft_top + 0.20f, COLUMN_HEIGHT, st.protome_axis, st.detail);
    }
  }
}

// Unlike build_column, this leaves the builder on the last material it set.
void build_ov_column(MeshBuilder& b) {
  glm::mat4 saved = b.transform();
  b.material("M_stone");
  b.box({-0.8f, -0.8f, 0.0f}, {0.8f, 0.8f, 0.25f}, FACES_NO_BOTTOM);
  b.lathe({0, 0}, {{0.72f, 0.25f}, {0.74f, 0.40f}, {0.62f, 0.60f}, {0.52f, 0.70f}}, 16);
  b.material("M_ov_col_shaft");
  b.lathe({0, 0}, {{0.5f, 0.70f}, {0.47f, 8.70f}}, 16);
  b.material("M_ov_house_trim");
  b.lathe({0, 0}, {{0.47f, 8.70f}, {0.62f, 8.85f}, {0.62f, 9.05f}, {0.0f, 9.08f}}, 16);
  // Wooden double-bull capital, block-cut.
  b.box({-0.35f, -0.35f, 9.05f}, {0.35f, 0.35f, 10.0f});
  for (float s : {-1.0f, 1.0f}) {
    // The two cases keep the smaller x first: for s = -1 the body runs from -1.35 to -0.35, where
    // plain mirroring would swap the corners.
    b.box({s > 0 ? 0.35f : -1.35f, -0.30f, 9.15f}, {s > 0 ? 1.35f : -0.35f, 0.30f, 9.80f});
    b.box({s > 0 ? 1.20f : -1.65f, -0.22f, 9.45f}, {s > 0 ? 1.65f : -1.20f, 0.22f, 9.95f});
  }
  b.set_transform(saved);
}

}  // namespace content
