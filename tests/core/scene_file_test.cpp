/*
 * Feeds small JSON scene documents to eng::build_scene and checks both outcomes: a typed node
 * tree, or no tree and an error text. A class registered under a string is created where a
 * document's "class" field holds that string, and it then gets the node's "properties" through
 * configure. Children hang below the root and are looked up by name.
 */
#include "engine/scene/scene_file.h"

#include <gtest/gtest.h>

#include "engine/core/node3d.h"
#include "engine/scene/class_registry.h"

namespace {

struct Configured : eng::Node, eng::SceneConfigurable {
  double speed = 0;
  void configure(const eng::Json& p) override { speed = eng::json_number(p, "speed"); }
};
ENG_REGISTER_NODE_CLASS("tests/configured", Configured);

TEST(SceneFile, BuildsTheTreeWithClassesTransformsAndGroups) {
  auto doc = eng::Json::parse(R"({"root": {"name": "Walk", "class": "tests/configured",
    "properties": {"speed": 4.5},
    "children": [
      {"name": "World", "class": "Node3D", "position": [1, 2, 3], "rotation_degrees": [0, 90, 0],
       "groups": ["then_only"]},
      {"name": "Player", "class": "Node3D"}]}})");
  std::string err;
  auto root = eng::build_scene(doc, "scenes/walk.json", &err);
  ASSERT_TRUE(root) << err;
  // The cast proves that the registered class was built, and the speed below that configure ran,
  // since it starts at 0.
  auto* cfg = dynamic_cast<Configured*>(root.get());
  ASSERT_TRUE(cfg);
  EXPECT_EQ(cfg->speed, 4.5);
  auto* world = dynamic_cast<eng::Node3D*>(root->find_child("World"));
  ASSERT_TRUE(world);
  EXPECT_EQ(world->position(), glm::vec3(1, 2, 3));
  glm::vec3 x = world->transform().xform_dir({1, 0, 0});
  EXPECT_NEAR(x.z, -1.0f, 1e-5);  // yaw 90 turns +x to -z
  EXPECT_TRUE(world->is_in_group("then_only"));
  EXPECT_TRUE(root->find_child("Player"));
}

TEST(SceneFile, ProblemsNameTheFile) {
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"nodes": []})", "scenes/bad.json: no \"root\" node"},
      {R"({"root": {"name": "R", "class": "scripts/nothing"}})", "unknown node class \"scripts/nothing\""},
      {R"({"root": {"children": [5]}})", "a node must be a JSON object"},
  };
  for (auto& c : cases) {
    std::string err;
    EXPECT_FALSE(eng::build_scene(eng::Json::parse(c.json), "scenes/bad.json", &err));
    // Only a part of the text is looked for, so the words around it may change.
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
}

}  // namespace
