#pragma once
// GPU copies of meshes, textures and instance batches, kept in the `gpu`
// slots of the resources and refreshed when their `version` moves.
#include <memory>
#include <vector>

#include "engine/render/gl_device.h"
#include "engine/resource/mesh.h"
#include "engine/resource/texture.h"
#include "engine/scene3d/multi_mesh.h"

namespace eng::gl {

// Vertex attribute locations shared by every program.
enum Attrib : GLuint {
  ATTR_POSITION = 0, ATTR_NORMAL = 1, ATTR_TANGENT = 2, ATTR_COLOR = 3, ATTR_UV = 4, ATTR_UV2 = 5,
  ATTR_ROW0 = 6, ATTR_ROW1 = 7, ATTR_ROW2 = 8, ATTR_ICOLOR = 9, ATTR_ICUSTOM = 10
};

// Texture unit used only for uploads.
constexpr int UPLOAD_UNIT = 15;

struct GpuLod {
  std::uint32_t first = 0, count = 0;  // indices into the surface's index buffer
  float error = 0.0f;
};

struct GpuSurface {
  GLuint vbo = 0, ibo = 0, vao = 0;
  std::vector<GpuLod> lods;  // lods[0] is the full surface
  std::size_t bytes = 0;
  // Which attributes the interleaved vertex buffer holds, where in a
  // vertex, and the bytes of one vertex.
  std::uintptr_t offsets[6] = {};
  std::size_t stride = 0;
  bool has[6] = {};
};

struct GpuMesh {
  Device* device = nullptr;
  std::weak_ptr<char> device_alive;
  std::uint64_t version = 0;
  std::vector<GpuSurface> surfaces;
  ~GpuMesh();
};

struct GpuTexture {
  Device* device = nullptr;
  std::weak_ptr<char> device_alive;
  std::uint64_t version = 0;
  GLuint id = 0;
  std::size_t bytes = 0;
  ~GpuTexture();
};

struct GpuMultiMesh {
  Device* device = nullptr;
  std::weak_ptr<char> device_alive;
  std::uint64_t version = 0;
  GLuint vbo = 0;
  std::size_t bytes = 0;
  std::size_t count = 0;
  // One vertex array per surface of the mesh it was built with.
  const Mesh* mesh = nullptr;
  std::uint64_t mesh_version = 0;
  std::vector<GLuint> vaos;
  ~GpuMultiMesh();
};

// Uploads (or refreshes) and returns the GPU copy. Surfaces whose levels of
// detail are not known yet get them made on the first upload.
GpuMesh* upload_mesh(Device& d, Mesh& mesh);
GpuTexture* upload_texture(Device& d, Texture& tex);
GpuMultiMesh* upload_multimesh(Device& d, MultiMesh& mm, GpuMesh& gm, Mesh& mesh);

// Sets the constant instance attributes a plain (uninstanced) draw reads.
void set_plain_instance(Device& d, const Transform3D& t);

}  // namespace eng::gl
