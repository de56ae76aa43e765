/*
 * Builds two kinds of test input: a node tree in memory for the writer, and raw .glb bytes put
 * together by hand, without the writer. The tree takes its small surfaces and textures from two
 * local helpers, with values chosen so that swapped or lost data shows. For the raw route, the
 * triangle's JSON and binary chunk are made separately and joined by the container function. Their
 * byte offsets are fixed by hand on both sides, so a change to one must be matched in the other.
 */
#include "tests/gltf/gltf_test_util.h"

#include "engine/scene3d/mesh_instance_3d.h"

namespace gltf_test {

using namespace eng;

namespace {

SurfaceArrays quad(float z) {
  SurfaceArrays a;
  a.positions = {{0, 0, z}, {1, 0, z}, {1, 1, z}, {0, 1, z}};
  a.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  // One tangent has w = -1, so a lost handedness sign is noticed. The second UV set below differs
  // from the first for the same reason.
  a.tangents = {{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, -1}, {1, 0, 0, 1}};
  a.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  a.uv2 = {{0.5f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.5f}, {0.5f, 0.5f}};
  a.indices = {0, 1, 2, 0, 2, 3};
  return a;
}

std::shared_ptr<Texture> checker() {
  auto img = std::make_shared<Image>(4, 2, Image::Format::RGBA8);
  img->fill({0, 0, 1, 1});
  img->set_pixel(3, 1, {1, 0, 0, 1});
  auto t = Texture::from_image(img);
  t->repeat = false;
  return t;
}

}  // namespace

std::unique_ptr<Node3D> sample_tree() {
  auto root = std::make_unique<Node3D>("sample");
  auto* group = root->add_new<Node3D>("group");
  group->set_transform(Transform3D::translated({1.5f, -2.0f, 3.25f}));

  auto ashlar = std::make_shared<StandardMaterial>();
  ashlar->name = "M_ashlar";
  ashlar->albedo = {0.5f, 0.25f, 0.125f, 1.0f};
  ashlar->roughness = 0.7f;
  ashlar->double_sided = true;
  auto painted = std::make_shared<StandardMaterial>();
  painted->name = "painted";
  painted->metallic = 0.25f;
  painted->albedo_texture = checker();
  // A second call gives a separate texture object, so turning srgb off here leaves the albedo
  // texture alone.
  auto normal = checker();
  normal->srgb = false;
  painted->normal_texture = normal;
  painted->uv_scale = {2.0f, 3.0f, 4.0f};
  painted->alpha_scissor = 0.4f;
  painted->world_triplanar = true;
  painted->emission = {0.1f, 0.2f, 0.3f};
  painted->emission_energy = 2.5f;

  auto mesh = std::make_shared<Mesh>();
  mesh->name = "wall_mesh";
  mesh->add_surface(quad(0.0f), ashlar, "front");
  mesh->add_surface(quad(-1.0f), painted, "back");
  group->add_new<MeshInstance3D>("wall")->set_mesh(mesh);
  auto* turned = group->add_new<MeshInstance3D>("wall_turned");
  turned->set_mesh(mesh);
  turned->set_transform(Transform3D::rotated({0, 1, 0}, 0.7f) * Transform3D::scaled({2, 2, 2}) *
                        Transform3D::translated({0, 0, 4}));

  SurfaceArrays big;
  for (int i = 0; i < 70000; ++i) {
    // Points lie 300 to a row: i = 301 lands at (1, 1).
    big.positions.push_back({float(i % 300), float(i / 300), 0.0f});
    big.colors.push_back({float(i % 7) / 7.0f, 0.5f, 1.0f, 1.0f});
  }
  // The last start is 69996, giving 23333 triangles and a highest index of 69998; vertex 69999
  // stays unused.
  for (std::uint32_t i = 0; i + 2 < 70000; i += 3) big.indices.insert(big.indices.end(), {i, i + 2, i + 1});
  auto floor = std::make_shared<ShaderMaterial>();
  floor->name = "M_floor";
  auto big_mesh = std::make_shared<Mesh>();
  big_mesh->add_surface(std::move(big), floor);
  root->add_new<MeshInstance3D>("big")->set_mesh(big_mesh);
  return root;
}

}  // namespace gltf_test

#include <cstring>

namespace gltf_test {

std::vector<std::uint8_t> make_glb(const std::string& json_in, std::vector<std::uint8_t> bin) {
  // The text is copied so it can be padded. Chunks must end on a 4-byte boundary: spaces keep the
  // JSON valid, and zeros fill the binary part.
  std::string json = json_in;
  while (json.size() % 4) json.push_back(' ');
  while (bin.size() % 4) bin.push_back(0);
  std::vector<std::uint8_t> out;
  // Shifting writes the low byte first whatever the host's byte order, so 2 becomes 02 00 00 00.
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
  };
  u32(0x46546C67);
  u32(2);
  // The total counts the 12-byte header and 8 bytes per chunk header, using padded sizes. Eight
  // bytes of JSON alone give 28; a 44-byte binary chunk adds 52, making 80.
  u32(std::uint32_t(12 + 8 + json.size() + (bin.empty() ? 0 : 8 + bin.size())));
  u32(std::uint32_t(json.size()));
  u32(0x4E4F534A);
  out.insert(out.end(), json.begin(), json.end());
  if (!bin.empty()) {
    u32(std::uint32_t(bin.size()));
    u32(0x004E4942);
    out.insert(out.end(), bin.begin(), bin.end());
  }
  return out;
}

std::vector<std::uint8_t> triangle_bin() {
  const float pos[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  // The fourth index is only padding: 36 + 6 bytes end at 42, and the extra two reach 44.
  const std::uint16_t idx[4] = {0, 1, 2, 0};
  std::vector<std::uint8_t> bin(44);
  std::memcpy(bin.data(), pos, 36);
  std::memcpy(bin.data() + 36, idx, 8);
  return bin;
}

// `extra` goes before other members, so it must end with a comma. The other two follow a member,
// so they must begin with one.
std::string triangle_json(const std::string& extra, const std::string& accessor_extra,
                          const std::string& primitive_extra) {
  return std::string("{") + extra +
         R"("asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],)"
         R"("nodes":[{"name":"tri","mesh":0}],)"
         R"("meshes":[{"name":"tri_mesh","primitives":[{"attributes":{"POSITION":0},"indices":1)" +
         primitive_extra + R"(}]}],)"
         R"("accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3")" + accessor_extra +
         R"(},{"bufferView":1,"componentType":5123,"count":3,"type":"SCALAR"}],)"
         R"("bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":6}],)"
         R"("buffers":[{"byteLength":44}]})";
}

}  // namespace gltf_test
