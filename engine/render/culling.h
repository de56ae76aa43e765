#pragma once
// Frustum culling over flat arrays of box centres and half extents (world
// space), so the test runs as one tight loop over many objects.
#include <cstddef>
#include <cstdint>

#include <glm/glm.hpp>

namespace eng {

struct Frustum {
  glm::vec4 planes[6];  // inward normals: dot(n, p) + d >= 0 inside
  // The planes of a view-projection matrix (OpenGL clip space).
  static Frustum from_matrix(const glm::mat4& view_proj);
};

// visible[i] = 1 when box i touches the frustum, else 0.
void cull_boxes(const Frustum& f, const glm::vec3* centers, const glm::vec3* extents, std::size_t count,
                std::uint8_t* visible);
bool box_in_frustum(const Frustum& f, const glm::vec3& center, const glm::vec3& extent);

}  // namespace eng
