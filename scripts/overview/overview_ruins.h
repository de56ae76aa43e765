#pragma once
// Then and now: what the terrace parts lose today (surfaces that vanish,
// stone walls cut down, columns broken or without capitals) is recorded as
// the parts load, and a switch turns the festival day into the ruins and
// back by swapping materials and showing or hiding nodes; nothing is
// loaded or rebuilt. A part of the overview root, which also switches the
// terrain, the courts, the paint and the hour (`set_now`).
#include <array>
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
  static constexpr std::array<const char*, 4> THEN_ONLY_PARTS = {"ov_garden", "ov_canals", "ov_fort",
                                                                 "ov_ajori"};
  static constexpr std::array<const char*, 11> RUIN_HIDE = {
      "ov_wall", "ov_frieze", "glaze_white", "ov_cornice", "ov_roof", "cedar_paint",
      "cedar",   "plaster",   "glaze_blue",  "stone_dark", "ov_door"};
  static constexpr std::array<const char*, 15> THEN_ONLY_KEYS = {
      "ov_tree",    "ov_blossom", "ov_pomegranate", "ov_plane",   "ov_poplar",
      "ov_cypress", "ov_shrub",   "ov_house_a",     "ov_house_b", "ov_house_c",
      "ov_house_d", "ov_villa",   "ov_stall",       "ov_merlon",  "ov_column"};
  static constexpr std::array<std::array<float, 2>, 14> APADANA_STANDING = {{{-176.0f, 53.0f},
                                                                             {-176.0f, 61.6f},
                                                                             {-185.0f, 44.3f},
                                                                             {-185.0f, 70.3f},
                                                                             {-117.6f, 78.9f},
                                                                             {-109.0f, 78.9f},
                                                                             {-109.0f, 70.3f},
                                                                             {-143.6f, 35.7f},
                                                                             {-76.0f, 61.6f},
                                                                             {-85.0f, 70.3f},
                                                                             {-85.0f, 78.9f},
                                                                             {-85.0f, 53.0f},
                                                                             {-117.6f, 112.0f},
                                                                             {-109.0f, 112.0f}}};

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
  // Swaps the recorded materials and shows or hides the festival's and
  // today's nodes.
  void set(bool on, eng::SceneTree* tree);
  bool on() const { return on_; }

  // Whether the column at `centre` (scene x, z) of a mesh node stands today.
  static bool column_stands(const std::string& node_name, const glm::vec2& centre, float box_centre_x);

  const std::vector<RuinColumn>& columns() const { return ruin_cols_; }
  const std::vector<eng::Node3D*>& now_only() const { return now_only_; }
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
};

}  // namespace ov
