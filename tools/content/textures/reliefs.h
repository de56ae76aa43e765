#pragma once
// Relief scenes as carving and paint, in images of the slabs' proportions.
#include "tools/content/textures/canvas.h"

namespace content {

Canvas relief_delegations(int w, int h, int reg);  // reg 0, 1, 2: top, middle, bottom
Canvas relief_nobles(int w, int h);
Canvas relief_guards(int w, int h);
Canvas relief_lion_bull(int w, int h);
Canvas relief_rosettes(int w, int h);
Canvas relief_farvahar(int w, int h);

}  // namespace content
