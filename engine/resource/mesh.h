#pragma once
// A mesh: surfaces of triangles, each with its vertex arrays, index array and
// material. CPU data stays readable (colliders, tiling and tests read it
// back); the renderer uploads it on first use and when `version` moves.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/transform3d.h"
#include "engine/resource/material.h"

namespace eng {

struct SurfaceArrays {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;   // empty or one per vertex
  std::vector<glm::vec4> tangents;  // xyz and handedness
  std::vector<glm::vec4> colors;    // linear RGBA
  std::vector<glm::vec2> uv;
  std::vector<glm::vec2> uv2;
  std::vector<std::uint32_t> indices;  // empty: non-indexed triangles

  std::size_t vertex_count() const { return positions.size(); }
  std::size_t triangle_count() const {
    return (indices.empty() ? positions.size() : indices.size()) / 3;
  }
  Aabb bounds() const;
};

// A simplified index array of a surface for mesh level of detail; used at
// camera distances where the simplification error is under a pixel.
struct SurfaceLod {
  std::vector<std::uint32_t> indices;
  float error = 0.0f;  // relative to the mesh's extent
};

struct Surface {
  std::string name;
  SurfaceArrays arrays;
  std::shared_ptr<Material> material;
  std::vector<SurfaceLod> lods;  // coarser and coarser
  // The levels were made (or read from a model that carries them), even
  // when none came out: nobody needs to simplify this surface again.
  bool lods_known = false;
};

class Mesh {
 public:
  std::string name;
  std::vector<Surface> surfaces;

  Surface& add_surface(SurfaceArrays arrays, std::shared_ptr<Material> material = nullptr,
                       std::string surface_name = {});
  std::size_t surface_count() const { return surfaces.size(); }
  std::size_t triangle_count() const;
  // Bounds of all surfaces (computed and cached; mark_changed resets it).
  const Aabb& aabb() const;

  std::uint64_t version() const { return version_; }
  void mark_changed() {
    ++version_;
    aabb_valid_ = false;
  }

  // Opaque slot for the renderer's GPU buffers.
  std::shared_ptr<void> gpu;

 private:
  std::uint64_t version_ = 1;
  mutable Aabb aabb_;
  mutable bool aabb_valid_ = false;
};

}  // namespace eng
