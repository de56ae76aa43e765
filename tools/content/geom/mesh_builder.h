#pragma once
// Accumulates triangles per material in the site frame (x grid east, y grid
// north, z up) and turns them into an eng::Mesh in the scene frame (x east,
// y up, z south), one indexed surface per material in order of first use.
// Flat faces get texture coordinates from their position (metres times the
// uv scale) projected on the face's dominant plane, so that neighbouring
// faces tile seamlessly.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/resource/mesh.h"

namespace content {

// Faces of an axis-aligned box, to leave out the hidden ones.
enum BoxFace : unsigned {
  FACE_XN = 1, FACE_XP = 2, FACE_YN = 4, FACE_YP = 8, FACE_ZN = 16, FACE_ZP = 32,
  FACES_ALL = 63,
  FACES_NO_BOTTOM = 63 & ~16u,
  FACES_SIDES = 15,
};

struct SurfaceData {
  std::string material;
  std::vector<glm::vec3> positions;  // site frame
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uv;
  std::vector<glm::vec4> colors;
  std::vector<glm::vec2> uv2;  // empty unless some vertex was given one
  std::vector<std::uint32_t> indices;
  bool has_color = false;
};

class MeshBuilder {
 public:
  // Material of the primitives that follow.
  void material(const std::string& name);
  const std::string& current_material() const { return current_; }
  // Vertex colour of the primitives that follow (white leaves a surface
  // without a colour array unless some primitive set another colour).
  void color(const glm::vec4& c) { color_ = c; }
  void color(float r, float g, float b) { color_ = {r, g, b, 1.0f}; }
  // Site-frame transform applied to the primitives that follow.
  void set_transform(const glm::mat4& m);
  const glm::mat4& transform() const { return xf_; }
  void reset_transform() { set_transform(glm::mat4(1.0f)); }
  // Metres to texture coordinates for automatic coordinates.
  void uv_scale(float s) { uv_scale_ = s; }
  float uv_scale() const { return uv_scale_; }

  // --- low level (positions already transformed are not re-transformed) ---
  // Adds a vertex in local coordinates (the current transform applies).
  std::uint32_t vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv);
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  // A second texture coordinate for a vertex of the current surface (the
  // surface then carries a second set, zero where not given).
  void set_uv2(std::uint32_t vertex, const glm::vec2& uv2);

  // --- flat primitives, counter-clockwise seen from the front ---
  void tri(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
  void quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d);
  // A planar convex or concave polygon (counter-clockwise seen from the
  // front), triangulated by ear clipping.
  void polygon(const std::vector<glm::vec3>& pts);
  // The same, turned to face the given direction whatever the order.
  void polygon_facing(std::vector<glm::vec3> pts, const glm::vec3& facing);

  // Axis-aligned box between two corners.
  void box(const glm::vec3& lo, const glm::vec3& hi, unsigned faces = FACES_ALL);
  // Box of half extents `half` centred at `c` (plan xy), turned by `yaw`
  // radians about z, from z0 to z1.
  void box_yaw(const glm::vec2& c, const glm::vec2& half, float z0, float z1, float yaw,
               unsigned faces = FACES_ALL);
  // Vertical prism over a plan polygon (counter-clockwise), z0 to z1.
  void prism(const std::vector<glm::vec2>& poly, float z0, float z1, bool top = true,
             bool bottom = false, bool sides = true);

  // Surface of revolution about the vertical axis through `centre` (plan):
  // profile points (radius, z) from bottom to top, one smooth strip.
  // `flutes` > 0 cuts that many concave channels of relative depth `flute_depth`.
  void lathe(const glm::vec2& centre, const std::vector<glm::vec2>& profile, int segments,
             int flutes = 0, float flute_depth = 0.0f, float phase = 0.0f);
  // A horizontal disc (cap) at height z; facing up or down.
  void disc(const glm::vec2& centre, float r, float z, int segments, bool up = true, float phase = 0.0f);
  // A cylinder or cone frustum with caps.
  void cylinder(const glm::vec2& centre, float r0, float r1, float z0, float z1, int segments,
                bool top = true, bool bottom = false, float phase = 0.0f);
  // A tube (generalised cylinder) along a polyline with radii, no caps.
  void tube(const std::vector<glm::vec3>& path, const std::vector<float>& radii, int segments);
  // A low-poly sphere (ellipsoid of radii r) at c.
  void ellipsoid(const glm::vec3& c, const glm::vec3& r, int segments, int rings);

  // Rewrites every vertex's texture coordinates from its stored position.
  template <class F>
  void map_uv(F&& f) {
    for (auto& s : surfaces_)
      for (std::size_t i = 0; i < s.positions.size(); ++i) s.uv[i] = f(s.positions[i], s.normals[i]);
  }
  // Appends another builder's surfaces, transformed by the current transform.
  void append(const MeshBuilder& other);

  std::size_t triangle_count() const;
  bool empty() const { return triangle_count() == 0; }
  const std::vector<SurfaceData>& surfaces() const { return surfaces_; }
  SurfaceData& surface(const std::string& material);

  // Scene-frame mesh; every surface gets a material from `materials`
  // (looked up by name; see site_materials.h) or a plain one of that name.
  std::shared_ptr<eng::Mesh> build(const std::string& name) const;

  // Auto texture coordinates of a point on a face with normal n.
  glm::vec2 auto_uv(const glm::vec3& world_p, const glm::vec3& n) const;

 private:
  SurfaceData& cur();
  std::vector<SurfaceData> surfaces_;
  std::string current_ = "stone";
  int current_index_ = -1;
  glm::vec4 color_{1.0f};
  glm::mat4 xf_{1.0f};
  glm::mat3 nxf_{1.0f};
  bool identity_ = true;
  float uv_scale_ = 0.25f;
};

// Site-frame point or direction -> scene frame.
inline glm::vec3 to_scene(const glm::vec3& p) { return {p.x, p.z, -p.y}; }

// Helpers for transforms in the site frame.
glm::mat4 xf_translate(const glm::vec3& t);
glm::mat4 xf_rotate_z(float radians);
glm::mat4 xf_scale(const glm::vec3& s);

// Ear-clipping triangulation of a simple 2D polygon (either winding);
// returns index triples in counter-clockwise order.
std::vector<std::uint32_t> triangulate(const std::vector<glm::vec2>& poly);

}  // namespace content
