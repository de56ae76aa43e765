/*
 * Runs coroutine tasks on an eng::SceneTree without drawing: each notify_frame_rendered call
 * counts as one rendered frame and lets waiting tasks move on. script logs a line after its waits
 * and awaits measure on the way, so the log shows how far both have come. The tests cover a task
 * that finishes, one whose owner dies, and one still waiting when its tree is destroyed.
 */
#include "engine/core/task.h"

#include <gtest/gtest.h>

#include "engine/core/scene_tree.h"

namespace {

eng::Task<int> measure(eng::SceneTree& tree, std::vector<std::string>& log, int value) {
  co_await tree.frames(4);
  log.push_back("measured " + std::to_string(value));
  co_return value * 10;
}

eng::Task<> script(eng::SceneTree& tree, std::vector<std::string>& log) {
  log.push_back("start");
  co_await tree.frames(2);
  log.push_back("after 2");
  // script stays suspended until measure returns; the 7 comes back as 70.
  int m = co_await measure(tree, log, 7);
  log.push_back("got " + std::to_string(m));
  co_await tree.frames(0);  // no wait at all
  log.push_back("end");
}

void frames(eng::SceneTree& tree, int n) {
  for (int i = 0; i < n; ++i) tree.notify_frame_rendered();
}

TEST(Task, WaitsForRenderedFramesAndNestedTasks) {
  eng::SceneTree tree;
  std::vector<std::string> log;
  tree.spawn(script(tree, log));
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));  // ran up to its first wait
  EXPECT_EQ(tree.running_tasks(), 1u);
  frames(tree, 1);
  EXPECT_EQ(log.size(), 1u);
  frames(tree, 1);
  EXPECT_EQ(log.back(), "after 2");
  // Three of the four frames that measure waits for.
  frames(tree, 3);
  EXPECT_EQ(log.back(), "after 2");
  // The fourth ends measure, and the rest of script runs within the same call because frames(0)
  // does not suspend.
  frames(tree, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "after 2", "measured 7", "got 70", "end"}));
  EXPECT_EQ(tree.running_tasks(), 0u);
}

TEST(Task, DroppedWhenItsOwnerDies) {
  eng::SceneTree tree;
  std::vector<std::string> log;
  auto owner = std::make_unique<eng::Node>("owner");
  tree.spawn(script(tree, log), owner.get());
  owner.reset();
  frames(tree, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  EXPECT_EQ(tree.running_tasks(), 0u);
}

TEST(Task, UnfinishedTasksAreFreedWithTheTree) {
  std::vector<std::string> log;
  {
    eng::SceneTree tree;
    tree.spawn(script(tree, log));
    frames(tree, 2);
  }  // destroying the tree frees the suspended frames (ASan checks the leak)
  EXPECT_EQ(log.back(), "after 2");
}

}  // namespace
