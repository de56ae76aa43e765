#pragma once
// The three instance colours of a figure: which slots they tint depends on
// its kind (people: robe, trim, hat; horses and donkeys wear their coat in
// the third; camels, cattle, lions and sheep in the first).
#include <string>

#include "engine/core/rng.h"
#include "engine/io/json.h"
#include "tools/overview/agents/bake.h"
#include "tools/overview/agents/festival.h"

namespace crowd {

// Fills c1..c3 of an agent of `kind` from a colour scheme
// {"robe": spec, "trim": spec, "hat": spec} (each a list or a palette name)
// and the festival's animal coats.
void colour_agent(Festival& f, eng::Rng& rng, AgentRow& a, const eng::Json& scheme);
// A small scale variation for people and animals (young ones pass `base`).
double figure_scale(eng::Rng& rng, const std::string& kind, double base = 1.0);

}  // namespace crowd
