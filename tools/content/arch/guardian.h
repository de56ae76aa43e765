#pragma once
// The guardian figures of the Gate: wingless bulls and winged human-headed
// lamassu, carved in high relief out of the door piers. A figure faces +x
// from its breast at the origin, its body running back along -x, standing
// on z 0 (the pedestal's top). Texture coordinates are the figure's side
// elevation in one shared atlas: bulls in the left half, lamassu in the
// right (see guardian_texture.h).
#include "tools/content/geom/mesh_builder.h"

namespace content {

inline constexpr float GUARDIAN_LENGTH = 5.2f;
inline constexpr float GUARDIAN_HEIGHT = 5.5f;

// Writes one figure into `b` under the current transform, material
// "guardian_lamassu" (or the name given); a bull's head (skull, muzzle,
// horns and ears, not the neck) in `head_material` when one is given.
void build_guardian(MeshBuilder& b, bool winged, const char* material = "guardian_lamassu",
                    const char* head_material = nullptr);

}  // namespace content
