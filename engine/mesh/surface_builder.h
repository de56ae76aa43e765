#pragma once
// Builds one surface of triangles in code, vertex by vertex: set the
// attributes of the next vertex, then add its position; every three
// vertices make a triangle. `index` merges vertices that are equal in every
// attribute into an index array; `commit` turns the result into a mesh
// surface. `read_arrays` gives a surface's arrays back, so that one built
// surface can be copied into another builder.
#include <cstddef>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/resource/mesh.h"

namespace eng {

class SurfaceBuilder {
 public:
  // Attributes taken by every following add_vertex. An attribute that is
  // never set gets no array in the surface.
  void set_normal(const glm::vec3& n);
  void set_color(const glm::vec4& c);
  void set_uv(const glm::vec2& uv);
  void set_uv2(const glm::vec2& uv2);
  void add_vertex(const glm::vec3& position);

  std::size_t vertex_count() const { return vertices_.size(); }
  std::size_t triangle_count() const;
  bool indexed() const { return indexed_; }

  // Merges vertices equal in position and every set attribute (exact
  // comparison; +0 and -0 are equal) and refers to them by index, keeping
  // the order of first appearance.
  void index();

  // The arrays built so far. Vertices of an unfinished last triangle are
  // left out (with a warning).
  SurfaceArrays arrays() const;

  // Adds the surface to `into` (a new mesh when null) and returns the mesh.
  // A builder with no triangle adds no surface.
  std::shared_ptr<Mesh> commit(std::shared_ptr<Material> material = nullptr,
                               std::shared_ptr<Mesh> into = nullptr) const;

  // Forgets everything, attributes included.
  void clear();

  // A copy of the arrays of one surface of a mesh; empty arrays when the
  // surface does not exist.
  static SurfaceArrays read_arrays(const Mesh& mesh, std::size_t surface = 0);

 private:
  struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec4 color{1.0f};
    glm::vec2 uv{0.0f};
    glm::vec2 uv2{0.0f};
  };
  enum Format : unsigned { NORMAL = 1, COLOR = 2, UV = 4, UV2 = 8 };

  Vertex next_;
  unsigned format_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  bool indexed_ = false;
};

}  // namespace eng
