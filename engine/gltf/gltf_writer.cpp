/*
 * Flattens a node tree into glTF's index-linked JSON arrays and one binary buffer, then joins both
 * into a single .glb image. encode_glb walks the root's children with one GlbBuilder. Its node_for
 * pulls in a mesh, the mesh its materials, and those their textures, so whatever is referred to
 * gets its index before the object that refers to it. The *_for methods remember results by object
 * address and report failure as a negative index, with the reason left in the builder's error
 * string. finish comes last, since it pads the buffer and serialises the document as it stands
 * then.
 */
#include "engine/gltf/gltf_writer.h"

#include <cmath>

#include <cstring>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/node3d.h"
#include "engine/io/atomic_file.h"
#include "engine/io/content_root.h"
#include "engine/scene3d/mesh_instance_3d.h"

namespace eng {
namespace {

using nlohmann::json;

constexpr int kFloat = 5126, kU16 = 5123, kU32 = 5125;
constexpr int kArrayBuffer = 34962, kElementArrayBuffer = 34963;

// Each float is widened to double, which is exact, so no precision is lost on the way into the
// JSON. v must point at n consecutive floats, as glm vectors and matrices store them.
json vec_json(const float* v, int n) {
  json a = json::array();
  for (int i = 0; i < n; ++i) a.push_back(double(v[i]));
  return a;
}

// The comparison is exact: a basis off by a single rounding step counts as not identity and is
// written as a full matrix rather than dropped.
bool is_identity(const glm::mat3& m) { return m == glm::mat3(1.0f); }

// Builds the JSON document and the binary chunk side by side.
class GlbBuilder {
 public:
  // Objects of nlohmann::json keep their keys sorted, which gives the fixed key order in the
  // output.
  json doc = json::object();
  std::vector<std::uint8_t> bin;
  // Set before a method returns -1, and read by encode_glb once the failure has travelled up
  // through the recursion.
  std::string error;

  GlbBuilder() {
    doc["asset"] = {{"version", "2.0"}, {"generator", "nowruz gltf_writer"}};
  }

  // Appends raw bytes to the buffer and describes them as a buffer view. Padding goes in front, so
  // each view starts at a multiple of 4, as float and 32-bit index data need: with 6 bytes in the
  // buffer, two zeros are added and the view gets byteOffset 8. byteLength counts the data alone.
  // A target of 0 leaves the field out, as for image bytes, which are not vertex or index data.
  int add_view(const void* data, std::size_t size, int target) {
    while (bin.size() % 4) bin.push_back(0);
    json v = {{"buffer", 0}, {"byteOffset", bin.size()}, {"byteLength", size}};
    if (target) v["target"] = target;
    const auto* p = static_cast<const std::uint8_t*>(data);
    bin.insert(bin.end(), p, p + size);
    return push("bufferViews", std::move(v));
  }

  template <class V>
  int add_float_accessor(const std::vector<V>& values, const char* type, bool with_bounds) {
    // V must be a tightly packed vector of floats, since its component count comes from its size
    // and its elements are copied as raw bytes.
    constexpr int n = sizeof(V) / sizeof(float);
    int view = add_view(values.data(), values.size() * sizeof(V), kArrayBuffer);
    json a = {{"bufferView", view}, {"componentType", kFloat}, {"count", values.size()}, {"type", type}};
    // The bounds are taken per component, so lo and hi need not be actual vertices: (0,5,0) and
    // (2,1,0) give min (0,1,0) and max (2,5,0). glTF requires them for positions. values must not
    // be empty here; mesh_for skips surfaces without vertices before calling.
    if (with_bounds) {
      V lo = values[0], hi = values[0];
      for (const V& v : values) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
      }
      a["min"] = vec_json(&lo[0], n);
      a["max"] = vec_json(&hi[0], n);
    }
    return push("accessors", std::move(a));
  }

  int add_index_accessor(const std::vector<std::uint32_t>& idx, std::size_t vertex_count) {
    int view;
    int type;
    // With at most 65535 vertices the highest index is 65534, so the narrowing below loses nothing
    // and the value 65535, which glTF reserves as primitive restart, cannot occur. This relies on
    // check_sizes having rejected indices past the vertices.
    if (vertex_count <= 0xFFFF) {
      std::vector<std::uint16_t> small(idx.begin(), idx.end());
      view = add_view(small.data(), small.size() * 2, kElementArrayBuffer);
      type = kU16;
    } else {
      view = add_view(idx.data(), idx.size() * 4, kElementArrayBuffer);
      type = kU32;
    }
    return push("accessors", json{{"bufferView", view}, {"componentType", type}, {"count", idx.size()},
                                  {"type", "SCALAR"}});
  }

  // Appends to a top-level array of the document, creating it on first use so that unused arrays
  // stay absent, and returns the new element's index. glTF objects refer to each other by these
  // indices, so entries must never be removed or reordered.
  int push(const char* key, json value) {
    json& arr = doc[key];
    if (arr.is_null()) arr = json::array();
    arr.push_back(std::move(value));
    return int(arr.size()) - 1;
  }

  void use_extension(const std::string& name) {
    json& used = doc["extensionsUsed"];
    if (used.is_null()) used = json::array();
    for (auto& e : used)
      if (e == name) return;
    used.push_back(name);
  }

  // --- textures ---
  int sampler_for(const Texture& t) {
    // glTF uses the OpenGL filter and wrap values. A linear, mipmapped, repeating texture gives
    // 9729, 9987 and 10497; without mipmaps the minifying filter equals the magnifying one.
    // Textures with equal settings share one sampler.
    int mag = t.filter == Texture::Filter::Nearest ? 9728 : 9729;
    int min = t.mipmaps ? (t.filter == Texture::Filter::Nearest ? 9984 : 9987) : mag;
    int wrap = t.repeat ? 10497 : 33071;
    auto key = std::make_tuple(mag, min, wrap);
    auto it = samplers_.find(key);
    if (it != samplers_.end()) return it->second;
    int i = push("samplers", json{{"magFilter", mag}, {"minFilter", min}, {"wrapS", wrap}, {"wrapT", wrap}});
    samplers_[key] = i;
    return i;
  }

  // Prefers the texture's own file so that its compressed bytes are embedded unchanged. The type
  // is judged by the leading bytes, not the file extension; anything else, or an unreadable file,
  // falls through to encoding the decoded image as PNG. Returns -1 with error set when neither
  // source works.
  int image_for(const Texture& t) {
    auto it = images_.find(&t);
    if (it != images_.end()) return it->second;
    std::vector<std::uint8_t> bytes;
    if (!t.path.empty() && ContentRoot::exists(t.path)) {
      if (auto b = ContentRoot::read_bytes(t.path)) bytes = std::move(*b);
    }
    const char* mime = nullptr;
    if (bytes.size() > 8 && std::memcmp(bytes.data(), "\x89PNG", 4) == 0) mime = "image/png";
    if (bytes.size() > 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) mime = "image/jpeg";
    if (!mime) {
      if (!t.image() || t.image()->empty()) {
        error = "texture '" + t.path + "' has neither a PNG or JPEG file nor an image";
        return -1;
      }
      std::string err;
      bytes = t.image()->encode_png(&err);
      if (bytes.empty()) {
        error = "texture '" + t.path + "': " + err;
        return -1;
      }
      mime = "image/png";
    }
    int view = add_view(bytes.data(), bytes.size(), 0);
    json img = {{"bufferView", view}, {"mimeType", mime}};
    if (!t.path.empty()) img["name"] = t.path;
    int i = push("images", std::move(img));
    images_[&t] = i;
    return i;
  }

  // A glTF texture pairs an image with a sampler. t must not be null; callers test that first. A
  // failure is not remembered, but it ends the whole encoding anyway.
  int texture_for(const std::shared_ptr<Texture>& t) {
    auto it = textures_.find(t.get());
    if (it != textures_.end()) return it->second;
    int image = image_for(*t);
    if (image < 0) return -1;
    int i = push("textures", json{{"sampler", sampler_for(*t)}, {"source", image}});
    textures_[t.get()] = i;
    return i;
  }

  // A textureInfo object, with the texture scale when it is not 1.
  bool texture_info(const std::shared_ptr<Texture>& t, const glm::vec3& uv_scale, json* out) {
    // On failure out is left untouched and the caller passes the failure on.
    int tex = texture_for(t);
    if (tex < 0) return false;
    *out = {{"index", tex}};
    if (uv_scale.x != 1.0f || uv_scale.y != 1.0f) {
      (*out)["extensions"]["KHR_texture_transform"] = {{"scale", {double(uv_scale.x), double(uv_scale.y)}}};
      use_extension("KHR_texture_transform");
    }
    return true;
  }

  // --- materials ---
  int material_for(const std::shared_ptr<Material>& m) {
    auto it = materials_.find(m.get());
    if (it != materials_.end()) return it->second;
    json j = json::object();
    if (!m->name.empty()) j["name"] = m->name;
    if (m->double_sided) j["doubleSided"] = true;
    if (m->kind() == Material::Kind::Standard) {
      const auto& s = static_cast<const StandardMaterial&>(*m);
      json pbr = json::object();
      // A missing factor means 1 in glTF, so white albedo can be left out. Roughness and metallic
      // are written even at 1.
      if (s.albedo != glm::vec4(1.0f)) pbr["baseColorFactor"] = vec_json(&s.albedo[0], 4);
      if (s.albedo_texture) {
        json info;
        if (!texture_info(s.albedo_texture, s.uv_scale, &info)) return -1;
        pbr["baseColorTexture"] = std::move(info);
      }
      pbr["roughnessFactor"] = double(s.roughness);
      pbr["metallicFactor"] = double(s.metallic);
      j["pbrMetallicRoughness"] = std::move(pbr);
      if (s.normal_texture) {
        json info;
        if (!texture_info(s.normal_texture, s.uv_scale, &info)) return -1;
        if (s.normal_scale != 1.0f) info["scale"] = double(s.normal_scale);
        j["normalTexture"] = std::move(info);
      }
      if (s.emission != glm::vec3(0.0f)) j["emissiveFactor"] = vec_json(&s.emission[0], 3);
      // The base emissive factor has no room for an energy multiplier, so a value other than 1
      // goes into the extension.
      if (s.emission_energy != 1.0f) {
        j["extensions"]["KHR_materials_emissive_strength"] = {{"emissiveStrength", double(s.emission_energy)}};
        use_extension("KHR_materials_emissive_strength");
      }
      if (s.unshaded) {
        j["extensions"]["KHR_materials_unlit"] = json::object();
        use_extension("KHR_materials_unlit");
      }
      // Transparency wins over the scissor: a material with both set is written as BLEND and its
      // cutoff is not stored.
      if (s.transparent) {
        j["alphaMode"] = "BLEND";
      } else if (s.alpha_scissor > 0.0f) {
        j["alphaMode"] = "MASK";
        j["alphaCutoff"] = double(s.alpha_scissor);
      }
      // What glTF cannot say: the third texture-scale axis and world
      // triplanar mapping.
      json extras = json::object();
      // The x and y scale normally travel in the texture infos, so extras are needed for z or when
      // no texture carries them. A scale of (2,2,1) with an albedo texture needs no extras; the
      // same scale without textures does, and (2,2,3) is written to extras in either case.
      if (s.uv_scale.z != 1.0f || (!s.albedo_texture && !s.normal_texture && s.uv_scale != glm::vec3(1.0f)))
        extras["uv_scale"] = vec_json(&s.uv_scale[0], 3);
      if (s.world_triplanar) extras["world_triplanar"] = true;
      if (!extras.empty()) j["extras"] = std::move(extras);
    }
    // A shared material file is referred to by its path (a shader material
    // could not be written otherwise); its values above stay as a fallback.
    if (!m->source_file.empty()) j["extras"]["material_file"] = m->source_file;
    int i = push("materials", std::move(j));
    materials_[m.get()] = i;
    return i;
  }

  // --- meshes ---
  int mesh_for(const std::shared_ptr<Mesh>& mesh) {
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end()) return it->second;
    json prims = json::array();
    for (const Surface& s : mesh->surfaces) {
      const SurfaceArrays& a = s.arrays;
      std::size_t n = a.vertex_count();
      if (n == 0) continue;
      // Checked before any accessor is made, because the bounds, index narrowing and attribute
      // counts below take these rules for granted.
      if (!check_sizes(*mesh, s)) return -1;
      json attr = json::object();
      attr["POSITION"] = add_float_accessor(a.positions, "VEC3", true);
      if (!a.normals.empty()) attr["NORMAL"] = add_float_accessor(a.normals, "VEC3", false);
      if (!a.tangents.empty()) attr["TANGENT"] = add_float_accessor(a.tangents, "VEC4", false);
      if (!a.colors.empty()) attr["COLOR_0"] = add_float_accessor(a.colors, "VEC4", false);
      if (!a.uv.empty()) attr["TEXCOORD_0"] = add_float_accessor(a.uv, "VEC2", false);
      if (!a.uv2.empty()) attr["TEXCOORD_1"] = add_float_accessor(a.uv2, "VEC2", false);
      json p = {{"attributes", std::move(attr)}, {"mode", 4}};
      // Without indices glTF draws the vertices in order, three to a triangle, which is why
      // check_sizes then wants the vertex count itself to be a multiple of 3.
      if (!a.indices.empty()) p["indices"] = add_index_accessor(a.indices, n);
      if (s.material) {
        int m = material_for(s.material);
        if (m < 0) return -1;
        p["material"] = m;
      }
      if (!s.name.empty()) p["extras"]["name"] = s.name;
      if (s.lods_known) {
        // Levels of detail as extra index arrays over the primitive's own
        // vertices, named in its extras: plain glTF 2.0 that other readers
        // skip. "lods_made" also marks a surface that has no levels to make
        // (an empty array would not survive reading).
        json levels = json::array();
        // The width of a level's indices is chosen from the surface's vertex count, not the
        // level's own size, so every level uses the same width as the full index array.
        for (const SurfaceLod& l : s.lods)
          levels.push_back({{"indices", add_index_accessor(l.indices, n)}, {"error", l.error}});
        p["extras"]["lods_made"] = true;
        if (!levels.empty()) p["extras"]["lods"] = std::move(levels);
      }
      prims.push_back(std::move(p));
    }
    if (prims.empty()) {
      meshes_[mesh.get()] = -2;  // nothing to draw: the node gets no mesh
      return -2;
    }
    json j = {{"primitives", std::move(prims)}};
    if (!mesh->name.empty()) j["name"] = mesh->name;
    int i = push("meshes", std::move(j));
    meshes_[mesh.get()] = i;
    return i;
  }

  // Tests one surface against the rules the writer and glTF depend on, stopping at the first
  // broken one with a message naming mesh and surface. Optional arrays may be empty, but otherwise
  // need one entry per vertex.
  bool check_sizes(const Mesh& mesh, const Surface& s) {
    const SurfaceArrays& a = s.arrays;
    std::size_t n = a.vertex_count();
    auto bad = [&](const char* what) {
      error = "mesh '" + mesh.name + "': surface '" + s.name + "' has " + what +
              " arrays of another length than its positions";
      return false;
    };
    if (!a.normals.empty() && a.normals.size() != n) return bad("normal");
    if (!a.tangents.empty() && a.tangents.size() != n) return bad("tangent");
    if (!a.colors.empty() && a.colors.size() != n) return bad("colour");
    if (!a.uv.empty() && a.uv.size() != n) return bad("uv");
    if (!a.uv2.empty() && a.uv2.size() != n) return bad("uv2");
    // glTF 2.0 allows only finite numbers, and colours within 0..1.
    auto out_of_rule = [&](const std::string& what) {
      error = "mesh '" + mesh.name + "': surface '" + s.name + "' has " + what;
      return false;
    };
    auto finite = [](const auto& values) {
      for (const auto& v : values)
        for (int c = 0; c < v.length(); ++c)
          if (!std::isfinite(v[c])) return false;
      return true;
    };
    if (!finite(a.positions)) return out_of_rule("a position that is not a finite number");
    if (!finite(a.normals)) return out_of_rule("a normal that is not a finite number");
    if (!finite(a.tangents)) return out_of_rule("a tangent that is not a finite number");
    if (!finite(a.uv) || !finite(a.uv2)) return out_of_rule("a texture coordinate that is not a finite number");
    for (const auto& c : a.colors)
      for (int k = 0; k < 4; ++k)
        if (!(c[k] >= 0.0f && c[k] <= 1.0f))
          return out_of_rule("a vertex colour outside 0..1 (" + std::to_string(c[k]) + ")");
    if (a.indices.size() % 3 != 0 || (a.indices.empty() && n % 3 != 0)) {
      error = "mesh '" + mesh.name + "': surface '" + s.name + "' is not made of whole triangles";
      return false;
    }
    for (std::uint32_t i : a.indices)
      if (i >= n) {
        error = "mesh '" + mesh.name + "': surface '" + s.name + "' has an index past its vertices";
        return false;
      }
    for (std::size_t l = 0; l < s.lods.size(); ++l) {
      const SurfaceLod& lod = s.lods[l];
      // Levels are numbered from 1 in messages: the first entry of lods is level 1.
      const std::string level = "level of detail " + std::to_string(l + 1);
      if (lod.indices.empty() || lod.indices.size() % 3 != 0)
        return out_of_rule("a " + level + " that is not made of whole triangles");
      for (std::uint32_t i : lod.indices)
        if (i >= n) return out_of_rule("a " + level + " with an index past its vertices");
      if (!std::isfinite(lod.error) || lod.error < 0.0f) return out_of_rule("a " + level + " without a valid error");
    }
    return true;
  }

  // --- nodes ---
  int node_for(const Node& n) {
    json j = json::object();
    if (!n.name().empty()) j["name"] = n.name();
    if (const auto* n3 = dynamic_cast<const Node3D*>(&n)) {
      const Transform3D& t = n3->transform();
      if (!is_identity(t.basis)) {
        // glm stores matrices column by column, the order glTF expects, so the 16 floats can be
        // written straight through.
        glm::mat4 m = t.to_mat4();
        j["matrix"] = vec_json(&m[0][0], 16);
      } else if (t.origin != glm::vec3(0.0f)) {
        j["translation"] = vec_json(&t.origin[0], 3);
      }
    }
    if (const auto* mi = dynamic_cast<const MeshInstance3D*>(&n); mi && mi->mesh()) {
      int m = mesh_for(mi->mesh());
      // Only -1 is a failure; -2 leaves the node without a mesh but keeps it, along with its name,
      // transform and children.
      if (m == -1) return -1;
      if (m >= 0) j["mesh"] = m;
    }
    int index = push("nodes", std::move(j));
    json kids = json::array();
    for (const auto& c : n.children()) {
      int k = node_for(*c);
      if (k < 0) return -1;
      kids.push_back(k);
    }
    // The node is looked up again by index because the children's pushes may have reallocated the
    // array, which would leave an earlier reference dangling.
    if (!kids.empty()) doc["nodes"][index]["children"] = std::move(kids);
    return index;
  }

  std::vector<std::uint8_t> finish() {
    // Padded before the length is recorded, so that the buffer's byteLength equals the length of
    // the binary chunk. A model without binary data gets neither a buffer nor a chunk.
    if (!bin.empty()) {
      while (bin.size() % 4) bin.push_back(0);
      doc["buffers"] = json::array({json{{"byteLength", bin.size()}}});
    }
    // Serialised after the buffer entry is added. The JSON chunk is padded to a multiple of 4 with
    // spaces, which parsers ignore, where the binary chunk uses zeros.
    std::string text = doc.dump();
    while (text.size() % 4) text.push_back(' ');
    std::vector<std::uint8_t> out;
    // Writes the low byte first whatever the host's byte order: 0x46546C67 comes out as 67 6C 54
    // 46, the letters glTF.
    auto u32 = [&](std::uint32_t v) {
      for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
    };
    // A 12-byte file header, then an 8-byte header before each chunk. With 97 bytes of JSON padded
    // to 100 and 36 bytes of binary data, the total is 12 + 8 + 100 + 8 + 36 = 164.
    std::size_t total = 12 + 8 + text.size() + (bin.empty() ? 0 : 8 + bin.size());
    out.reserve(total);
    u32(0x46546C67);  // "glTF"
    u32(2);
    u32(std::uint32_t(total));
    u32(std::uint32_t(text.size()));
    u32(0x4E4F534A);  // "JSON"
    out.insert(out.end(), text.begin(), text.end());
    if (!bin.empty()) {
      u32(std::uint32_t(bin.size()));
      u32(0x004E4942);  // "BIN\0"
      out.insert(out.end(), bin.begin(), bin.end());
    }
    return out;
  }

 private:
  // Indices already handed out, keyed by address: two separate objects with equal contents are
  // written twice. The maps are used for lookup and never iterated, so addresses do not affect the
  // output order. The objects must stay alive while the builder is in use, or a reused address
  // could return the wrong index.
  std::map<std::tuple<int, int, int>, int> samplers_;
  std::map<const Texture*, int> images_;
  std::map<const Texture*, int> textures_;
  std::map<const Material*, int> materials_;
  std::map<const Mesh*, int> meshes_;
};

}  // namespace

// The root itself gets no node entry; it supplies just the scene's name. A childless root still
// yields a file, with an empty node list.
std::optional<std::vector<std::uint8_t>> encode_glb(const Node& root, std::string* error) {
  GlbBuilder b;
  json scene_nodes = json::array();
  for (const auto& c : root.children()) {
    int k = b.node_for(*c);
    if (k < 0) {
      if (error) *error = b.error;
      return std::nullopt;
    }
    scene_nodes.push_back(k);
  }
  json scene = {{"nodes", std::move(scene_nodes)}};
  if (!root.name().empty()) scene["name"] = root.name();
  b.doc["scenes"] = json::array({std::move(scene)});
  b.doc["scene"] = 0;
  if (b.bin.size() > 0xFFFFFFF0u) {
    if (error) *error = "model too large for one glTF binary file";
    return std::nullopt;
  }
  return b.finish();
}

// Nothing is written when encoding fails. The path is put in front of encoding errors here, while
// write_file_atomic reports its own through error.
bool write_glb(const Node& root, const std::string& path, std::string* error) {
  std::string err;
  auto bytes = encode_glb(root, &err);
  if (!bytes) {
    if (error) *error = path + ": " + err;
    return false;
  }
  return write_file_atomic(path, bytes->data(), bytes->size(), error);
}

// Builds a temporary one-level tree and hands it to the overload above. Entries sharing a mesh
// pointer still lead to one mesh in the file, used by several nodes.
bool write_glb(const std::vector<GlbMeshEntry>& meshes, const std::string& path, std::string* error) {
  Node root("Scene");
  for (const auto& e : meshes) {
    auto* mi = root.add_new<MeshInstance3D>(e.name);
    mi->set_mesh(e.mesh);
    mi->set_transform(e.transform);
  }
  return write_glb(root, path, error);
}

}  // namespace eng
