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

// The lights a main-pass program is compiled for. Fixed counts and switches
// let the compiler unroll and fold the lighting code, which the software
// rasteriser needs: it would run every branch of a run-time test.
struct LightSet {
  int dir_lights = 1;         // 0 to 4
  bool omni_lights = false;
  int shadow_mask = 0;        // bit i: directional light i has shadows (at most two)
  int blend_mask = 0;         // bit s: shadow slot s blends its cascades
  bool reflections = true;
  bool soft_shadows = true;   // four filtered taps instead of one
  int key() const {
    return dir_lights | (omni_lights ? 8 : 0) | shadow_mask << 4 | blend_mask << 8 | (reflections ? 1024 : 0) |
           (soft_shadows ? 2048 : 0);
  }
  static LightSet from_key(int k) {
    return {k & 7, (k & 8) != 0, (k >> 4) & 15, (k >> 8) & 3, (k & 1024) != 0, (k & 2048) != 0};
  }
};

// The shadow pass runs the file's fragment function only when it can cut
// fragments away; otherwise depth alone is enough.
bool shadow_pass_runs_fragment(const ShaderFile& f);
// The file's shadow pass reads TIME or a @global value: what it leaves in
// a shadow map can change from frame to frame with nothing else changed.
bool shadow_changes_by_itself(const ShaderFile& f);

// `prelude` is the version and precision header of the context.
ProgramSource build_program_source(const ShaderFile& f, ShaderPass pass, const std::string& prelude,
                                   const LightSet& lights = {});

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
