#pragma once
// Shared material files of the content root (`assets/materials/<name>`, JSON
// in the form described in docs/materials.md): standard materials and
// shader materials with named parameters. Each file is made into a material
// once; every caller gets the same object.
#include <memory>
#include <string>

#include "engine/resource/material.h"

namespace eng {

// On failure returns null and sets `error` ("<path>: <problem>"); failures
// are not cached. Unknown keys are warned about ("material: <path>: ...").
std::shared_ptr<Material> load_material_file(const std::string& content_rel, std::string* error);
void clear_material_cache();

// sRGB (as colour pickers show colours) to linear, per channel.
float srgb_to_linear(float c);

}  // namespace eng
