#include "scripts/site_frame.h"

#include <gtest/gtest.h>

#include "engine/core/node3d.h"

namespace {

void expect_vec(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-5);
  EXPECT_NEAR(a.y, b.y, 1e-5);
  EXPECT_NEAR(a.z, b.z, 1e-5);
}

TEST(SiteFrame, ConvertsBothWays) {
  expect_vec(site::site_to_scene(-330.0, 60.0, 8.0), {-330, 8, -60});
  glm::dvec3 s = site::scene_to_site({5, 2, -7});
  EXPECT_DOUBLE_EQ(s.x, 5);
  EXPECT_DOUBLE_EQ(s.y, 7);
  EXPECT_DOUBLE_EQ(s.z, 2);
}

TEST(SiteFrame, InstanceRows) {
  eng::Transform3D t;
  ASSERT_TRUE(site::row_transform(eng::Json::parse("[0, 0, 0, 90]"), t));
  expect_vec(t.xform_dir({1, 0, 0}), {0, 0, -1});  // +x turns to grid north
  ASSERT_TRUE(site::row_transform(eng::Json::parse("[3, 4, 5, 0, 2]"), t));
  expect_vec(t.origin, {3, 5, -4});
  expect_vec(t.xform({1, 0, 0}), {5, 5, -4});  // scaled about the origin
  EXPECT_FALSE(site::row_transform(eng::Json::parse("[1, 2, 3]"), t));
  EXPECT_FALSE(site::row_transform(eng::Json::parse("[1, \"a\", 3, 0]"), t));
}

TEST(SiteFrame, LocalXformOfNestedMesh) {
  eng::Node3D root("root");
  root.set_transform(eng::Transform3D::translated({100, 0, 0}));  // never included
  auto* mid = root.add_new<eng::Node3D>("mid");
  mid->set_transform(eng::Transform3D::translated({1, 0, 0}));
  auto* mesh = mid->add_new<eng::Node3D>("mesh");
  mesh->set_transform(eng::Transform3D::rotated({0, 1, 0}, 1.0f));
  EXPECT_EQ(site::local_xform(&root, &root), eng::Transform3D());
  EXPECT_EQ(site::local_xform(mesh, &root), mid->transform() * mesh->transform());

  // A mesh under a node moved 1 m along +x, placed by a row with yaw 90,
  // is drawn 1 m toward grid north of the row's position.
  eng::Transform3D row;
  ASSERT_TRUE(site::row_transform(eng::Json::parse("[10, 20, 0, 90]"), row));
  glm::vec3 at = (row * site::local_xform(mid, &root)).origin;
  expect_vec(at, site::site_to_scene(10, 21, 0));
}

}  // namespace
