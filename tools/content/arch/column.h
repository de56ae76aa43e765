#pragma once
// The Achaemenid stone column: one profile (Apadana, 19.105 m floor to the
// capital's saddle) for every hall, scaled vertically and horizontally per
// building. A column is written into three builders, one per kind, so that
// a row of columns becomes one base, one shaft and one capital mesh.
#include <glm/glm.hpp>

#include "tools/content/geom/mesh_builder.h"

namespace content {

enum class BaseKind { SquarePlinth, Bell };
enum class CapitalKind { Composite, BullsOnly };

struct ColumnStyle {
  BaseKind base = BaseKind::Bell;
  CapitalKind capital = CapitalKind::Composite;
  float vscale = 1.0f;  // height factor against the Apadana (19.105 m)
  float hscale = 1.0f;  // plan factor (shaft 1.62 m across at the foot)
  // Axis of the bull protomes (the beam direction): 0 along site x, 1 along y.
  int protome_axis = 0;
  // Level of detail: 1 full (walk slice), 0 reduced (far halls).
  int detail = 1;
  const char* material = "stone";
};

// Heights of the profile at scale 1, above the floor.
inline constexpr float COLUMN_BASE_TOP = 1.40f;
inline constexpr float COLUMN_SHAFT_TOP = 13.50f;       // composite capitals
inline constexpr float COLUMN_SHAFT_TOP_BULLS = 17.45f;  // bull-only capitals
inline constexpr float COLUMN_HEIGHT = 19.105f;

// Writes one column standing at plan point `at` on the floor height `z`.
// Any builder may be null to skip that kind.
void build_column(const ColumnStyle& style, const glm::vec2& at, float z, MeshBuilder* base,
                  MeshBuilder* shaft, MeshBuilder* capital);

// The wooden-topped overview column `ov_column`: 10 m tall, base 1.6 and
// shaft 1.0 across, stone base, shaft "ov_col_shaft", double-bull capital.
void build_ov_column(MeshBuilder& b);

}  // namespace content
