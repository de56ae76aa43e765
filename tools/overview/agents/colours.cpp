/*
 * Draws a figure's three instance colours from its group's scheme or the default palettes,
 * replaces one slot with a coat for animals and for what pulls carts and chariots, and varies a
 * figure's size slightly.
 */
#include "tools/overview/agents/colours.h"

namespace crowd {

void colour_agent(Festival& f, eng::Rng& rng, AgentRow& a, const eng::Json& scheme) {
  auto spec = [&](const char* key, const char* fallback) -> eng::Json {
    const auto& s = eng::json_member(scheme, key);
    return s.is_null() ? eng::Json(fallback) : s;
  };
  const auto& coats = eng::json_member(f.desc(), "coats");
  auto coat = [&](const std::string& k) {
    const auto& c = eng::json_member(coats, k);
    return c.is_null() ? std::string("8a6a48") : f.colour(rng, c);
  };
  const std::string& k = a.kind;
  a.c1 = f.colour(rng, spec("robe", "robes"));
  a.c2 = f.colour(rng, spec("trim", "trims"));
  a.c3 = f.colour(rng, spec("hat", "hats"));
  if (k == "horse" || k == "rider" || k == "donkey") {
    a.c3 = coat(k == "donkey" ? "donkey" : "horse");
  } else if (k == "camel" || k == "dromedary" || k == "zebu" || k == "lioness" || k == "sheep" || k == "bird") {
    a.c1 = coat(k);
  } else if (k == "chariot" || k == "cart") {
    a.c3 = coat(k == "cart" ? "ox" : "horse");
  }
}

double figure_scale(eng::Rng& rng, const std::string& kind, double base) {
  // Vehicles return before the draw and leave the generator untouched; other kinds get 0.96 to
  // 1.04 of base, so a young one at 0.65 ends between 0.624 and 0.676.
  if (kind == "chariot" || kind == "cart") return base;
  return base * (0.96 + 0.08 * rng.randf());
}

}  // namespace crowd
