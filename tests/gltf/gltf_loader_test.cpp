// The loader on its own: what it reads from hand-made files, and how it
// refuses corrupt, truncated and malicious ones with an error naming the
// file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/gltf/gltf_loader.h"
#include "engine/gltf/gltf_writer.h"
#include "engine/io/content_root.h"
#include "engine/scene3d/mesh_instance_3d.h"
#include "tests/gltf/gltf_test_util.h"
#include "tests/support/test_support.h"

namespace {

using gltf_test::make_glb;
using gltf_test::triangle_bin;
using gltf_test::triangle_json;

// Parses from memory under the name models/case.glb, which tests then expect at the start of error
// messages. When no folder is given, a buffer URI is refused instead of being read from disk.
std::shared_ptr<eng::GltfModel> parse(const std::vector<std::uint8_t>& bytes, std::string* err,
                                      const std::string& dir = "") {
  return eng::parse_glb(bytes.data(), bytes.size(), "models/case.glb", dir, err);
}

// The returned pointer is borrowed, so the model must stay alive while it is used. It is null when
// the tree has no mesh instance.
const eng::Mesh* first_mesh(const eng::GltfModel& m) {
  auto* mi = m.root().find_child_of<eng::MeshInstance3D>();
  return mi ? mi->mesh().get() : nullptr;
}

// Content root set to a fresh folder for one test.
class ContentDir {
 public:
  // The old root is saved while the members are initialised, before the body replaces it. The
  // cache is emptied because tests reuse relative paths such as assets/models/kit/broken.glb, and
  // a model cached under another root could answer for this one.
  ContentDir() : dir(test::temp_dir("gltf_content")), saved_(eng::ContentRoot::dir()) {
    eng::ContentRoot::set_dir(dir);
    eng::clear_gltf_cache();
  }
  // Models read from the temporary folder must not stay cached once the old root is back, where
  // the same relative path means a different file.
  ~ContentDir() {
    eng::clear_gltf_cache();
    eng::ContentRoot::set_dir(saved_);
  }
  // Makes missing parent folders and replaces a file that is already there, so a test can rewrite
  // one path many times. The stream is a temporary: it is flushed and closed when the statement
  // ends, before any load that follows.
  void write(const std::string& rel, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(std::filesystem::path(dir + "/" + rel).parent_path());
    std::ofstream(dir + "/" + rel, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  std::string dir;

 private:
  std::string saved_;
};

TEST(GltfLoader, ReadsAHandMadeTriangle) {
  std::string err;
  auto m = parse(make_glb(triangle_json(), triangle_bin()), &err);
  ASSERT_TRUE(m) << err;
  const eng::Mesh* mesh = first_mesh(*m);
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->name, "tri_mesh");
  ASSERT_EQ(mesh->surface_count(), 1u);
  EXPECT_EQ(mesh->surfaces[0].arrays.positions, (std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
  EXPECT_EQ(mesh->surfaces[0].arrays.indices, (std::vector<std::uint32_t>{0, 1, 2}));
  // The fixture refers to no material unless a test passes one in, and the loader must leave the
  // pointer null rather than invent a default.
  EXPECT_FALSE(mesh->surfaces[0].material);
}

TEST(GltfLoader, ReadsTrsTransformsAndNodesWithoutScene) {
  // Node a claims b as its child, so only a and c are left for the top level. Quaternions in glTF
  // are stored x, y, z, w, which makes a's rotation a quarter turn about y.
  std::string json = R"({"asset":{"version":"2.0"},"nodes":[)"
                     R"({"name":"a","translation":[1,2,3],"rotation":[0,0.7071068,0,0.7071068],"scale":[2,2,2],"children":[1]},)"
                     R"({"name":"b"},{"name":"c","matrix":[1,0,0,0,0,1,0,0,0,0,1,0,4,5,6,1]}]})";
  std::string err;
  auto m = parse(make_glb(json), &err);
  ASSERT_TRUE(m) << err;
  // Without a scene, the nodes that are nobody's child are the top nodes.
  ASSERT_EQ(m->root().child_count(), 2u);
  auto* a = dynamic_cast<eng::Node3D*>(m->root().child(0));
  auto* c = dynamic_cast<eng::Node3D*>(m->root().child(1));
  ASSERT_TRUE(a && c);
  EXPECT_EQ(a->name(), "a");
  EXPECT_EQ(a->child(0)->name(), "b");
  // glTF matrices are column-major, so the translation is in the last four numbers: 4, 5, 6, 1.
  EXPECT_EQ(c->position(), glm::vec3(4, 5, 6));
  // 90 degrees about +y, then scale 2: local +x goes to -z, doubled.
  glm::vec3 x = a->transform().xform({1, 0, 0});
  // Traced through: (1, 0, 0) doubles to (2, 0, 0), turns to (0, 0, -2) and moves by (1, 2, 3) to
  // (1, 2, 1). The tolerance absorbs the rounding of 0.7071068.
  EXPECT_NEAR(x.x, 1.0f, 1e-5f);
  EXPECT_NEAR(x.y, 2.0f, 1e-5f);
  EXPECT_NEAR(x.z, 3.0f - 2.0f, 1e-5f);
}

TEST(GltfLoader, ConvertsComponentTypesStripsAndMaterials) {
  // Normalised unsigned-byte colours (vec3) and texture coordinates, a
  // triangle strip without indices, and a material with a texture scale.
  std::vector<std::uint8_t> bin(36 + 16 + 8);
  const float pos[12] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
  std::memcpy(bin.data(), pos, 48);  // 4 positions (48 bytes)
  // The final layout is positions in bytes 0 to 47, colours in 48 to 59, texture coordinates in 60
  // to 67 and the PNG from 68 on. The buffer view offsets in the JSON repeat these numbers, so
  // both must change together.
  bin.resize(48 + 12 + 8);
  const std::uint8_t col[12] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 51, 51, 51};
  std::memcpy(bin.data() + 48, col, 12);
  const std::uint8_t uv[8] = {0, 0, 255, 0, 0, 255, 255, 255};
  std::memcpy(bin.data() + 60, uv, 8);
  std::string json =
      R"({"asset":{"version":"2.0"},"scenes":[{"nodes":[0]}],"nodes":[{"mesh":0}],)"
      R"("meshes":[{"primitives":[{"mode":5,"material":0,"attributes":{"POSITION":0,"COLOR_0":1,"TEXCOORD_0":2}}]}],)"
      R"("materials":[{"name":"M_cedar","doubleSided":true,"alphaMode":"BLEND",)"
      R"("pbrMetallicRoughness":{"baseColorFactor":[0.5,0.5,0.5,0.5],"roughnessFactor":0.3,)"
      R"("baseColorTexture":{"index":0,"extensions":{"KHR_texture_transform":{"scale":[4,8]}}}}}],)"
      R"("textures":[{"source":0}],"images":[{"bufferView":3,"mimeType":"image/png"}],)"
      R"("accessors":[{"bufferView":0,"componentType":5126,"count":4,"type":"VEC3"},)"
      R"({"bufferView":1,"componentType":5121,"normalized":true,"count":4,"type":"VEC3"},)"
      R"({"bufferView":2,"componentType":5121,"normalized":true,"count":4,"type":"VEC2"}],)"
      R"("bufferViews":[{"buffer":0,"byteLength":48},{"buffer":0,"byteOffset":48,"byteLength":12},)"
      R"({"buffer":0,"byteOffset":60,"byteLength":8},{"buffer":0,"byteOffset":68,"byteLength":PNGLEN}],)"
      R"("buffers":[{"byteLength":TOTAL}]})";
  eng::Image img(2, 2, eng::Image::Format::RGB8);
  // One green pixel off the origin, read back at the end, shows that the embedded PNG was decoded
  // with its columns in order.
  img.set_pixel(1, 0, {0, 1, 0, 1});
  auto png = img.encode_png();
  bin.insert(bin.end(), png.begin(), png.end());
  // The PNG's size is known only after encoding, so the JSON carries placeholders. TOTAL must be
  // filled in after the PNG has been appended, or the declared buffer would end before the image
  // does.
  json.replace(json.find("PNGLEN"), 6, std::to_string(png.size()));
  json.replace(json.find("TOTAL"), 5, std::to_string(bin.size()));
  std::string err;
  auto m = parse(make_glb(json, bin), &err);
  ASSERT_TRUE(m) << err;
  const eng::Surface& s = first_mesh(*m)->surfaces[0];
  // A strip of four vertices gives two triangles. The second is read as 2, 1, 3 rather than 1, 2,
  // 3, because every other triangle of a strip runs backwards and would otherwise face the wrong
  // way.
  EXPECT_EQ(s.arrays.indices, (std::vector<std::uint32_t>{0, 1, 2, 2, 1, 3}));
  ASSERT_EQ(s.arrays.colors.size(), 4u);
  // The file stores three components per colour; the missing alpha must come out as 1.
  EXPECT_EQ(s.arrays.colors[1], glm::vec4(0, 1, 0, 1));
  // Normalised bytes are divided by 255, so 51 becomes 0.2.
  EXPECT_NEAR(s.arrays.colors[3].r, 0.2f, 1e-6f);
  EXPECT_EQ(s.arrays.uv[3], glm::vec2(1, 1));
  auto* mat = dynamic_cast<eng::StandardMaterial*>(s.material.get());
  ASSERT_TRUE(mat);
  EXPECT_EQ(mat->name, "M_cedar");
  EXPECT_TRUE(mat->double_sided);
  EXPECT_TRUE(mat->transparent);
  // Nothing in the material's JSON asks for this; the primitive's COLOR_0 attribute is what calls
  // for it.
  EXPECT_TRUE(mat->vertex_color_as_albedo);
  EXPECT_FLOAT_EQ(mat->roughness, 0.3f);
  EXPECT_EQ(mat->albedo, glm::vec4(0.5f));
  // The texture transform has two scale factors only, so the third stays at 1.
  EXPECT_EQ(mat->uv_scale, glm::vec3(4, 8, 1));
  ASSERT_TRUE(mat->albedo_texture && mat->albedo_texture->image());
  EXPECT_EQ(mat->albedo_texture->image()->get_pixel(1, 0), glm::vec4(0, 1, 0, 1));
  // An embedded image has no file of its own, so its texture is identified through the model's
  // name.
  EXPECT_NE(mat->albedo_texture->path.find("models/case.glb"), std::string::npos);
}

// Each case is a valid triangle file spoilt in one way; each must be refused
// with a message naming the file and the problem.
TEST(GltfLoader, RefusesMalformedAndMaliciousFiles) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* message;
  };
  auto bin = triangle_bin();
  // The three arguments land in different places: extra among the top-level members (so it ends
  // with a comma), acc inside accessor 0, and prim inside the primitive (both of these start with
  // one).
  auto tri = [&](const std::string& extra, const std::string& acc = "", const std::string& prim = "") {
    return make_glb(triangle_json(extra, acc, prim), bin);
  };
  // Replaces the first match only. A pattern that is no longer in the fixture fails the test by
  // name, instead of quietly passing on an unspoilt file. EXPECT is used because ASSERT cannot
  // appear in a function that returns a value.
  auto with = [&](std::string json, const std::string& from, const std::string& to) {
    auto at = json.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) json.replace(at, from.size(), to);
    return make_glb(json, bin);
  };
  std::string base = triangle_json();
  std::vector<std::uint8_t> bad_magic = make_glb(base, bin);
  bad_magic[0] = 'x';
  std::vector<std::uint8_t> v1 = make_glb(base, bin);
  // The version is a little-endian 32-bit number at byte 4, so changing its low byte turns 2 into
  // 1.
  v1[4] = 1;
  std::vector<std::uint8_t> long_bin = make_glb(base, bin);
  // The chunk header is the 8 bytes before the data, length first. The low byte goes from 44 to
  // 240, while only 44 bytes follow.
  long_bin[long_bin.size() - bin.size() - 8] = 0xF0;  // BIN chunk length beyond the file
  std::string image_json = triangle_json(R"("images":[{"bufferView":2,"mimeType":"image/png"}],)");
  // Adds buffer view 2, the one the image names. It starts at byte 40 and claims 400 bytes of a
  // 44-byte buffer. The 17 is the length of the replaced text.
  image_json.replace(image_json.find(R"(,"byteLength":6}])"), 17,
                     R"(,"byteLength":6},{"buffer":0,"byteOffset":40,"byteLength":400}])");
  auto image_past_buffer = make_glb(image_json, bin);
  std::string deep = "\"extras\":" + std::string(200, '[') + std::string(200, ']') + ",";

  // The fixture's buffer has 44 bytes: 36 of positions in view 0, then 6 of indices in view 1,
  // then padding. So a view of 6 bytes at 40 would end at 46, four positions need 48 of 36 bytes,
  // and a count of 4000000000 fits 32 bits but its byte size does not. The sparse case reads its
  // index from byte 12, where the second position's x is 1.0; those bits read as an integer are
  // 1065353216.
  const Case cases[] = {
      {"empty file", {}, "empty"},
      {"bad magic", bad_magic, "magic"},
      {"version 1", v1, "version"},
      {"binary chunk longer than the file", long_bin, "binary chunk"},
      {"not JSON", make_glb("{\"asset\": [", bin), "JSON"},
      {"nesting bomb", tri(deep), "nested"},
      {"view past its buffer", with(base, R"("byteOffset":36,"byteLength":6)", R"("byteOffset":40,"byteLength":6)"),
       "buffer view 1 reaches past the end of buffer 0"},
      {"view of a missing buffer", with(base, R"({"buffer":0,"byteOffset":36)", R"({"buffer":3,"byteOffset":36)"),
       "buffer that does not exist"},
      {"buffer longer than the binary chunk", with(base, R"("byteLength":44})", R"("byteLength":4400})"),
       "byteLength"},
      {"accessor past its view", tri("", R"(,"byteOffset":4)"), "accessor 0 reaches past the end of buffer view 0"},
      {"accessor count past its view", with(base, R"("count":3,"type":"VEC3")", R"("count":4,"type":"VEC3")"),
       "reaches past"},
      {"huge count", with(base, R"("count":3,"type":"VEC3")", R"("count":4000000000,"type":"VEC3")"),
       "element count"},
      {"stride smaller than an element",
       with(base, R"("byteOffset":0,"byteLength":36})", R"("byteOffset":0,"byteLength":36,"byteStride":4})"),
       "byte stride"},
      {"missing material", tri("", "", R"(,"material":0)"), "material 0 does not exist"},
      {"matrix accessor", with(base, R"("type":"VEC3")", R"("type":"MAT4")"), "not a scalar or a vector"},
      {"node cycle", with(base, R"({"name":"tri","mesh":0})", R"({"name":"tri","mesh":0,"children":[0]})"),
       "appears twice"},
      {"missing child", with(base, R"({"name":"tri","mesh":0})", R"({"name":"tri","mesh":0,"children":[7]})"),
       "node 7 does not exist"},
      {"missing mesh", with(base, R"("mesh":0)", R"("mesh":5)"), "mesh 5"},
      {"image view past its buffer", image_past_buffer, "buffer view 2 reaches past the end of buffer 0"},
      {"image of a missing view", tri(R"("images":[{"bufferView":9,"mimeType":"image/png"}],)"), "image"},
      {"non-finite transform", with(base, R"("name":"tri",)", R"("name":"tri","translation":[1e999,0,0],)"), ""},
      {"sparse index past the end",
       tri("", R"(,"sparse":{"count":1,"indices":{"bufferView":0,"byteOffset":12,"componentType":5125},)"
               R"("values":{"bufferView":0}})"),
       "sparse index 1065353216 is past the accessor's end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string err;
    auto m = parse(c.bytes, &err);
    EXPECT_FALSE(m);
    // Searching backwards from position 0 can match only at the very start, so this checks a
    // prefix.
    EXPECT_EQ(err.rfind("models/case.glb: ", 0), 0u) << err;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
}

TEST(GltfLoader, IndexPastVerticesIsRefused) {
  auto bin = triangle_bin();
  std::uint16_t bad = 3;  // three vertices: 3 is one past the end
  // Indices start at byte 36 and take two bytes each, so byte 40 is the third one.
  std::memcpy(bin.data() + 40, &bad, 2);
  std::string err;
  EXPECT_FALSE(parse(make_glb(triangle_json(), bin), &err));
  EXPECT_NE(err.find("index 3 is past its 3 vertices"), std::string::npos) << err;
}

TEST(GltfLoader, SparseAccessorReplacesNamedElements) {
  // Values: one position (1, 1, 1) replacing element 2.
  auto bin = triangle_bin();
  const std::uint16_t target = 2;
  const float value[3] = {1, 1, 1};
  std::size_t at = bin.size();
  // Two bytes of index, two of padding, then twelve for the position: the floats start at byte 48,
  // a multiple of four. The buffer grows from 44 to 60 bytes.
  bin.resize(at + 4 + 12);
  std::memcpy(bin.data() + at, &target, 2);
  std::memcpy(bin.data() + at + 4, value, 12);
  std::string json = triangle_json(
      "", R"(,"sparse":{"count":1,"indices":{"bufferView":2,"componentType":5123},"values":{"bufferView":3}})");
  // Appends views 2 and 3, which the sparse block names. The buffer's declared length is raised
  // next, since view 3 ends at byte 60 and would be refused against 44.
  json.replace(json.find(R"(,"byteLength":6}])"), 17,
               R"(,"byteLength":6},{"buffer":0,"byteOffset":44,"byteLength":2},{"buffer":0,"byteOffset":48,"byteLength":12}])");
  json.replace(json.find(R"("byteLength":44})"), 16, R"("byteLength":60})");
  std::string err;
  auto m = parse(make_glb(json, bin), &err);
  ASSERT_TRUE(m) << err;
  // Element 2 was (0, 1, 0) in the dense data, so the value can only have come from the sparse
  // block.
  EXPECT_EQ(first_mesh(*m)->surfaces[0].arrays.positions[2], glm::vec3(1, 1, 1));
}

TEST(GltfLoader, ExternalBuffersOnlyFromBelowTheModelsFolder) {
  ContentDir content;
  auto bin = triangle_bin();
  content.write("assets/models/kit/tri.bin", bin);
  // This file holds the same valid triangle data, so if the loader followed a path to it the model
  // would load and the case would fail.
  content.write("assets/secret.bin", bin);
  // Links inside the root: one to a file beside it, one to a file outside.
  std::string outside = test::temp_dir("gltf_outside") + "/outside.bin";
  std::ofstream(outside, std::ios::binary).write(reinterpret_cast<const char*>(bin.data()), bin.size());
  // A relative link target is resolved from the link's own folder, so this one stays beside the
  // model.
  std::filesystem::create_symlink("tri.bin", content.dir + "/assets/models/kit/same.bin");
  std::filesystem::create_symlink(outside, content.dir + "/assets/models/kit/link.bin");
  std::filesystem::create_directories(content.dir + "/assets/models/kit/sub");
  // Linking a folder gives sub/away/outside.bin, a path with no dot-dot segment that still ends
  // outside the root. Only resolving the real path can tell.
  std::filesystem::create_directory_symlink(std::filesystem::path(outside).parent_path(),
                                            content.dir + "/assets/models/kit/sub/away");
  auto with_uri = [&](const std::string& uri) {
    std::string json = triangle_json();
    json.replace(json.find(R"({"byteLength":44})"), 17, R"({"byteLength":44,"uri":")" + uri + R"("})");
    return make_glb(json);
  };
  struct Case {
    const char* uri;
    const char* why;  // nullptr: loads
  };
  // Escapes are decoded before the check, which is why %2e%2e is reported as a plain dot-dot. A
  // dot-dot segment is refused even where it would come back inside, as in sub/../tri.bin.
  const Case cases[] = {
      {"tri.bin", nullptr},
      {"./tri.bin", nullptr},
      {"././tri.bin", nullptr},
      {"same.bin", nullptr},
      {"../secret.bin", "'../secret.bin' (climbs out of the model's folder)"},
      {"%2e%2e/secret.bin", "'../secret.bin' (climbs out of the model's folder)"},
      {"sub/../tri.bin", "climbs out"},
      {"/etc/passwd", "'/etc/passwd' (absolute path)"},
      {"file:///etc/passwd", "(scheme or drive)"},
      {"..\\\\secret.bin", "(forbidden character)"},
      {"missing.bin", "'missing.bin' (no such file)"},
      {"link.bin", "'link.bin' (leads out of the content root through a symbolic link)"},
      {"sub/away/outside.bin", "(leads out of the content root through a symbolic link)"},
      {"tri\\u0000.bin", "'tri\\x00.bin' (forbidden character)"},
      {"\\u001b[31mred.bin", "'\\x1b[31mred.bin' (forbidden character)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uri);
    content.write("assets/models/kit/case.glb", with_uri(c.uri));
    // Each case overwrites the same path, so without this the model from the first successful case
    // would be returned for those after it.
    eng::clear_gltf_cache();
    std::string err;
    auto m = eng::load_gltf("assets/models/kit/case.glb", &err);
    EXPECT_EQ(bool(m), c.why == nullptr) << err;
    if (c.why) {
      EXPECT_EQ(err.rfind("assets/models/kit/case.glb: refused URI ", 0), 0u) << err;
      EXPECT_NE(err.find(c.why), std::string::npos) << err;
      // The reason alone: no second opinion from the glTF library, no raw
      // control bytes.
      EXPECT_EQ(err.find("not found"), std::string::npos) << err;
      for (char ch : err) EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20) << err;
    }
    if (m) {
      // The three indices exist only in the external file, so finding them shows that it was read.
      EXPECT_EQ(first_mesh(*m)->surfaces[0].arrays.indices.size(), 3u);
    }
  }
  // Memory parses without a folder never read files.
  std::string err;
  EXPECT_FALSE(parse(with_uri("tri.bin"), &err));
  EXPECT_NE(err.find("not allowed"), std::string::npos) << err;
}

TEST(ContentRootLinks, LinksThatLeaveTheRootAreRefusedByRealPath) {
  ContentDir content;
  content.write("data/in.json", {'[', ']'});
  std::string outside = test::temp_dir("content_outside");
  std::ofstream(outside + "/secret.json") << "[1]";
  // The paths of these links look harmless; what decides is where they lead. The alias made next
  // stays inside the root and must remain readable.
  std::filesystem::create_symlink(outside + "/secret.json", content.dir + "/data/secret.json");
  std::filesystem::create_symlink("in.json", content.dir + "/data/alias.json");
  std::filesystem::create_directory_symlink(outside, content.dir + "/away");
  struct Case {
    const char* rel;
    bool readable;
  } cases[] = {
      {"data/in.json", true},
      {"data/alias.json", true},
      {"data/secret.json", false},
      {"away/secret.json", false},
      {"away", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rel);
    std::string why;
    // An empty result is how resolve reports a refusal, so it must be empty exactly when the case
    // is not readable.
    EXPECT_EQ(eng::ContentRoot::resolve(c.rel, &why).empty(), !c.readable) << why;
    EXPECT_EQ(eng::ContentRoot::exists(c.rel), c.readable);
    std::string err;
    EXPECT_EQ(bool(eng::ContentRoot::read_bytes(c.rel, &err)), c.readable && c.rel != std::string("away")) << err;
    if (!c.readable) {
      EXPECT_NE(err.find("leads out of the content root"), std::string::npos) << err;
      // The folder behind the away link does hold a file, so an empty listing shows that the link
      // was not followed.
      EXPECT_TRUE(eng::ContentRoot::list_dir(c.rel).empty());
    }
  }
}

TEST(GltfLoader, RefusedOrBrokenImageLeavesTheModelUntextured) {
  ContentDir content;
  eng::Image img(1, 1, eng::Image::Format::RGB8);
  content.write("assets/models/kit/ok.png", img.encode_png());
  // The same good image one folder up: the URI that points here must fail for its path, not for
  // its content.
  content.write("assets/ok.png", img.encode_png());
  std::string data_uri =
      "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";
  // The array borrows data_uri's characters, so that string must stay unchanged and alive for as
  // long as the loop runs.
  const char* uris[] = {"ok.png", "../ok.png", "garbage.png", data_uri.c_str(), "data:image/png;base64,AAAA"};
  content.write("assets/models/kit/garbage.png", {1, 2, 3, 4});
  for (const char* uri : uris) {
    SCOPED_TRACE(uri);
    std::string mat = std::string(R"("materials":[{"pbrMetallicRoughness":{"baseColorTexture":{"index":0}}}],)") +
                      R"("textures":[{"source":0}],"images":[{"uri":")" + uri + R"("}],)";
    content.write("assets/models/kit/img.glb", make_glb(triangle_json(mat, "", R"(,"material":0)"), triangle_bin()));
    // The loop writes each variant to the same path, so a cached model would hide the new image
    // URI.
    eng::clear_gltf_cache();
    test::LogCapture log;
    std::string err;
    auto m = eng::load_gltf("assets/models/kit/img.glb", &err);
    ASSERT_TRUE(m) << err;
    auto* mat_ptr = dynamic_cast<eng::StandardMaterial*>(first_mesh(*m)->surfaces[0].material.get());
    // A failed image costs only the texture; the surface keeps its material either way.
    ASSERT_TRUE(mat_ptr);
    // Both sides are compared as strings, because comparing the raw pointers would test addresses
    // instead of text.
    bool ok = std::string(uri) == "ok.png" || std::string(uri) == data_uri;
    EXPECT_EQ(bool(mat_ptr->albedo_texture), ok);
    if (!ok) {
      EXPECT_TRUE(log.contains("assets/models/kit/img.glb")) << "warned, naming the file";
    }
  }
}

TEST(GltfLoader, LoadGltfNamesTheFileOnFailure) {
  ContentDir content;
  // Just the 12-byte header: magic, version 2 and a declared length of 99 that the file does not
  // have.
  content.write("assets/models/kit/broken.glb", {'g', 'l', 'T', 'F', 2, 0, 0, 0, 99, 0, 0, 0});
  std::string err;
  EXPECT_FALSE(eng::load_gltf("assets/models/kit/broken.glb", &err));
  EXPECT_NE(err.find("assets/models/kit/broken.glb"), std::string::npos) << err;
  EXPECT_FALSE(eng::load_gltf("assets/models/kit/missing.glb", &err));
  EXPECT_NE(err.find("missing.glb"), std::string::npos) << err;
  EXPECT_FALSE(eng::load_gltf("../outside.glb", &err));
  EXPECT_NE(err.find("outside.glb"), std::string::npos) << err;
  // A failure is not cached: the fixed file loads.
  content.write("assets/models/kit/broken.glb", make_glb(triangle_json(), triangle_bin()));
  // The cache is not cleared before this load, so a remembered failure would show up here.
  EXPECT_TRUE(eng::load_gltf("assets/models/kit/broken.glb", &err)) << err;
}

// Every truncation and many bit flips of a real file: each either loads or
// is refused with a message; none may crash (run under ASan to see reads
// outside the data).
TEST(GltfLoader, SurvivesTruncationsAndBitFlips) {
  auto tree = gltf_test::sample_tree();
  tree->remove_child(tree->find_child("big"));
  std::string err;
  auto bytes = eng::encode_glb(*tree, &err);
  ASSERT_TRUE(bytes) << err;
  // The untouched file has to load, or the refusals below would say nothing about the damage done
  // to it.
  ASSERT_TRUE(parse(*bytes, &err)) << err;

  int refused = 0;
  // The step grows with the position: every length is tried up to 16, where the headers are, then
  // gaps of about a sixteenth, for example from 160 to 171. This keeps the number of parses small
  // for a long file.
  for (std::size_t cut = 0; cut < bytes->size(); cut += 1 + cut / 16) {
    std::vector<std::uint8_t> part(bytes->begin(), bytes->begin() + cut);
    if (!parse(part, &err)) {
      ++refused;
      EXPECT_EQ(err.rfind("models/case.glb: ", 0), 0u) << err;
    }
  }
  // A cut file is allowed to load, so the test asks only that some were refused.
  EXPECT_GT(refused, 0);

  // Truncated binary chunk with consistent chunk headers: the buffers are
  // then shorter than the JSON says.
  std::uint32_t json_len;
  // A GLB starts with a 12-byte header, then the JSON chunk's length at byte 12, its type at 16
  // and its text at 20.
  std::memcpy(&json_len, bytes->data() + 12, 4);
  // Keeps the header, the whole JSON chunk, the 8-byte header of the binary chunk and 64 bytes of
  // its data. The sample must hold at least that much.
  std::vector<std::uint8_t> short_bin(bytes->begin(), bytes->begin() + 20 + json_len + 8 + 64);
  std::uint32_t total = std::uint32_t(short_bin.size()), bin_len = 64;
  // The total length at byte 8 and the binary chunk's own length are both rewritten to match.
  // Otherwise the header checks would refuse the file before the buffer sizes were compared.
  std::memcpy(short_bin.data() + 8, &total, 4);
  std::memcpy(short_bin.data() + 20 + json_len, &bin_len, 4);
  EXPECT_FALSE(parse(short_bin, &err));
  EXPECT_NE(err.find("models/case.glb"), std::string::npos);

  test::LogCapture quiet;  // broken images only warn
  std::uint32_t state = 7;
  // The generator starts from a fixed state, so a failing round comes back the same on the next
  // run. Each round flips one to three bits in a fresh copy, so damage does not pile up.
  for (int k = 0; k < 3000; ++k) {
    auto copy = *bytes;
    for (int f = 0; f < 1 + k % 3; ++f) {
      state = state * 1664525u + 1013904223u;
      // Half the flips land in the JSON, where they reach deeper checks.
      std::size_t span = (k % 2) ? copy.size() : 20 + json_len;
      // The low three bits of the state choose the bit and the bits from the eighth up choose the
      // byte, so the two choices use different parts of the number.
      copy[(state >> 8) % span] ^= std::uint8_t(1u << (state & 7));
    }
    auto m = parse(copy, &err);
    if (m) {
      // Whatever loaded is consistent: every index names a vertex.
      for (const auto& mesh : m->meshes())
        for (const auto& s : mesh->surfaces)
          for (auto i : s.arrays.indices) ASSERT_LT(i, s.arrays.vertex_count());
    }
  }
}

TEST(GltfLoader, StoredLevelsOfDetailAreCheckedBeforeUse) {
  // The fixture's accessor 1 holds the triangle's three indices; accessor 0
  // its positions.
  struct Case {
    const char* extras;
    bool known;          // the levels are used
    std::size_t levels;
    const char* warning; // empty: none
  };
  // A file can say that its levels were made and have none, which counts as known with zero
  // levels. Accessor 7 does not exist, and accessor 0 holds vectors, not indices. Errors may not
  // fall from one level to the next: 0.1 then 0.3 passes, while 0.3 then 0.1 is blamed on level 2
  // and drops level 1 as well. Levels are numbered from 1 in the warnings.
  const Case cases[] = {
      {R"({"lods":[{"indices":1,"error":0.1}]})", true, 1, ""},
      {R"({"lods":[{"indices":1,"error":0.1},{"indices":1,"error":0.3}]})", true, 2, ""},
      {R"({"lods_made":true})", true, 0, ""},
      {R"({"lods_made":false})", false, 0, ""},
      {R"({"name":"wall"})", false, 0, ""},
      {R"({"lods":5})", false, 0, "not an array"},
      {R"({"lods":[{"error":0.1}]})", false, 0, "no index accessor"},
      {R"({"lods":[{"indices":1}]})", false, 0, "no error"},
      {R"({"lods":[{"indices":7,"error":0.1}]})", false, 0, "level of detail 1"},
      {R"({"lods":[{"indices":0,"error":0.1}]})", false, 0, "level of detail 1"},
      {R"({"lods":[{"indices":1,"error":-1}]})", false, 0, "error"},
      {R"({"lods":[{"indices":1,"error":0.3},{"indices":1,"error":0.1}]})", false, 0, "level of detail 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extras);
    test::LogCapture log;
    // The extras go into the primitive, so the levels belong to a surface and not to the whole
    // mesh.
    auto bytes = make_glb(triangle_json("", "", std::string(R"(,"extras":)") + c.extras), triangle_bin());
    std::string err;
    auto m = eng::parse_glb(bytes.data(), bytes.size(), "levels.glb", "", &err);
    ASSERT_TRUE(m) << "a bad level costs the levels only: " << err;
    const eng::Surface& s = first_mesh(*m)->surfaces[0];
    EXPECT_EQ(s.lods_known, c.known);
    EXPECT_EQ(s.lods.size(), c.levels);
    // The full-detail triangle must be intact whatever became of its levels.
    EXPECT_EQ(s.arrays.indices.size(), 3u);
    if (*c.warning) {
      EXPECT_TRUE(log.contains(c.warning)) << "warned about the level";
      EXPECT_TRUE(log.contains("levels.glb")) << "naming the file";
    } else {
      EXPECT_TRUE(log.warnings.empty());
    }
  }
}

TEST(GltfLoader, ReadingAheadGivesWhatALoadWouldHave) {
  ContentDir content;
  content.write("assets/models/kit/good.glb", make_glb(triangle_json(), triangle_bin()));
  content.write("assets/models/kit/broken.glb", {'g', 'l', 'T', 'F', 2, 0, 0, 0, 99, 0, 0, 0});
  content.write("assets/models/kit/warned.glb",
                make_glb(triangle_json("", "", R"(,"extras":{"lods":[{"indices":9,"error":0.1}]})"), triangle_bin()));
  // The list mixes a clean load, a damaged file, a missing one, a path outside the root and a
  // model that loads with a warning, so that each kind of outcome goes through the read-ahead.
  const std::vector<std::string> paths = {"assets/models/kit/good.glb", "assets/models/kit/broken.glb",
                                          "assets/models/kit/missing.glb", "../outside.glb",
                                          "assets/models/kit/warned.glb"};
  struct Result {
    bool loaded;
    std::string error;
    std::vector<std::string> warnings;
    std::size_t triangles;
  };
  // Each path gets its own log capture, so a warning is credited to the load during which it was
  // logged. One that came out earlier, during the read-ahead, would be missing from the result.
  auto load_all = [&] {
    std::vector<Result> out;
    for (const auto& p : paths) {
      test::LogCapture log;
      std::string err;
      auto m = eng::load_gltf(p, &err);
      out.push_back({bool(m), m ? "" : err, log.warnings, m ? first_mesh(*m)->triangle_count() : 0});
    }
    return out;
  };
  // The baseline: the fixture has just emptied the cache and nothing has been read ahead, so these
  // are ordinary loads.
  const auto plain = load_all();
  // Comparing the two ways of loading means little unless the baseline has both successes and
  // failures, and a warning to carry over.
  ASSERT_TRUE(plain[0].loaded && !plain[1].loaded && !plain[2].loaded && !plain[3].loaded && plain[4].loaded);
  ASSERT_FALSE(plain[4].warnings.empty());
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    // Without this the models of the previous pass would still be cached, and the read-ahead would
    // have nothing to do for them.
    eng::clear_gltf_cache();
    eng::read_gltf_ahead(paths);
    if (round == 1) eng::read_gltf_ahead(paths);  // asked twice: read once
    const auto ahead = load_all();
    for (std::size_t i = 0; i < paths.size(); ++i) {
      SCOPED_TRACE(paths[i]);
      EXPECT_EQ(ahead[i].loaded, plain[i].loaded);
      EXPECT_EQ(ahead[i].error, plain[i].error);
      EXPECT_EQ(ahead[i].warnings, plain[i].warnings) << "warned once, as a load would";
      EXPECT_EQ(ahead[i].triangles, plain[i].triangles);
    }
  }
  // Paths that are loaded already are not read again; a cache cleared while
  // reading ahead waits for the reading and forgets it.
  auto kept = eng::load_gltf(paths[0], nullptr);
  eng::read_gltf_ahead({paths[0]});
  // Equal shared pointers mean the very same object, so the read-ahead did not replace the cached
  // model.
  EXPECT_EQ(eng::load_gltf(paths[0], nullptr), kept);
  eng::read_gltf_ahead(paths);
  // Clears while the files just asked for may still be being read. The next request has to start
  // afresh and not pick up results from before the clear.
  eng::clear_gltf_cache();
  eng::read_gltf_ahead(paths);
  eng::end_gltf_read_ahead();  // what no load took is forgotten, the cache kept
  std::string err;
  auto again = eng::load_gltf(paths[0], &err);
  ASSERT_TRUE(again) << err;
  // The old model is still held by kept, so its address cannot have been reused, and a different
  // pointer proves that a new object was made.
  EXPECT_NE(again, kept) << "loaded afresh after the cache was cleared";
}

}  // namespace
