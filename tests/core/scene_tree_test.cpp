/*
 * Drives eng::SceneTree through its public calls and compares what its nodes report with the
 * expected order or count. Probe nodes write their ready and input hooks into a shared journal, so
 * the order across nodes reads as a plain list of strings, while frame callbacks are only counted.
 * Once set_root has made a tree live, process_frame runs its frame work and dispatch_input sends
 * it events. The last test puts key and mouse events into the one eng::Input object and asks it
 * for the resulting state.
 */
#include "engine/core/scene_tree.h"

#include <gtest/gtest.h>

#include "engine/core/node3d.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"

namespace {

// Records hook calls into a shared journal.
struct Probe : eng::Node {
  // The journal is borrowed, so each test declares the vector before the tree that holds the
  // probes.
  explicit Probe(std::string n, std::vector<std::string>* j) : Node(std::move(n)), journal(j) {}
  std::vector<std::string>* journal;
  int processed = 0, fixed = 0;
  bool consume_input = false, consume_unhandled = false;
  void ready() override { journal->push_back("ready:" + name()); }
  void process(double) override { ++processed; }
  void physics_process(double) override { ++fixed; }
  void input(eng::InputEvent&) override {
    journal->push_back("input:" + name());
    // Goes through tree(), so a consuming probe must be attached when the event arrives.
    if (consume_input) tree()->set_input_as_handled();
  }
  void unhandled_input(eng::InputEvent&) override {
    journal->push_back("unhandled:" + name());
    if (consume_unhandled) tree()->set_input_as_handled();
  }
};

TEST(SceneTree, ReadyRunsAfterChildrenAndOnce) {
  std::vector<std::string> j;
  auto root = std::make_unique<Probe>("root", &j);
  auto* a = root->add_new<Probe>("a", &j);
  a->add_new<Probe>("a1", &j);
  root->add_new<Probe>("b", &j);
  eng::SceneTree tree;
  tree.set_root(std::move(root));
  // Depth first: children come before their parent, siblings in the order they were added.
  EXPECT_EQ(j, (std::vector<std::string>{"ready:a1", "ready:a", "ready:b", "ready:root"}));
  // A node added to a live tree gets its ready at once; moving it does not repeat it.
  j.clear();
  auto* c = tree.root()->add_new<Probe>("c", &j);
  EXPECT_EQ(j, (std::vector<std::string>{"ready:c"}));
  a->add_child(tree.root()->remove_child(c));
  // The one entry is the ready line written before the move.
  EXPECT_EQ(j.size(), 1u);
}

TEST(SceneTree, FindsByNameKindPathAndGroup) {
  eng::SceneTree tree;
  auto root = std::make_unique<eng::Node>("World");
  auto* parts = root->add_new<eng::Node3D>("parts");
  auto* gate = parts->add_new<eng::Node3D>("gate");
  gate->add_to_group("perf_parts");
  parts->add_new<eng::Node>("notes")->add_to_group("perf_parts");
  tree.set_root(std::move(root));
  EXPECT_EQ(tree.root()->find_child("gate"), gate);
  // With false the search stops at direct children, and gate is a grandchild of the root.
  EXPECT_EQ(tree.root()->find_child("gate", false), nullptr);
  EXPECT_EQ(tree.root()->get_node("parts/gate"), gate);
  EXPECT_EQ(gate->get_node("../notes"), parts->child(1));
  // These are parts and gate; World and notes are plain nodes.
  EXPECT_EQ(tree.root()->find_children_of<eng::Node3D>().size(), 2u);
  auto tagged = tree.nodes_in_group("perf_parts");
  ASSERT_EQ(tagged.size(), 2u);
  EXPECT_EQ(tagged[0], gate);  // the order they joined
  // Leaving the tree leaves the group index.
  auto detached = parts->remove_child(gate);
  EXPECT_EQ(tree.nodes_in_group("perf_parts").size(), 1u);
  // The node keeps its own membership even while no tree lists it.
  EXPECT_TRUE(detached->is_in_group("perf_parts"));
}

TEST(SceneTree, GlobalTransformAndVisibilityInherit) {
  eng::Node3D root("r");
  root.set_position({10, 0, 0});
  auto* plain = root.add_new<eng::Node>("plain");  // contributes nothing
  auto* child = plain->add_new<eng::Node3D>("c");
  child->set_position({0, 2, 0});
  EXPECT_EQ(child->global_position(), glm::vec3(10, 2, 0));
  root.set_position({0, 0, 5});  // the cached global must follow
  EXPECT_EQ(child->global_position(), glm::vec3(0, 2, 5));
  child->set_global_transform(eng::Transform3D::translated({1, 1, 1}));
  // The parent stands at z = 5, so a global z of 1 needs a local z of 1 - 5 = -4.
  EXPECT_EQ(child->position(), glm::vec3(1, 1, -4));
  root.set_visible(false);
  EXPECT_FALSE(child->is_visible_in_tree());
  // The child's own flag is untouched; only the answer for the whole chain of parents changes.
  EXPECT_TRUE(child->visible());
  // Reparenting outside a tree refreshes the cache too.
  eng::Node3D other("o");
  other.set_position({100, 0, 0});
  other.add_child(plain->remove_child(child));
  EXPECT_EQ(child->global_position(), glm::vec3(101, 1, -4));
}

TEST(SceneTree, FreeingAndDeferredCallsWaitForTheEndOfTheFrame) {
  std::vector<std::string> j;
  eng::SceneTree tree;
  auto* root = tree.set_root(std::make_unique<Probe>("root", &j));
  auto* a = root->add_new<Probe>("a", &j);
  auto* a1 = a->add_new<Probe>("a1", &j);
  a1->queue_free();
  a->queue_free();  // parent and child queued: neither is deleted twice
  int calls = 0;
  tree.call_deferred([&] {
    ++calls;
    EXPECT_EQ(root->child_count(), 1u);  // deferred calls run before deletion
    // Queued while deferred calls are running, it still runs in the same frame: one process_frame
    // brings calls to 2.
    tree.call_deferred([&] { ++calls; });
  });
  EXPECT_EQ(root->child_count(), 1u);
  tree.process_frame(0.016);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(root->child_count(), 0u);
  EXPECT_EQ(tree.node_count(), 1u);
}

TEST(SceneTree, FixedRateStepsAreStableAndCapped) {
  std::vector<std::string> j;
  eng::SceneTree tree;
  auto* p = static_cast<Probe*>(tree.set_root(std::make_unique<Probe>("p", &j)));
  for (int i = 0; i < 120; ++i) tree.process_frame(1.0 / 120.0);  // one second at 120 fps
  // At 60 steps a second, 120 frames of 1/120 s give about 60 steps. Rounding in the summed time
  // can push one step past the end, hence the tolerance of 1.
  EXPECT_NEAR(p->fixed, 60, 1);
  EXPECT_EQ(p->processed, 120);
  p->fixed = 0;
  tree.process_frame(5.0);  // a stall: catch-up is capped
  // Without the cap, 5 s would take about 300 steps.
  EXPECT_EQ(p->fixed, eng::SceneTree::MAX_FIXED_STEPS);
  p->fixed = 0;
  // The extra 1e-9 keeps rounding from leaving the time just short of one step.
  tree.process_frame(1.0 / 60.0 + 1e-9);
  EXPECT_EQ(p->fixed, 1);  // the dropped time does not come back later
}

TEST(SceneTree, InputGoesToHandlersThenInterfaceThenUnhandled) {
  std::vector<std::string> j;
  eng::SceneTree tree;
  auto* root = static_cast<Probe*>(tree.set_root(std::make_unique<Probe>("root", &j)));
  auto* kid = root->add_new<Probe>("kid", &j);
  bool gui_consumes = false;
  tree.gui_input = [&](eng::InputEvent&) {
    j.push_back("gui");
    return gui_consumes;
  };
  auto click = eng::InputEvent::mouse_button(eng::MOUSE_LEFT, true, {5, 5});
  // Drops the ready lines written while the tree was built.
  j.clear();
  tree.dispatch_input(click);
  EXPECT_EQ(j, (std::vector<std::string>{"input:kid", "input:root", "gui", "unhandled:kid", "unhandled:root"}));
  j.clear();
  gui_consumes = true;
  // The same event object is sent again each time, so being handled once must not stop a later
  // dispatch.
  tree.dispatch_input(click);
  EXPECT_EQ(j, (std::vector<std::string>{"input:kid", "input:root", "gui"}));
  j.clear();
  kid->consume_input = true;
  tree.dispatch_input(click);
  EXPECT_EQ(j, (std::vector<std::string>{"input:kid"}));
  j.clear();
  kid->consume_input = false;
  gui_consumes = false;
  kid->consume_unhandled = true;
  tree.dispatch_input(click);
  EXPECT_EQ(j.back(), "unhandled:kid");
}

TEST(SceneTree, ArgumentsAreReadable) {
  eng::SceneTree tree;
  tree.args = {"--lang=ja", "--paint=0", "--headless"};
  bool found = false;
  EXPECT_EQ(tree.arg_value("--lang=", &found), "ja");
  EXPECT_TRUE(found);
  // found is still true from the call above, so this also proves that a miss sets it to false. The
  // flag is what tells a missing argument from an empty value.
  EXPECT_EQ(tree.arg_value("--ov=", &found), "");
  EXPECT_FALSE(found);
  EXPECT_TRUE(tree.has_arg("--paint=0"));
}

TEST(Input, ActionsAndKeyState) {
  auto& in = eng::Input::get();
  // Input is one shared object, so it is reset here and at the end to keep pressed keys from
  // reaching other tests.
  in.reset();
  eng::SceneTree tree;
  tree.set_root(std::make_unique<eng::Node>("r"));
  eng::Input::inject(tree, eng::InputEvent::key_event(SDLK_w, true, false, 0, SDL_SCANCODE_W));
  eng::Input::inject(tree, eng::InputEvent::key_event(SDLK_d, true, false, 0, SDL_SCANCODE_D));
  // Right and forward together make (1, 1), about 1.41 long, which is scaled down to about (0.71,
  // 0.71).
  glm::vec2 v = in.get_vector("move_left", "move_right", "move_back", "move_forward");
  EXPECT_NEAR(glm::length(v), 1.0f, 1e-5);  // diagonal limited to length 1
  EXPECT_GT(v.x, 0.0f);
  EXPECT_GT(v.y, 0.0f);
  EXPECT_TRUE(in.is_physical_key_pressed(SDL_SCANCODE_W));
  EXPECT_TRUE(in.is_key_pressed(SDLK_w));
  EXPECT_FALSE(in.is_action_pressed("run"));
  eng::Input::inject(tree, eng::InputEvent::key_event(SDLK_w, false, false, 0, SDL_SCANCODE_W));
  eng::Input::inject(tree, eng::InputEvent::key_event(SDLK_d, false, false, 0, SDL_SCANCODE_D));
  EXPECT_EQ(in.get_vector("move_left", "move_right", "move_back", "move_forward"), glm::vec2(0.0f));
  eng::Input::inject(tree, eng::InputEvent::mouse_button(eng::MOUSE_RIGHT, true, {3, 4}));
  EXPECT_TRUE(in.is_mouse_button_pressed(eng::MOUSE_RIGHT));
  // The position came with the button event; no motion event was sent.
  EXPECT_EQ(in.mouse_position(), glm::vec2(3, 4));
  in.reset();
}

}  // namespace
