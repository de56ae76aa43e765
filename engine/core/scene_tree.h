#pragma once
// The tree that owns the running scene: calls the nodes' hooks in order,
// routes input (handlers, then the interface, then unhandled input), runs the
// fixed-rate update, deferred calls and end-of-frame destruction, and keeps
// the group index.
#include <functional>
#include <map>
#include <typeinfo>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/task.h"

namespace eng {

struct InputEvent;

class SceneTree {
 public:
  static constexpr double FIXED_STEP = 1.0 / 60.0;
  static constexpr int MAX_FIXED_STEPS = 8;  // catch-up cap per frame

  SceneTree();
  ~SceneTree();

  // Installs a root (the previous one is destroyed); its ready hooks run.
  Node* set_root(std::unique_ptr<Node> root);
  Node* root() const { return root_.get(); }
  std::unique_ptr<Node> take_root();

  // One frame: fixed-rate steps for the elapsed time, the per-frame update,
  // then deferred calls, then destruction of queued nodes.
  void process_frame(double delta);
  // Routes one event: `input` hooks (deepest and last nodes first), then the
  // interface, then `unhandled_input` hooks in the same order.
  void dispatch_input(InputEvent& event);
  // Marks the event being dispatched as consumed.
  void set_input_as_handled() { input_handled_ = true; }
  bool is_input_handled() const { return input_handled_; }

  // The interface layer's router: returns true when it consumed the event.
  std::function<bool(InputEvent&)> gui_input;

  void call_deferred(std::function<void()> fn) { deferred_.push_back(std::move(fn)); }
  // Runs deferred calls and deletions now (the end of the frame does this).
  void flush_end_of_frame();

  // Members of a group, in the order they entered the tree or the group.
  const std::vector<Node*>& nodes_in_group(const std::string& tag) const;
  std::size_t node_count() const { return node_count_; }
  // Moves whenever a node enters or leaves this tree; unique across trees,
  // so a renderer can cache what it found in a tree until it moves.
  std::uint64_t structure_version() const { return structure_version_; }

  // Frame bookkeeping.
  std::uint64_t frame() const { return frame_; }
  double fixed_alpha() const { return fixed_accum_ / FIXED_STEP; }

  // The program's user command-line arguments, readable by every scene root.
  std::vector<std::string> args;
  bool has_arg(const std::string& a) const;
  // Value of "--name=value" options ("" when absent; `found` tells).
  std::string arg_value(const std::string& prefix, bool* found = nullptr) const;

  void quit(int code = 0) {
    quit_requested_ = true;
    exit_code_ = code;
  }
  bool quit_requested() const { return quit_requested_; }
  int exit_code() const { return exit_code_; }

  // Work the run owes before it may end, by key (a capture run and the shots
  // it has still to take). A run that ends while some is left (stopped by
  // --frames=N, the window closed, interrupted) reports it and fails.
  void set_pending(const std::string& key, std::string what) { pending_[key] = std::move(what); }
  void clear_pending(const std::string& key) { pending_.erase(key); }
  const std::map<std::string, std::string>& pending() const { return pending_; }

  // --- scripted sequences (coroutines) ---
  // Awaitable: resumes the awaiting task after `n` more rendered frames.
  struct FrameWait {
    SceneTree* tree;
    int frames;
    bool await_ready() const noexcept { return frames <= 0; }
    void await_suspend(std::coroutine_handle<> h) { tree->wait_frames(h, frames); }
    void await_resume() const noexcept {}
  };
  FrameWait frames(int n) { return {this, n}; }
  // Runs a task (it has already run up to its first wait) and keeps it until
  // it finishes. With an owner, it is dropped once the owner is destroyed.
  void spawn(Task<void> task, const Trackable* owner = nullptr);
  // Called by the platform after each frame has been rendered and shown.
  void notify_frame_rendered();
  std::size_t running_tasks() const { return tasks_.size(); }

  // Services attached by the platform (renderer, physics, ...), looked up by
  // type so that the core does not depend on them.
  template <class T>
  void set_service(T* s) {
    services_[typeid(T).hash_code()] = s;
  }
  template <class T>
  T* service() const {
    auto it = services_.find(typeid(T).hash_code());
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }
  // The attached service of type T, or a new one made and owned by the tree
  // (destroyed after the scene's nodes), such as the physics world.
  template <class T>
  T* ensure_service() {
    if (T* s = service<T>()) return s;
    auto owned = std::make_shared<T>();
    owned_services_.push_back(owned);
    set_service<T>(owned.get());
    return owned.get();
  }

 private:
  friend class Node;
  void group_add(const std::string& tag, Node* n) { groups_[tag].push_back(n); }
  void group_remove(const std::string& tag, Node* n);
  void queue_delete(Node* n) { delete_queue_.push_back(n); }
  void forget(Node* n);
  void run_process(Node* n, double delta);
  void run_physics(Node* n, double delta);
  bool run_input(Node* n, InputEvent& e, bool unhandled);

  struct RootTask {
    std::uint64_t id;
    std::coroutine_handle<detail::TaskPromise<void>> handle;
    std::weak_ptr<void> owner;
    bool owned;
  };
  struct Waiter {
    std::uint64_t root;
    std::coroutine_handle<> handle;
    int frames;
  };
  void wait_frames(std::coroutine_handle<> h, int n) { waiters_.push_back({current_task_, h, n}); }
  void reap_tasks();
  void destroy_tasks();
  std::vector<RootTask> tasks_;
  std::vector<Waiter> waiters_;
  std::uint64_t next_task_ = 0, current_task_ = 0;

  // Declared before the root so that the nodes go first.
  std::vector<std::shared_ptr<void>> owned_services_;
  std::unique_ptr<Node> root_;
  // Members in the order they joined, so callers see the same sequence
  // every run.
  std::unordered_map<std::string, std::vector<Node*>> groups_;
  std::vector<std::function<void()>> deferred_;
  std::vector<Node*> delete_queue_;
  std::unordered_map<std::size_t, void*> services_;
  std::size_t node_count_ = 0;
  std::uint64_t structure_version_ = 0;
  void bump_structure();
  double fixed_accum_ = 0.0;
  std::uint64_t frame_ = 0;
  bool input_handled_ = false;
  bool quit_requested_ = false;
  int exit_code_ = 0;
  std::map<std::string, std::string> pending_;
};

}  // namespace eng
