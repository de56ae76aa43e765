#pragma once
// Materials: the standard (physically based) material and the shader
// material with named parameters. Scenes share material objects; the
// renderer reads them each frame and re-uploads when `version` moves.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "engine/resource/texture.h"

namespace eng {

class Material {
 public:
  enum class Kind { Standard, Shader };
  explicit Material(Kind k) : kind_(k) {}
  virtual ~Material() = default;
  Kind kind() const { return kind_; }

  std::string name;
  // Drawn with back faces too.
  bool double_sided = false;
  // Lower draws earlier among transparent objects.
  int render_priority = 0;
  // Content path of the shared material file this material was made from
  // ("" for others). Models that carry a shared material refer to it by
  // this path, so that loading them brings back the very same material.
  std::string source_file;

  std::uint64_t version() const { return version_; }
  void mark_changed() { ++version_; }

  virtual std::shared_ptr<Material> duplicate() const = 0;

 private:
  Kind kind_;
  std::uint64_t version_ = 1;
};

class StandardMaterial : public Material {
 public:
  StandardMaterial() : Material(Kind::Standard) {}

  glm::vec4 albedo{1.0f};  // linear RGB and alpha
  std::shared_ptr<Texture> albedo_texture;
  std::shared_ptr<Texture> normal_texture;
  float normal_scale = 1.0f;
  float roughness = 1.0f;
  float metallic = 0.0f;
  glm::vec3 emission{0.0f};
  float emission_energy = 1.0f;
  // Texture coordinates are multiplied by this (per axis) before sampling.
  glm::vec3 uv_scale{1.0f};
  // World-space triplanar mapping instead of the mesh's coordinates; the
  // texture repeats every 1 / uv_scale metres.
  bool world_triplanar = false;
  bool vertex_color_as_albedo = false;
  bool unshaded = false;
  // Draws nothing at all (kept so that a surface can be switched off).
  bool discard_all = false;
  bool transparent = false;
  float alpha_scissor = 0.0f;  // > 0: cut-out below this alpha
  bool cast_shadow = true;

  std::shared_ptr<Material> duplicate() const override {
    return std::make_shared<StandardMaterial>(*this);
  }
};

// A GLSL program of the content root. `source` holds its text; `path` names
// its file for messages. Programs made at run time have an empty path.
class Shader {
 public:
  std::string path;
  std::string source;
  std::uint64_t version = 1;
  // The file could not be read (already reported); drawn in the fallback colour.
  bool missing = false;
  static std::shared_ptr<Shader> from_source(std::string text, std::string name = {}) {
    auto s = std::make_shared<Shader>();
    s->source = std::move(text);
    s->path = std::move(name);
    return s;
  }
  // A program of the content root by name ("shaders/ov_agent" reads
  // shaders/ov_agent.shader; docs/shaders.md gives the format). Loaded once
  // per name and shared. A missing file is logged and gives a shader marked
  // `missing`.
  static std::shared_ptr<Shader> load(const std::string& program_name);
};

// One named parameter value of a shader material.
using ShaderParam = std::variant<std::monostate, bool, int, float, glm::vec2, glm::vec3, glm::vec4,
                                 std::vector<float>, std::vector<glm::vec2>, std::shared_ptr<Texture>>;

class ShaderMaterial : public Material {
 public:
  ShaderMaterial() : Material(Kind::Shader) {}
  explicit ShaderMaterial(std::shared_ptr<Shader> s) : Material(Kind::Shader), shader(std::move(s)) {}

  std::shared_ptr<Shader> shader;

  void set_param(const std::string& name, ShaderParam v) {
    params_[name] = std::move(v);
    mark_changed();
  }
  const ShaderParam* param(const std::string& name) const {
    auto it = params_.find(name);
    return it == params_.end() ? nullptr : &it->second;
  }
  const std::map<std::string, ShaderParam>& params() const { return params_; }

  std::shared_ptr<Material> duplicate() const override {
    return std::make_shared<ShaderMaterial>(*this);
  }

 private:
  std::map<std::string, ShaderParam> params_;
};

}  // namespace eng
