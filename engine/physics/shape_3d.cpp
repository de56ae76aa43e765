#include "engine/physics/shape_3d.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/start_log.h"
#include "engine/resource/mesh.h"

namespace eng {
namespace {

// Bullet's convex shapes round their edges by the margin; keep it small so
// that boxes and cylinders have the size they are given, but not larger
// than a tenth of their smallest half extent.
constexpr float CONVEX_MARGIN = 0.002f;

btVector3 bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }

float margin_for(float smallest_half) { return std::min(CONVEX_MARGIN, std::max(1e-4f, smallest_half * 0.1f)); }

// Flat-bottomed shapes (boxes, cylinders) come to rest on a triangle through
// contact points whose precision falls with the triangle's size: on courts
// hundreds of metres across they sink in and stay. Triangles are cut until
// no edge is longer than this.
constexpr float MAX_TRIANGLE_EDGE = 32.0f;

}  // namespace

std::shared_ptr<btCollisionShape> BoxShape3D::make_instance(const glm::vec3& scale) const {
  glm::vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, glm::vec3(1e-4f));
  // The half extents include the margin; setMargin keeps the outer size.
  auto s = std::make_shared<btBoxShape>(bt(half));
  s->setMargin(margin_for(std::min({half.x, half.y, half.z})));
  return s;
}

std::shared_ptr<btCollisionShape> CylinderShape3D::make_instance(const glm::vec3& scale) const {
  glm::vec3 a = glm::abs(scale);
  float r = std::max(1e-4f, radius_ * std::max(a.x, a.z));
  float h = std::max(1e-4f, height_ * a.y * 0.5f);
  auto s = std::make_shared<btCylinderShape>(btVector3(r, h, r));
  s->setMargin(margin_for(std::min(r, h)));
  return s;
}

std::shared_ptr<btCollisionShape> CapsuleShape3D::make_instance(const glm::vec3& scale) const {
  glm::vec3 a = glm::abs(scale);
  float r = std::max(1e-4f, radius_ * std::max(a.x, a.z));
  float total = std::max(2.0f * r, height_ * a.y);
  return std::make_shared<btCapsuleShape>(r, total - 2.0f * r);
}

struct ConcavePolygonShape3D::Data {
  std::vector<float> vertices;  // xyz
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::shared_ptr<btBvhTriangleMeshShape> bvh;
};

ConcavePolygonShape3D::ConcavePolygonShape3D() : Shape3D(Kind::Trimesh), data_(std::make_shared<Data>()) {}
ConcavePolygonShape3D::~ConcavePolygonShape3D() = default;

std::shared_ptr<ConcavePolygonShape3D> ConcavePolygonShape3D::from_mesh(const Mesh& mesh) {
  auto shape = std::make_shared<ConcavePolygonShape3D>();
  Data& d = *shape->data_;
  auto vertex = [&d](int i) {
    return glm::vec3(d.vertices[std::size_t(i) * 3], d.vertices[std::size_t(i) * 3 + 1],
                     d.vertices[std::size_t(i) * 3 + 2]);
  };
  // Adds a triangle, halving its longest edge while that is too long.
  std::vector<std::array<int, 3>> todo;
  auto add = [&](std::array<int, 3> t) {
    todo.assign(1, t);
    while (!todo.empty()) {
      std::array<int, 3> a = todo.back();
      todo.pop_back();
      int longest = 0;
      float len = 0.0f;
      for (int k = 0; k < 3; ++k) {
        float l = glm::distance(vertex(a[k]), vertex(a[(k + 1) % 3]));
        if (l > len) len = l, longest = k;
      }
      if (len <= MAX_TRIANGLE_EDGE) {
        d.indices.insert(d.indices.end(), a.begin(), a.end());
        continue;
      }
      int i0 = a[longest], i1 = a[(longest + 1) % 3], i2 = a[(longest + 2) % 3];
      glm::vec3 m = (vertex(i0) + vertex(i1)) * 0.5f;
      int mi = int(d.vertices.size() / 3);
      d.vertices.insert(d.vertices.end(), {m.x, m.y, m.z});
      todo.push_back({i0, mi, i2});
      todo.push_back({mi, i1, i2});
    }
  };
  for (const Surface& s : mesh.surfaces) {
    const SurfaceArrays& a = s.arrays;
    std::size_t n = a.positions.size();
    int base = int(d.vertices.size() / 3);
    for (const auto& p : a.positions) d.vertices.insert(d.vertices.end(), {p.x, p.y, p.z});
    std::size_t count = a.indices.empty() ? n - n % 3 : a.indices.size() - a.indices.size() % 3;
    for (std::size_t i = 0; i < count; i += 3) {
      std::uint32_t t[3];
      bool ok = true;
      for (int k = 0; k < 3; ++k) {
        t[k] = a.indices.empty() ? std::uint32_t(i + k) : a.indices[i + k];
        ok = ok && t[k] < n;
      }
      if (!ok) continue;  // a broken index is skipped, not read
      const glm::vec3 &p0 = a.positions[t[0]], &p1 = a.positions[t[1]], &p2 = a.positions[t[2]];
      glm::vec3 c = glm::cross(p1 - p0, p2 - p0);
      if (!std::isfinite(c.x + c.y + c.z) || glm::dot(c, c) <= 0.0f) continue;  // degenerate
      add({base + int(t[0]), base + int(t[1]), base + int(t[2])});
    }
  }
  if (d.indices.empty()) return shape;
  btIndexedMesh part;
  part.m_numTriangles = int(d.indices.size() / 3);
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(d.indices.data());
  part.m_triangleIndexStride = 3 * sizeof(int);
  part.m_numVertices = int(d.vertices.size() / 3);
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(d.vertices.data());
  part.m_vertexStride = 3 * sizeof(float);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  d.array = std::make_unique<btTriangleIndexVertexArray>();
  d.array->addIndexedMesh(part, PHY_INTEGER);
  const std::uint64_t t0 = ticks_usec();
  d.bvh = std::make_shared<btBvhTriangleMeshShape>(d.array.get(), true, true);
  StartLog::get().add("triangle colliders' trees built", double(ticks_usec() - t0) / 1000.0);
  return shape;
}

std::size_t ConcavePolygonShape3D::triangle_count() const { return data_->indices.size() / 3; }

std::shared_ptr<btCollisionShape> ConcavePolygonShape3D::make_instance(const glm::vec3& scale) const {
  if (!data_->bvh) return nullptr;
  // Instances keep the triangles and their shared tree alive.
  std::shared_ptr<Data> keep = data_;
  if (scale == glm::vec3(1.0f)) return std::shared_ptr<btCollisionShape>(keep, keep->bvh.get());
  auto* scaled = new btScaledBvhTriangleMeshShape(keep->bvh.get(), bt(scale));
  return std::shared_ptr<btCollisionShape>(scaled, [keep](btCollisionShape* p) { delete p; });
}

}  // namespace eng
