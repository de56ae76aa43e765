// The camp's props: carpets of any size, hangings, the gift table, the
// brazier and its flame, the standard, three tents, the throne and fences.
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "scripts/overview/agent_meshes.h"

namespace {

using V2 = glm::vec2;
using V3 = glm::vec3;

constexpr double PI = 3.14159265358979323846;
// A carpet side beyond this is taken for a typing error rather than built
// (its medallions grow with the square of the size).
constexpr float CARPET_MAX_SIDE = 200.0f;

// Accepts a number only if it fills the whole text: "4x5" or "3m" stops early and fails. The
// isfinite test is needed because from_chars also reads words such as "inf" and "nan". `out` is
// left unchanged on failure.
bool parse_real(std::string_view text, float& out) {
  if (text.empty()) return false;
  double v = 0.0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
  out = float(v);
  return true;
}

}  // namespace

// Lays a carpet w wide along x and l long along z, centred on the origin, in thin layers. The tops
// of the layers that overlap lie at 0.030, 0.034, 0.035 and 0.036; at equal heights the colours
// would flicker through each other.
void AgentMeshes::carpet(float w, float l) {
  const float t = 0.03f;
  box(V3(0.0f, t / 2.0f, 0.0f), V3(w, t, l), BODY, ROBE);
  // The border is 13% of the width and stops growing at 0.45, which is reached at a width of about
  // 3.46.
  const float b = std::min(0.45f, 0.13f * w);
  const float y = t + 0.002f;
  for (float s : {-1.0f, 1.0f}) {
    box(V3(s * (w / 2 - b / 2), y, 0.0f), V3(b, 0.004f, l), BODY, TRIM);
    box(V3(0.0f, y, s * (l / 2 - b / 2)), V3(w, 0.004f, b), BODY, TRIM);
    box(V3(s * (w / 2 - b - 0.03f), y + 0.001f, 0.0f), V3(0.05f, 0.004f, l - 2 * b), BODY, GOLD);
    box(V3(0.0f, y + 0.001f, s * (l / 2 - b - 0.03f)), V3(w - 2 * b, 0.004f, 0.05f), BODY, GOLD);
  }
  const V3 diamond(0.42f * b, 0.004f, 0.42f * b);
  // Counts the diamonds that fit at a spacing of at least 0.55, then spreads them evenly. For a 3
  // by 4 carpet b is 0.39, so 3.22 / 0.55 gives 5 diamonds 0.644 apart. With n below 1 the loop
  // does not run, so the division by n is not reached.
  const int n = int(std::floor((l - 2 * b) / 0.55f));
  for (int i = 0; i < n; ++i) {
    float z = -l / 2 + b + (float(i) + 0.5f) * (l - 2 * b) / float(n);
    for (float s : {-1.0f, 1.0f}) {
      V3 p(s * (w / 2 - b / 2), y + 0.002f, z);
      // The diamond is a square turned by 45 degrees. Its own centre must be given as the centre
      // of rotation, or it would swing round the carpet's middle.
      box(p, diamond, BODY, GOLD, {}, 0.0f, p, 45.0f);
    }
  }
  const int m = int(std::floor((w - 2 * b) / 0.55f));
  for (int i = 0; i < m; ++i) {
    float x = -w / 2 + b + (float(i) + 0.5f) * (w - 2 * b) / float(m);
    for (float s : {-1.0f, 1.0f}) {
      V3 p(x, y + 0.002f, s * (l / 2 - b / 2));
      box(p, diamond, BODY, GOLD, {}, 0.0f, p, 45.0f);
    }
  }
  const float fw = w - 2 * b - 0.2f, fl = l - 2 * b - 0.2f;
  // At least one cell each way keeps the divisions below away from zero. A 3 by 4 carpet has a
  // field of 2.02 by 3.02, hence 2 by 3 cells.
  const int cx = std::max(1, int(std::round(fw / 1.1f)));
  const int cz = std::max(1, int(std::round(fl / 1.1f)));
  // Half the smaller cell side keeps the turned medallions apart: with cells of about 1.01, d is
  // 0.50 and the diagonal 0.71.
  const float d = std::min(fw / float(cx), fl / float(cz)) / 2.0f;
  // Two boxes go into each cell, so the cost follows the area: at 200 by 200 this makes 181 * 181
  // cells and 65,522 boxes.
  for (int i = 0; i < cx; ++i) {
    for (int j = 0; j < cz; ++j) {
      V3 p(-fw / 2 + (float(i) + 0.5f) * fw / float(cx), y, -fl / 2 + (float(j) + 0.5f) * fl / float(cz));
      box(p, V3(d, 0.004f, d), BODY, WOOL, {}, 0.0f, p, 45.0f);
      box(p + V3(0.0f, 0.002f, 0.0f), V3(0.4f * d, 0.004f, 0.4f * d), BODY, GOLD, {}, 0.0f, p, 45.0f);
    }
  }
  // The fringe lies outside the stated length, 0.12 at either end, so the mesh is l + 0.24 long in
  // total.
  for (float s : {-1.0f, 1.0f})
    box(V3(0.0f, 0.006f, s * (l / 2 + 0.06f)), V3(0.96f * w, 0.012f, 0.12f), BODY, WHITE);
}

// The cloth hangs in the xy plane from y = h down to y = 0, with its decoration on the +z side.
void AgentMeshes::hanging(float w, float h, bool royal) {
  box(V3(0.0f, h + 0.08f, 0.06f), V3(w + 0.4f, 0.09f, 0.09f), BODY, WOOD);
  for (float s : {-1.0f, 1.0f}) box(V3(s * (w / 2 + 0.22f), h + 0.08f, 0.06f), V3(0.16f), BODY, GOLD);
  // r counts the gaps between rings, and the loop below runs to r inclusive so that both corners
  // get one: a width of 3 gives 6 gaps and 7 rings.
  const int r = std::max(1, int(std::floor(w / 0.5f)));
  for (int i = 0; i <= r; ++i)
    box(V3(-w / 2 + w * float(i) / float(r), h, 0.06f), V3(0.07f, 0.12f, 0.05f), BODY, STONE);
  if (royal) {
    box(V3(0.0f, h / 2, 0.06f), V3(w, h, 0.02f), BODY, ROBE);
    // The cloth's front face is at z = 0.07. Borders, squares and their centres reach 0.0745,
    // 0.0765 and 0.0795 in turn, so each shows in front of the one before.
    for (float s : {-1.0f, 1.0f})
      box(V3(s * (w / 2 - 0.175f), h / 2, 0.072f), V3(0.35f, h, 0.005f), BODY, GOLD);
    box(V3(0.0f, 0.175f, 0.072f), V3(w, 0.35f, 0.005f), BODY, GOLD);
    box(V3(0.0f, h - 0.175f, 0.072f), V3(w, 0.35f, 0.005f), BODY, GOLD);
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 5; ++j) {
        // The grid keeps fixed margins of 1.0 at the sides and 1.2 at top and bottom. For the 7 by
        // 9 hanging, x runs from -2.5 to 2.5 and y from 1.2 to 7.8.
        V3 p(-w / 2 + 1.0f + float(i) * (w - 2.0f) / 3.0f, 1.2f + float(j) * (h - 2.4f) / 4.0f, 0.074f);
        box(p, V3(0.42f, 0.42f, 0.005f), BODY, GOLD);
        box(p + V3(0.0f, 0.0f, 0.003f), V3(0.18f, 0.18f, 0.005f), BODY, ROBE);
      }
    }
  } else {
    const int stripes[6] = {WHITE, GREEN, ROBE, WHITE, GREEN, ROBE};
    // Each stripe is 0.002 wider than a sixth of the cloth, so neighbours overlap slightly and no
    // hairline gap appears between them.
    for (int i = 0; i < 6; ++i)
      box(V3(-w / 2 + w * (float(i) + 0.5f) / 6.0f, h / 2, 0.06f), V3(w / 6 + 0.002f, h, 0.02f), BODY, stripes[i]);
    box(V3(0.0f, h - 0.18f, 0.072f), V3(w, 0.16f, 0.005f), BODY, TRIM);
    box(V3(0.0f, 0.18f, 0.072f), V3(w, 0.16f, 0.005f), BODY, TRIM);
    // This strip reaches down to y = -0.24, so the plain hanging extends below its own origin.
    box(V3(0.0f, -0.12f, 0.06f), V3(w, 0.24f, 0.01f), BODY, WHITE);
  }
}

// Reads the size from a key such as "carpet_3x4", giving w = 3 and l = 4. The caller must have
// matched the seven-character prefix already, since substr(7) throws on a shorter key.
void AgentMeshes::_carpet_key(std::string_view key) {
  std::string_view dims = key.substr(7);
  std::size_t x = dims.find('x');
  float w = 0.0f, l = 0.0f;
  if (x == std::string_view::npos || !parse_real(dims.substr(0, x), w) || !parse_real(dims.substr(x + 1), l)) {
    eng::log_warning("agent_meshes: carpet key \"" + std::string(key) +
                     "\" needs two numbers joined by \"x\"; nothing built");
    return;
  }
  // Zero and negative sides are refused, while a side of exactly 200 is still built.
  if (!(w > 0.0f && l > 0.0f && w <= CARPET_MAX_SIDE && l <= CARPET_MAX_SIDE)) {
    eng::log_warning("agent_meshes: carpet key \"" + std::string(key) + "\" has a side outside 0 to " +
                     std::to_string(int(CARPET_MAX_SIDE)) + " m; nothing built");
    return;
  }
  carpet(w, l);
}

// Adds the prop named by `key` to this builder, standing on y = 0 around the origin. Apart from
// the flag cells of the standard, the parts are BODY and do not move. A key that matches no branch
// adds nothing and logs nothing.
void AgentMeshes::_prop(std::string_view key) {
  if (key.substr(0, 7) == "carpet_") {
    _carpet_key(key);
  } else if (key == "hanging") {
    hanging(3.0f, 7.0f, false);
  } else if (key == "hanging_royal") {
    hanging(7.0f, 9.0f, true);
  } else if (key == "gift_table") {
    box(V3(0.0f, 0.78f, 0.0f), V3(2.0f, 0.07f, 0.9f), BODY, WOOD);
    box(V3(0.0f, 0.74f, 0.0f), V3(2.06f, 0.03f, 0.96f), BODY, TRIM);
    for (float x : {-0.9f, 0.9f}) {
      for (float z : {-0.38f, 0.38f}) {
        box(V3(x, 0.38f, z), V3(0.07f, 0.76f, 0.07f), BODY, GOLD);
        box(V3(x, 0.04f, z), V3(0.14f, 0.08f, 0.14f), BODY, GOLD);
      }
    }
    // The vessels start at 0.81, a little below the table's top face at 0.815, so they do not
    // appear to float.
    lathe(V3(-0.6f, 0.81f, 0.0f), {{0.08f, 0.0f}, {0.16f, 0.18f}, {0.06f, 0.38f}, {0.09f, 0.46f}}, 8, BODY, GOLD);
    lathe(V3(-0.15f, 0.81f, 0.1f), {{0.18f, 0.0f}, {0.22f, 0.08f}, {0.24f, 0.12f}}, 10, BODY, STONE);
    lathe(V3(0.3f, 0.81f, -0.1f), {{0.05f, 0.0f}, {0.12f, 0.22f}, {0.05f, 0.42f}, {0.03f, 0.55f}}, 8, BODY, GOLD);
    lathe(V3(0.7f, 0.81f, 0.15f), {{0.1f, 0.0f}, {0.14f, 0.2f}, {0.08f, 0.34f}}, 8, BODY, BRONZE);
    box(V3(0.65f, 0.84f, -0.22f), V3(0.5f, 0.06f, 0.32f), BODY, HAT);
  } else if (key == "brazier") {
    for (int k = 0; k < 3; ++k) {
      double a = 2.0 * PI * k / 3.0;
      float cx = float(0.28 * std::cos(a)), cz = float(0.28 * std::sin(a));
      box(V3(cx, 0.55f, cz), V3(0.05f, 1.12f, 0.05f), BODY, BRONZE, {}, k == 0 ? 12.0f : -12.0f,
          V3(cx, 1.0f, cz));
    }
    lathe(V3(0.0f), {{0.12f, 0.95f}, {0.42f, 1.12f}, {0.46f, 1.22f}}, 10, BODY, BRONZE);
    // The coals are a very flat cone inside the bowl, its edge at 1.18. The separate "flame" prop
    // starts at that same height, so the two fit when placed at one spot; move them together.
    lathe(V3(0.0f), {{0.4f, 1.18f}, {0.0f, 1.2f}}, 10, BODY, DARK);
  } else if (key == "standard") {
    box(V3(0.0f, 3.1f, 0.0f), V3(0.09f, 6.2f, 0.09f), BODY, WOOD);
    box(V3(0.0f, 5.55f, 0.0f), V3(1.5f, 0.05f, 0.05f), BODY, GOLD);
    blob(V3(0.0f, 6.45f, 0.0f), V3(0.14f, 0.26f, 0.14f), BODY, GOLD, {}, 6, 3);
    blob(V3(0.0f, 6.72f, 0.08f), V3(0.08f, 0.08f, 0.12f), BODY, GOLD, {}, 6, 3);
    for (float s : {1.0f, -1.0f}) {
      V3 P(0.08f * s, 6.5f, 0.05f), Q(0.75f * s, 6.9f, 0.0f), R(0.7f * s, 6.55f, -0.05f), S(0.08f * s, 6.3f, -0.05f);
      // Each wing is a flat sheet, added in both corner orders to give it a front and a back.
      quad(P, Q, R, S, BODY, GOLD);
      quad(P, S, R, Q, BODY, GOLD);
    }
    // Flag cells; each vertex's pivot is the cloth's free length there.
    auto cell_v = [&](float x, float y, const V3& n, int slot) {
      // At the top centre this is 0; at a lower corner it is 1.1 + 0.2 * 0.7 = 1.24. It depends on
      // position alone, so cells that meet at a point give it the same value there and the cloth
      // does not tear apart as it moves.
      _v(V3(x, y, 0.0f), n, FLAG, slot, V2((5.5f - y) + 0.2f * std::fabs(x), 0.0f));
    };
    for (int i = 0; i < 6; ++i) {
      for (int j = 0; j < 3; ++j) {
        float x0 = -0.7f + 1.4f * float(i) / 6.0f, x1 = -0.7f + 1.4f * float(i + 1) / 6.0f;
        float y0 = 5.5f - 1.1f * float(j) / 3.0f, y1 = 5.5f - 1.1f * float(j + 1) / 3.0f;
        // In the lowest row columns 0, 2 and 4 are gold, which makes a chequered hem.
        int slot = (j == 2 && i % 2 == 0) ? GOLD : RED;
        const V3 front(0.0f, 0.0f, 1.0f), back(0.0f, 0.0f, -1.0f);
        // Two triangles face +z, then the same cell is repeated in reverse order with the opposite
        // normal, so that both sides of the flag are lit and visible.
        cell_v(x0, y0, front, slot), cell_v(x1, y1, front, slot), cell_v(x1, y0, front, slot);
        cell_v(x0, y0, front, slot), cell_v(x0, y1, front, slot), cell_v(x1, y1, front, slot);
        cell_v(x0, y0, back, slot), cell_v(x1, y0, back, slot), cell_v(x1, y1, back, slot);
        cell_v(x0, y0, back, slot), cell_v(x1, y1, back, slot), cell_v(x0, y1, back, slot);
      }
    }
  } else if (key == "tent_royal") {
    for (int i = 0; i < 8; ++i) {
      // Eight bays, each 2 wide, cover x from -8 to 8. The walls start at 0.3, the top of the
      // floor slab added at the end of this branch.
      float x0 = -8.0f + 2.0f * float(i), x1 = x0 + 2.0f;
      bool even = i % 2 == 0;
      int bay = even ? RED : WHITE;
      quad(V3(x0, 4.2f, -5.5f), V3(x1, 4.2f, -5.5f), V3(x1, 6.4f, 0.0f), V3(x0, 6.4f, 0.0f), BODY, bay);
      quad(V3(x0, 6.4f, 0.0f), V3(x1, 6.4f, 0.0f), V3(x1, 4.2f, 5.5f), V3(x0, 4.2f, 5.5f), BODY, bay);
      quad(V3(x0, 0.3f, -5.5f), V3(x1, 0.3f, -5.5f), V3(x1, 4.2f, -5.5f), V3(x0, 4.2f, -5.5f), BODY,
           even ? ROBE : WHITE);
      // The front has just this 0.9 deep valance and no wall, so the tent stays open toward +z.
      quad(V3(x0, 4.2f, 5.5f), V3(x1, 4.2f, 5.5f), V3(x1, 3.3f, 5.5f), V3(x0, 3.3f, 5.5f), BODY, GOLD);
    }
    for (float s : {1.0f, -1.0f}) {
      float x = 8.0f * s;
      tri(V3(x, 4.2f, -5.5f), V3(x, 6.4f, 0.0f), V3(x, 4.2f, 5.5f), BODY, RED);
      // The side wall stops at z = 3.3, leaving the last 2.2 before the front posts open.
      quad(V3(x, 0.3f, -5.5f), V3(x, 0.3f, 3.3f), V3(x, 4.2f, 3.3f), V3(x, 4.2f, -5.5f), BODY, ROBE);
    }
    for (float x : {-8.0f, 0.0f, 8.0f})
      for (float z : {-5.5f, 5.5f}) box(V3(x, 2.1f, z), V3(0.18f, 4.2f, 0.18f), BODY, GOLD);
    box(V3(0.0f, 0.15f, 0.0f), V3(17.0f, 0.3f, 12.0f), BODY, RED);
  } else if (key == "tent_noble") {
    lathe(V3(0.0f), {{2.8f, 0.0f}, {2.8f, 1.9f}}, 12, BODY, ROBE, {}, 1.0f, 1.0f, false, false);
    // The roof overhangs the 2.8 wall by 0.15, and the trim band at 2.96 runs round the outside of
    // its edge.
    lathe(V3(0.0f), {{2.95f, 1.9f}, {0.15f, 3.8f}}, 12, BODY, WHITE, {}, 1.0f, 1.0f, false, false);
    lathe(V3(0.0f), {{2.96f, 1.85f}, {2.96f, 2.15f}}, 12, BODY, TRIM, {}, 1.0f, 1.0f, false, false);
    box(V3(0.0f, 4.1f, 0.0f), V3(0.06f, 0.7f, 0.06f), BODY, GOLD);
  } else if (key == "tent_small") {
    for (float z : {1.6f, -1.6f}) tri(V3(-1.2f, 0.0f, z), V3(1.2f, 0.0f, z), V3(0.0f, 1.7f, z), BODY, ROBE);
    quad(V3(-1.2f, 0.0f, -1.6f), V3(-1.2f, 0.0f, 1.6f), V3(0.0f, 1.7f, 1.6f), V3(0.0f, 1.7f, -1.6f), BODY, ROBE);
    quad(V3(1.2f, 0.0f, -1.6f), V3(0.0f, 1.7f, -1.6f), V3(0.0f, 1.7f, 1.6f), V3(1.2f, 0.0f, 1.6f), BODY, ROBE);
  } else if (key == "throne") {
    // T is a point on top of the dais, and the throne and the king are placed relative to it. Dais
    // and canopy use plain coordinates, so changing T alone would lift the throne off its base.
    const V3 T(0.0f, 0.9f, -1.2f);
    // Dais and its carpet.
    box(V3(0.0f, 0.15f, -0.4f), V3(8.0f, 0.3f, 6.6f), BODY, STONE);
    // Each step is 0.3 high and smaller than the one below. The centres also shift toward -z, so
    // the treads are 0.9 deep in front, 0.6 at the sides and 0.3 behind.
    box(V3(0.0f, 0.45f, -0.7f), V3(6.8f, 0.3f, 5.4f), BODY, STONE);
    box(V3(0.0f, 0.75f, -1.0f), V3(5.6f, 0.3f, 4.2f), BODY, STONE);
    box(V3(0.0f, 0.91f, -1.0f), V3(5.0f, 0.02f, 3.8f), BODY, RED);
    // Throne.
    box(T + V3(0.0f, 0.55f, 0.0f), V3(1.05f, 0.12f, 0.8f), BODY, GOLD);
    for (float x : {-0.45f, 0.45f})
      for (float z : {-0.33f, 0.33f}) box(T + V3(x, 0.25f, z), V3(0.1f, 0.55f, 0.1f), BODY, GOLD);
    box(T + V3(0.0f, 1.35f, -0.38f), V3(1.05f, 1.6f, 0.1f), BODY, GOLD);
    box(T + V3(0.0f, 0.12f, 0.75f), V3(0.75f, 0.24f, 0.45f), BODY, GOLD);
    // The seated king.
    box(T + V3(0.0f, 0.72f, 0.15f), V3(0.52f, 0.2f, 0.62f), BODY, ROBE);
    box(T + V3(0.0f, 0.5f, 0.5f), V3(0.5f, 0.62f, 0.2f), BODY, ROBE);
    for (float x : {-0.11f, 0.11f}) box(T + V3(x, 0.3f, 0.68f), V3(0.13f, 0.08f, 0.26f), BODY, DARK);
    V3 body = T + V3(0.0f, 0.0f, -0.08f);
    // Heights here count from T. The body starts at 0.62, just above the seat's top face at 0.55 +
    // 0.06 = 0.61.
    lathe(body, {{0.22f, 0.62f}, {0.23f, 0.95f}, {0.24f, 1.15f}, {0.13f, 1.28f}}, 8, BODY, ROBE, {}, 1.0f, 0.75f);
    lathe(body, {{0.226f, 0.66f}, {0.226f, 0.73f}}, 8, BODY, GOLD, {}, 1.0f, 0.76f, false, false);
    for (float x : {-0.28f, 0.28f}) {
      box(T + V3(x, 0.98f, 0.08f), V3(0.15f, 0.15f, 0.5f), BODY, ROBE);
      box(T + V3(x, 0.98f, 0.36f), V3(0.09f, 0.1f, 0.1f), BODY, SKIN);
    }
    box(T + V3(-0.28f, 1.25f, 0.38f), V3(0.05f, 1.9f, 0.05f), BODY, GOLD);
    lathe(T + V3(0.28f, 1.1f, 0.4f), {{0.01f, 0.0f}, {0.07f, 0.12f}, {0.1f, 0.18f}}, 6, BODY, WHITE);
    V3 head = T + V3(0.0f, 0.0f, -0.05f);
    lathe(head, {{0.06f, 1.27f}, {0.11f, 1.34f}, {0.12f, 1.42f}, {0.1f, 1.5f}, {0.04f, 1.54f}}, 7, BODY, SKIN);
    box(T + V3(0.0f, 1.22f, 0.06f), V3(0.2f, 0.32f, 0.1f), BODY, DARK);
    box(T + V3(0.0f, 1.4f, -0.13f), V3(0.22f, 0.2f, 0.1f), BODY, DARK);
    lathe(head, {{0.125f, 1.43f}, {0.14f, 1.62f}}, 10, BODY, GOLD);
    for (int k = 0; k < 8; ++k) {
      double a = 2.0 * PI * k / 8.0;
      // Eight points stand on the crown's rim, on a circle around the head's axis; the -0.05
      // repeats the z offset of `head`, and 1.66 - 0.04 = 1.62 is the crown's top edge.
      box(T + V3(float(0.13 * std::cos(a)), 1.66f, float(-0.05 + 0.13 * std::sin(a))), V3(0.06f, 0.08f, 0.06f),
          BODY, GOLD);
    }
    // Canopy.
    for (float x : {-2.1f, 2.1f})
      for (float z : {-2.7f, 0.7f}) box(V3(x, 2.75f, z), V3(0.12f, 3.7f, 0.12f), BODY, GOLD);
    box(V3(0.0f, 4.62f, -1.0f), V3(4.5f, 0.1f, 3.7f), BODY, RED);
    box(V3(0.0f, 4.42f, -1.0f), V3(4.55f, 0.3f, 3.75f), BODY, GOLD);
  } else if (key == "fence") {
    // The rails are 6 long and end at the middle of the outer posts, so sections placed 6 apart
    // along z meet at a post.
    for (float z : {-3.0f, 0.0f, 3.0f}) box(V3(0.0f, 0.6f, z), V3(0.1f, 1.2f, 0.1f), BODY, WOOD);
    for (float y : {0.55f, 1.05f}) box(V3(0.0f, y, 0.0f), V3(0.06f, 0.08f, 6.0f), BODY, WOOD);
  } else if (key == "flame") {
    // Two crossed quads carrying quad coordinates for the flame shader.
    for (int k = 0; k < 2; ++k) {
      double a = PI / 2.0 * k;
      // `e` is half the quad's width, along x for the first quad and along z for the second.
      V3 e = 0.32f * V3(float(std::cos(a)), 0.0f, float(std::sin(a)));
      const V3 n(0.0f, 0.0f, 1.0f), lo(0.0f, 1.18f, 0.0f), hi(0.0f, 2.0f, 0.0f);
      // The pivot argument carries the quad coordinates here, not a hinge: u runs across the quad
      // and v from the coals at 1.18 up to the tip at 2.0.
      _v(lo - e, n, BODY, 0, V2(0.0f, 0.0f));
      _v(lo + e, n, BODY, 0, V2(1.0f, 0.0f));
      _v(hi + e, n, BODY, 0, V2(1.0f, 1.0f));
      _v(lo - e, n, BODY, 0, V2(0.0f, 0.0f));
      _v(hi + e, n, BODY, 0, V2(1.0f, 1.0f));
      _v(hi - e, n, BODY, 0, V2(0.0f, 1.0f));
    }
  } else if (key == "fire_pool") {
    // The ground a brazier lights: a flat square just above the ground,
    // its quad coordinates running from (0, 0) to (1, 1) for the pool shader.
    const float r = FIRE_POOL_RADIUS, y = 0.12f;
    const V3 n(0.0f, 1.0f, 0.0f);
    // As in the flame, the pivot carries the coordinates. u follows x and v follows z, so the
    // origin, where the brazier stands, falls on (0.5, 0.5).
    _v(V3(-r, y, -r), n, BODY, 0, V2(0.0f, 0.0f));
    _v(V3(-r, y, r), n, BODY, 0, V2(0.0f, 1.0f));
    _v(V3(r, y, r), n, BODY, 0, V2(1.0f, 1.0f));
    _v(V3(-r, y, -r), n, BODY, 0, V2(0.0f, 0.0f));
    _v(V3(r, y, r), n, BODY, 0, V2(1.0f, 1.0f));
    _v(V3(r, y, -r), n, BODY, 0, V2(1.0f, 0.0f));
  }
}

// Each call starts from a fresh builder, so props share no state. An unknown key or a refused
// carpet size still goes through commit, with nothing added to the builder.
AgentMeshes::Mesh AgentMeshes::prop(std::string_view key) {
  AgentMeshes b;
  b._prop(key);
  return b.commit();
}
