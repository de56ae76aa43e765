// The import post-processor: placeholder materials "M_<name>" become the
// shared material assets/materials/<name>, on the meshes themselves.
#include "tools/content/import/kit_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/io/content_root.h"
#include "engine/resource/material_file.h"
#include "engine/scene3d/mesh_instance_3d.h"
#include "tests/support/test_support.h"

namespace {

// Gives each test a temporary content root holding two shared materials: "floor", which loads, and
// "broken", whose albedo is a text where "floor" has three numbers. The tests build small node
// trees with add_mesh, run the import step on them and look at the materials left on the meshes.
class KitImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The content root is shared by the whole process, so the old one is kept here and put back in
    // TearDown for the tests that follow.
    saved_ = eng::ContentRoot::dir();
    dir_ = test::temp_dir("kit_import");
    std::filesystem::create_directories(dir_ + "/assets/materials");
    std::ofstream(dir_ + "/assets/materials/floor") << R"({"type": "standard", "albedo": [0.5, 0.4, 0.3], "roughness": 0.7})";
    std::ofstream(dir_ + "/assets/materials/broken") << R"({"type": "standard", "albedo": "red"})";
    eng::ContentRoot::set_dir(dir_);
    // Cleared only after the root has changed, so that no material loaded under the old root
    // answers for the same relative path.
    eng::clear_material_cache();
  }
  void TearDown() override {
    eng::ContentRoot::set_dir(saved_);
    eng::clear_material_cache();
    std::filesystem::remove_all(dir_);
  }

  // A mesh node whose surfaces carry materials of the given names.
  static eng::MeshInstance3D* add_mesh(eng::Node& parent, const std::string& name, std::vector<std::string> mats) {
    auto mesh = std::make_shared<eng::Mesh>();
    // Surface i gets mats[i]. Repeated names still get separate material objects, so two surfaces
    // can share one only after the import has replaced them.
    for (const auto& m : mats) {
      eng::SurfaceArrays a;
      a.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
      auto mat = std::make_shared<eng::StandardMaterial>();
      mat->name = m;
      mesh->add_surface(a, mat, m);
    }
    auto* mi = parent.add_new<eng::MeshInstance3D>(name);
    mi->set_mesh(mesh);
    return mi;
  }

  std::string dir_, saved_;
};

}  // namespace

TEST_F(KitImportTest, PlaceholdersBecomeTheSharedMaterialOnTheMesh) {
  eng::Node3D root("model");
  auto* top = add_mesh(root, "top", {"M_floor", "stone", "m_floor", "M_floor"});
  auto* mid = root.add_new<eng::Node3D>("mid");
  auto* deep = add_mesh(*mid->add_new<eng::Node3D>("deeper"), "deep", {"M_floor"});
  EXPECT_EQ(site::KitImport::post_import(&root), &root);
  std::string err;
  // Loaded by the same path after the import. The comparisons below are of pointers, so they hold
  // only if the import and this call get the same cached object, not just equal values.
  auto shared = eng::load_material_file("assets/materials/floor", &err);
  ASSERT_TRUE(shared) << err;
  const auto& s = top->mesh()->surfaces;
  EXPECT_EQ(s[0].material, shared);
  EXPECT_EQ(s[3].material, shared);  // both surfaces with the placeholder
  EXPECT_EQ(s[1].material->name, "stone");  // not a placeholder
  EXPECT_EQ(s[2].material->name, "m_floor");  // the prefix is the capital "M_" only
  EXPECT_EQ(deep->mesh()->surfaces[0].material, shared);  // deep in the tree
  // Set on the mesh itself, not as a node override.
  EXPECT_FALSE(top->surface_override_material(0));
}

TEST_F(KitImportTest, MissingOrBrokenMaterialsWarnAndKeepThePlaceholder) {
  eng::Node3D root("model");
  auto* n = add_mesh(root, "n", {"M_marble", "M_marble", "M_broken"});
  test::LogCapture log;
  site::KitImport::post_import(&root);
  const auto& s = n->mesh()->surfaces;
  EXPECT_EQ(s[0].material->name, "M_marble");
  EXPECT_EQ(s[2].material->name, "M_broken");
  int missing = 0;
  // The comparison yields 0 or 1, which is added up. The whole text must match, so the warning for
  // "broken" is not counted.
  for (const auto& w : log.warnings) missing += w == "kit_import: no material assets/materials/marble";
  EXPECT_EQ(missing, 2);  // one warning per surface
  EXPECT_TRUE(log.contains("assets/materials/broken"));
}

TEST_F(KitImportTest, SurfacesWithoutMaterialsAndEmptyTreesAreLeftAlone) {
  eng::Node3D root("model");
  auto* n = add_mesh(root, "n", {"M_floor"});
  // add_mesh gives every surface a material, so the bare surface has to be made afterwards.
  n->mesh()->surfaces[0].material = nullptr;
  root.add_new<eng::MeshInstance3D>("empty");  // no mesh
  test::LogCapture log;
  site::KitImport::post_import(&root);
  EXPECT_FALSE(n->mesh()->surfaces[0].material);
  EXPECT_TRUE(log.warnings.empty());
  EXPECT_EQ(site::KitImport::post_import(nullptr), nullptr);
}
