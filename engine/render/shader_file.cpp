/*
 * Turns the text of a shader file into a ShaderFile in one pass over its lines. Until a section
 * begins, each line is read as a declaration and checked before it is stored; from the first
 * section line on, text is copied unchanged into the body of the current section. Errors pile up
 * in the result without stopping the pass, so one run reports problems from the whole file, and
 * the caller has to test ok() before using the rest.
 */
#include "engine/render/shader_file.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace eng {
namespace {

std::string trim(const std::string& s) {
  std::size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  std::size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

// The casts matter: isalpha and isalnum are undefined for negative char values, which UTF-8 bytes
// can be. rfind(prefix, 0) tests only the start of the name, so "a_speed" is refused while
// "speed_a" passes.
bool is_identifier(const std::string& s) {
  if (s.empty() || !(std::isalpha((unsigned char)s[0]) || s[0] == '_')) return false;
  for (char c : s)
    if (!(std::isalnum((unsigned char)c) || c == '_')) return false;
  // Names of ours and GLSL's own are reserved.
  return s.rfind("gl_", 0) != 0 && s.rfind("u_", 0) != 0 && s.rfind("a_", 0) != 0 && s.rfind("i_", 0) != 0 &&
         s.rfind("f_", 0) != 0 && s.rfind("p_", 0) != 0;
}

struct TypeInfo {
  const char* name;
  ShaderParamType type;
  int components;
};
// The component count says how many default numbers a type takes; 0 marks the texture, whose
// default is a word. Array types have no row because the parser builds them from the float and
// vec2 ones.
const TypeInfo TYPES[] = {{"bool", ShaderParamType::Bool, 1},   {"int", ShaderParamType::Int, 1},
                          {"float", ShaderParamType::Float, 1}, {"vec2", ShaderParamType::Vec2, 2},
                          {"vec3", ShaderParamType::Vec3, 3},   {"vec4", ShaderParamType::Vec4, 4},
                          {"color", ShaderParamType::Color, 4}, {"sampler2D", ShaderParamType::Texture, 0}};

}  // namespace

const char* shader_param_type_name(ShaderParamType t) {
  switch (t) {
    case ShaderParamType::Bool: return "bool";
    case ShaderParamType::Int: return "int";
    case ShaderParamType::Float: return "float";
    case ShaderParamType::Vec2: return "vec2";
    case ShaderParamType::Vec3: return "vec3";
    case ShaderParamType::Vec4: return "vec4";
    case ShaderParamType::Color: return "color";
    case ShaderParamType::FloatArray: return "float[]";
    case ShaderParamType::Vec2Array: return "vec2[]";
    case ShaderParamType::Texture: return "sampler2D";
  }
  return "?";
}

// The pointer goes into the params vector, so adding a parameter can invalidate it. Returns null
// when no name matches.
const ShaderParamDecl* ShaderFile::find_param(const std::string& n) const {
  for (const auto& p : params)
    if (p.name == n) return &p;
  return nullptr;
}

std::string shader_file_path(const std::string& program_name) {
  const std::string ext = ".shader";
  // The size test comes first because the subtraction would wrap round on a name shorter than the
  // extension.
  if (program_name.size() >= ext.size() && program_name.compare(program_name.size() - ext.size(), ext.size(), ext) == 0)
    return program_name;
  return program_name + ext;
}

ShaderFile parse_shader_file(const std::string& text, const std::string& name) {
  ShaderFile f;
  f.name = name;
  auto error = [&](int line, const std::string& msg) {
    f.errors.push_back(name + ":" + std::to_string(line) + ": " + msg);
  };
  std::istringstream in(text);
  std::string raw;
  int line_no = 0;
  // Null means the header is still being read. Once a section sets it, it is never null again, so
  // no declaration after that point takes effect.
  std::string* body = nullptr;
  bool seen_vertex = false, seen_fragment = false;
  while (std::getline(in, raw)) {
    ++line_no;
    std::string line = trim(raw);
    // Only the whole trimmed line counts as a section start: "@vertex foo" in the header ends up
    // as an unknown declaration.
    if (line == "@common" || line == "@vertex" || line == "@fragment") {
      if (line == "@common") {
        body = &f.common;
        f.common_line = line_no + 1;
      } else if (line == "@vertex") {
        if (seen_vertex) error(line_no, "second @vertex section");
        seen_vertex = true;
        body = &f.vertex;
        f.vertex_line = line_no + 1;
      } else {
        if (seen_fragment) error(line_no, "second @fragment section");
        seen_fragment = true;
        body = &f.fragment;
        f.fragment_line = line_no + 1;
      }
      continue;
    }
    if (body) {
      // The misplaced line is reported but still copied below, so the body keeps one line for each
      // line of the file and counting from the section's first line stays right.
      if (!line.empty() && line[0] == '@' && line.rfind("@param", 0) == 0)
        error(line_no, "declarations belong in the header, before the first section");
      *body += raw;
      *body += '\n';
      continue;
    }
    if (line.empty() || line.rfind("//", 0) == 0 || line[0] == '#') continue;
    if (line[0] != '@') {
      error(line_no, "expected a declaration (@param, @global, @varying, @render) or a section");
      continue;
    }
    std::istringstream words(line);
    std::string kw;
    words >> kw;
    if (kw == "@param") {
      // Words end at white space, so the name needs a space after it: in "float speed=2" the name
      // would be "speed=2", which is refused.
      std::string type, pname;
      words >> type >> pname;
      std::string rest;
      std::getline(words, rest);
      rest = trim(rest);
      ShaderParamDecl d;
      d.line = line_no;
      // Arrays: float[8] or vec2[8].
      int array = 0;
      // "float[8]" gives 8 and leaves "float" for the table lookup; "float[]" gives 0 and is
      // refused. Further down, 0 means not an array.
      if (auto lb = type.find('['); lb != std::string::npos) {
        array = std::atoi(type.c_str() + lb + 1);
        type = type.substr(0, lb);
        if (array <= 0 || array > 256) {
          error(line_no, "array size must be 1 to 256");
          continue;
        }
      }
      const TypeInfo* ti = nullptr;
      for (const auto& t : TYPES)
        if (type == t.name) ti = &t;
      if (!ti) {
        error(line_no, "unknown parameter type \"" + type + "\"");
        continue;
      }
      if (array && ti->type != ShaderParamType::Float && ti->type != ShaderParamType::Vec2) {
        error(line_no, "only float and vec2 arrays are supported");
        continue;
      }
      if (!is_identifier(pname)) {
        error(line_no, "bad parameter name \"" + pname + "\"");
        continue;
      }
      if (f.find_param(pname)) {
        error(line_no, "parameter \"" + pname + "\" declared twice");
        continue;
      }
      d.name = pname;
      d.type = array ? (ti->type == ShaderParamType::Float ? ShaderParamType::FloatArray : ShaderParamType::Vec2Array)
                     : ti->type;
      d.array_size = array;
      if (!rest.empty()) {
        if (d.type == ShaderParamType::Texture) {
          if (rest[0] != ':') {
            error(line_no, "a texture takes \": white\", \": black\" or \": normal\"");
            continue;
          }
          std::string hint = trim(rest.substr(1));
          if (hint != "white" && hint != "black" && hint != "normal") {
            error(line_no, "unknown texture default \"" + hint + "\"");
            continue;
          }
          d.texture_default = hint;
        } else {
          if (rest[0] != '=') {
            error(line_no, "expected \"= value\" after the name");
            continue;
          }
          std::string vals = rest.substr(1);
          for (char& c : vals)
            if (c == ',') c = ' ';
          std::istringstream vs(vals);
          std::string tok;
          bool bad = false;
          while (vs >> tok) {
            if (tok == "true") d.default_value.push_back(1.0f);
            else if (tok == "false") d.default_value.push_back(0.0f);
            else {
              char* end = nullptr;
              float v = std::strtof(tok.c_str(), &end);
              // The whole token must be a number, so "1.5f" is refused for its leftover "f".
              if (end == tok.c_str() || *end) bad = true;
              d.default_value.push_back(v);
            }
          }
          // Zero switches the count test off for arrays, so a default made of valid numbers gets
          // as far as the array message below.
          int want = array ? 0 : ti->components;
          // One number may stand for all components: a vec3 with "= 0.5" stores 0.5 three times,
          // while "= 1, 2" is an error, and so is a bare "=".
          if (bad || (want && int(d.default_value.size()) != want && !(want > 1 && d.default_value.size() == 1))) {
            error(line_no, "default of \"" + pname + "\" needs " + std::to_string(want) + " number(s)");
            continue;
          }
          if (want > 1 && d.default_value.size() == 1) d.default_value.assign(want, d.default_value[0]);
          if (array) {
            error(line_no, "arrays take no default (they start at zero)");
            continue;
          }
        }
      }
      f.params.push_back(std::move(d));
    } else if (kw == "@global") {
      ShaderGlobalDecl g;
      words >> g.glsl_type >> g.name;
      g.line = line_no;
      if (g.glsl_type != "float" && g.glsl_type != "vec2" && g.glsl_type != "vec3" && g.glsl_type != "vec4" &&
          g.glsl_type != "int") {
        error(line_no, "a global is float, int, vec2, vec3 or vec4");
        continue;
      }
      if (!is_identifier(g.name)) {
        error(line_no, "bad global name \"" + g.name + "\"");
        continue;
      }
      f.globals.push_back(g);
    } else if (kw == "@varying") {
      std::string rest;
      std::getline(words, rest);
      rest = trim(rest);
      if (!rest.empty() && rest.back() == ';') rest.pop_back();
      if (rest.empty()) {
        error(line_no, "@varying needs a type and a name");
        continue;
      }
      f.varyings.push_back({rest, line_no});
    } else if (kw == "@render") {
      std::string m;
      while (words >> m) {
        // Modes are split at spaces and lose one trailing comma, so "unshaded, blend_mix" works
        // but "unshaded,blend_mix" is one unknown word. A lone comma becomes empty and is ignored.
        if (!m.empty() && m.back() == ',') m.pop_back();
        if (m == "cull_disabled") f.modes.cull_disabled = true;
        else if (m == "unshaded") f.modes.unshaded = true;
        else if (m == "shadows_disabled") f.modes.shadows_disabled = true;
        else if (m == "blend_mix") f.modes.blend_mix = true;
        else if (m == "blend_add") f.modes.blend_add = true;
        else if (m == "depth_test_disabled") f.modes.depth_test_disabled = true;
        else if (m == "depth_draw_never") f.modes.depth_draw_never = true;
        else if (m == "fog_disabled") f.modes.fog_disabled = true;
        else if (!m.empty()) error(line_no, "unknown render mode \"" + m + "\"");
      }
    } else {
      error(line_no, "unknown declaration \"" + kw + "\"");
    }
  }
  // A file with only @common fails here. The message carries the number of the last line, or 0 for
  // empty text.
  if (f.fragment.empty() && f.vertex.empty()) error(line_no, "no @vertex or @fragment section");
  return f;
}

}  // namespace eng
