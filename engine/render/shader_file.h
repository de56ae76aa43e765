#pragma once
// Our shader file format (docs/shaders.md): a header of `@` lines that
// declare parameters, global values, varyings and render modes, followed by
// `@common`, `@vertex` and `@fragment` sections holding GLSL that the
// renderer wraps into complete programs.
#include <string>
#include <vector>

namespace eng {

enum class ShaderParamType { Bool, Int, Float, Vec2, Vec3, Vec4, Color, FloatArray, Vec2Array, Texture };

const char* shader_param_type_name(ShaderParamType t);

struct ShaderParamDecl {
  std::string name;
  ShaderParamType type = ShaderParamType::Float;
  int array_size = 0;             // arrays only
  std::vector<float> default_value;  // numbers as written (colours sRGB)
  std::string texture_default = "white";  // textures: white, black, normal
  int line = 0;
};

struct ShaderGlobalDecl {
  std::string name;
  std::string glsl_type;  // float, vec2, vec3, vec4, int
  int line = 0;
};

struct ShaderVaryingDecl {
  std::string decl;  // "flat vec3 v_x" as written
  int line = 0;
};

struct ShaderRenderModes {
  bool cull_disabled = false;
  bool unshaded = false;
  bool shadows_disabled = false;
  bool blend_mix = false;
  bool blend_add = false;
  bool depth_test_disabled = false;
  bool depth_draw_never = false;
  bool fog_disabled = false;
  bool transparent() const { return blend_mix || blend_add; }
};

struct ShaderFile {
  std::string name;  // for messages
  std::vector<ShaderParamDecl> params;
  std::vector<ShaderGlobalDecl> globals;
  std::vector<ShaderVaryingDecl> varyings;
  ShaderRenderModes modes;
  std::string common, vertex, fragment;
  int common_line = 0, vertex_line = 0, fragment_line = 0;  // first line of each body
  std::vector<std::string> errors;  // "name:line: message"

  bool ok() const { return errors.empty(); }
  const ShaderParamDecl* find_param(const std::string& n) const;
};

// Parses the text of a shader file. Problems are collected in `errors`; a
// file with errors must not be compiled.
ShaderFile parse_shader_file(const std::string& text, const std::string& name);

// The content path of a program named like "shaders/ov_agent": the name
// itself when it ends in ".shader", else the name with ".shader" added.
std::string shader_file_path(const std::string& program_name);

}  // namespace eng
