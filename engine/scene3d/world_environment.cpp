/*
 * Registers the environment and fog volume node classes under their names.
 */
#include "engine/scene3d/world_environment.h"

#include "engine/scene/class_registry.h"

namespace eng {

ENG_REGISTER_NODE_CLASS("WorldEnvironment", WorldEnvironment);
ENG_REGISTER_NODE_CLASS("FogVolume", FogVolume);

}  // namespace eng
