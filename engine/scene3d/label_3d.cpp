/*
 * Registers the label class so that scene files can name it.
 */
#include "engine/scene3d/label_3d.h"

#include "engine/scene/class_registry.h"

namespace eng {

ENG_REGISTER_NODE_CLASS("Label3D", Label3D);

}  // namespace eng
