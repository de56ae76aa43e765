#pragma once
// Small procedural meshes and a plain material for tests that need geometry.
#include <memory>

#include <glm/vec3.hpp>

#include "engine/resource/material.h"
#include "engine/resource/mesh.h"

namespace test {

std::shared_ptr<eng::Mesh> box_mesh(glm::vec3 size, std::shared_ptr<eng::Material> m = nullptr);
std::shared_ptr<eng::Mesh> plane_mesh(float size, std::shared_ptr<eng::Material> m = nullptr, int cells = 1);
// A UV sphere of about 2 * rings * segments triangles.
std::shared_ptr<eng::Mesh> sphere_mesh(float radius, int rings, int segments, std::shared_ptr<eng::Material> m = nullptr);

std::shared_ptr<eng::StandardMaterial> standard(glm::vec3 linear_albedo, float roughness = 0.8f);

}  // namespace test
