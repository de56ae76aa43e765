/*
 * Turns GLB bytes into a shared model that can be instantiated as node trees, in two stages.
 * read_model checks and parses the bytes and decodes images, and may run on a worker thread;
 * build_model then makes meshes, materials and nodes through GltfBuilder. LoadContext travels
 * through both stages, carrying decoded images and collected warnings, which are logged once the
 * build succeeds. load_gltf keeps finished models in a cache by path and takes over results that
 * read_gltf_ahead started. The cache and the read-ahead map have no lock, so they belong to one
 * thread.
 */
#include "engine/gltf/gltf_loader.h"

#include <cmath>
#include <filesystem>
#include <future>
#include <map>
#include <thread>
#include <unordered_set>

#include <glm/gtc/quaternion.hpp>
#include "engine/gltf/tinygltf_config.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/parallel.h"
#include "engine/core/start_log.h"
#include "engine/gltf/glb_container.h"
#include "engine/gltf/gltf_accessor.h"
#include "engine/io/content_root.h"
#include "engine/resource/material_file.h"
#include "engine/scene3d/mesh_instance_3d.h"
#include "engine/scene3d/tree_copy.h"

namespace eng {
namespace {

// A URI that names a file below the model's folder: relative, no empty or
// ".." segments, no scheme, no backslashes. "." segments name the folder
// they stand in and are dropped ("./x.bin" is "x.bin"). On success `uri` is
// the cleaned name.
bool plain_relative_uri(std::string& uri, std::string* why) {
  if (uri.empty()) {
    *why = "empty";
    return false;
  }
  if (uri[0] == '/') {
    *why = "absolute path";
    return false;
  }
  // Any colon is refused, which covers drive letters such as "C:x" as well as "data:" and other
  // schemes.
  if (uri.find(':') != std::string::npos) {
    *why = "scheme or drive";
    return false;
  }
  // The cast matters where char is signed: without it, UTF-8 bytes from 0x80 up would be negative,
  // compare below 0x20 and be refused as control characters.
  for (char c : uri)
    if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      *why = "forbidden character";
      return false;
    }
  std::string clean;
  std::size_t start = 0;
  // The test is <= so that a trailing slash still yields a last, empty segment: "a/" gives "a" and
  // then "", which is refused. "./tex/./a.png" comes out as "tex/a.png".
  while (start <= uri.size()) {
    std::size_t end = uri.find('/', start);
    if (end == std::string::npos) end = uri.size();
    std::string seg = uri.substr(start, end - start);
    start = end + 1;
    if (seg == ".") continue;
    if (seg.empty() || seg == "..") {
      *why = "climbs out of the model's folder";
      return false;
    }
    clean += (clean.empty() ? "" : "/") + seg;
  }
  // Reached by names made only of "." segments, such as "." or "./.".
  if (clean.empty()) {
    *why = "names no file";
    return false;
  }
  uri = std::move(clean);
  return true;
}

// A URI as it may appear in a message.
std::string uri_text(const std::string& uri) { return "'" + printable(uri) + "'"; }

// What tinygltf's callbacks need: where external files may come from, the
// images decoded so far and the problems met.
struct LoadContext {
  // When false, each external URI is refused, whatever its form.
  bool allow_files = false;
  std::string folder;  // content folder of the model ("" at the top)
  // Decoded images by glTF image index. An index that is missing here had no image or failed to
  // decode, and texture_for warns about it.
  std::map<int, std::shared_ptr<Image>> images;
  std::vector<std::string> refused;  // URIs refused, with the reason
  std::string last_asked;            // the URI of the last presence test
  // Problems that do not stop the load. Parsing, image decoding and GltfBuilder all append here,
  // and build_model logs the list.
  std::vector<std::string> warnings;
  // Embedded images met while parsing, decoded side by side afterwards.
  struct Encoded {
    // Index of the image in the glTF file, kept because the position in `encoded` may differ from
    // it.
    int index;
    std::string name;
    std::vector<unsigned char> bytes;
  };
  std::vector<Encoded> encoded;
};

// Expects a URI already cleaned by plain_relative_uri. With folder "props", "a.bin" becomes
// "props/a.bin"; at the top level the name stays as it is, without a leading slash.
std::string content_rel_for(const LoadContext& ctx, const std::string& uri) {
  return ctx.folder.empty() ? uri : ctx.folder + "/" + uri;
}

// Presence test called by tinygltf. It can only answer yes or no, so the reason for a refusal is
// put in ctx->refused, from where read_model builds its message.
bool fs_file_exists(const std::string& uri, void* user) {
  auto* ctx = static_cast<LoadContext*>(user);
  std::string why, clean = uri;
  // tinygltf asks again for "./" + uri after the plain name: report once.
  bool retry = !ctx->last_asked.empty() && uri == "./" + ctx->last_asked;
  ctx->last_asked = uri;
  if (!ctx->allow_files) {
    if (!retry) ctx->refused.push_back(uri_text(uri) + " (external files are not allowed here)");
    return false;
  }
  // Works on the copy `clean`, so that messages show the URI as the file spelled it while the
  // lookup uses the cleaned name.
  if (!plain_relative_uri(clean, &why)) {
    if (!retry) ctx->refused.push_back(uri_text(uri) + " (" + why + ")");
    return false;
  }
  std::string rel = content_rel_for(*ctx, clean);
  if (ContentRoot::resolve(rel, &why).empty()) {
    if (!retry) ctx->refused.push_back(uri_text(uri) + " (" + why + ")");
    return false;
  }
  if (!ContentRoot::exists(rel)) {
    if (!retry) ctx->refused.push_back(uri_text(uri) + " (no such file)");
    return false;
  }
  return true;
}

// Hands the path back unchanged, so no home folder or environment variable is expanded in a name
// taken from a file.
std::string fs_expand(const std::string& path, void*) { return path; }

// Repeats the URI checks rather than relying on an earlier fs_file_exists call, and cleans the
// name the same way so that both callbacks mean the same file.
bool fs_read(std::vector<unsigned char>* out, std::string* err, const std::string& uri, void* user) {
  auto* ctx = static_cast<LoadContext*>(user);
  std::string why, clean = uri;
  if (!ctx->allow_files || !plain_relative_uri(clean, &why)) {
    *err = "refused";
    return false;
  }
  auto bytes = ContentRoot::read_bytes(content_rel_for(*ctx, clean), err);
  if (!bytes) return false;
  *out = std::move(*bytes);
  return true;
}

bool fs_write(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
  *err = "writing is not supported";
  return false;
}

// Only stores the encoded bytes and reports success, so an undecodable image does not end the
// parse. The bytes are copied because decode_images reads them after the parser has returned. A
// size of zero or less gives an empty buffer.
bool decode_image(tinygltf::Image* image, const int index, std::string* err, std::string* warn, int, int,
                  const unsigned char* bytes, int size, void* user) {
  auto* ctx = static_cast<LoadContext*>(user);
  ctx->encoded.push_back({index, image->name, std::vector<unsigned char>(bytes, bytes + (size > 0 ? size : 0))});
  return true;
}

// Decodes everything decode_image collected. Each parallel job writes only its own slot of
// `images` and `errors`; the shared map and the warning list are filled afterwards on the calling
// thread, in file order.
void decode_images(LoadContext& ctx) {
  if (ctx.encoded.empty()) return;
  const std::uint64_t t0 = ticks_usec();
  std::vector<std::shared_ptr<Image>> images(ctx.encoded.size());
  std::vector<std::string> errors(ctx.encoded.size());
  parallel_for(ctx.encoded.size(), [&](std::size_t i) {
    images[i] = Image::decode(ctx.encoded[i].bytes.data(), ctx.encoded[i].bytes.size(), &errors[i]);
  });
  // Microseconds divided by 1000 give milliseconds.
  StartLog::get().add("model images decoded", double(ticks_usec() - t0) / 1000.0);
  for (std::size_t i = 0; i < images.size(); ++i) {
    const auto& e = ctx.encoded[i];
    if (images[i]) {
      ctx.images[e.index] = std::move(images[i]);
    } else {
      // A broken texture leaves its materials untextured; the model still loads.
      ctx.warnings.push_back("image " + std::to_string(e.index) + " ('" + e.name + "'): " + errors[i]);
    }
  }
  ctx.encoded.clear();
}

// Decodes in a single pass, so "%2541" becomes "%41" and is not decoded again. "a%20b" becomes "a
// b", while an incomplete or non-hex sequence such as "%2" or "%zz" is kept literally.
std::string percent_decode(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    auto hex = [](char c) {
      return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    };
    // `i + 2 < s.size()` keeps both digits inside the string: in "a%2" the sign is at 1 and 3 < 3
    // fails, so it is copied as plain text.
    if (s[i] == '%' && i + 2 < s.size() && hex(s[i + 1]) >= 0 && hex(s[i + 2]) >= 0) {
      out.push_back(char(hex(s[i + 1]) * 16 + hex(s[i + 2])));
      i += 2;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

// Images named by URI (tinygltf leaves them to us): only files below the
// model's folder, read through the content root.
void load_external_images(const tinygltf::Model& model, LoadContext& ctx) {
  for (std::size_t i = 0; i < model.images.size(); ++i) {
    const auto& im = model.images[i];
    // Images with a buffer view were already handled by decode_images. One that failed there is
    // skipped here too, and so is not reported twice.
    if (ctx.images.count(int(i)) || im.uri.empty() || im.bufferView >= 0) continue;
    // Decoding comes before the path checks, so "%2e%2e/x" is judged as "../x" and refused.
    std::string uri = percent_decode(im.uri), why;
    if (!ctx.allow_files) {
      ctx.warnings.push_back("image " + std::to_string(i) + ": refused URI " + uri_text(uri) +
                             " (external files are not allowed here)");
      continue;
    }
    std::string clean = uri;
    // The order counts: plain_relative_uri rewrites `clean`, and resolve and the read below then
    // use the cleaned name. Either check leaves its reason in `why`.
    if (!plain_relative_uri(clean, &why) || ContentRoot::resolve(content_rel_for(ctx, clean), &why).empty()) {
      ctx.warnings.push_back("image " + std::to_string(i) + ": refused URI " + uri_text(uri) + " (" + why + ")");
      continue;
    }
    std::string err;
    auto bytes = ContentRoot::read_bytes(content_rel_for(ctx, clean), &err);
    if (!bytes) {
      ctx.warnings.push_back("image " + std::to_string(i) + ": " + err);
      continue;
    }
    auto img = Image::decode(bytes->data(), bytes->size(), &err);
    if (!img) {
      ctx.warnings.push_back("image " + std::to_string(i) + " (" + uri_text(uri) + "): " + err);
      continue;
    }
    ctx.images[int(i)] = std::move(img);
  }
}

// True for an empty vector as well, so callers test the size separately before using elements.
bool finite(const std::vector<double>& v) {
  for (double d : v)
    if (!std::isfinite(d)) return false;
  return true;
}

// Returns null for a value that is not an object or lacks the key, so optional extras can be
// looked up without testing their type first.
const tinygltf::Value* member(const tinygltf::Value& v, const char* key) {
  if (!v.IsObject() || !v.Has(key)) return nullptr;
  return &v.Get(key);
}

const tinygltf::Value* extension(const tinygltf::ExtensionMap& m, const char* key) {
  auto it = m.find(key);
  return it == m.end() ? nullptr : &it->second;
}

// Reads up to n numbers of an array value; returns how many were read.
int numbers(const tinygltf::Value* v, float* out, int n) {
  if (!v || !v->IsArray()) return 0;
  int k = 0;
  for (int i = 0; i < n && i < int(v->ArrayLen()); ++i) {
    const auto& e = v->Get(i);
    if (!e.IsNumber()) return k;
    double d = e.GetNumberAsDouble();
    if (!std::isfinite(d)) return k;
    out[k++] = float(d);
  }
  return k;
}

}  // namespace

// Turns a parsed tinygltf model into meshes, materials and a node tree.
class GltfBuilder {
 public:
  // Keeps references to the model and the context, so both must outlive the builder. `source` is
  // used only in texture names.
  GltfBuilder(const tinygltf::Model& m, LoadContext& ctx, std::string source)
      : m_(m), ctx_(ctx), source_(std::move(source)) {}

  // Walks the nodes, which pulls in meshes, which pull in materials and textures. The model's
  // lists are therefore filled afterwards and hold only what some node reaches, in file order; a
  // mesh that no node uses is never read or checked. On failure it returns null with the reason in
  // `error`, which must not be null.
  std::shared_ptr<GltfModel> build(const std::string& root_name, const std::string& path, std::string* error) {
    auto model = std::make_shared<GltfModel>();
    model->path_ = path;
    model->root_ = std::make_unique<Node3D>(root_name);
    meshes_.assign(m_.meshes.size(), nullptr);
    materials_.assign(m_.materials.size(), nullptr);
    if (!build_nodes(*model->root_, error)) return nullptr;
    for (auto& mesh : meshes_)
      if (mesh) model->meshes_.push_back(mesh);
    for (auto& mat : materials_)
      if (mat) model->materials_.push_back(mat);
    return model;
  }

 private:
  // Returns false so that a caller can set the message and leave in one statement.
  bool fail(std::string* error, const std::string& what) {
    *error = what;
    return false;
  }

  // Builds the tree below `root` depth first without recursion, so deep nesting in a file cannot
  // exhaust the call stack.
  bool build_nodes(Node3D& root, std::string* error) {
    std::vector<int> tops;
    if (!m_.scenes.empty()) {
      // A negative defaultScene means that none was named; the first scene is then used.
      int s = m_.defaultScene >= 0 ? m_.defaultScene : 0;
      if (std::size_t(s) >= m_.scenes.size()) return fail(error, "the default scene does not exist");
      tops = m_.scenes[std::size_t(s)].nodes;
    } else {
      // No scene: every node that is nobody's child is a top node.
      std::vector<bool> is_child(m_.nodes.size(), false);
      for (const auto& n : m_.nodes)
        for (int c : n.children)
          if (c >= 0 && std::size_t(c) < is_child.size()) is_child[std::size_t(c)] = true;
      for (std::size_t i = 0; i < m_.nodes.size(); ++i)
        if (!is_child[i]) tops.push_back(int(i));
    }
    // Explicit stack; each node may appear once (no cycles, no sharing).
    std::vector<bool> used(m_.nodes.size(), false);
    std::vector<std::pair<int, Node*>> stack;
    // Pushed in reverse so that nodes are popped in file order: for tops {4, 7} the stack receives
    // 7 and then 4, and 4 comes off first. The children below are pushed the same way.
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) stack.emplace_back(*it, &root);
    while (!stack.empty()) {
      auto [index, parent] = stack.back();
      stack.pop_back();
      // Scene and child lists hold raw numbers from the file, so each index is checked here,
      // before it is used to look up anything.
      if (index < 0 || std::size_t(index) >= m_.nodes.size())
        return fail(error, "node " + std::to_string(index) + " does not exist");
      if (used[std::size_t(index)])
        return fail(error, "node " + std::to_string(index) + " appears twice in the node hierarchy");
      used[std::size_t(index)] = true;
      std::unique_ptr<Node3D> node;
      if (!make_node(index, &node, error)) return false;
      // The parent takes ownership. The plain pointer it returns serves as the parent of the
      // children pushed next.
      Node* added = parent->add_child(std::move(node));
      const auto& kids = m_.nodes[std::size_t(index)].children;
      for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.emplace_back(*it, added);
    }
    return true;
  }

  // Makes one node without its children. Expects an index that build_nodes has already checked.
  bool make_node(int index, std::unique_ptr<Node3D>* out, std::string* error) {
    const tinygltf::Node& n = m_.nodes[std::size_t(index)];
    std::string what = "node " + std::to_string(index) + " ('" + n.name + "')";
    Transform3D t;
    // A full matrix takes precedence over separate translation, rotation and scale. An array of
    // any other size is ignored, and the separate values are used.
    if (n.matrix.size() == 16) {
      if (!finite(n.matrix)) return fail(error, what + " has a non-finite matrix");
      glm::mat4 mat;
      // glTF stores matrices column by column, as glm does: element 12 goes to mat[3][0], the x
      // translation.
      for (int i = 0; i < 16; ++i) mat[i / 4][i % 4] = float(n.matrix[std::size_t(i)]);
      t = Transform3D(mat);
    } else {
      if (!finite(n.translation) || !finite(n.rotation) || !finite(n.scale))
        return fail(error, what + " has a non-finite transform");
      // Defaults are no translation, unit scale and the identity rotation; an array of the wrong
      // length leaves its default in place.
      glm::vec3 tr(0.0f), sc(1.0f);
      glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
      if (n.translation.size() == 3) tr = {n.translation[0], n.translation[1], n.translation[2]};
      if (n.scale.size() == 3) sc = {n.scale[0], n.scale[1], n.scale[2]};
      if (n.rotation.size() == 4) {
        // glTF orders a quaternion x, y, z, w while this constructor takes w first, hence index 3
        // at the front.
        q = glm::quat(float(n.rotation[3]), float(n.rotation[0]), float(n.rotation[1]), float(n.rotation[2]));
        float len = glm::length(q);
        // mat3_cast expects a unit quaternion, so the length is divided out. An all-zero rotation
        // becomes the identity instead of dividing by zero.
        q = len > 0.0f ? q / len : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
      }
      glm::mat3 basis = glm::mat3_cast(q);
      // Scaling the columns equals rotation times scale, so a point is scaled first, then rotated,
      // then moved, as glTF requires.
      basis[0] *= sc.x;
      basis[1] *= sc.y;
      basis[2] *= sc.z;
      t = Transform3D(basis, tr);
    }
    if (n.mesh >= 0) {
      std::shared_ptr<Mesh> mesh;
      if (!mesh_for(n.mesh, &mesh, error)) return false;
      auto mi = std::make_unique<MeshInstance3D>(n.name);
      mi->set_mesh(std::move(mesh));
      *out = std::move(mi);
    } else {
      *out = std::make_unique<Node3D>(n.name);
    }
    (*out)->set_transform(t);
    return true;
  }

  // Builds a mesh on first use and returns the same object to each later node that names it.
  // Expects index >= 0, which make_node tests.
  bool mesh_for(int index, std::shared_ptr<Mesh>* out, std::string* error) {
    if (std::size_t(index) >= m_.meshes.size())
      return fail(error, "mesh " + std::to_string(index) + " does not exist");
    if (meshes_[std::size_t(index)]) {
      *out = meshes_[std::size_t(index)];
      return true;
    }
    const tinygltf::Mesh& gm = m_.meshes[std::size_t(index)];
    auto mesh = std::make_shared<Mesh>();
    mesh->name = gm.name;
    for (std::size_t p = 0; p < gm.primitives.size(); ++p) {
      std::string what = "mesh " + std::to_string(index) + " ('" + gm.name + "') primitive " + std::to_string(p);
      const tinygltf::Primitive& prim = gm.primitives[p];
      // A negative mode stands for a primitive that gives none, which glTF defines as triangles.
      int mode = prim.mode < 0 ? TINYGLTF_MODE_TRIANGLES : prim.mode;
      if (mode != TINYGLTF_MODE_TRIANGLES && mode != TINYGLTF_MODE_TRIANGLE_STRIP &&
          mode != TINYGLTF_MODE_TRIANGLE_FAN) {
        ctx_.warnings.push_back(what + ": points and lines are not drawn; skipped");
        continue;
      }
      SurfaceArrays arrays;
      if (!read_primitive(prim, mode, &arrays, what, error)) return false;
      std::shared_ptr<Material> material;
      if (prim.material >= 0) {
        // Whether the primitive has colours is asked here because `arrays` is moved into the
        // surface further down. Without a material index the surface gets a null material.
        if (!material_for(prim.material, !arrays.colors.empty(), &material, error)) return false;
      }
      std::string surface_name;
      if (const auto* nm = member(prim.extras, "name"); nm && nm->IsString()) surface_name = nm->Get<std::string>();
      Surface& surface = mesh->add_surface(std::move(arrays), std::move(material), std::move(surface_name));
      // Runs after the arrays have moved into the surface, since the levels are checked against
      // the vertex count of surface.arrays.
      read_lods(prim, surface, what);
    }
    // Stored only once all primitives have been read, so a half-built mesh never ends up in the
    // table.
    meshes_[std::size_t(index)] = mesh;
    *out = std::move(mesh);
    return true;
  }

  // The levels of detail the content build stored in the primitive's extras
  // ("lods": [{"indices": accessor, "error": e}, ...], coarser and coarser;
  // "lods_made": true, also when there are none). A level that cannot be
  // used costs the stored levels only: the renderer then makes them itself.
  void read_lods(const tinygltf::Primitive& prim, Surface& s, const std::string& what) {
    // Three outcomes: valid levels set lods_known, "lods_made" alone sets it with no levels, and
    // anything else leaves it false.
    const tinygltf::Value* levels = member(prim.extras, "lods");
    if (!levels) {
      const tinygltf::Value* made = member(prim.extras, "lods_made");
      s.lods_known = made && made->IsBool() && made->Get<bool>();
      return;
    }
    // Drops the levels accepted so far too, so a surface has either the complete stored chain or
    // none. Levels are counted from 1 in the message.
    auto refuse = [&](std::size_t level, const std::string& problem) {
      ctx_.warnings.push_back(what + ": level of detail " + std::to_string(level + 1) + ": " + problem +
                              "; its levels are made at run time instead");
      s.lods.clear();
      s.lods_known = false;
    };
    if (!levels->IsArray()) return refuse(0, "\"lods\" is not an array");
    const std::size_t n = s.arrays.vertex_count();
    float coarsest = 0.0f;
    for (std::size_t l = 0; l < levels->ArrayLen(); ++l) {
      const tinygltf::Value& v = levels->Get(int(l));
      const tinygltf::Value* acc = member(v, "indices");
      const tinygltf::Value* err = member(v, "error");
      if (!acc || !acc->IsInt()) return refuse(l, "no index accessor");
      if (!err || !err->IsNumber()) return refuse(l, "no error");
      SurfaceLod lod;
      lod.error = float(err->GetNumberAsDouble());
      // Errors may repeat but not fall: 0.01, 0.05, 0.05 passes, while 0.04 after 0.05 is refused.
      // As `coarsest` starts at 0, a negative first error is refused as well.
      if (!std::isfinite(lod.error) || lod.error < coarsest)
        return refuse(l, "its error is not a number at least that of the level before");
      std::string e;
      if (!gltf::read_indices(m_, acc->GetNumberAsInt(), &lod.indices, &e)) return refuse(l, e);
      if (lod.indices.empty() || lod.indices.size() % 3 != 0) return refuse(l, "not made of whole triangles");
      // The levels share the surface's vertices, so each index must be below n.
      for (std::uint32_t i : lod.indices)
        if (i >= n) return refuse(l, "index " + std::to_string(i) + " is past its " + std::to_string(n) + " vertices");
      coarsest = lod.error;
      s.lods.push_back(std::move(lod));
    }
    // An empty "lods" array also gets here and counts as known, with no levels.
    s.lods_known = true;
  }

  // Reads one vertex attribute into glm vectors. A missing attribute is a success that leaves
  // `out` empty, so required ones must be tested by the caller. Passing SIZE_MAX as `count`
  // switches off the comparison with the number of positions.
  template <class V>
  bool read_attribute(const tinygltf::Primitive& prim, const char* name, int min_n, int max_n,
                      std::size_t count, std::vector<V>* out, const std::string& what, std::string* error) {
    auto it = prim.attributes.find(name);
    if (it == prim.attributes.end()) return true;
    std::vector<float> f;
    int n = 0;
    if (!gltf::read_floats(m_, it->second, &f, &n, error)) return fail(error, what + " " + name + ": " + *error);
    if (n < min_n || n > max_n)
      return fail(error, what + ": " + name + " has " + std::to_string(n) + " components");
    // n is at least min_n here, so the division is by a positive number: 12 floats with 3
    // components make 4 elements.
    std::size_t c = f.size() / std::size_t(n);
    if (count != SIZE_MAX && c != count)
      return fail(error, what + ": " + name + " has " + std::to_string(c) + " elements, POSITION has " +
                             std::to_string(count));
    // Number of floats in V, for example 3 for glm::vec3; it relies on V being nothing but packed
    // floats.
    constexpr int dim = sizeof(V) / sizeof(float);
    out->resize(c);
    for (std::size_t i = 0; i < c; ++i) {
      V v(0.0f);
      if constexpr (dim == 4) v[3] = 1.0f;  // colours without alpha are opaque
      // Copies the components that both sides have. A COLOR_0 with 3 components fills r, g and b,
      // and alpha keeps the 1 set above.
      for (int k = 0; k < n && k < dim; ++k) v[k] = f[i * n + k];
      (*out)[i] = v;
    }
    return true;
  }

  // Fills the arrays of one surface and converts strips and fans to plain triangle lists.
  // Positions come first because their count is the measure for the other attributes and for the
  // indices.
  bool read_primitive(const tinygltf::Primitive& prim, int mode, SurfaceArrays* a, const std::string& what,
                      std::string* error) {
    // Tested here because read_attribute accepts a missing attribute.
    if (prim.attributes.find("POSITION") == prim.attributes.end())
      return fail(error, what + " has no POSITION attribute");
    if (!read_attribute(prim, "POSITION", 3, 3, SIZE_MAX, &a->positions, what, error)) return false;
    std::size_t n = a->positions.size();
    for (const auto& p : a->positions)
      if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
        return fail(error, what + ": POSITION holds a non-finite value");
    if (!read_attribute(prim, "NORMAL", 3, 3, n, &a->normals, what, error) ||
        !read_attribute(prim, "TANGENT", 4, 4, n, &a->tangents, what, error) ||
        !read_attribute(prim, "COLOR_0", 3, 4, n, &a->colors, what, error) ||
        !read_attribute(prim, "TEXCOORD_0", 2, 2, n, &a->uv, what, error) ||
        !read_attribute(prim, "TEXCOORD_1", 2, 2, n, &a->uv2, what, error))
      return false;
    if (prim.indices >= 0) {
      if (!gltf::read_indices(m_, prim.indices, &a->indices, error)) return fail(error, what + ": " + *error);
      // Done before strips and fans are expanded, so the triangles built below contain only
      // checked indices.
      for (std::uint32_t i : a->indices)
        if (i >= n) return fail(error, what + ": index " + std::to_string(i) + " is past its " +
                                           std::to_string(n) + " vertices");
    }
    if (mode != TINYGLTF_MODE_TRIANGLES) {
      std::vector<std::uint32_t> src = a->indices;
      // A strip or fan without indices uses its vertices in order, 0 to n - 1.
      if (src.empty())
        for (std::uint32_t i = 0; i < n; ++i) src.push_back(i);
      std::vector<std::uint32_t> tris;
      // Each vertex from the third on closes one triangle. Indices 0, 1, 2, 3 give {0,1,2} and
      // {0,2,3} as a fan, and {0,1,2} and {2,1,3} as a strip. Odd strip steps swap the first two
      // corners because the winding would otherwise flip on every second triangle.
      for (std::size_t i = 2; i < src.size(); ++i) {
        if (mode == TINYGLTF_MODE_TRIANGLE_FAN) {
          tris.insert(tris.end(), {src[0], src[i - 1], src[i]});
        } else if (i % 2 == 0) {
          tris.insert(tris.end(), {src[i - 2], src[i - 1], src[i]});
        } else {
          tris.insert(tris.end(), {src[i - 1], src[i - 2], src[i]});
        }
      }
      a->indices = std::move(tris);
    } else {
      // Without indices the vertices themselves form the list, so their count must divide by 3: 7
      // is refused, 6 makes two triangles.
      std::size_t count = a->indices.empty() ? n : a->indices.size();
      if (count % 3 != 0) return fail(error, what + ": triangle list of " + std::to_string(count) + " vertices");
    }
    return true;
  }

  // Returns null with a warning when there is no usable image; the material is then built without
  // that texture.
  std::shared_ptr<Texture> texture_for(int index, bool srgb) {
    if (index < 0 || std::size_t(index) >= m_.textures.size()) {
      ctx_.warnings.push_back("texture " + std::to_string(index) + " does not exist");
      return nullptr;
    }
    // srgb is part of the key because it is a property of the Texture object: one glTF texture
    // used both as colour and as normal map needs two objects, made from the same decoded image.
    auto key = std::make_pair(index, srgb);
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
    const tinygltf::Texture& gt = m_.textures[std::size_t(index)];
    std::shared_ptr<Texture> tex;
    auto img = ctx_.images.find(gt.source);
    if (img != ctx_.images.end()) {
      tex = Texture::from_image(img->second);
      tex->srgb = srgb;
      const auto& im = m_.images[std::size_t(gt.source)];
      tex->path = source_ + "#" + (im.name.empty() ? "image" + std::to_string(gt.source) : im.name);
      if (gt.sampler >= 0 && std::size_t(gt.sampler) < m_.samplers.size()) {
        const auto& s = m_.samplers[std::size_t(gt.sampler)];
        tex->filter = s.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST ? Texture::Filter::Nearest : Texture::Filter::Linear;
        // Nearest and linear are the two minification filters without mipmaps; any other value,
        // including none given, turns them on.
        tex->mipmaps = s.minFilter != TINYGLTF_TEXTURE_FILTER_NEAREST && s.minFilter != TINYGLTF_TEXTURE_FILTER_LINEAR;
        tex->repeat = s.wrapS != TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE;
      }
    } else {
      ctx_.warnings.push_back("texture " + std::to_string(index) + " has no decoded image");
    }
    // A null result is stored too, so a texture without an image is reported once for each srgb
    // variant rather than by every material.
    textures_[key] = tex;
    return tex;
  }

  // Builds a material on first use and returns the shared object after that. `has_colors` belongs
  // to the primitive that asks, so it can still change a material built earlier.
  bool material_for(int index, bool has_colors, std::shared_ptr<Material>* out, std::string* error) {
    if (std::size_t(index) >= m_.materials.size())
      return fail(error, "material " + std::to_string(index) + " does not exist");
    auto& slot = materials_[std::size_t(index)];
    if (!slot) {
      const tinygltf::Material& gm = m_.materials[std::size_t(index)];
      // A shared material file named by the model: the same object every
      // model that names it gets.
      if (const auto* mf = member(gm.extras, "material_file"); mf && mf->IsString()) {
        std::string err;
        if (auto shared = load_material_file(mf->Get<std::string>(), &err)) {
          slot = shared;
          *out = slot;
          return true;
        }
        // If the named file cannot be loaded, the material is built from the glTF values below
        // instead.
        ctx_.warnings.push_back("material '" + gm.name + "': " + err);
      }
      auto mat = std::make_shared<StandardMaterial>();
      mat->name = gm.name;
      mat->double_sided = gm.doubleSided;
      const auto& pbr = gm.pbrMetallicRoughness;
      // A factor of the wrong length or with a non-finite value is passed over, and the
      // StandardMaterial default stays.
      if (pbr.baseColorFactor.size() == 4 && finite(pbr.baseColorFactor))
        mat->albedo = {pbr.baseColorFactor[0], pbr.baseColorFactor[1], pbr.baseColorFactor[2],
                       pbr.baseColorFactor[3]};
      if (std::isfinite(pbr.roughnessFactor)) mat->roughness = float(pbr.roughnessFactor);
      if (std::isfinite(pbr.metallicFactor)) mat->metallic = float(pbr.metallicFactor);
      if (pbr.baseColorTexture.index >= 0) {
        // Base colour is sRGB data and normal maps are linear, hence true here and false for the
        // normal texture.
        mat->albedo_texture = texture_for(pbr.baseColorTexture.index, true);
        read_texture_scale(pbr.baseColorTexture.extensions, mat.get());
      }
      if (gm.normalTexture.index >= 0) {
        mat->normal_texture = texture_for(gm.normalTexture.index, false);
        if (std::isfinite(gm.normalTexture.scale)) mat->normal_scale = float(gm.normalTexture.scale);
        // The material has a single uv_scale, so the normal map's scale counts only when there is
        // no base colour texture to set it.
        if (pbr.baseColorTexture.index < 0) read_texture_scale(gm.normalTexture.extensions, mat.get());
      }
      if (gm.emissiveFactor.size() == 3 && finite(gm.emissiveFactor))
        mat->emission = {gm.emissiveFactor[0], gm.emissiveFactor[1], gm.emissiveFactor[2]};
      if (const auto* es = extension(gm.extensions, "KHR_materials_emissive_strength")) {
        float e;
        // `e` is assigned inside the condition, after the type test, and is used only if it is
        // finite as a float.
        if (const auto* v = member(*es, "emissiveStrength"); v && v->IsNumber() && std::isfinite(e = float(v->GetNumberAsDouble())))
          mat->emission_energy = e;
      }
      mat->unshaded = extension(gm.extensions, "KHR_materials_unlit") != nullptr;
      if (gm.alphaMode == "BLEND") {
        mat->transparent = true;
      } else if (gm.alphaMode == "MASK") {
        // 0.5 is the cutoff glTF uses by default; it replaces a non-finite one.
        mat->alpha_scissor = std::isfinite(gm.alphaCutoff) ? float(gm.alphaCutoff) : 0.5f;
      }
      // glTF multiplies the base colour by COLOR_0 wherever it is given.
      mat->vertex_color_as_albedo = has_colors;
      float s[3];
      // Comes after the texture transforms and so overrides them, but only if all three numbers
      // are valid.
      if (numbers(member(gm.extras, "uv_scale"), s, 3) == 3) mat->uv_scale = {s[0], s[1], s[2]};
      if (const auto* w = member(gm.extras, "world_triplanar"); w && w->IsBool()) mat->world_triplanar = w->Get<bool>();
      slot = std::move(mat);
    } else if (has_colors && slot->kind() == Material::Kind::Standard && slot->source_file.empty()) {
      static_cast<StandardMaterial&>(*slot).vertex_color_as_albedo = true;
    }
    *out = slot;
    return true;
  }

  // Takes over only the scale of the transform, and only when both numbers are valid; uv_scale.z
  // is not touched.
  static void read_texture_scale(const tinygltf::ExtensionMap& ext, StandardMaterial* mat) {
    const auto* tt = extension(ext, "KHR_texture_transform");
    float s[2];
    if (tt && numbers(member(*tt, "scale"), s, 2) == 2) {
      mat->uv_scale.x = s[0];
      mat->uv_scale.y = s[1];
    }
  }

  const tinygltf::Model& m_;
  LoadContext& ctx_;
  std::string source_;
  // Same length and order as the glTF arrays; null marks an entry that has not been built.
  // materials_ works the same way.
  std::vector<std::shared_ptr<Mesh>> meshes_;
  std::vector<std::shared_ptr<Material>> materials_;
  std::map<std::pair<int, bool>, std::shared_ptr<Texture>> textures_;
};

// Copies the tree, so each caller owns its own nodes and the model's tree stays as loaded. The
// cast relies on the copied root having the type of root_, Node3D.
std::unique_ptr<Node3D> GltfModel::instantiate() const {
  auto copy = copy_tree(*root_);
  return std::unique_ptr<Node3D>(static_cast<Node3D*>(copy.release()));
}

namespace {

// A file read and parsed, its images decoded: the part of a load that needs
// only the bytes and the content root, so that it may run on a worker
// thread. Materials, textures and the node tree come after, in build_model.
struct ParsedModel {
  LoadContext ctx;
  tinygltf::Model model;
  std::string error;  // not empty: the load failed ("<name>: <problem>")
};

// Never returns null: failures are carried in `error`, which lets a worker pass them on through a
// future.
std::unique_ptr<ParsedModel> read_model(const std::uint8_t* data, std::size_t size, const std::string& name,
                                        bool allow_files, const std::string& folder) {
  auto parsed = std::make_unique<ParsedModel>();
  // Moves `parsed` out, so its result has to be returned at once and `parsed` not touched
  // afterwards.
  auto fail = [&](const std::string& what) {
    parsed->error = name + ": " + what;
    return std::move(parsed);
  };
  std::size_t json_size = 0;
  std::string why;
  // The parser takes the size as unsigned; a larger value would be cut off by the cast below.
  if (size > 0xFFFFFFF0u) return fail("file too large");
  // The container is checked before tinygltf sees any byte of it.
  if (!gltf::check_glb(data, size, &json_size, &why)) return fail(why);

  LoadContext& ctx = parsed->ctx;
  ctx.allow_files = allow_files;
  ctx.folder = folder;
  tinygltf::Model& model = parsed->model;
  tinygltf::TinyGLTF loader;
  // The callbacks keep a pointer to ctx. It lives inside the heap object, so its address stays the
  // same when the unique_ptr is moved.
  loader.SetImageLoader(&decode_image, &ctx);
  loader.SetFsCallbacks(tinygltf::FsCallbacks{&fs_file_exists, &fs_expand, &fs_read, &fs_write, &ctx});
  loader.SetPreserveImageChannels(true);
  std::string err, warn;
  bool ok = false;
  try {
    // The base folder is empty because the callbacks add ctx.folder themselves.
    ok = loader.LoadBinaryFromMemory(&model, &err, &warn, data, unsigned(size), "", tinygltf::REQUIRE_VERSION);
  } catch (const std::exception& e) {
    err = e.what();
    ok = false;
  }
  if (ok) decode_images(ctx);
  std::string refused;
  for (const auto& r : ctx.refused) refused += (refused.empty() ? "" : ", ") + r;
  if (!ok) {
    while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
    // tinygltf's own words for a refused file ("File not found") would only
    // contradict the reason.
    if (!refused.empty()) return fail("refused URI " + refused);
    return fail(err.empty() ? "malformed glTF" : err);
  }
  // The parser accepted the file despite a refused URI, so the refusal becomes a warning and the
  // load goes on.
  if (!refused.empty()) ctx.warnings.push_back("refused URI " + refused);
  load_external_images(model, ctx);
  return parsed;
}

// Second stage of a load. It adds to the warnings in `parsed`, so each ParsedModel is meant to be
// built once. `error` may be null.
std::shared_ptr<GltfModel> build_model(ParsedModel& parsed, const std::string& name, const std::string& path,
                                       std::string* error) {
  auto fail = [&](const std::string& what) -> std::shared_ptr<GltfModel> {
    if (error) *error = name + ": " + what;
    return nullptr;
  };
  if (!parsed.error.empty()) {
    // Passed on as it is, because read_model has already put the name in front.
    if (error) *error = parsed.error;
    return nullptr;
  }
  LoadContext& ctx = parsed.ctx;
  // The root node is named after the file without folder or extension: "props/lamp.glb" gives
  // "lamp".
  std::string root_name = std::filesystem::path(name).stem().string();
  GltfBuilder builder(parsed.model, ctx, name);
  std::string berr;
  std::shared_ptr<GltfModel> out;
  try {
    out = builder.build(root_name, path, &berr);
  } catch (const std::exception& e) {
    berr = e.what();
    out = nullptr;
  }
  if (!out) return fail(berr);
  for (const auto& w : ctx.warnings) log_warning("gltf: " + name + ": " + w);
  return out;
}

// Runs both stages one after the other on the calling thread, without the cache.
std::shared_ptr<GltfModel> parse(const std::uint8_t* data, std::size_t size, const std::string& name,
                                 bool allow_files, const std::string& folder, const std::string& path,
                                 std::string* error) {
  auto parsed = read_model(data, size, name, allow_files, folder);
  return build_model(*parsed, name, path, error);
}

// A content file read and parsed (see ParsedModel).
std::unique_ptr<ParsedModel> read_content_model(const std::string& content_rel) {
  if (!ContentRoot::is_safe(content_rel)) {
    auto failed = std::make_unique<ParsedModel>();
    failed->error = content_rel + ": not a path inside the content root";
    return failed;
  }
  std::string err;
  auto bytes = ContentRoot::read_bytes(content_rel, &err);
  if (!bytes) {
    auto failed = std::make_unique<ParsedModel>();
    failed->error = err.empty() ? content_rel + ": cannot read" : err;
    return failed;
  }
  // External files are looked up relative to this folder: "props" for "props/lamp.glb", empty for
  // a file at the top.
  std::string folder = std::filesystem::path(content_rel).parent_path().string();
  return read_model(bytes->data(), bytes->size(), content_rel, true, folder);
}

// Holds only models that loaded successfully, and keeps them alive until clear_gltf_cache.
std::map<std::string, std::shared_ptr<const GltfModel>>& cache() {
  static std::map<std::string, std::shared_ptr<const GltfModel>> c;
  return c;
}

// Models being read ahead on a worker thread, by path; only the main thread
// looks at the map, the worker fills the promises.
struct ReadAhead {
  std::map<std::string, std::shared_future<std::shared_ptr<ParsedModel>>> pending;
  std::thread worker;
  // Joins first, because destroying a std::thread that is still joinable ends the program.
  ~ReadAhead() { finish(); }
  void finish() {
    if (worker.joinable()) worker.join();
  }
};

ReadAhead& read_ahead() {
  static ReadAhead r;
  return r;
}

}  // namespace

// An empty content_dir means that external files are refused. The result is not cached and has an
// empty path.
std::shared_ptr<GltfModel> parse_glb(const std::uint8_t* data, std::size_t size, const std::string& name,
                                     const std::string& content_dir, std::string* error) {
  return parse(data, size, name, !content_dir.empty(), content_dir, "", error);
}

// Returns the cached model, or finishes one that was read ahead, or reads the file now. A failure
// is not cached, so the next call tries again.
std::shared_ptr<const GltfModel> load_gltf(const std::string& content_rel, std::string* error) {
  auto it = cache().find(content_rel);
  if (it != cache().end()) return it->second;
  std::shared_ptr<ParsedModel> parsed;
  auto& ahead = read_ahead().pending;
  if (auto p = ahead.find(content_rel); p != ahead.end()) {
    parsed = p->second.get();  // waits while the worker is still at it
    // The entry is used up whether or not the build succeeds; `parsed` keeps the data alive until
    // this function returns.
    ahead.erase(p);
  } else {
    parsed = read_content_model(content_rel);
  }
  auto m = build_model(*parsed, content_rel, content_rel, error);
  if (!m) return nullptr;
  cache()[content_rel] = m;
  return m;
}

void read_gltf_ahead(const std::vector<std::string>& content_rels) {
  ReadAhead& ahead = read_ahead();
  // Waits for the previous batch, so this call can block. It is required: assigning to a
  // std::thread that is still joinable ends the program.
  ahead.finish();
  // Shared with the worker, because the promises must outlive this function.
  auto jobs = std::make_shared<std::vector<std::pair<std::string, std::promise<std::shared_ptr<ParsedModel>>>>>();
  for (const auto& rel : content_rels) {
    // Skips models already loaded or pending. A path listed twice is caught as well, since its
    // first occurrence has just been added to `pending`.
    if (cache().count(rel) || ahead.pending.count(rel)) continue;
    jobs->emplace_back(rel, std::promise<std::shared_ptr<ParsedModel>>());
    ahead.pending[rel] = jobs->back().second.get_future().share();
  }
  if (jobs->empty()) return;
  ahead.worker = std::thread([jobs] {
    parallel_for(jobs->size(), [&](std::size_t i) {
      auto& [rel, promise] = (*jobs)[i];
      std::shared_ptr<ParsedModel> parsed;
      // The exception is turned into a failed ParsedModel so that the promise is still fulfilled
      // and a load_gltf waiting on it gets the message.
      try {
        parsed = read_content_model(rel);
      } catch (const std::exception& e) {
        parsed = std::make_shared<ParsedModel>();
        parsed->error = rel + ": " + e.what();
      }
      promise.set_value(std::move(parsed));
    });
  });
}

// Loads through the cache, so repeated calls share meshes and parse the file once, yet each
// returns a new tree. Null if the load failed.
std::unique_ptr<Node3D> instance_gltf(const std::string& content_rel, std::string* error) {
  auto m = load_gltf(content_rel, error);
  return m ? m->instantiate() : nullptr;
}

// Waits for the worker, then drops results that nobody has loaded; a later load_gltf reads those
// files again.
void end_gltf_read_ahead() {
  read_ahead().finish();
  read_ahead().pending.clear();
}

// Ends the read-ahead first so that no parsed results are left over. Models still held by a
// shared_ptr elsewhere live on, but the next load of their path makes a new object.
void clear_gltf_cache() {
  end_gltf_read_ahead();
  cache().clear();
}

}  // namespace eng
