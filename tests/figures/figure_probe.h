#pragma once
// Reads a figure mesh back as triangles with their part, slot and pivot, and
// measures groups of them.
#include <functional>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/resource/mesh.h"
#include "scripts/overview/agent_meshes.h"

namespace probe {

struct Corner {
  glm::vec3 p, n;
  int part, slot;
  glm::vec2 pivot;
};
struct Tri {
  Corner v[3];
  glm::vec3 n() const { return v[0].n; }
  int part() const { return v[0].part; }
  int slot() const { return v[0].slot; }
  glm::vec2 pivot() const { return v[0].pivot; }
  glm::vec3 centroid() const { return (v[0].p + v[1].p + v[2].p) / 3.0f; }
};

// Every triangle in drawing order (indices expanded).
std::vector<Tri> triangles(const eng::Mesh& mesh);
std::vector<Tri> triangles(const eng::SurfaceArrays& a);
// The triangles still in a builder, in the order they were made.
inline std::vector<Tri> triangles(const AgentMeshes& b) { return triangles(b.st.arrays()); }

using Filter = std::function<bool(const Tri&)>;
std::vector<Tri> where(const std::vector<Tri>& tris, const Filter& f);
inline Filter part_is(int part) {
  return [part](const Tri& t) { return t.part() == part; };
}
inline Filter slot_is(int slot) {
  return [slot](const Tri& t) { return t.slot() == slot; };
}

struct Extent {
  glm::vec3 lo{std::numeric_limits<float>::max()};
  glm::vec3 hi{std::numeric_limits<float>::lowest()};
  bool empty() const { return lo.x > hi.x; }
  glm::vec3 mid() const { return (lo + hi) * 0.5f; }
  glm::vec3 size() const { return hi - lo; }
};
Extent extent(const std::vector<Tri>& tris);

// A run of 12 consecutive triangles: one box of the builder.
struct BoxInfo {
  int slot, part;
  Extent ext;
  bool axis_aligned;  // every face normal along an axis
};
std::vector<BoxInfo> boxes_of(const std::vector<Tri>& tris);

// The distinct pivots carried by triangles of one part.
std::vector<glm::vec2> pivots(const std::vector<Tri>& tris, int part);

// Signed twice-area of the stored corner order seen from the normal's side:
// negative when the corners run clockwise there.
float winding(const Tri& t);

}  // namespace probe
