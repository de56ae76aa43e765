#pragma once
// The kit gallery: every model of the building kit in one row on a large
// lit floor, each with its name floating in front of it, for walking along
// with the first-person player and for the first-person captures. Plain
// scene-frame coordinates throughout; no site data. Its scene file gives it
// "World" (everything built here goes under it) and "Player".
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/node3d.h"
#include "engine/core/transform3d.h"

namespace eng {
class DirectionalLight3D;
class Label3D;
}  // namespace eng

namespace walk {
class Player;
}

namespace gallery {

class KitGallery : public eng::Node3D {
 public:
  static constexpr const char* KIT_DIR = "assets/models/kit/";
  static constexpr const char* FLOOR_MATERIAL = "assets/materials/floor";
  static constexpr float GAP = 4.0f;          // metres between neighbouring boxes
  // The floor: 400 m square about the origin, its top at y = 0; a row
  // longer than its east half gets a floor that reaches FLOOR_MARGIN past
  // the row's end, so that no model stands beyond the edge.
  static constexpr float FLOOR_SIZE = 400.0f;
  static constexpr float FLOOR_MARGIN = 100.0f;
  // Meshes this heavy get no collider (walked through): a triangle
  // collider of that size costs more to build than the gallery is worth.
  static constexpr std::size_t COLLIDER_TRIANGLES_MAX = 20000;
  static constexpr glm::vec3 PLAYER_START{24.0f, 0.2f, 26.0f};

  KitGallery();
  ~KitGallery() override;

  // One model of the row, as placed.
  struct Placed {
    std::string file;             // its file name, with ".glb"
    eng::Node3D* model = nullptr;
    eng::Label3D* label = nullptr;
    std::optional<eng::Aabb> box;  // in the model's own frame
  };
  std::vector<Placed> placed;
  eng::Node3D* world = nullptr;
  walk::Player* player = nullptr;
  eng::DirectionalLight3D* sun = nullptr;
  eng::Node3D* floor = nullptr;

  void ready() override;

 private:
  void _build_environment();
  // The row's end (the x past the last model's gap).
  float _build_row();
  void _build_floor(float row_end);
};

}  // namespace gallery
