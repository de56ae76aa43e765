#pragma once
// Wraps the user functions of a shader file into complete GLSL programs for
// the main (lit) pass and the shadow pass, so every program gets the
// engine's lighting, shadows and global values. Also makes the shader file
// text of each standard-material variant.
#include <cstdint>
#include <string>

#include "engine/render/shader_file.h"

namespace eng {

enum class ShaderPass { Main, Shadow };

struct ProgramSource {
  std::string vertex, fragment;
};

// `prelude` is the version and precision header of the context.
ProgramSource build_program_source(const ShaderFile& f, ShaderPass pass, const std::string& prelude);

// The frame data block every program reads (std140), as GLSL.
const char* frame_block_glsl();

// Standard material variants.
enum StandardFeature : std::uint32_t {
  STD_ALBEDO_TEX = 1, STD_NORMAL_TEX = 2, STD_TRIPLANAR = 4, STD_VERTEX_COLOR = 8, STD_UNSHADED = 16,
  STD_DISCARD_ALL = 32, STD_TRANSPARENT = 64, STD_ALPHA_SCISSOR = 128, STD_DOUBLE_SIDED = 256,
  STD_NO_SHADOW = 512, STD_EMISSION = 1024
};
std::string standard_material_shader(std::uint32_t features);

}  // namespace eng
