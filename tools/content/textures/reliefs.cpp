// The carved reliefs of the Apadana stairways, drawn as height and paint:
// delegations bringing gifts, nobles, spearmen, the lion attacking the
// bull, rosette bands and the winged disc with sphinxes. Figures face the
// image's right; the kit mirrors the slab for the "_l" versions.
#include "tools/content/textures/reliefs.h"

#include <cmath>

#include "engine/core/rng.h"

namespace content {

namespace {

// Pigments of the studies (linear RGB).
const glm::vec3 BLUE{0.04f, 0.16f, 0.52f}, RED{0.52f, 0.06f, 0.04f}, GREEN{0.07f, 0.32f, 0.11f},
    OCHRE{0.62f, 0.42f, 0.09f}, PURPLE{0.26f, 0.07f, 0.27f}, BLACK{0.02f, 0.025f, 0.06f}, SKIN{0.55f, 0.36f, 0.22f},
    GOLD{0.78f, 0.55f, 0.12f}, WHITE{0.8f, 0.78f, 0.72f}, TURQ{0.06f, 0.4f, 0.45f};

enum class Dress { Persian, Mede, Gift, Bare, Saka };

struct Person {
  Dress dress;
  glm::vec3 robe, trim;
  int gift;  // 0 none, 1 vessel, 2 bowl, 3 cloth, 4 spear and shield, 5 flower
  bool facing_left = false;
};

void person(Canvas& c, float x, float base, float H, const Person& p) {
  float s = p.facing_left ? -1.0f : 1.0f;
  auto X = [&](float dx) { return x + s * dx * H; };
  auto Y = [&](float dy) { return base - dy * H; };
  const float t = 0.8f;
  bool long_robe = p.dress == Dress::Persian || p.dress == Dress::Gift;
  // Feet and legs.
  c.ellipse({X(0.09f), Y(0.02f)}, {0.05f * H, 0.022f * H}, t * 0.7f, BLACK);
  c.ellipse({X(-0.05f), Y(0.02f)}, {0.05f * H, 0.022f * H}, t * 0.7f, BLACK);
  if (!long_robe) {
    glm::vec3 legs = p.dress == Dress::Bare ? SKIN : p.trim;
    c.line({X(0.0f), Y(0.45f)}, {X(0.08f), Y(0.03f)}, 0.06f * H, t * 0.8f, legs);
    c.line({X(-0.02f), Y(0.45f)}, {X(-0.05f), Y(0.03f)}, 0.06f * H, t * 0.75f, legs);
  }
  // The body: a long pleated robe, a knee-length tunic or a kilt.
  float hem = long_robe ? 0.05f : p.dress == Dress::Bare ? 0.42f : 0.38f;
  c.polygon({{X(-0.10f), Y(0.80f)}, {X(0.09f), Y(0.80f)}, {X(0.15f), Y(hem)}, {X(-0.14f), Y(hem)}}, t, p.robe);
  if (long_robe)  // the sleeve falling from the arm, and pleats
    for (float k : {-0.06f, 0.0f, 0.06f}) c.groove({X(k), Y(0.45f)}, {X(k + 0.03f), Y(0.07f)}, 0.008f * H, 0.25f);
  c.rect({std::min(X(-0.12f), X(0.12f)), Y(0.52f)}, {std::max(X(-0.12f), X(0.12f)), Y(0.49f)}, t * 1.02f, p.trim);  // belt
  if (p.dress == Dress::Bare) c.polygon({{X(-0.08f), Y(0.80f)}, {X(0.07f), Y(0.80f)}, {X(0.08f), Y(0.52f)}, {X(-0.08f), Y(0.52f)}}, t, SKIN);
  // Arms reaching forward with the gift.
  c.line({X(0.02f), Y(0.77f)}, {X(0.14f), Y(0.58f)}, 0.05f * H, t * 1.05f, p.dress == Dress::Bare ? SKIN : p.robe);
  c.line({X(0.14f), Y(0.58f)}, {X(0.22f), Y(0.62f)}, 0.045f * H, t * 1.06f, SKIN);
  switch (p.gift) {
    case 1:  // an amphora
      c.ellipse({X(0.27f), Y(0.62f)}, {0.06f * H, 0.09f * H}, t * 1.1f, GOLD);
      c.rect({std::min(X(0.25f), X(0.29f)), Y(0.74f)}, {std::max(X(0.25f), X(0.29f)), Y(0.70f)}, t * 1.1f, GOLD);
      break;
    case 2:  // bowls held out
      c.ellipse({X(0.26f), Y(0.64f)}, {0.07f * H, 0.025f * H}, t * 1.1f, GOLD);
      break;
    case 3:  // folded cloth
      c.rect({std::min(X(0.18f), X(0.32f)), Y(0.68f)}, {std::max(X(0.18f), X(0.32f)), Y(0.58f)}, t * 1.1f, p.trim);
      break;
    case 4:  // spear upright before the body, shield on the back
      c.line({X(0.2f), Y(1.08f)}, {X(0.2f), Y(0.02f)}, 0.018f * H, t * 1.2f, BLACK);
      c.ellipse({X(0.2f), Y(1.08f)}, {0.015f * H, 0.03f * H}, t * 1.2f, GOLD);
      c.ellipse({X(-0.13f), Y(0.62f)}, {0.06f * H, 0.13f * H}, t * 1.08f, p.trim);
      break;
    case 5:  // a lotus flower
      c.line({X(0.22f), Y(0.62f)}, {X(0.24f), Y(0.8f)}, 0.012f * H, t * 1.1f, GREEN);
      c.ellipse({X(0.245f), Y(0.82f)}, {0.025f * H, 0.035f * H}, t * 1.1f, RED);
      break;
    default:
      break;
  }
  // Head: hair and beard behind and below the face, then the headgear.
  c.ellipse({X(-0.025f), Y(0.86f)}, {0.06f * H, 0.07f * H}, t * 1.0f, BLACK);
  c.ellipse({X(0.035f), Y(0.80f)}, {0.035f * H, 0.05f * H}, t * 1.02f, BLACK);
  c.ellipse({X(0.03f), Y(0.88f)}, {0.05f * H, 0.06f * H}, t * 1.05f, SKIN);
  c.groove({X(-0.04f), Y(0.84f)}, {X(-0.01f), Y(0.90f)}, 0.006f * H, 0.2f);
  switch (p.dress) {
    case Dress::Persian:  // fluted crown
      c.rect({std::min(X(-0.06f), X(0.07f)), Y(1.06f)}, {std::max(X(-0.06f), X(0.07f)), Y(0.93f)}, t * 1.0f, p.trim);
      for (float k : {-0.03f, 0.0f, 0.03f}) c.groove({X(k), Y(1.05f)}, {X(k), Y(0.94f)}, 0.006f * H, 0.2f);
      break;
    case Dress::Mede:  // rounded felt cap
      c.ellipse({X(0.0f), Y(0.95f)}, {0.07f * H, 0.05f * H}, t * 1.04f, p.trim);
      break;
    case Dress::Saka:  // the tall pointed hat
      c.polygon({{X(-0.07f), Y(0.93f)}, {X(0.07f), Y(0.93f)}, {X(-0.03f), Y(1.16f)}}, t * 1.04f, p.trim);
      break;
    default:
      c.ellipse({X(0.0f), Y(0.95f)}, {0.062f * H, 0.03f * H}, t * 1.02f, p.trim);  // a band
      break;
  }
}

void cypress(Canvas& c, float x, float base, float H) {
  c.rect({x - 0.02f * H, base - 0.12f * H}, {x + 0.02f * H, base}, 0.6f, OCHRE);
  c.ellipse({x, base - 0.58f * H}, {0.08f * H, 0.47f * H}, 0.75f, GREEN);
  for (float k = 0.2f; k < 0.95f; k += 0.12f) c.groove({x - 0.06f * H, base - k * H}, {x, base - (k + 0.08f) * H}, 0.008f * H, 0.2f);
}

void beast(Canvas& c, float x, float base, float H, glm::vec3 coat, bool horned, bool hump) {
  // A led animal walking right: body, four legs, neck and head.
  c.ellipse({x, base - 0.48f * H}, {0.30f * H, 0.15f * H}, 0.8f, coat);
  if (hump) c.ellipse({x - 0.02f * H, base - 0.63f * H}, {0.1f * H, 0.08f * H}, 0.82f, coat);
  for (float dx : {-0.22f, -0.16f, 0.16f, 0.22f}) c.line({x + dx * H, base - 0.42f * H}, {x + dx * H * 1.05f, base}, 0.045f * H, 0.7f, coat);
  c.line({x + 0.25f * H, base - 0.52f * H}, {x + 0.36f * H, base - 0.72f * H}, 0.09f * H, 0.82f, coat);
  c.ellipse({x + 0.40f * H, base - 0.73f * H}, {0.08f * H, 0.045f * H}, 0.85f, coat);
  if (horned) c.line({x + 0.37f * H, base - 0.77f * H}, {x + 0.33f * H, base - 0.88f * H}, 0.02f * H, 0.86f, OCHRE);
  c.line({x - 0.29f * H, base - 0.5f * H}, {x - 0.36f * H, base - 0.25f * H}, 0.02f * H, 0.7f, coat);
}

void ground_line(Canvas& c, glm::vec3 paint) { c.rect({0.0f, float(c.height()) - 6.0f}, {float(c.width()), float(c.height())}, 0.35f, paint); }

}  // namespace

Canvas relief_delegations(int w, int h, int reg, int variant) {
  Canvas c(w, h);
  eng::Rng rng(600 + unsigned(reg) + 17u * unsigned(variant));
  float base = float(h) - 7.0f, H = float(h) * 0.86f;
  ground_line(c, WHITE);
  const glm::vec3 robes[] = {BLUE, RED, GREEN, PURPLE, OCHRE, TURQ};
  const Dress dress[] = {Dress::Gift, Dress::Mede, Dress::Saka, Dress::Bare, Dress::Gift};
  cypress(c, 18.0f, base, H);
  float x = 80.0f + 22.0f * float(variant % 3);
  int scene = 0;
  // Each slab and register has its own sequence of nations.
  const int first = reg * 2 + variant * 3;
  while (x < float(w) - 60.0f) {
    // An usher in court dress leads each delegation by the hand.
    person(c, x, base, H, {(scene + variant) % 2 ? Dress::Mede : Dress::Persian, (scene + variant) % 2 ? RED : BLUE, GOLD, 0});
    x += 0.62f * H;
    Dress d = dress[(first + scene) % 5];
    int n = 1 + int(rng.randi_range(0, 2));
    for (int i = 0; i < n && x < float(w) - 70.0f; ++i) {
      glm::vec3 robe = robes[std::size_t(rng.randi_range(0, 5))];
      person(c, x, base, H, {d, robe, robes[std::size_t(rng.randi_range(0, 5))], int(rng.randi_range(1, 3))});
      x += 0.58f * H;
    }
    if ((scene + variant) % 2 == 0 && x < float(w) - 1.2f * H) {
      // Zebu, camel or horse by the nation.
      const int kind = (first + scene) % 3;
      beast(c, x + 0.25f * H, base, H * 0.9f, kind == 2 ? OCHRE : WHITE, kind != 1, kind == 1);
      x += 0.95f * H;
    }
    if (x < float(w) - 40.0f) cypress(c, x + 10.0f, base, H);
    x += 0.35f * H;
    ++scene;
  }
  return c;
}

Canvas relief_nobles(int w, int h, int variant) {
  Canvas c(w, h);
  eng::Rng rng(640 + 13u * unsigned(variant));
  float base = float(h) - 7.0f, H = float(h) * 0.86f;
  ground_line(c, WHITE);
  float x = 30.0f + 18.0f * float(variant);
  int i = variant;
  while (x < float(w) - 30.0f) {
    // Persians and Medes alternate, now and then two of a kind together.
    bool persian = (i + (rng.randf() < 0.25 ? 1 : 0)) % 2 == 0;
    // Now and then a noble turns back to talk to the one behind.
    bool back = rng.randf() < 0.2;
    person(c, x, base, H, {persian ? Dress::Persian : Dress::Mede, persian ? PURPLE : RED, persian ? GOLD : BLUE, 5, back});
    x += 0.5f * H;
    ++i;
  }
  return c;
}

Canvas relief_guards(int w, int h) {
  Canvas c(w, h);
  float base = float(h) - 7.0f, H = float(h) * 0.78f;
  ground_line(c, WHITE);
  for (int i = 0; i < 4; ++i) {
    float x = float(w) * (0.12f + 0.24f * float(i));
    person(c, x, base, H, {i % 2 ? Dress::Mede : Dress::Persian, i % 2 ? OCHRE : BLUE, i % 2 ? RED : GOLD, 4});
  }
  return c;
}

Canvas relief_lion_bull(int w, int h) {
  // The triangle rises to the right: the bull rears at the high end, the
  // lion leaps onto its haunch from the left.
  Canvas c(w, h);
  float base = float(h) - 8.0f, H = float(h) * 0.8f;
  c.rect({0.0f, base}, {float(w), float(h)}, 0.35f, WHITE);
  float bx = float(w) * 0.72f;
  // Bull: body, forelegs raised, head turned back toward the lion.
  c.ellipse({bx, base - 0.42f * H}, {0.2f * H, 0.14f * H}, 0.85f, WHITE);
  c.line({bx - 0.14f * H, base - 0.35f * H}, {bx - 0.18f * H, base}, 0.05f * H, 0.75f, WHITE);
  c.line({bx - 0.05f * H, base - 0.35f * H}, {bx - 0.02f * H, base}, 0.05f * H, 0.75f, WHITE);
  c.line({bx + 0.15f * H, base - 0.45f * H}, {bx + 0.27f * H, base - 0.25f * H}, 0.05f * H, 0.8f, WHITE);
  c.line({bx + 0.12f * H, base - 0.45f * H}, {bx + 0.22f * H, base - 0.18f * H}, 0.05f * H, 0.78f, WHITE);
  c.line({bx + 0.16f * H, base - 0.5f * H}, {bx + 0.2f * H, base - 0.72f * H}, 0.1f * H, 0.85f, WHITE);
  c.ellipse({bx + 0.18f * H, base - 0.78f * H}, {0.07f * H, 0.06f * H}, 0.9f, WHITE);
  c.line({bx + 0.16f * H, base - 0.82f * H}, {bx + 0.1f * H, base - 0.92f * H}, 0.02f * H, 0.92f, GOLD);
  c.line({bx + 0.2f * H, base - 0.82f * H}, {bx + 0.27f * H, base - 0.92f * H}, 0.02f * H, 0.92f, GOLD);
  // Lion: leaping body along a rising diagonal, mane, claws in the haunch.
  float lx = bx - 0.33f * H;
  c.line({lx - 0.25f * H, base - 0.1f * H}, {lx + 0.05f * H, base - 0.5f * H}, 0.15f * H, 0.9f, OCHRE);
  c.ellipse({lx + 0.1f * H, base - 0.58f * H}, {0.11f * H, 0.1f * H}, 0.95f, OCHRE);
  c.ellipse({lx + 0.16f * H, base - 0.56f * H}, {0.06f * H, 0.05f * H}, 1.0f, OCHRE);
  for (float k = 0.0f; k < 6.0f; k += 1.0f)
    c.groove({lx + 0.03f * H + k * 0.02f * H, base - 0.66f * H}, {lx + 0.06f * H + k * 0.02f * H, base - 0.5f * H}, 0.006f * H, 0.3f);
  c.line({lx - 0.18f * H, base - 0.15f * H}, {lx - 0.3f * H, base}, 0.05f * H, 0.8f, OCHRE);
  c.line({lx + 0.1f * H, base - 0.5f * H}, {bx - 0.1f * H, base - 0.5f * H}, 0.045f * H, 0.95f, OCHRE);
  c.line({lx - 0.26f * H, base - 0.12f * H}, {lx - 0.4f * H, base - 0.3f * H}, 0.02f * H, 0.8f, OCHRE);
  return c;
}

Canvas relief_rosettes(int w, int h) {
  Canvas c(w, h);
  float r = float(h) * 0.42f, step = float(h) * 1.15f;
  for (float x = r + 2.0f; x < float(w) - r; x += step) {
    glm::vec2 cc{x, float(h) * 0.5f};
    for (int k = 0; k < 12; ++k) {
      float a = float(k) * 0.5236f;
      glm::vec2 d{std::cos(a), std::sin(a)};
      c.ellipse(cc + d * (r * 0.55f), {r * 0.32f, r * 0.32f}, 0.8f, k % 2 ? BLUE : WHITE);
    }
    c.ellipse(cc, {r * 0.28f, r * 0.28f}, 1.0f, GOLD);
  }
  return c;
}

Canvas relief_farvahar(int w, int h) {
  Canvas c(w, h);
  float cx = float(w) * 0.5f, cy = float(h) * 0.42f, H = float(h);
  // Wings: three tiers of feathers spreading from the disc.
  for (float s : {-1.0f, 1.0f}) {
    for (int tier = 0; tier < 3; ++tier) {
      float y0 = cy - 0.12f * H + float(tier) * 0.1f * H, len = (0.34f - 0.05f * float(tier)) * float(w) * 0.5f;
      c.polygon({{cx + s * 0.06f * H, y0}, {cx + s * len, y0 - 0.06f * H}, {cx + s * len, y0 + 0.05f * H},
                 {cx + s * 0.06f * H, y0 + 0.1f * H}},
                0.8f, tier == 1 ? BLUE : tier == 0 ? TURQ : BLUE);
      for (float f = 0.1f; f < 1.0f; f += 0.07f)
        c.groove({cx + s * len * f, y0 - 0.02f * H}, {cx + s * len * f, y0 + 0.08f * H}, 0.005f * H, 0.25f);
    }
    // A seated sphinx facing the disc.
    float sx = cx + s * float(w) * 0.38f;
    c.ellipse({sx, float(h) * 0.78f}, {0.22f * H, 0.1f * H}, 0.8f, WHITE);
    c.line({sx - s * 0.18f * H, float(h) * 0.72f}, {sx - s * 0.26f * H, float(h) * 0.42f}, 0.1f * H, 0.82f, WHITE);
    c.ellipse({sx - s * 0.27f * H, float(h) * 0.35f}, {0.07f * H, 0.08f * H}, 0.88f, SKIN);
    c.rect({std::min(sx - s * 0.32f * H, sx - s * 0.22f * H), float(h) * 0.22f}, {std::max(sx - s * 0.32f * H, sx - s * 0.22f * H), float(h) * 0.29f}, 0.88f, GOLD);
    c.polygon({{sx, float(h) * 0.7f}, {sx + s * 0.25f * H, float(h) * 0.35f}, {sx + s * 0.3f * H, float(h) * 0.55f}}, 0.78f, BLUE);
  }
  // Tail feathers and the disc.
  c.polygon({{cx - 0.08f * H, cy + 0.12f * H}, {cx + 0.08f * H, cy + 0.12f * H}, {cx + 0.14f * H, cy + 0.45f * H},
             {cx - 0.14f * H, cy + 0.45f * H}},
            0.78f, BLUE);
  c.ellipse({cx, cy}, {0.12f * H, 0.12f * H}, 1.0f, GOLD);
  c.ellipse({cx, cy}, {0.06f * H, 0.06f * H}, 0.7f, RED, false);
  return c;
}

}  // namespace content
