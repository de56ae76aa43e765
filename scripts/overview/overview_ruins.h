#pragma once
// Then and now: what the terrace parts lose today (surfaces that vanish,
// stone walls cut down, columns broken or without capitals) is recorded as
// the parts load, and a switch turns the festival day into the ruins and
// back by swapping materials and showing or hiding nodes; nothing is
// loaded or rebuilt. A part of the overview root, which also switches the
// terrain, the courts, the paint and the hour (`set_now`). The lists of
// what changes are facts of the site (scripts/site_facts.h).
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace eng {
class Material;
class MeshInstance3D;
class Node;
class Node3D;
class SceneTree;
class ShaderMaterial;
}  // namespace eng

namespace ov {

class Overview;

class ThenAndNow {
 public:
  // A column of the part "columns" as it stands today.
  struct RuinColumn {
    eng::MeshInstance3D* node;
    std::shared_ptr<eng::ShaderMaterial> ruin_mat;
    bool saved = false;  // then_mat holds the override met at the first switch on
    std::shared_ptr<eng::Material> then_mat;
  };

  explicit ThenAndNow(Overview& root);
  ~ThenAndNow();

  // Records what a part loses today (after its materials are replaced).
  void register_ruin(eng::Node* root, const std::string& part_name);
  // Breaks the columns of the part "columns" and makes the cap discs.
  void ruin_columns(eng::Node* root);
  // A node shown only in now mode.
  void add_now_only(eng::Node3D* node) { now_only_.push_back(node); }
  // A mesh whose shadow only shows today: on the festival day it stands
  // under a roof, which keeps its shadow off the floor anyway.
  void add_roofed_caster(eng::MeshInstance3D* node);
  // Swaps the recorded materials and shows or hides the festival's and
  // today's nodes.
  void set(bool on, eng::SceneTree* tree);
  bool on() const { return on_; }

  // Whether the column at `centre` (scene x, z) of a mesh node stands today.
  static bool column_stands(const std::string& node_name, const glm::vec2& centre, float box_centre_x);

  const std::vector<RuinColumn>& columns() const { return ruin_cols_; }
  const std::vector<eng::Node3D*>& now_only() const { return now_only_; }
  const std::vector<eng::MeshInstance3D*>& roofed_casters() const { return roofed_casters_; }
  const std::shared_ptr<eng::ShaderMaterial>& hide_material() const { return hide_mat_; }

 private:
  struct RuinSurface {
    eng::MeshInstance3D* node;
    std::size_t surface;
    std::shared_ptr<eng::Material> then_mat;
  };
  struct RuinSwap {
    eng::MeshInstance3D* node;
    std::size_t surface;
    std::shared_ptr<eng::Material> then_mat, clip_mat;
  };

  Overview& root_;
  bool on_ = false;
  std::shared_ptr<eng::ShaderMaterial> hide_mat_;
  std::vector<RuinSurface> ruin_surfaces_;
  std::vector<RuinSwap> ruin_swaps_;
  std::vector<RuinColumn> ruin_cols_;
  std::vector<eng::Node3D*> now_only_;
  std::vector<eng::MeshInstance3D*> roofed_casters_;
};

}  // namespace ov
