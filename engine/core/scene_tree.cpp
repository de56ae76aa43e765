#include "engine/core/scene_tree.h"

#include <algorithm>
#include <typeinfo>

#include "engine/input/input_event.h"

namespace eng {

SceneTree::SceneTree() { bump_structure(); }

void SceneTree::bump_structure() {
  static std::uint64_t next = 0;
  structure_version_ = ++next;
}

SceneTree::~SceneTree() {
  // Tasks refer to nodes: they go first.
  destroy_tasks();
  if (root_) root_->propagate_exit();
  root_.reset();
}

Node* SceneTree::set_root(std::unique_ptr<Node> root) {
  if (root_) {
    root_->propagate_exit();
    root_.reset();
  }
  root_ = std::move(root);
  if (root_) {
    root_->propagate_enter(this);
    root_->propagate_ready();
  }
  return root_.get();
}

std::unique_ptr<Node> SceneTree::take_root() {
  if (root_) root_->propagate_exit();
  return std::move(root_);
}

void SceneTree::run_process(Node* n, double delta) {
  if (n->queued_free_) return;
  if (n->process_on_) n->process(delta);
  for (std::size_t i = 0; i < n->children_.size(); ++i) run_process(n->children_[i].get(), delta);
}

void SceneTree::run_physics(Node* n, double delta) {
  if (n->queued_free_) return;
  if (n->physics_on_) n->physics_process(delta);
  for (std::size_t i = 0; i < n->children_.size(); ++i) run_physics(n->children_[i].get(), delta);
}

void SceneTree::process_frame(double delta) {
  if (delta < 0.0) delta = 0.0;
  fixed_accum_ += delta;
  int steps = 0;
  while (fixed_accum_ >= FIXED_STEP && steps < MAX_FIXED_STEPS) {
    if (root_) run_physics(root_.get(), FIXED_STEP);
    fixed_accum_ -= FIXED_STEP;
    ++steps;
  }
  // A slow frame drops the time it could not catch up with instead of
  // spiralling into ever longer frames.
  if (fixed_accum_ >= FIXED_STEP) fixed_accum_ = 0.0;
  if (root_) run_process(root_.get(), delta);
  flush_end_of_frame();
  ++frame_;
}

bool SceneTree::run_input(Node* n, InputEvent& e, bool unhandled) {
  // Reverse order: the most recently added and deepest nodes see events first.
  for (std::size_t i = n->children_.size(); i-- > 0;) {
    if (i >= n->children_.size()) continue;
    if (run_input(n->children_[i].get(), e, unhandled)) return true;
  }
  if (n->queued_free_) return false;
  if (unhandled)
    n->unhandled_input(e);
  else
    n->input(e);
  return input_handled_;
}

void SceneTree::dispatch_input(InputEvent& event) {
  input_handled_ = false;
  if (root_ && run_input(root_.get(), event, false)) return;
  if (gui_input && gui_input(event)) return;
  input_handled_ = false;
  if (root_) run_input(root_.get(), event, true);
}

void SceneTree::flush_end_of_frame() {
  // Deferred calls may queue more deferred calls; bound the rounds so that a
  // call that re-queues itself cannot hang the frame.
  for (int round = 0; round < 16 && !deferred_.empty(); ++round) {
    auto calls = std::move(deferred_);
    deferred_.clear();
    for (auto& c : calls) c();
  }
  // One at a time from the live queue: removing a node takes its queued
  // descendants out of the queue (see forget), so no entry dangles.
  while (!delete_queue_.empty()) {
    Node* n = delete_queue_.back();
    delete_queue_.pop_back();
    if (n == root_.get()) {
      root_->propagate_exit();
      root_.reset();
    } else if (Node* p = n->parent_) {
      p->remove_child(n).reset();
    }
  }
}

void SceneTree::group_remove(const std::string& tag, Node* n) {
  auto it = groups_.find(tag);
  if (it == groups_.end()) return;
  std::erase(it->second, n);
  if (it->second.empty()) groups_.erase(it);
}

void SceneTree::forget(Node* n) {
  // A node leaving the tree leaves the delete queue too: its new owner (or
  // the deletion of its ancestor) decides its fate.
  if (n->queued_free_) std::erase(delete_queue_, n);
}

const std::vector<Node*>& SceneTree::nodes_in_group(const std::string& tag) const {
  static const std::vector<Node*> none;
  auto it = groups_.find(tag);
  return it == groups_.end() ? none : it->second;
}

void SceneTree::spawn(Task<void> task, const Trackable* owner) {
  if (task.done()) return;  // finished before its first wait
  auto h = std::coroutine_handle<detail::TaskPromise<void>>::from_address(task.release().address());
  std::uint64_t id = ++next_task_;
  tasks_.push_back({id, h, owner ? owner->liveness() : std::weak_ptr<void>{}, owner != nullptr});
  // The waits it made while starting were recorded before it had an id.
  for (auto& w : waiters_)
    if (w.root == 0) w.root = id;
}

void SceneTree::notify_frame_rendered() {
  // Drop tasks whose owner is gone, with their waits.
  for (auto& t : tasks_) {
    if (t.owned && t.owner.expired() && t.handle) {
      std::erase_if(waiters_, [&](const Waiter& w) { return w.root == t.id; });
      t.handle.destroy();
      t.handle = {};
    }
  }
  std::vector<Waiter> due;
  for (auto& w : waiters_) {
    if (--w.frames <= 0) due.push_back(w);
  }
  std::erase_if(waiters_, [](const Waiter& w) { return w.frames <= 0; });
  for (auto& w : due) {
    current_task_ = w.root;
    w.handle.resume();
    current_task_ = 0;
  }
  reap_tasks();
}

void SceneTree::reap_tasks() {
  std::erase_if(tasks_, [](RootTask& t) {
    if (!t.handle) return true;
    if (!t.handle.promise().done) return false;
    t.handle.destroy();
    return true;
  });
}

void SceneTree::destroy_tasks() {
  waiters_.clear();
  for (auto& t : tasks_)
    if (t.handle) t.handle.destroy();
  tasks_.clear();
}

bool SceneTree::has_arg(const std::string& a) const {
  return std::find(args.begin(), args.end(), a) != args.end();
}

std::string SceneTree::arg_value(const std::string& prefix, bool* found) const {
  for (auto& a : args) {
    if (a.rfind(prefix, 0) == 0) {
      if (found) *found = true;
      return a.substr(prefix.size());
    }
  }
  if (found) *found = false;
  return {};
}

}  // namespace eng
