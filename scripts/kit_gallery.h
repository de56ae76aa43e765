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
  static constexpr float FLOOR_SIZE = 400.0f;  // the floor's side; its top is y = 0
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

  void ready() override;

 private:
  void _build_environment();
  void _build_floor();
  void _build_row();
};

}  // namespace gallery
