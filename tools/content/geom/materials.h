#pragma once
// The materials that generated models carry, by name: one shared object per
// name, so that every surface of a model file that names a material points
// at the same material. Colours are the bare look of each material; the
// overview replaces many of them by name with its own shaders.
#include <memory>
#include <string>

#include "engine/resource/material.h"

namespace content {

// The material of a name (cached). Names beginning "M_" are placeholders
// that the import step replaces by a shared material file.
std::shared_ptr<eng::Material> material_for(const std::string& name);

// sRGB hex colour (0xRRGGBB) -> linear RGBA.
glm::vec4 srgb_hex(unsigned rgb, float alpha = 1.0f);

}  // namespace content
