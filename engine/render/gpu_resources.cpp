/*
 * Copies meshes, textures and instance batches into OpenGL objects and caches each copy in its
 * resource's gpu slot. The upload functions compare the cached version with the resource's and
 * skip the transfer when nothing moved. An instance batch needs its mesh uploaded first, because
 * its vertex arrays refer to the mesh's buffers. Each copy adds its size to the device's
 * video_memory and takes the same amount off in its destructor. All of it except the plain
 * instance setter issues GL calls directly, so the context must be current.
 */
#include "engine/render/gpu_resources.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/start_log.h"
#include "engine/render/mesh_lod.h"

namespace eng::gl {

// An expired liveness token means the device is gone, so neither GL nor the device pointer is
// touched. The three destructors share this check.
GpuMesh::~GpuMesh() {
  if (device_alive.expired()) return;
  for (auto& s : surfaces) {
    glDeleteBuffers(1, &s.vbo);
    glDeleteBuffers(1, &s.ibo);
    glDeleteVertexArrays(1, &s.vao);
    if (device) device->video_memory -= std::int64_t(s.bytes);
  }
}

GpuTexture::~GpuTexture() {
  if (device_alive.expired()) return;
  glDeleteTextures(1, &id);
  if (device) device->video_memory -= std::int64_t(bytes);
}

GpuMultiMesh::~GpuMultiMesh() {
  if (device_alive.expired()) return;
  glDeleteBuffers(1, &vbo);
  if (!vaos.empty()) glDeleteVertexArrays(GLsizei(vaos.size()), vaos.data());
  if (device) device->video_memory -= std::int64_t(bytes);
}

namespace {

// Records a surface's attributes and index buffer into whichever vertex array is bound, so the
// caller must bind one first. Shared by plain meshes and instance batches.
void bind_vertex_attribs(const GpuSurface& s) {
  glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
  static const int comps[6] = {3, 3, 4, 4, 2, 2};
  for (GLuint a = 0; a < 6; ++a) {
    if (s.has[a]) {
      glEnableVertexAttribArray(a);
      // Each attribute sits in its own block of the buffer, so stride 0 (tightly packed) is right
      // and the offset is the start of the block.
      glVertexAttribPointer(a, comps[a], GL_FLOAT, GL_FALSE, 0, reinterpret_cast<const void*>(s.offsets[a]));
    } else {
      glDisableVertexAttribArray(a);
    }
  }
  // The index buffer binding is part of vertex array state, unlike GL_ARRAY_BUFFER, so it has to
  // be set for every vertex array that draws this surface.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
}

}  // namespace

// The returned pointer is owned by mesh.gpu and stays valid only while that slot, or another
// owner, holds the copy. A changed mesh is rebuilt whole rather than patched.
GpuMesh* upload_mesh(Device& d, Mesh& mesh) {
  auto* gm = static_cast<GpuMesh*>(mesh.gpu.get());
  if (gm && gm->version == mesh.version()) return gm;
  auto fresh = std::make_shared<GpuMesh>();
  fresh->device = &d;
  fresh->device_alive = d.liveness();
  fresh->version = mesh.version();
  for (auto& surf : mesh.surfaces) {
    SurfaceArrays& a = surf.arrays;
    GpuSurface gs;
    std::size_t n = a.vertex_count();
    // Non-indexed surfaces get a trivial index list so every draw is indexed.
    std::vector<std::uint32_t> indices = a.indices;
    if (indices.empty()) {
      indices.resize(n);
      for (std::size_t i = 0; i < n; ++i) indices[i] = std::uint32_t(i);
    }
    if (surf.lods.empty()) {
      std::uint64_t t0 = ticks_usec();
      surf.lods = build_surface_lods(a.positions, indices, a.normals);
      StartLog::get().add("levels of detail built", double(ticks_usec() - t0) / 1000.0);
    }
    // All levels share one index buffer, the full surface first. With 300 indices and levels of
    // 150 and 75, the entries are {0, 300}, {300, 150} and {450, 75}.
    std::vector<std::uint32_t> all = indices;
    gs.lods.push_back({0, std::uint32_t(indices.size()), 0.0f});
    for (auto& l : surf.lods) {
      gs.lods.push_back({std::uint32_t(all.size()), std::uint32_t(l.indices.size()), l.error});
      all.insert(all.end(), l.indices.begin(), l.indices.end());
    }
    const void* data[6] = {a.positions.data(), a.normals.data(), a.tangents.data(),
                           a.colors.data(), a.uv.data(), a.uv2.data()};
    // An optional attribute whose count differs from the vertex count gets size 0 and is left out,
    // so the GPU never reads past a short array.
    std::size_t sizes[6] = {a.positions.size() * 12, a.normals.size() == n ? n * 12 : 0,
                            a.tangents.size() == n ? n * 16 : 0, a.colors.size() == n ? n * 16 : 0,
                            a.uv.size() == n ? n * 8 : 0, a.uv2.size() == n ? n * 8 : 0};
    std::size_t total = 0;
    for (int i = 0; i < 6; ++i) {
      // With 100 vertices holding positions, normals and uv, the blocks start at 0, 1200 and 2400,
      // and total ends at 3200.
      gs.offsets[i] = total;
      gs.has[i] = sizes[i] > 0;
      total += sizes[i];
    }
    glGenVertexArrays(1, &gs.vao);
    glGenBuffers(1, &gs.vbo);
    glGenBuffers(1, &gs.ibo);
    glBindVertexArray(gs.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gs.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(total ? total : 4), nullptr, GL_STATIC_DRAW);
    for (int i = 0; i < 6; ++i)
      if (sizes[i]) glBufferSubData(GL_ARRAY_BUFFER, GLintptr(gs.offsets[i]), GLsizeiptr(sizes[i]), data[i]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gs.ibo);
    // Taken before the placeholder index goes in, so an empty surface counts no index bytes.
    std::size_t index_bytes = all.size() * 4;
    if (all.empty()) all.push_back(0);  // GL wants a buffer of some size
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(all.size() * 4), all.data(), GL_STATIC_DRAW);
    bind_vertex_attribs(gs);
    // With these arrays off, a plain draw reads the constant values from set_plain_instance
    // instead of a per-instance buffer.
    for (GLuint i = ATTR_ROW0; i <= ATTR_ICUSTOM; ++i) glDisableVertexAttribArray(i);
    // Unbound before anything else binds an index buffer, which would otherwise be recorded into
    // this surface's vertex array.
    glBindVertexArray(0);
    gs.bytes = total + index_bytes;
    d.video_memory += std::int64_t(gs.bytes);
    fresh->surfaces.push_back(gs);
  }
  d.invalidate();
  // Dropping the last reference to the old copy runs its destructor, which deletes its buffers and
  // takes its bytes off video_memory.
  mesh.gpu = fresh;
  return fresh.get();
}

GpuTexture* upload_texture(Device& d, Texture& tex) {
  auto* gt = static_cast<GpuTexture*>(tex.gpu.get());
  if (gt && gt->version == tex.version()) return gt;
  const Image* img = tex.image().get();
  // Callers must handle null here. A copy from an earlier version, if there is one, stays in the
  // slot.
  if (!img || img->empty()) return nullptr;
  auto fresh = std::make_shared<GpuTexture>();
  fresh->device = &d;
  fresh->device_alive = d.liveness();
  fresh->version = tex.version();
  GLenum internal = GL_RGBA8, format = GL_RGBA, type = GL_UNSIGNED_BYTE;
  bool is_float = Image::is_float(img->format());
  // The srgb flag matters only for the 8-bit RGB and RGBA formats; the others are stored as linear
  // values.
  switch (img->format()) {
    case Image::Format::L8: internal = GL_R8; format = GL_RED; break;
    case Image::Format::RG8: internal = GL_RG8; format = GL_RG; break;
    case Image::Format::RGB8: internal = tex.srgb ? GL_SRGB8 : GL_RGB8; format = GL_RGB; break;
    case Image::Format::RGBA8: internal = tex.srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8; format = GL_RGBA; break;
    case Image::Format::RF: internal = GL_R32F; format = GL_RED; type = GL_FLOAT; break;
    case Image::Format::RGF: internal = GL_RG32F; format = GL_RG; type = GL_FLOAT; break;
    case Image::Format::RGBF: internal = GL_RGB32F; format = GL_RGB; type = GL_FLOAT; break;
    case Image::Format::RGBAF: internal = GL_RGBA32F; format = GL_RGBA; type = GL_FLOAT; break;
  }
  // Float textures are data (routes, height maps): exact texels, no mipmaps;
  // linear filtering only where the context can filter 32-bit floats.
  bool mips = tex.mipmaps && !is_float;
  bool linear = tex.filter == Texture::Filter::Linear && (!is_float || d.float_linear());
  // OpenGL ES 3.0 cannot render into three-channel sRGB, so it cannot build
  // mipmaps of it either: the texture would stay incomplete and sample as
  // black. There such images go up with an opaque alpha channel added.
  const void* pixels = img->data().data();
  // Declared outside the branch because pixels may point into it until glTexImage2D has read it.
  std::vector<std::uint8_t> rgba;
  if (d.gles() && internal == GL_SRGB8 && mips) {
    const auto* rgb = static_cast<const std::uint8_t*>(pixels);
    std::size_t n = std::size_t(img->width()) * std::size_t(img->height());
    rgba.resize(n * 4);
    for (std::size_t i = 0; i < n; ++i) {
      rgba[i * 4 + 0] = rgb[i * 3 + 0];
      rgba[i * 4 + 1] = rgb[i * 3 + 1];
      rgba[i * 4 + 2] = rgb[i * 3 + 2];
      rgba[i * 4 + 3] = 255;
    }
    internal = GL_SRGB8_ALPHA8;
    format = GL_RGBA;
    pixels = rgba.data();
  }
  glGenTextures(1, &fresh->id);
  // A unit no draw uses: uploading must not disturb textures already bound
  // for the draw being prepared.
  glActiveTexture(GL_TEXTURE0 + UPLOAD_UNIT);
  glBindTexture(GL_TEXTURE_2D, fresh->id);
  // Rows are read without padding. At the default alignment of 4, an RGB8 row 5 pixels wide would
  // be taken as 16 bytes instead of 15, skewing the image.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GLint(internal), img->width(), img->height(), 0, format, type, pixels);
  if (mips) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  linear ? (mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR) : (mips ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  // Ground and walls seen at grazing angles stay sharp without shimmering.
  if (mips && linear && d.max_anisotropy() > 1.0f)
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(d.max_anisotropy(), 4.0f));
  GLint wrap = tex.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  // A full mipmap chain adds about a third: 256 x 256 RGBA8 is 262144 bytes, counted as 349525
  // with mipmaps. The widened copy is measured where one was made.
  fresh->bytes = (rgba.empty() ? img->data().size() : rgba.size()) * (mips ? 4 : 3) / 3;
  d.video_memory += std::int64_t(fresh->bytes);
  d.invalidate();
  tex.gpu = fresh;
  return fresh.get();
}

// gm must be the current upload of mesh: the vertex arrays are built from gm, but their validity
// is tracked by the address and version of mesh.
GpuMultiMesh* upload_multimesh(Device& d, MultiMesh& mm, GpuMesh& gm, Mesh& mesh) {
  auto* g = static_cast<GpuMultiMesh*>(mm.gpu.get());
  // Unlike meshes and textures, a batch keeps its object and buffer name across updates, so new
  // instance data does not force its vertex arrays to be rebuilt.
  if (!g) {
    auto fresh = std::make_shared<GpuMultiMesh>();
    fresh->device = &d;
  fresh->device_alive = d.liveness();
    glGenBuffers(1, &fresh->vbo);
    mm.gpu = fresh;
    g = fresh.get();
  }
  bool data_changed = g->version != mm.version();
  bool touched = data_changed;
  if (data_changed) {
    std::size_t n = mm.instance_count();
    // One instance is 20 floats: three rows of four for the transform, then colour and custom
    // data.
    std::vector<float> buf(n * 20);
    const auto& xf = mm.transforms();
    for (std::size_t i = 0; i < n; ++i) {
      float* o = buf.data() + i * 20;
      const Transform3D& t = xf[i];
      for (int r = 0; r < 3; ++r) {
        // The basis is indexed by column, so this transposes it: each row holds one component of
        // the three axes, then of the origin.
        o[r * 4 + 0] = t.basis[0][r];
        o[r * 4 + 1] = t.basis[1][r];
        o[r * 4 + 2] = t.basis[2][r];
        o[r * 4 + 3] = t.origin[r];
      }
      glm::vec4 c = mm.color(i), u = mm.custom_data(i);
      std::memcpy(o + 12, &c, 16);
      std::memcpy(o + 16, &u, 16);
    }
    glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
    std::size_t bytes = buf.size() * 4;
    if (buf.empty()) buf.push_back(0.0f);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(buf.size() * 4), buf.data(), GL_STATIC_DRAW);
    // Only the difference is booked: growing from 10 to 25 instances goes from 800 to 2000 bytes
    // and adds 1200.
    d.video_memory += std::int64_t(bytes) - std::int64_t(g->bytes);
    g->bytes = bytes;
    g->count = n;
    g->version = mm.version();
  }
  // The vertex arrays hold the names of the mesh's buffers, so another mesh or a new version of
  // the same one makes them stale.
  if (g->mesh != &mesh || g->mesh_version != mesh.version() || g->vaos.size() != gm.surfaces.size()) {
    if (!g->vaos.empty()) glDeleteVertexArrays(GLsizei(g->vaos.size()), g->vaos.data());
    g->vaos.assign(gm.surfaces.size(), 0);
    if (!g->vaos.empty()) glGenVertexArrays(GLsizei(g->vaos.size()), g->vaos.data());
    for (std::size_t s = 0; s < gm.surfaces.size(); ++s) {
      glBindVertexArray(g->vaos[s]);
      bind_vertex_attribs(gm.surfaces[s]);
      glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
      for (GLuint a = 0; a < 5; ++a) {
        glEnableVertexAttribArray(ATTR_ROW0 + a);
        // The stride of 80 bytes is one whole instance. For a = 4 the offset is 64, which feeds
        // ATTR_ICUSTOM.
        glVertexAttribPointer(ATTR_ROW0 + a, 4, GL_FLOAT, GL_FALSE, 80, reinterpret_cast<const void*>(std::uintptr_t(a * 16)));
        // Divisor 1 advances the attribute once per instance rather than once per vertex.
        glVertexAttribDivisor(ATTR_ROW0 + a, 1);
      }
    }
    glBindVertexArray(0);
    g->mesh = &mesh;
    g->mesh_version = mesh.version();
    touched = true;
  }
  if (touched) d.invalidate();
  return g;
}

// Uses the same row layout as the instance buffer, so one shader serves both kinds of draw.
// Instance colour and custom data are not set here.
void set_plain_instance(Device& d, const Transform3D& t) {
  float rows[3][4];
  for (int r = 0; r < 3; ++r) {
    rows[r][0] = t.basis[0][r];
    rows[r][1] = t.basis[1][r];
    rows[r][2] = t.basis[2][r];
    rows[r][3] = t.origin[r];
  }
  d.attrib4(ATTR_ROW0, rows[0]);
  d.attrib4(ATTR_ROW1, rows[1]);
  d.attrib4(ATTR_ROW2, rows[2]);
}

}  // namespace eng::gl
