#pragma once
// Collision shapes: boxes, cylinders and capsules (convex, for any body) and
// triangle meshes (static bodies only). Shapes are immutable once made and
// may be shared by many bodies: each body makes its own scaled Bullet
// instance, and triangle meshes share one bounding-volume tree.
#include <cstddef>
#include <memory>
#include <string>

#include <glm/glm.hpp>

class btCollisionShape;

namespace eng {

class Mesh;

class Shape3D {
 public:
  enum class Kind { Box, Cylinder, Capsule, Trimesh };
  explicit Shape3D(Kind k) : kind_(k) {}
  virtual ~Shape3D() = default;
  Kind kind() const { return kind_; }
  bool is_convex() const { return kind_ != Kind::Trimesh; }
  // Whether the shape can collide at all (an empty triangle mesh cannot).
  virtual bool is_empty() const { return false; }

  // A Bullet shape for a body at `scale` (absolute values; a negative x
  // mirrors triangle meshes). The returned pointer keeps this shape alive.
  virtual std::shared_ptr<btCollisionShape> make_instance(const glm::vec3& scale) const = 0;

 private:
  Kind kind_;
};

// A box of the given full size, centred on its node.
class BoxShape3D : public Shape3D {
 public:
  explicit BoxShape3D(const glm::vec3& size) : Shape3D(Kind::Box), size_(size) {}
  const glm::vec3& size() const { return size_; }
  std::shared_ptr<btCollisionShape> make_instance(const glm::vec3& scale) const override;

 private:
  glm::vec3 size_;
};

// An upright cylinder (along y), centred on its node.
class CylinderShape3D : public Shape3D {
 public:
  CylinderShape3D(float radius, float height) : Shape3D(Kind::Cylinder), radius_(radius), height_(height) {}
  float radius() const { return radius_; }
  float height() const { return height_; }
  std::shared_ptr<btCollisionShape> make_instance(const glm::vec3& scale) const override;

 private:
  float radius_, height_;
};

// An upright capsule (along y) of the given total height, centred on its node.
class CapsuleShape3D : public Shape3D {
 public:
  CapsuleShape3D(float radius, float height) : Shape3D(Kind::Capsule), radius_(radius), height_(height) {}
  float radius() const { return radius_; }
  float height() const { return height_; }
  std::shared_ptr<btCollisionShape> make_instance(const glm::vec3& scale) const override;

 private:
  float radius_, height_;
};

// The triangles of a mesh, all surfaces together, copied at creation (later
// edits of the mesh do not reach the collider).
class ConcavePolygonShape3D : public Shape3D {
 public:
  ConcavePolygonShape3D();
  ~ConcavePolygonShape3D() override;
  static std::shared_ptr<ConcavePolygonShape3D> from_mesh(const Mesh& mesh);

  std::size_t triangle_count() const;
  bool is_empty() const override { return triangle_count() == 0; }
  std::shared_ptr<btCollisionShape> make_instance(const glm::vec3& scale) const override;

 private:
  struct Data;
  std::shared_ptr<Data> data_;
};

}  // namespace eng
