/*
 * Collects vertices for one surface and hands them out as arrays. The setters change a pending
 * vertex and mark the attribute in a bit mask, and add_vertex stores a copy of it, so attributes
 * carry over to later vertices. Indexing replaces the plain triangle list with unique vertices and
 * indices; vertices added afterwards extend both. Committing copies the marked attributes into a
 * mesh and leaves the builder's contents in place until clear().
 */
#include "engine/mesh/surface_builder.h"

#include <cstring>
#include <string>

#include "engine/core/log.h"

namespace eng {
namespace {

// Adding +0 turns -0 into +0, so that equal values hash alike.
inline float canon(float v) { return v + 0.0f; }

inline void mix(std::size_t& h, float v) {
  v = canon(v);
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  h ^= bits + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}

}  // namespace

void SurfaceBuilder::set_normal(const glm::vec3& n) {
  next_.normal = n;
  format_ |= NORMAL;
}
// The bit covers the whole surface: vertices added before the first call go into the colour array
// with the default, all ones.
void SurfaceBuilder::set_color(const glm::vec4& c) {
  next_.color = c;
  format_ |= COLOR;
}
void SurfaceBuilder::set_uv(const glm::vec2& uv) {
  next_.uv = uv;
  format_ |= UV;
}
void SurfaceBuilder::set_uv2(const glm::vec2& uv2) {
  next_.uv2 = uv2;
  format_ |= UV2;
}

void SurfaceBuilder::add_vertex(const glm::vec3& position) {
  next_.position = position;
  vertices_.push_back(next_);
  // Even a repeat of an earlier vertex gets its own index here; merging waits for the next
  // index().
  if (indexed_) indices_.push_back(std::uint32_t(vertices_.size() - 1));
}

std::size_t SurfaceBuilder::triangle_count() const {
  return (indexed_ ? indices_.size() : vertices_.size()) / 3;
}

void SurfaceBuilder::index() {
  if (indexed_) {
    // Vertices added after an earlier index() are merged too: rebuild from
    // the expanded triangle list.
    std::vector<Vertex> expanded;
    expanded.reserve(indices_.size());
    for (auto i : indices_) expanded.push_back(vertices_[i]);
    vertices_ = std::move(expanded);
  }
  auto hash = [](const Vertex& v) {
    std::size_t h = 0;
    for (int i = 0; i < 3; ++i) mix(h, v.position[i]);
    for (int i = 0; i < 3; ++i) mix(h, v.normal[i]);
    for (int i = 0; i < 4; ++i) mix(h, v.color[i]);
    for (int i = 0; i < 2; ++i) mix(h, v.uv[i]);
    for (int i = 0; i < 2; ++i) mix(h, v.uv2[i]);
    // Finalise (splitmix64) so that the low bits used by the table spread.
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebull;
    return h ^ (h >> 31);
  };
  // A vertex holding NaN equals nothing, not even itself, so it is never merged.
  auto equal = [](const Vertex& a, const Vertex& b) {
    return a.position == b.position && a.normal == b.normal && a.color == b.color && a.uv == b.uv &&
           a.uv2 == b.uv2;
  };
  // Open addressing over indices into `unique`: no allocation per vertex.
  constexpr std::uint32_t EMPTY = 0xffffffffu;
  // The capacity stays a power of two so that `cap - 1` works as a mask, and at least twice the
  // vertex count so that probing always reaches an empty slot. Ten vertices give 32.
  std::size_t cap = 16;
  while (cap < vertices_.size() * 2) cap *= 2;
  std::vector<std::uint32_t> table(cap, EMPTY);
  std::vector<Vertex> unique;
  unique.reserve(vertices_.size());
  // The old indices can go only now, since the expansion above reads them.
  indices_.clear();
  indices_.reserve(vertices_.size());
  for (const auto& v : vertices_) {
    std::size_t slot = hash(v) & (cap - 1);
    while (table[slot] != EMPTY && !equal(unique[table[slot]], v)) slot = (slot + 1) & (cap - 1);
    if (table[slot] == EMPTY) {
      table[slot] = std::uint32_t(unique.size());
      unique.push_back(v);
    }
    // One index per input vertex keeps the triangle order: a quad given as A B C, A C D becomes
    // four vertices and the indices 0 1 2 0 2 3.
    indices_.push_back(table[slot]);
  }
  vertices_ = std::move(unique);
  indexed_ = true;
}

SurfaceArrays SurfaceBuilder::arrays() const {
  SurfaceArrays a;
  std::size_t used = indexed_ ? indices_.size() : vertices_.size();
  std::size_t whole = used - used % 3;
  if (whole != used)
    log_warning("surface_builder: left out " + std::to_string(used - whole) +
                " vertices of an unfinished triangle");
  // An indexed surface keeps its whole vertex array, since only the index list is cut to full
  // triangles. Without indices the vertices themselves are cut: 8 become 6.
  std::size_t nv = indexed_ ? vertices_.size() : whole;
  a.positions.reserve(nv);
  if (format_ & NORMAL) a.normals.reserve(nv);
  if (format_ & COLOR) a.colors.reserve(nv);
  if (format_ & UV) a.uv.reserve(nv);
  if (format_ & UV2) a.uv2.reserve(nv);
  for (std::size_t i = 0; i < nv; ++i) {
    const Vertex& v = vertices_[i];
    a.positions.push_back(v.position);
    if (format_ & NORMAL) a.normals.push_back(v.normal);
    if (format_ & COLOR) a.colors.push_back(v.color);
    if (format_ & UV) a.uv.push_back(v.uv);
    if (format_ & UV2) a.uv2.push_back(v.uv2);
  }
  if (indexed_) a.indices.assign(indices_.begin(), indices_.begin() + std::ptrdiff_t(whole));
  return a;
}

std::shared_ptr<Mesh> SurfaceBuilder::commit(std::shared_ptr<Material> material,
                                             std::shared_ptr<Mesh> into) const {
  if (!into) into = std::make_shared<Mesh>();
  // Returning before arrays() also means that one or two lone vertices give no warning here.
  if (triangle_count() == 0) return into;
  into->add_surface(arrays(), std::move(material));
  return into;
}

void SurfaceBuilder::clear() {
  // Restores the default attribute values, which would otherwise carry into the next surface.
  next_ = Vertex{};
  format_ = 0;
  vertices_.clear();
  indices_.clear();
  indexed_ = false;
}

SurfaceArrays SurfaceBuilder::read_arrays(const Mesh& mesh, std::size_t surface) {
  if (surface >= mesh.surfaces.size()) return {};
  return mesh.surfaces[surface].arrays;
}

}  // namespace eng
