#pragma once
// The figure kinds the overview knows, and the room each takes on the ground.
#include <string>

namespace crowd {

enum class Builder { PERSON, ANIMAL, VEHICLE };

struct Footprint {
  double ahead = 0.35;   // from the figure's origin forward
  double behind = 0.35;  // and back
  double half_width = 0.33;
};

// True for a key of the overview's kind table.
bool is_kind(const std::string& kind);
Builder builder_of(const std::string& kind);
// The ground a figure of the kind covers at the given scale.
Footprint footprint(const std::string& kind, double scale = 1.0);

}  // namespace crowd
