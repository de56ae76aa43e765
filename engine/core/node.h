#pragma once
// Scene graph node: a name, a parent, owned children, group tags and the
// hooks that the tree calls. A node's `ready` hook runs once, when it first
// enters the tree, after the hooks of all its children.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"

namespace eng {

class SceneTree;
struct InputEvent;

class Node : public Trackable {
 public:
  explicit Node(std::string name = {});
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }

  // --- hierarchy ---
  Node* parent() const { return parent_; }
  Node* add_child(std::unique_ptr<Node> child);
  template <class T, class... A>
  T* add_new(A&&... args) {
    return static_cast<T*>(add_child(std::make_unique<T>(std::forward<A>(args)...)));
  }
  // Detaches a child and hands it back (it leaves the tree at once).
  std::unique_ptr<Node> remove_child(Node* child);
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  std::size_t child_count() const { return children_.size(); }
  Node* child(std::size_t i) const { return children_[i].get(); }

  // First descendant (or direct child) with this name, in pre-order.
  Node* find_child(std::string_view name, bool recursive = true) const;
  // A path of names separated by "/", relative to this node.
  Node* get_node(std::string_view path) const;
  template <class T>
  T* find_child_of(bool recursive = true) const {
    T* found = nullptr;
    walk_descendants([&](Node* n) {
      if (!found) found = dynamic_cast<T*>(n);
      return !found;
    }, recursive);
    return found;
  }
  template <class T>
  std::vector<T*> find_children_of(bool recursive = true) const {
    std::vector<T*> out;
    walk_descendants([&](Node* n) {
      if (auto* t = dynamic_cast<T*>(n)) out.push_back(t);
      return true;
    }, recursive);
    return out;
  }
  // Pre-order walk over descendants; the visitor returns false to stop.
  void walk_descendants(const std::function<bool(Node*)>& visit, bool recursive = true) const;
  bool is_ancestor_of(const Node* other) const;

  // --- group tags ---
  void add_to_group(const std::string& tag);
  void remove_from_group(const std::string& tag);
  bool is_in_group(const std::string& tag) const { return groups_.count(tag) != 0; }
  const std::set<std::string>& groups() const { return groups_; }

  // --- lifecycle ---
  SceneTree* tree() const { return tree_; }
  bool is_inside_tree() const { return tree_ != nullptr; }
  bool is_ready() const { return ready_done_; }
  // Destroyed at the end of the current frame (or at once outside a tree).
  void queue_free();
  bool is_queued_for_deletion() const { return queued_free_; }

  // Hooks. `input` sees events before the interface, `unhandled_input` only
  // what neither the interface nor an earlier handler consumed.
  virtual void ready() {}
  virtual void process(double delta) {}
  virtual void physics_process(double delta) {}
  virtual void input(InputEvent& event) {}
  virtual void unhandled_input(InputEvent& event) {}

  // Whether the tree calls process/physics_process on this node; off by
  // default on plain nodes that never override them keeps big trees cheap.
  void set_process(bool on) { process_on_ = on; }
  void set_physics_process(bool on) { physics_on_ = on; }
  bool processing() const { return process_on_; }
  bool physics_processing() const { return physics_on_; }

 protected:
  // Called as the node enters or leaves a tree (parents before children on
  // enter, children before parents on exit).
  virtual void on_enter_tree() {}
  virtual void on_exit_tree() {}
  // Called on a node whose parent changed while it stays in its tree.
  virtual void on_parent_changed() {}

 private:
  friend class SceneTree;
  void propagate_enter(SceneTree* tree);
  void propagate_exit();
  void propagate_ready();

  std::string name_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::set<std::string> groups_;
  SceneTree* tree_ = nullptr;
  bool ready_done_ = false;
  bool queued_free_ = false;
  bool process_on_ = true;
  bool physics_on_ = true;
};

}  // namespace eng
