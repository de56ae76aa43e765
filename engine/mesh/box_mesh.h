#pragma once
// A box mesh centred on its origin: six faces with outward normals and
// texture coordinates from 0 to 1 on each face, wound counter-clockwise
// seen from outside.
#include <memory>

#include <glm/vec3.hpp>

#include "engine/resource/material.h"
#include "engine/resource/mesh.h"

namespace eng {

std::shared_ptr<Mesh> make_box_mesh(const glm::vec3& size, std::shared_ptr<Material> material = nullptr);

}  // namespace eng
