#pragma once
// Relief scenes as carving and paint, in images of the slabs' proportions.
#include "tools/content/textures/canvas.h"

namespace content {

// One slab of a register. Slabs of one register differ by `variant`: each
// shows other delegations (dress, gifts, animals, the length of each
// group), or other nobles in another order.
Canvas relief_delegations(int w, int h, int reg, int variant = 0);  // reg 0, 1, 2: top, middle, bottom
Canvas relief_nobles(int w, int h, int variant = 0);
Canvas relief_guards(int w, int h);
Canvas relief_lion_bull(int w, int h);
Canvas relief_rosettes(int w, int h);
Canvas relief_farvahar(int w, int h);

}  // namespace content
