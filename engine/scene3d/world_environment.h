#pragma once
// Installs an environment (and optional camera attributes) for the scene.
// The first visible one in tree order wins.
#include <memory>

#include "engine/core/node3d.h"
#include "engine/scene3d/environment.h"

namespace eng {

class WorldEnvironment : public Node3D {
 public:
  using Node3D::Node3D;
  std::shared_ptr<Environment> environment;
  std::shared_ptr<CameraAttributes> camera_attributes;
};

// A box of fog in the node's frame, centred on it: `size` metres, uniform
// density fading toward the faces over `edge_fade` of the half size.
class FogVolume : public Node3D {
 public:
  using Node3D::Node3D;
  glm::vec3 size{2.0f};
  float density = 1.0f;
  glm::vec3 albedo{1.0f};
  glm::vec3 emission{0.0f};
  float edge_fade = 0.1f;
};

}  // namespace eng
