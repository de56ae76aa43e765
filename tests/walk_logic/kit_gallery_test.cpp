// The kit gallery over a small content root of its own: models that stand
// on their origin, float above it, reach below it, have no mesh, are too
// heavy for a collider, or do not load; and the pieces of the row on their
// own (names, boxes, places).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/scene_tree.h"
#include "engine/gltf/gltf_loader.h"
#include "engine/gltf/gltf_writer.h"
#include "engine/io/content_root.h"
#include "engine/physics/static_body_3d.h"
#include "engine/resource/material_file.h"
#include "engine/scene/scene_file.h"
#include "engine/scene3d/environment.h"
#include "engine/scene3d/label_3d.h"
#include "engine/scene3d/light_3d.h"
#include "engine/scene3d/mesh_instance_3d.h"
#include "engine/scene3d/world_environment.h"
#include "engine/ui/ui_system.h"
#include "scripts/gallery_row.h"
#include "scripts/kit_gallery.h"
#include "scripts/player.h"
#include "tests/support/test_support.h"

namespace {

using gallery::KitGallery;

// A grid of `tris` triangles (rounded down to whole pairs, then the last
// one dropped when odd) over x0..x1, y0..y1 at z = 0..depth.
std::shared_ptr<eng::Mesh> slab(glm::vec3 lo, glm::vec3 hi, int tris = 12) {
  // The sheet leans: its lower edge lies at lo.z and its upper edge at hi.z, so the bounding box
  // fills lo..hi although the surface has no thickness. The tests rely on that box and on the
  // triangle count, not on the shape.
  eng::SurfaceArrays a;
  // Two triangles to a cell, rounded up: 19999 and 20000 both give 10000 cells. At least one cell
  // keeps the division by `cells` below valid.
  const int cells = std::max(1, (tris + 1) / 2);
  for (int i = 0; i <= cells; ++i) {
    float x = lo.x + (hi.x - lo.x) * float(i) / float(cells);
    a.positions.push_back({x, lo.y, lo.z});
    a.positions.push_back({x, hi.y, hi.z});
  }
  // One nominal normal for the whole sheet; it does not follow the lean.
  a.normals.assign(a.positions.size(), {0, 0, 1});
  for (int i = 0; i < cells; ++i) {
    // Vertices come in pairs, lower then upper, so cell i starts at 2i and shares its far pair, k
    // + 2 and k + 3, with the next cell.
    auto k = std::uint32_t(2 * i);
    a.indices.insert(a.indices.end(), {k, k + 2, k + 1});
    // For 19999 the last cell's first triangle brings the count to 19999, so its second is left
    // out. For 20000 both go in.
    if (int(a.indices.size()) / 3 < tris) a.indices.insert(a.indices.end(), {k + 1, k + 2, k + 3});
  }
  auto m = std::make_shared<eng::Mesh>();
  m->add_surface(std::move(a), std::make_shared<eng::StandardMaterial>());
  return m;
}

// Gives a test an empty kit folder under a temporary content root. Tests write their files with
// model() first and then call start(), since the row is already built when start() returns.
class Gallery : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    dir = test::temp_dir("kit_gallery");
    kit = dir + "/assets/models/kit/";
    fs::create_directories(kit);
    fs::create_directories(dir + "/assets/materials");
    fs::create_directories(dir + "/scenes");
    fs::copy_file(test::source_dir() + "/scenes/gallery.json", dir + "/scenes/gallery.json");
    fs::copy(test::source_dir() + "/i18n", dir + "/i18n");
    // No mapping is set here, so triplanar mapping found on the gallery's floor must come from the
    // gallery itself.
    std::ofstream(dir + "/assets/materials/floor") << R"({"type": "standard", "albedo": [0.5, 0.5, 0.5, 1.0]})";
    // The previous root is kept for TearDown, because the content root is global and outlives this
    // test.
    saved = eng::ContentRoot::dir();
    eng::ContentRoot::set_dir(dir);
    // Both caches are emptied on the way in and out, so that a model or material loaded under one
    // root does not answer for the same relative path under another.
    eng::clear_gltf_cache();
    eng::clear_material_cache();
  }
  void TearDown() override {
    // The scene goes first, while the content root it was loaded from is still set.
    tree.set_root(nullptr);
    eng::ContentRoot::set_dir(saved);
    eng::clear_gltf_cache();
    eng::clear_material_cache();
  }
  // The assertion needs a void function; when it fails it ends this helper, not the calling test.
  void model(const std::string& file, std::vector<eng::GlbMeshEntry> meshes) {
    std::string err;
    ASSERT_TRUE(eng::write_glb(meshes, kit + file, &err)) << err;
  }
  // The tree owns the scene; the pointer returned is borrowed and lasts until the root is
  // replaced. It is null when the scene does not load or its root is not a KitGallery, so callers
  // assert on it.
  KitGallery* start(std::vector<std::string> args = {}) {
    tree.args = std::move(args);
    std::string err;
    auto root = eng::load_scene("scenes/gallery.json", &err);
    EXPECT_TRUE(root) << err;
    return root ? dynamic_cast<KitGallery*>(tree.set_root(std::move(root))) : nullptr;
  }
  // The result points into `placed` and holds only while that vector is unchanged.
  const KitGallery::Placed* find(KitGallery* g, const std::string& file) {
    for (const auto& p : g->placed)
      if (p.file == file) return &p;
    return nullptr;
  }
  std::string dir, kit, saved;
  // `ui` is built on `tree`, so the tree must be declared first; it is then also destroyed last.
  eng::SceneTree tree;
  eng::UiSystem ui{tree};
};

TEST_F(Gallery, ARowInNameOrderWithFourMetreGapsOnTheFloor) {
  // Written before a_floats.glb, so the order checked below cannot come from the order of
  // creation.
  model("b_stands.glb", {{"body", slab({-1, 0, -0.5f}, {1, 3, 0.5f}), {}}});
  model("a_floats.glb", {{"body", slab({0.5f, 1, 0}, {2.5f, 2, 1}), {}}});
  model("c_sunk.glb", {{"body", slab({-3, -0.5f, -2}, {-1, 1, 2}), {}}});
  model("d_empty.glb", {});
  model("e_moved.glb", {{"body", slab({0, 0, 0}, {1, 1, 1}), eng::Transform3D::rotated({0, 1, 0}, 0.0f) *
                                                            eng::Transform3D{glm::mat3(1.0f), {2, 0, 0}}}});
  std::ofstream(kit + "notes.txt") << "not a model";
  std::ofstream(kit + "f_broken.glb") << "not a glb file";
  // Both captures must begin before start(), which loads the models and prints their lines.
  test::LogCapture log;
  testing::internal::CaptureStdout();
  KitGallery* g = start();
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(g);

  ASSERT_EQ(g->placed.size(), 5u);
  const char* order[] = {"a_floats.glb", "b_stands.glb", "c_sunk.glb", "d_empty.glb", "e_moved.glb"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(g->placed[std::size_t(i)].file, order[i]);
  EXPECT_TRUE(log.contains("f_broken.glb")) << "a model that does not load is named, and the row goes on";

  // The left edge of a box, not the model's origin, is set at the running x. a_floats has its box
  // at 0.5..2.5, so its origin goes to -0.5 and it ends at 2; 4 m on, b_stands begins at 6.
  // d_empty has no width but still uses up a gap: 18 + 4 = 22 for e_moved, whose box starts at 2,
  // hence origin 20.
  struct Want {
    const char* file;
    glm::vec3 origin;
    float left, right;  // the box's edges in the row
  } want[] = {
      {"a_floats.glb", {-0.5f, -1.0f, 0}, 0.0f, 2.0f},   // lowered onto the floor
      {"b_stands.glb", {7.0f, 0, 0}, 6.0f, 8.0f},
      {"c_sunk.glb", {15.0f, 0, 0}, 12.0f, 14.0f},       // its foot stays below the floor
      {"d_empty.glb", {18.0f, 0, 0}, 18.0f, 18.0f},      // takes no width
      {"e_moved.glb", {20.0f, 0, 0}, 22.0f, 23.0f},      // its mesh node stands 2 m along
  };
  for (const Want& w : want) {
    SCOPED_TRACE(w.file);
    const auto* p = find(g, w.file);
    ASSERT_TRUE(p);
    EXPECT_NEAR(glm::distance(p->model->position(), w.origin), 0.0f, 1e-5f) << p->model->position().x;
    // Without a box both edges fall on the origin, as d_empty expects.
    const float lo = p->box ? p->box->position.x : 0.0f, hi = p->box ? p->box->end().x : 0.0f;
    EXPECT_NEAR(p->model->position().x + lo, w.left, 1e-5f);
    EXPECT_NEAR(p->model->position().x + hi, w.right, 1e-5f);
    char line[128];
    std::snprintf(line, sizeof line, "[gallery] %s x=%.1f\n", w.file, double(w.origin.x));
    EXPECT_NE(out.find(line), std::string::npos) << out;
    // The name on the floor just in front of the model.
    ASSERT_TRUE(p->label);
    EXPECT_EQ(p->label->text, std::string(w.file).substr(0, std::string(w.file).size() - 4));
    EXPECT_EQ(p->label->font_size, 64);
    EXPECT_FLOAT_EQ(p->label->pixel_size, 0.01f);
    EXPECT_EQ(p->label->outline_size, 12);
    EXPECT_FALSE(p->label->no_depth_test);
    // The label keeps the origin's x, even for e_moved, whose mesh is 2 m away, and stands 1.2 m
    // beyond the box's +z side. With no box that is z = 1.2.
    EXPECT_NEAR(glm::distance(p->label->position(), glm::vec3(w.origin.x, 0.4f, (p->box ? p->box->end().z : 0.0f) + 1.2f)),
                0.0f, 1e-5f);
  }
  // Where the text of the lines was written, in row order.
  EXPECT_LT(out.find("a_floats.glb"), out.find("b_stands.glb"));
  EXPECT_LT(out.find("d_empty.glb"), out.find("e_moved.glb"));
}

TEST_F(Gallery, CollidersForMeshesUnderTwentyThousandTriangles) {
  // Both meshes share one file, which shows that the limit is applied to a mesh and not to the
  // model's total.
  model("heavy.glb", {{"light", slab({0, 0, 0}, {1, 1, 1}, 19999), {}}, {"dense", slab({0, 0, 0}, {1, 1, 1}, 20000), {}}});
  KitGallery* g = start();
  ASSERT_TRUE(g && g->placed.size() == 1);
  auto* light = dynamic_cast<eng::MeshInstance3D*>(g->placed[0].model->find_child("light"));
  auto* dense = dynamic_cast<eng::MeshInstance3D*>(g->placed[0].model->find_child("dense"));
  ASSERT_TRUE(light && dense);
  // The counts are checked after the file has been written and read back, since one triangle
  // decides the outcome.
  ASSERT_EQ(light->mesh()->triangle_count(), 19999u);
  ASSERT_EQ(dense->mesh()->triangle_count(), 20000u);
  EXPECT_EQ(light->find_children_of<eng::StaticBody3D>().size(), 1u);
  EXPECT_TRUE(dense->find_children_of<eng::StaticBody3D>().empty()) << "a mesh of 20000 can be walked through";
}

TEST_F(Gallery, FloorLightSkyAndPlayer) {
  // No models are written: an empty kit folder must still give a complete scene.
  KitGallery* g = start();
  ASSERT_TRUE(g);
  EXPECT_TRUE(g->placed.empty());
  auto* floor = dynamic_cast<eng::StaticBody3D*>(g->world->find_child("Floor", false));
  ASSERT_TRUE(floor && floor == g->floor);
  // The slab is 1 m thick, so a centre at -0.5 puts its top at y = 0, where the models stand.
  EXPECT_EQ(floor->position(), glm::vec3(0, -0.5f, 0));
  auto* mesh = floor->find_child_of<eng::MeshInstance3D>();
  ASSERT_TRUE(mesh && mesh->mesh());
  EXPECT_EQ(mesh->mesh()->aabb().size, glm::vec3(400, 1, 400));
  // A copy with world triplanar mapping every 3 m; the shared file's
  // material is untouched.
  auto* mat = dynamic_cast<eng::StandardMaterial*>(mesh->mesh()->surfaces[0].material.get());
  ASSERT_TRUE(mat);
  EXPECT_TRUE(mat->world_triplanar);
  EXPECT_NEAR(mat->uv_scale.x, 1.0f / 3.0f, 1e-6f);
  std::string err;
  // Loading the path again fetches the shared material; had the gallery changed that one in place,
  // the flag would show here.
  auto shared = std::dynamic_pointer_cast<eng::StandardMaterial>(eng::load_material_file("assets/materials/floor", &err));
  ASSERT_TRUE(shared) << err;
  EXPECT_NE(shared.get(), mat);
  EXPECT_FALSE(shared->world_triplanar);

  ASSERT_TRUE(g->sun);
  const glm::vec3 d = g->sun->direction();
  // A downward unit vector: sin 35 degrees is about 0.574, so the sun stands some 35 degrees above
  // the horizon.
  EXPECT_NEAR(d.x, 0.709f, 2e-3f);
  EXPECT_NEAR(d.y, -0.574f, 2e-3f);
  EXPECT_NEAR(d.z, 0.410f, 2e-3f);
  EXPECT_TRUE(g->sun->shadow_enabled);
  EXPECT_EQ(g->sun->shadow_max_distance, 250.0f);
  auto* we = g->world->find_child_of<eng::WorldEnvironment>();
  ASSERT_TRUE(we && we->environment);
  EXPECT_EQ(we->environment->tonemap, eng::Environment::ToneMapper::AgX);
  EXPECT_TRUE(we->environment->ssao_enabled);
  EXPECT_FLOAT_EQ(we->environment->ambient_sky_contribution, 0.55f);

  ASSERT_TRUE(g->player);
  EXPECT_EQ(g->player->position(), KitGallery::PLAYER_START);
  // Yaw 0 looks along -z, and the labels are on the models' +z side.
  EXPECT_EQ(g->player->yaw(), 0.0);
  EXPECT_TRUE(g->player->physics_processing()) << "no shot lines: the visitor walks";
}

TEST_F(Gallery, TheFloorReachesPastALongRow) {
  model("long_wall.glb", {{"wall", slab({0, 0, 0}, {500, 4, 1}), {}}});
  KitGallery* g = start();
  ASSERT_TRUE(g && g->floor);
  // The row ends one gap past the wall (504 m); the floor 100 m beyond.
  auto* mesh = g->floor->find_child_of<eng::MeshInstance3D>();
  ASSERT_TRUE(mesh);
  // Measured in world space, because the floor is no longer centred on x = 0: from -200 to 604 its
  // middle is at 202. The left edge and the depth stay as for an empty row.
  const eng::Aabb box = mesh->mesh()->aabb().transformed(mesh->global_transform());
  EXPECT_NEAR(box.position.x, -200.0f, 1e-3f);
  EXPECT_NEAR(box.end().x, 604.0f, 1e-3f);
  EXPECT_NEAR(box.end().y, 0.0f, 1e-5f);
  EXPECT_NEAR(box.size.z, 400.0f, 1e-3f);
}

TEST(GalleryRow, NamesInCodePointOrderWhateverTheListing) {
  // Capitals sort before the underscore and that before small letters (0x42, 0x5F, 0x61), and the
  // accented name comes last. A sort by locale or without regard to case would differ. Only names
  // ending in .glb are kept.
  EXPECT_EQ(gallery::model_names({"z.glb", "notes.txt", "B.glb", "a.glb", "dir/", "\xc3\xa9t\xc3\xa9.glb", "a.glb.bak",
                                  "_x.glb"}),
            (std::vector<std::string>{"B.glb", "_x.glb", "a.glb", "z.glb", "\xc3\xa9t\xc3\xa9.glb"}));
}

TEST(GalleryRow, BoxesOfNodeTrees) {
  eng::Node3D root("root");
  EXPECT_FALSE(gallery::tree_box(root)) << "no meshes, no box";
  auto* a = root.add_new<eng::Node3D>("a");
  a->set_position({10, 0, 0});
  auto* plain = a->add_new<eng::Node>("plain");  // no 3D transform: its parent's
  auto* m = plain->add_new<eng::MeshInstance3D>("m");
  m->set_mesh(slab({0, 1, 0}, {2, 3, 0}));  // flat in z, yet a box
  m->set_position({0, 0, 5});
  auto box = gallery::tree_box(root);
  ASSERT_TRUE(box);
  // The mesh's 0..2 by 1..3 is moved by 10 in x from `a` and 5 in z from its own node; `plain`
  // passes the parent's transform on.
  EXPECT_EQ(box->position, glm::vec3(10, 1, 5));
  EXPECT_EQ(box->end(), glm::vec3(12, 3, 5));
  // The root's own transform counts, and boxes merge.
  root.set_position({0, -1, 0});
  root.add_new<eng::MeshInstance3D>("n")->set_mesh(slab({-1, 0, 0}, {0, 1, 1}));
  box = gallery::tree_box(root);
  ASSERT_TRUE(box);
  // The root's shift lowers the first box to y 0..2 and the new one to -1..0. Their union takes x,
  // y and the near z from the new box, and the far corner from the first.
  EXPECT_EQ(box->position, glm::vec3(-1, -1, 0));
  EXPECT_EQ(box->end(), glm::vec3(12, 2, 5));
}

}  // namespace
