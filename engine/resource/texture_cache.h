#pragma once
// Textures of the content root, decoded once per file and colour space and
// shared by every user (materials, scenes).
#include <memory>
#include <string>

#include "engine/resource/texture.h"

namespace eng {

// A PNG or JPEG file of the content root as a texture (`srgb` false for
// normals, masks and data maps). The same call returns the same object. On
// failure returns null and sets `error` ("<path>: <problem>"); failures are
// not cached.
std::shared_ptr<Texture> load_texture(const std::string& content_rel, std::string* error = nullptr,
                                      bool srgb = true);
void clear_texture_cache();

}  // namespace eng
