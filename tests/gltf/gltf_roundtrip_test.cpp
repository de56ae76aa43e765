// The writer and the loader together: a tree written to .glb and loaded back
// keeps its names, transforms, arrays and materials; output is byte-stable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/gltf/gltf_loader.h"
#include "engine/gltf/gltf_writer.h"
#include "engine/io/content_root.h"
#include "engine/render/mesh_lod.h"
#include "engine/scene3d/mesh_instance_3d.h"
#include "tests/gltf/gltf_test_util.h"
#include "tests/support/test_meshes.h"
#include "tests/support/test_support.h"

namespace {

using eng::MeshInstance3D;
using eng::Node3D;
using eng::StandardMaterial;

// Vectors compare by length and exact value, with no tolerance, so floats must survive unrounded
// and an array absent from the source must come back empty. The checks are EXPECTs, so one run
// reports each differing array.
void expect_same_arrays(const eng::SurfaceArrays& a, const eng::SurfaceArrays& b) {
  EXPECT_EQ(a.positions, b.positions);
  EXPECT_EQ(a.normals, b.normals);
  EXPECT_EQ(a.tangents, b.tangents);
  EXPECT_EQ(a.colors, b.colors);
  EXPECT_EQ(a.uv, b.uv);
  EXPECT_EQ(a.uv2, b.uv2);
  EXPECT_EQ(a.indices, b.indices);
}

// The whole trip stays in memory. The original tree is kept alive to the end, because the loaded
// model is compared with it piece by piece.
TEST(GltfRoundTrip, TreeNamesTransformsArraysAndMaterialsSurvive) {
  auto original = gltf_test::sample_tree();
  std::string err;
  auto bytes = eng::encode_glb(*original, &err);
  ASSERT_TRUE(bytes) << err;
  auto model = eng::parse_glb(bytes->data(), bytes->size(), "sample.glb", "", &err);
  ASSERT_TRUE(model) << err;

  const Node3D& root = model->root();
  EXPECT_EQ(root.name(), "sample");
  ASSERT_EQ(root.child_count(), 2u);
  auto* group = dynamic_cast<Node3D*>(root.child(0));
  ASSERT_TRUE(group);
  EXPECT_EQ(group->name(), "group");
  EXPECT_EQ(group->transform(), static_cast<Node3D*>(original->child(0))->transform());
  // Loaded nodes are cast with dynamic_cast because their type is part of what is tested; nodes of
  // the source tree use static_cast, since sample_tree fixes their types. Calling find_child on
  // the root also reaches "wall", which sits one level down under the group.
  auto* wall = dynamic_cast<MeshInstance3D*>(root.find_child("wall"));
  auto* wall2 = dynamic_cast<MeshInstance3D*>(root.find_child("wall_turned"));
  auto* big = dynamic_cast<MeshInstance3D*>(root.find_child("big"));
  ASSERT_TRUE(wall && wall2 && big);
  EXPECT_EQ(wall->parent(), group);
  // This transform combines a rotation, a scale of 2 and a translation, and the comparison is
  // exact.
  EXPECT_EQ(wall2->transform(), static_cast<Node3D*>(original->find_child("wall_turned"))->transform());
  EXPECT_EQ(wall->mesh(), wall2->mesh()) << "a mesh shared in the tree is written once and shared again";

  auto* src_wall = static_cast<MeshInstance3D*>(original->find_child("wall"));
  ASSERT_EQ(wall->mesh()->surface_count(), src_wall->mesh()->surface_count());
  EXPECT_EQ(wall->mesh()->name, "wall_mesh");
  for (std::size_t i = 0; i < wall->mesh()->surface_count(); ++i) {
    SCOPED_TRACE(i);
    expect_same_arrays(wall->mesh()->surfaces[i].arrays, src_wall->mesh()->surfaces[i].arrays);
    EXPECT_EQ(wall->mesh()->surfaces[i].name, src_wall->mesh()->surfaces[i].name);
  }
  auto* src_big = static_cast<MeshInstance3D*>(original->find_child("big"));
  // The indices here run up to 69998, so any narrowing to 16 bits would wrap and show up as a
  // mismatch.
  expect_same_arrays(big->mesh()->surfaces[0].arrays, src_big->mesh()->surfaces[0].arrays);

  // Materials: the placeholder keeps its name; factors and flags survive.
  auto* m0 = dynamic_cast<StandardMaterial*>(wall->mesh()->surfaces[0].material.get());
  auto* m1 = dynamic_cast<StandardMaterial*>(wall->mesh()->surfaces[1].material.get());
  ASSERT_TRUE(m0 && m1);
  EXPECT_EQ(m0->name, "M_ashlar");
  EXPECT_EQ(m0->albedo, glm::vec4(0.5f, 0.25f, 0.125f, 1.0f));
  EXPECT_FLOAT_EQ(m0->roughness, 0.7f);
  EXPECT_TRUE(m0->double_sided);
  EXPECT_FALSE(m0->albedo_texture);
  EXPECT_EQ(m1->name, "painted");
  EXPECT_FLOAT_EQ(m1->metallic, 0.25f);
  EXPECT_EQ(m1->uv_scale, glm::vec3(2.0f, 3.0f, 4.0f));
  EXPECT_FLOAT_EQ(m1->alpha_scissor, 0.4f);
  EXPECT_TRUE(m1->world_triplanar);
  EXPECT_EQ(m1->emission, glm::vec3(0.1f, 0.2f, 0.3f));
  EXPECT_FLOAT_EQ(m1->emission_energy, 2.5f);
  ASSERT_TRUE(m1->albedo_texture && m1->albedo_texture->image());
  ASSERT_TRUE(m1->normal_texture && m1->normal_texture->image());
  EXPECT_TRUE(m1->albedo_texture->srgb);
  // Both textures have the same pixels and differ in srgb, so the flag has to follow the material
  // slot and not the image content.
  EXPECT_FALSE(m1->normal_texture->srgb);
  EXPECT_FALSE(m1->albedo_texture->repeat);
  const auto& img = *m1->albedo_texture->image();
  ASSERT_EQ(img.width(), 4);
  ASSERT_EQ(img.height(), 2);
  // Red sits in one corner and blue in the opposite one, so a flipped or shifted image fails.
  // Channels of 0 and 1 are exact in 8 bits, which allows strict equality.
  EXPECT_EQ(img.get_pixel(3, 1), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(img.get_pixel(0, 0), glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
  // A shader material keeps its name, so that an import step can resolve it.
  EXPECT_EQ(big->mesh()->surfaces[0].material->name, "M_floor");
  // Colours are given on the big mesh: its material multiplies by them.
  auto* mb = dynamic_cast<StandardMaterial*>(big->mesh()->surfaces[0].material.get());
  // The source material was a ShaderMaterial, yet the loaded one must be a StandardMaterial
  // carrying its name. Nothing in the tree sets vertex_color_as_albedo; it has to follow from the
  // surface having colours.
  ASSERT_TRUE(mb);
  EXPECT_TRUE(mb->vertex_color_as_albedo);
  EXPECT_FALSE(m0->vertex_color_as_albedo);
}

// Two separately built trees live at different addresses, so equal bytes mean that the output does
// not depend on pointer values or on an order derived from them.
TEST(GltfRoundTrip, OutputIsByteIdenticalForIdenticalInput) {
  std::string err;
  auto a = eng::encode_glb(*gltf_test::sample_tree(), &err);
  auto b = eng::encode_glb(*gltf_test::sample_tree(), &err);
  ASSERT_TRUE(a && b) << err;
  EXPECT_EQ(*a, *b);
  // And a second write of the same tree.
  auto tree = gltf_test::sample_tree();
  auto c = eng::encode_glb(*tree, &err);
  // Encoding the same tree twice shows that a write leaves nothing behind in the tree that would
  // alter the next one.
  auto d = eng::encode_glb(*tree, &err);
  EXPECT_EQ(*c, *d);
  EXPECT_EQ(*a, *c);
}

// Writing takes a full path in a temporary directory, while loading takes a path relative to the
// content root. The test therefore points the root at that directory between the two steps.
TEST(GltfRoundTrip, WritesFlatMeshListAndLoadsThroughContentRoot) {
  std::string dir = test::temp_dir("gltf_rt");
  std::filesystem::create_directories(dir + "/assets/models/kit");
  auto tree = gltf_test::sample_tree();
  auto* wall = static_cast<MeshInstance3D*>(tree->find_child("wall"));
  eng::Transform3D t = eng::Transform3D::translated({5, 0, -2});
  std::string err;
  // Both entries use one mesh; "a" gets the translation and "b" the default transform.
  ASSERT_TRUE(eng::write_glb({{"a", wall->mesh(), t}, {"b", wall->mesh(), {}}},
                             dir + "/assets/models/kit/pair.glb", &err))
      << err;
  // The content root is global state shared with other tests, so the old value is kept and put
  // back at the end.
  std::string saved = eng::ContentRoot::dir();
  eng::ContentRoot::set_dir(dir);
  // Clearing first makes the load below read the file just written and not a model cached earlier
  // under the same path.
  eng::clear_gltf_cache();
  auto model = eng::load_gltf("assets/models/kit/pair.glb", &err);
  ASSERT_TRUE(model) << err;
  EXPECT_EQ(model->path(), "assets/models/kit/pair.glb");
  // The flat list names no root, so the expected name is the file name without its extension.
  EXPECT_EQ(model->root().name(), "pair");
  ASSERT_EQ(model->root().child_count(), 2u);
  EXPECT_EQ(static_cast<Node3D*>(model->root().child(0))->transform(), t);
  // Loaded once: the cache hands back the same model.
  EXPECT_EQ(eng::load_gltf("assets/models/kit/pair.glb", &err), model);
  // Instances are new nodes that share meshes and materials.
  auto i1 = model->instantiate();
  // One instance comes from the model in hand and the other from the path. The equal mesh pointers
  // checked below show that both lead to the same cached data.
  auto i2 = eng::instance_gltf("assets/models/kit/pair.glb", &err);
  ASSERT_TRUE(i1 && i2);
  auto* a1 = dynamic_cast<MeshInstance3D*>(i1->find_child("a"));
  auto* a2 = dynamic_cast<MeshInstance3D*>(i2->find_child("a"));
  ASSERT_TRUE(a1 && a2);
  EXPECT_NE(a1, a2);
  EXPECT_NE(a1, model->root().find_child("a"));
  EXPECT_EQ(a1->mesh(), a2->mesh());
  EXPECT_EQ(a1->transform(), t);
  a1->set_position({9, 9, 9});
  EXPECT_EQ(static_cast<Node3D*>(model->root().find_child("a"))->transform(), t)
      << "moving an instance leaves the template alone";
  // The cached model belongs to the temporary directory, so it is dropped before the old root
  // returns.
  eng::clear_gltf_cache();
  eng::ContentRoot::set_dir(saved);
}

// Each case damages one array of an otherwise valid surface, then expects the write to fail with a
// fitting message and no file on disk.
TEST(GltfRoundTrip, WriterRefusesBrokenSurfaces) {
  struct Case {
    const char* name;
    // Lambdas without captures convert to plain function pointers, so each row can carry its own
    // damage.
    void (*spoil)(eng::SurfaceArrays&);
    const char* message;
  };
  // The spoiled quad starts with 4 vertices and 6 indices. Index 999 is therefore out of range,
  // dropping a normal leaves 3 for 4 positions, and dropping an index leaves 5, which is not a
  // multiple of three. The colour cases sit just outside the limits, at 1.05 and -0.01.
  const Case cases[] = {
      {"index past the vertices", [](eng::SurfaceArrays& a) { a.indices.back() = 999; }, "index past"},
      {"short normal array", [](eng::SurfaceArrays& a) { a.normals.pop_back(); }, "normal"},
      {"partial triangle", [](eng::SurfaceArrays& a) { a.indices.pop_back(); }, "whole triangles"},
      {"colour above 1",
       [](eng::SurfaceArrays& a) { a.colors.assign(a.positions.size(), glm::vec4(1.05f, 0.5f, 0.5f, 1.0f)); },
       "colour outside 0..1"},
      {"negative colour",
       [](eng::SurfaceArrays& a) { a.colors.assign(a.positions.size(), glm::vec4(0.5f, -0.01f, 0.5f, 1.0f)); },
       "colour outside 0..1"},
      {"position not a number", [](eng::SurfaceArrays& a) { a.positions[1].y = std::nanf(""); }, "position"},
      {"infinite normal", [](eng::SurfaceArrays& a) { a.normals[0].x = INFINITY; }, "normal that is not"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh tree per case keeps the damage from adding up, so each message comes from its own
    // fault.
    auto tree = gltf_test::sample_tree();
    auto* wall = static_cast<MeshInstance3D*>(tree->find_child("wall"));
    c.spoil(wall->mesh()->surfaces[0].arrays);
    std::string err;
    std::string path = test::temp_dir("gltf_bad") + "/x.glb";
    EXPECT_FALSE(eng::write_glb(*tree, path, &err));
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_NE(err.find("x.glb"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(path));
  }
}

// A tree of one sphere whose surface has its levels of detail made.
std::unique_ptr<Node3D> sphere_tree_with_levels() {
  auto root = std::make_unique<Node3D>("levels");
  // The root owns the new node, so the raw pointer stays valid while the tree lives.
  auto* mi = root->add_new<MeshInstance3D>("sphere");
  auto mesh = test::sphere_mesh(1.0f, 24, 32);
  // This fills the levels and sets lods_known. Without it the surface would be written as one
  // whose levels were never made.
  eng::make_surface_lods(mesh->surfaces[0]);
  mi->set_mesh(mesh);
  return root;
}

TEST(GltfRoundTrip, LevelsOfDetailAreStoredAndReadBack) {
  auto tree = sphere_tree_with_levels();
  // This refers into the mesh held by the tree, so the tree must outlive the comparisons below.
  const eng::Surface& src = static_cast<MeshInstance3D*>(tree->find_child("sphere"))->mesh()->surfaces[0];
  ASSERT_TRUE(src.lods_known);
  ASSERT_GE(src.lods.size(), 2u) << "the sphere simplifies";
  std::string err;
  auto bytes = eng::encode_glb(*tree, &err);
  ASSERT_TRUE(bytes) << err;
  auto model = eng::parse_glb(bytes->data(), bytes->size(), "levels.glb", "", &err);
  ASSERT_TRUE(model) << err;
  auto* mi = dynamic_cast<MeshInstance3D*>(model->root().find_child("sphere"));
  ASSERT_TRUE(mi && mi->mesh());
  const eng::Surface& got = mi->mesh()->surfaces[0];
  EXPECT_TRUE(got.lods_known) << "a loaded surface is not simplified again";
  ASSERT_EQ(got.lods.size(), src.lods.size());
  for (std::size_t l = 0; l < got.lods.size(); ++l) {
    SCOPED_TRACE(l);
    // Indices must match exactly, while the error is compared with the few-ulp tolerance of
    // EXPECT_FLOAT_EQ.
    EXPECT_EQ(got.lods[l].indices, src.lods[l].indices);
    EXPECT_FLOAT_EQ(got.lods[l].error, src.lods[l].error);
  }
  expect_same_arrays(got.arrays, src.arrays);

  // A surface known to have no levels says so in the file too; one whose
  // levels were never made leaves them to the renderer.
  for (bool known : {true, false}) {
    SCOPED_TRACE(known);
    auto small = std::make_unique<Node3D>("small");
    auto box = test::box_mesh({1, 1, 1});
    // A box yields no coarser level, so this leaves an empty list with lods_known set. The file
    // must tell that state from "never made", as both have an empty list.
    if (known) eng::make_surface_lods(box->surfaces[0]);
    small->add_new<MeshInstance3D>("box")->set_mesh(box);
    auto b = eng::encode_glb(*small, &err);
    ASSERT_TRUE(b) << err;
    auto m = eng::parse_glb(b->data(), b->size(), "small.glb", "", &err);
    ASSERT_TRUE(m) << err;
    const eng::Surface& s = static_cast<MeshInstance3D*>(m->root().find_child("box"))->mesh()->surfaces[0];
    EXPECT_EQ(s.lods_known, known);
    EXPECT_TRUE(s.lods.empty());
  }
}

TEST(GltfRoundTrip, KnownLevelsAreNotMadeAgain) {
  auto mesh = test::sphere_mesh(1.0f, 24, 32);
  eng::Surface& s = mesh->surfaces[0];
  // A single made-up level, one triangle with error 0.5, serves as a marker: it survives only if
  // make_surface_lods returns without rebuilding.
  s.lods = {{{0, 1, 2}, 0.5f}};
  s.lods_known = true;
  eng::make_surface_lods(s);
  ASSERT_EQ(s.lods.size(), 1u);
  EXPECT_EQ(s.lods[0].indices, (std::vector<std::uint32_t>{0, 1, 2}));
  // Clearing the flag is what permits a rebuild. The marker is then replaced by at least two real
  // levels and the flag is set again.
  s.lods_known = false;
  eng::make_surface_lods(s);
  EXPECT_GE(s.lods.size(), 2u);
  EXPECT_TRUE(s.lods_known);
}

TEST(GltfRoundTrip, WriterRefusesBrokenLevelsOfDetail) {
  struct Case {
    const char* name;
    void (*spoil)(eng::SurfaceLod&);
    const char* message;
  };
  // An empty index list is a multiple of three, so it needs a check of its own, though it shares
  // the message for partial triangles. NaN fails every ordered comparison, so a plain "less than
  // zero" test would not catch it.
  const Case cases[] = {
      {"index past the vertices", [](eng::SurfaceLod& l) { l.indices.back() = 1u << 20; }, "index past"},
      {"partial triangle", [](eng::SurfaceLod& l) { l.indices.pop_back(); }, "whole triangles"},
      {"no triangles", [](eng::SurfaceLod& l) { l.indices.clear(); }, "whole triangles"},
      {"negative error", [](eng::SurfaceLod& l) { l.error = -0.1f; }, "valid error"},
      {"error not a number", [](eng::SurfaceLod& l) { l.error = std::nanf(""); }, "valid error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto tree = sphere_tree_with_levels();
    auto& s = static_cast<MeshInstance3D*>(tree->find_child("sphere"))->mesh()->surfaces[0];
    // The message counts levels from 1, so damage to lods[1] is reported as level of detail 2. The
    // sphere must have at least two levels for this access.
    c.spoil(s.lods[1]);
    std::string err;
    EXPECT_FALSE(eng::encode_glb(*tree, &err));
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_NE(err.find("level of detail 2"), std::string::npos) << err;
  }
}

TEST(GltfRoundTrip, EmbeddedImagesReachTheirOwnMaterialsAndABrokenOneOnlyItsOwn) {
  // Five materials, each with an image of its own colour; the image of the
  // material `broken` (if any) is spoiled in the file.
  const int count = 5;
  // No image is spoiled for -1; the other values pick the first, the middle and the last.
  for (int broken : {-1, 0, 2, 4}) {
    SCOPED_TRACE(broken);
    auto root = std::make_unique<Node3D>("images");
    auto mesh = std::make_shared<eng::Mesh>();
    for (int i = 0; i < count; ++i) {
      // Widths run from 2 to 6 and red rises by 0.2 per image, so a mix-up between materials shows
      // in both size and colour.
      auto img = std::make_shared<eng::Image>(2 + i, 2, eng::Image::Format::RGBA8);
      img->fill({0.2f * float(i), 0.5f, 1.0f - 0.2f * float(i), 1.0f});
      auto m = std::make_shared<StandardMaterial>();
      m->name = "m" + std::to_string(i);
      m->albedo_texture = eng::Texture::from_image(img);
      eng::SurfaceArrays a;
      a.positions = {{0, 0, float(i)}, {1, 0, float(i)}, {0, 1, float(i)}};
      a.uv = {{0, 0}, {1, 0}, {0, 1}};
      mesh->add_surface(std::move(a), m, "s" + std::to_string(i));
    }
    root->add_new<MeshInstance3D>("quad")->set_mesh(mesh);
    std::string err;
    auto bytes = eng::encode_glb(*root, &err);
    ASSERT_TRUE(bytes) << err;
    if (broken >= 0) {
      // The PNG files in the binary chunk, in the order of the images.
      const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
      // The counter moves only on a signature match. For broken = 2 the first two matches raise it
      // to 2, the third is spoiled, and it ends at 3, which is broken + 1.
      int seen = 0;
      for (std::size_t at = 0; at + 8 <= bytes->size(); ++at)
        if (std::equal(sig, sig + 8, bytes->begin() + std::ptrdiff_t(at)) && seen++ == broken) {
          // The signature stays, but the 32 bytes after it cover the whole 25-byte PNG header
          // chunk. No length changes, so the container still parses and only the image decoding
          // fails.
          for (std::size_t k = at + 8; k < at + 40; ++k) (*bytes)[k] = 0xEE;
          break;
        }
      ASSERT_EQ(seen, broken + 1);
    }
    // The capture must exist before parsing, since that is when the warning is logged.
    test::LogCapture log;
    auto model = eng::parse_glb(bytes->data(), bytes->size(), "images.glb", "", &err);
    ASSERT_TRUE(model) << err;
    auto* mi = dynamic_cast<MeshInstance3D*>(model->root().find_child("quad"));
    ASSERT_TRUE(mi && mi->mesh() && mi->mesh()->surface_count() == std::size_t(count));
    for (int i = 0; i < count; ++i) {
      SCOPED_TRACE(i);
      auto* m = dynamic_cast<StandardMaterial*>(mi->mesh()->surfaces[std::size_t(i)].material.get());
      ASSERT_TRUE(m);
      if (i == broken) {
        // The material itself must survive; either no texture or a texture without an image is
        // accepted.
        EXPECT_FALSE(m->albedo_texture && m->albedo_texture->image()) << "the spoiled image is left out";
        continue;
      }
      ASSERT_TRUE(m->albedo_texture && m->albedo_texture->image());
      const auto& img = *m->albedo_texture->image();
      EXPECT_EQ(img.width(), 2 + i) << "its own image, not another's";
      // The tolerance covers 8-bit rounding and is far below the 0.2 step between neighbouring
      // images.
      EXPECT_NEAR(img.get_pixel(0, 0).r, 0.2f * float(i), 0.01f);
    }
    EXPECT_EQ(log.contains("images.glb"), broken >= 0) << "only a spoiled image is warned about";
  }
}

}  // namespace
