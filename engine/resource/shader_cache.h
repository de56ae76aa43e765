#pragma once
// Shader programs of the content root (`shaders/<name>`), read once per path
// and shared by every material that uses them.
#include <memory>
#include <string>

#include "engine/resource/material.h"

namespace eng {

// On failure returns null and sets `error` ("<path>: <problem>").
std::shared_ptr<Shader> load_shader(const std::string& content_rel, std::string* error = nullptr);
void clear_shader_cache();

}  // namespace eng
