/*
 * Registers the directional and omni lights so scene files can name them.
 */
#include "engine/scene3d/light_3d.h"

#include "engine/scene/class_registry.h"

namespace eng {

ENG_REGISTER_NODE_CLASS("DirectionalLight3D", DirectionalLight3D);
ENG_REGISTER_NODE_CLASS("OmniLight3D", OmniLight3D);

}  // namespace eng
