/*
 * Keeps one row per figure kind and answers every question about a kind through the same search,
 * find. A kind added to the table is thus known to is_kind, builder_of and footprint at once. The
 * last two also answer for a name without a row, so only is_kind tells an unknown name from a
 * person.
 */
#include "tools/overview/agents/kinds.h"

#include <cstring>

namespace crowd {
namespace {

struct Entry {
  const char* kind;
  Builder builder;
  // Filled in the order ahead, behind, half width.
  Footprint fp;
};

// Extents from the figure meshes: people about 0.7 m across their robes;
// animals from muzzle to tail; vehicles from the draught animals' heads to
// the wheels.
const Entry KINDS[] = {
    {"persian", Builder::PERSON, {0.35, 0.35, 0.34}},
    {"immortal", Builder::PERSON, {0.35, 0.35, 0.38}},
    {"mede", Builder::PERSON, {0.3, 0.3, 0.3}},
    {"mede_guard", Builder::PERSON, {0.3, 0.35, 0.38}},
    {"tunic", Builder::PERSON, {0.3, 0.3, 0.3}},
    {"worker", Builder::PERSON, {0.9, 0.3, 0.32}},
    {"porter", Builder::PERSON, {0.3, 0.3, 0.3}},
    {"shepherd", Builder::PERSON, {0.9, 0.3, 0.32}},
    {"woman", Builder::PERSON, {0.3, 0.3, 0.3}},
    {"saka", Builder::PERSON, {0.3, 0.3, 0.3}},
    {"gift", Builder::PERSON, {0.6, 0.35, 0.34}},
    {"bare", Builder::PERSON, {0.6, 0.3, 0.3}},
    {"horse", Builder::ANIMAL, {1.55, 1.2, 0.36}},
    {"rider", Builder::ANIMAL, {1.55, 1.2, 0.4}},
    {"donkey", Builder::ANIMAL, {1.1, 0.9, 0.41}},
    {"camel", Builder::ANIMAL, {1.9, 1.45, 0.59}},
    {"dromedary", Builder::ANIMAL, {1.9, 1.45, 0.4}},
    {"zebu", Builder::ANIMAL, {1.5, 1.1, 0.34}},
    {"lioness", Builder::ANIMAL, {1.1, 1.45, 0.24}},
    {"sheep", Builder::ANIMAL, {0.7, 0.6, 0.27}},
    {"bird", Builder::ANIMAL, {0.4, 0.4, 0.75}},
    {"chariot", Builder::VEHICLE, {3.85, 1.25, 0.8}},
    {"cart", Builder::VEHICLE, {3.9, 1.45, 0.9}},
};

// Compares the text of the names, so upper and lower case differ; the pointer returned is into the
// static table.
const Entry* find(const std::string& kind) {
  for (const auto& e : KINDS)
    if (kind == e.kind) return &e;
  return nullptr;
}

}  // namespace

bool is_kind(const std::string& kind) { return find(kind) != nullptr; }

Builder builder_of(const std::string& kind) {
  const Entry* e = find(kind);
  return e ? e->builder : Builder::PERSON;
}

// An unknown kind takes Footprint's own defaults. Scale stretches all three extents alike: a camel
// at 0.5 covers 0.95 m ahead, 0.725 behind and 0.295 to each side.
Footprint footprint(const std::string& kind, double scale) {
  const Entry* e = find(kind);
  Footprint f = e ? e->fp : Footprint{};
  f.ahead *= scale, f.behind *= scale, f.half_width *= scale;
  return f;
}

}  // namespace crowd
