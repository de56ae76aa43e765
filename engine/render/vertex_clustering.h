#pragma once
// Vertex clustering: a coarse level of detail for meshes that a
// connectivity-keeping simplifier cannot reduce, because their faces share
// no corners (flat-shaded boxes, leaf clusters, figures of many parts).
// Corners are gathered in a grid of cubic cells; each cell's corners move to
// the one of them nearest the cell's mean, and triangles that collapse are
// dropped. Corners of faces that look different ways stay apart, so that
// the faces kept keep their own normals. The level indexes the mesh's own
// vertices: every attribute stays valid.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

struct ClusteredLevel {
  std::vector<std::uint32_t> indices;
  // The farthest any corner of the mesh lies from the nearest corner the
  // level still uses, metres: how far it moved, or, where its triangles
  // all collapsed, how far the surface left it.
  float error = 0.0f;
};

// The clustering with cells of `cell` metres. `normals` is empty or one per
// vertex.
ClusteredLevel cluster_vertices(const std::vector<glm::vec3>& positions, const std::vector<glm::vec3>& normals,
                                const std::vector<std::uint32_t>& indices, float cell);

// The clustering with about the smallest cells that leave at most
// `target_triangles`, searched between 1/1024 of the extent (or `*cell`
// when given: the cells of a finer level) and the extent; `*cell` then
// gets the size found. Empty when even one cell over the extent leaves more.
ClusteredLevel cluster_to_target(const std::vector<glm::vec3>& positions, const std::vector<glm::vec3>& normals,
                                 const std::vector<std::uint32_t>& indices, std::size_t target_triangles,
                                 float* cell = nullptr);

}  // namespace eng
