#pragma once
// Site materials and paint: the overview's replacements for the plain
// materials that the terrace parts and kit models carry (made once per
// material name and shared), the switch between painted and bare colour,
// the floor and paving maps that the wall and court shaders read, and the
// column centres that the column shaders need. A part of the overview root.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace eng {
class Material;
class MeshInstance3D;
class Node;
class ShaderMaterial;
class Texture;
}  // namespace eng

namespace ov {

class Overview;

class SiteMaterials {
 public:
  explicit SiteMaterials(Overview& root) : root_(root) {}

  // Gives every mesh below `node` the replacements of its materials.
  void recolour(eng::Node* node);
  // The replacement of a material name (null: the model's stays); made on
  // first use from the model's material.
  std::shared_ptr<eng::Material> overview_material(const std::string& name,
                                                   const std::shared_ptr<eng::Material>& model_mat);
  // The paint state that new materials take; `apply_paint` shows a state
  // on every material made.
  void set_painted(bool on) { painted_ = on; }
  bool painted() const { return painted_; }
  void apply_paint(bool on);
  // Today's look of the courts.
  void set_ruin(bool on);

  // Makers, also used by the instanced placement.
  std::shared_ptr<eng::Material> painted_relief(const std::string& name,
                                                const std::shared_ptr<eng::Material>& model_mat);
  std::shared_ptr<eng::ShaderMaterial> paint_shader(const std::string& program,
                                                    const std::shared_ptr<eng::Material>& model_mat);
  std::shared_ptr<eng::ShaderMaterial> wall_material(const glm::vec4& colour);
  std::shared_ptr<eng::ShaderMaterial> court_material(float roof_above);
  // The one door material, made from the first door met.
  std::shared_ptr<eng::ShaderMaterial> door_material(const std::shared_ptr<eng::Material>& model_mat);
  // A material made elsewhere that follows the paint switch.
  void add_paint_material(std::shared_ptr<eng::ShaderMaterial> m) { paint_mats_.push_back(std::move(m)); }
  // The column shaders for the capitals and bases of the part "columns".
  void paint_columns(eng::Node* root);
  // The terrace's limestone and its polished dark form, as the stone
  // shaders' colour parameters take them (sRGB) and as standard materials
  // hold them (linear).
  static glm::vec4 limestone_srgb();
  static glm::vec4 polished_srgb();
  static glm::vec4 limestone_linear();
  // Centres (x, z) of the columns of one row held by a mesh node, in the
  // node's own coordinates, ascending along the row.
  static std::vector<glm::vec2> column_axes(const eng::MeshInstance3D& node);

  // What has been made.
  const std::map<std::string, std::shared_ptr<eng::Material>>& cache() const { return cache_; }
  const std::vector<std::shared_ptr<eng::ShaderMaterial>>& paint_materials() const { return paint_mats_; }
  const std::vector<std::shared_ptr<eng::ShaderMaterial>>& court_materials() const { return court_mats_; }
  std::size_t texture_swaps() const { return tex_swaps_.size(); }
  const std::shared_ptr<eng::ShaderMaterial>& door() const { return door_mat_; }
  const std::shared_ptr<eng::Texture>& floor_texture() const { return floor_tex_; }
  glm::vec4 floor_box() const { return floor_box_; }
  const std::shared_ptr<eng::Texture>& paving_texture() const { return paving_tex_; }

 private:
  // A texture shown painted or plain with the paint switch: through
  // `albedo_tex` of a shader material, the base texture of a standard one.
  struct TexSwap {
    std::shared_ptr<eng::Material> material;
    std::shared_ptr<eng::Texture> plain, painted;
  };
  void floor_map();

  Overview& root_;
  bool painted_ = true;
  std::map<std::string, std::shared_ptr<eng::Material>> cache_;
  std::vector<std::shared_ptr<eng::ShaderMaterial>> paint_mats_;
  std::vector<TexSwap> tex_swaps_;
  std::shared_ptr<eng::Texture> floor_tex_;
  glm::vec4 floor_box_{0.0f};
  std::shared_ptr<eng::Texture> paving_tex_;
  glm::vec4 paving_box_{0.0f};
  std::vector<std::shared_ptr<eng::ShaderMaterial>> court_mats_;
  std::shared_ptr<eng::ShaderMaterial> door_mat_;
};

}  // namespace ov
