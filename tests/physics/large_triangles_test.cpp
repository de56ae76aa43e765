// Flat-bottomed characters on triangle meshes of any size: a box or a
// cylinder that lands on one triangle hundreds of metres across rests on
// it, as on small ones, instead of sinking in.
#include <gtest/gtest.h>

#include "engine/scene3d/mesh_instance_3d.h"
#include "tests/physics/physics_test_util.h"

namespace {

using physics_test::World;

TEST(LargeTriangles, FlatBottomsRestOnThem) {
  for (float half : {10.0f, 400.0f, 2000.0f}) {
    SCOPED_TRACE(half);
    World w;
    eng::SurfaceArrays a;
    a.positions = {{-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {half, 0, -half}};
    a.indices = {0, 1, 2, 0, 2, 3};
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->add_surface(std::move(a));
    auto* plate = w.root->add_new<eng::MeshInstance3D>("plate");
    plate->set_mesh(mesh);
    ASSERT_TRUE(eng::StaticBody3D::create_trimesh_child(*plate));
    auto* c = w.character({3.0f, 0.3f, -5.0f});
    for (int i = 0; i < 90; ++i) {
      c->velocity = {0.0f, c->is_on_floor() ? 0.0f : c->velocity.y - 9.8f / 60.0f, 0.0f};
      c->move_and_slide(1.0 / 60.0);
    }
    EXPECT_TRUE(c->is_on_floor());
    EXPECT_NEAR(c->position().y, 0.0f, 0.005f);
  }
}

}  // namespace
