#pragma once
// A small content root of its own for the overview's materials, instances
// and ruins: the site's shader programs copied from the source tree, and
// helpers that write models, data files and textures into it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/gltf/gltf_loader.h"
#include "engine/gltf/gltf_writer.h"
#include "engine/io/content_root.h"
#include "engine/resource/image.h"
#include "engine/resource/material_file.h"
#include "engine/resource/shader_cache.h"
#include "engine/resource/texture_cache.h"
#include "engine/scene3d/mesh_instance_3d.h"
#include "scripts/overview/overview.h"
#include "tests/support/test_support.h"

namespace paint_test {

inline std::shared_ptr<eng::StandardMaterial> standard(const std::string& name, glm::vec4 albedo = glm::vec4(1.0f)) {
  auto m = std::make_shared<eng::StandardMaterial>();
  m->name = name;
  m->albedo = albedo;
  return m;
}

// A box: its six faces as two triangles each.
inline void add_box(eng::SurfaceArrays& a, glm::vec3 lo, glm::vec3 hi) {
  glm::vec3 c[8];
  for (int i = 0; i < 8; ++i) c[i] = {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
  static const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  for (const auto& f : faces) {
    auto base = std::uint32_t(a.positions.size());
    for (int k = 0; k < 4; ++k) {
      a.positions.push_back(c[f[k]]);
      a.normals.push_back({0, 1, 0});
    }
    a.indices.insert(a.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  // Points every 0.25 m across the top and the bottom, as a round shaft's
  // vertices spread across its width (only the vertex walks read them);
  // small boxes only.
  if (hi.x - lo.x > 8.0f || hi.z - lo.z > 8.0f) return;
  for (float y : {lo.y, hi.y})
    for (float x = lo.x; x <= hi.x + 1e-4f; x += 0.25f)
      for (float z = lo.z; z <= hi.z + 1e-4f; z += 0.25f) {
        a.positions.push_back({std::min(x, hi.x), y, std::min(z, hi.z)});
        a.normals.push_back({0, 1, 0});
      }
}

// A mesh of one surface per (material, boxes) pair.
struct SurfaceSpec {
  std::shared_ptr<eng::Material> material;
  std::vector<std::pair<glm::vec3, glm::vec3>> boxes;
};
inline std::shared_ptr<eng::Mesh> mesh_of(const std::vector<SurfaceSpec>& specs) {
  auto mesh = std::make_shared<eng::Mesh>();
  for (const auto& s : specs) {
    eng::SurfaceArrays a;
    for (const auto& [lo, hi] : s.boxes) add_box(a, lo, hi);
    mesh->add_surface(std::move(a), s.material);
  }
  return mesh;
}

// A row of square shafts `thick` wide, their feet at y0, standing along x
// (or z) from `first`, `gap` apart centre to centre.
inline std::vector<std::pair<glm::vec3, glm::vec3>> column_row(int n, float first, float gap, float thick, float y0,
                                                               float y1, bool along_x = true, float other = 0.0f) {
  std::vector<std::pair<glm::vec3, glm::vec3>> out;
  for (int i = 0; i < n; ++i) {
    float a = first + gap * float(i), h = thick * 0.5f;
    if (along_x) out.push_back({{a - h, y0, other - h}, {a + h, y1, other + h}});
    else out.push_back({{other - h, y0, a - h}, {other + h, y1, a + h}});
  }
  return out;
}

inline std::unique_ptr<eng::MeshInstance3D> mesh_node(const std::string& name, std::shared_ptr<eng::Mesh> mesh) {
  auto n = std::make_unique<eng::MeshInstance3D>(name);
  n->set_mesh(std::move(mesh));
  return n;
}

// sRGB bytes of a linear colour, as 0xRRGGBB.
inline unsigned hex_of_linear(glm::vec4 c) {
  auto f = [](float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    float s = v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
    return unsigned(std::lround(s * 255.0f));
  };
  return (f(c.r) << 16) | (f(c.g) << 8) | f(c.b);
}
inline unsigned hex_of_srgb(glm::vec4 c) {
  auto f = [](float v) { return unsigned(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return (f(c.r) << 16) | (f(c.g) << 8) | f(c.b);
}

template <class T>
const T* param_as(const eng::Material& m, const std::string& name) {
  if (m.kind() != eng::Material::Kind::Shader) return nullptr;
  const auto* p = static_cast<const eng::ShaderMaterial&>(m).param(name);
  return p ? std::get_if<T>(p) : nullptr;
}
inline std::string program_of(const std::shared_ptr<eng::Material>& m) {
  if (!m || m->kind() != eng::Material::Kind::Shader) return "";
  const auto& s = static_cast<const eng::ShaderMaterial&>(*m).shader;
  return s ? s->path : "";
}

class ContentFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test::temp_dir("ov_paint");
    namespace fs = std::filesystem;
    for (const char* d : {"assets/models/site", "assets/models/kit", "assets/textures", "assets/materials",
                          "data/overview", "data/layout", "shaders"})
      fs::create_directories(dir + "/" + d);
    for (const auto& e : fs::directory_iterator(test::source_dir() + "/shaders"))
      fs::copy_file(e.path(), dir + "/shaders/" + e.path().filename().string());
    saved = eng::ContentRoot::dir();
    eng::ContentRoot::set_dir(dir);
    clear_caches();
  }
  void TearDown() override {
    eng::ContentRoot::set_dir(saved);
    clear_caches();
  }
  static void clear_caches() {
    eng::clear_gltf_cache();
    eng::clear_material_cache();
    eng::clear_texture_cache();
    eng::clear_shader_cache();
  }
  void write_text(const std::string& rel, const std::string& text) { std::ofstream(dir + "/" + rel) << text; }
  void write_floats(const std::string& rel, const std::vector<float>& v) {
    std::ofstream(dir + "/" + rel, std::ios::binary)
        .write(reinterpret_cast<const char*>(v.data()), std::streamsize(v.size() * sizeof(float)));
  }
  void write_bytes(const std::string& rel, const std::vector<std::uint8_t>& v) {
    std::ofstream(dir + "/" + rel, std::ios::binary)
        .write(reinterpret_cast<const char*>(v.data()), std::streamsize(v.size()));
  }
  // A small grey image as a PNG (or any name: the decoder reads the bytes).
  void write_texture(const std::string& rel, glm::vec4 colour = glm::vec4(0.5f)) {
    eng::Image img(4, 4, eng::Image::Format::RGBA8);
    img.fill(colour);
    write_bytes(rel, img.encode_png());
  }
  void write_model(const std::string& rel, const std::vector<eng::GlbMeshEntry>& meshes) {
    std::string err;
    ASSERT_TRUE(eng::write_glb(meshes, dir + "/" + rel, &err)) << err;
  }
  std::string dir, saved;
};

}  // namespace paint_test
