/*
 * Keeps the node hierarchy and the tree's records of it in step. Parents own their children, while
 * parent_ and tree_ are plain back pointers. Adding a child under a node in a tree runs the enter
 * pass over the child's whole subtree and then the ready pass; removing it runs the exit pass.
 * These passes maintain the tree's group lists and node count, and searches share
 * walk_descendants.
 */
#include "engine/core/node.h"

#include <algorithm>

#include "engine/core/scene_tree.h"

namespace eng {

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
  // Children go first, so that a child never outlives its parent pointer.
  while (!children_.empty()) children_.pop_back();
}

Node* Node::add_child(std::unique_ptr<Node> child) {
  if (!child) return nullptr;
  Node* raw = child.get();
  if (raw->parent_) raw->parent_->remove_child(raw).release();
  raw->parent_ = this;
  children_.push_back(std::move(child));
  raw->on_parent_changed();
  // Entering is finished for the whole subtree before the first ready hook runs, so a ready hook
  // finds its siblings and descendants already in the tree.
  if (tree_) {
    raw->propagate_enter(tree_);
    raw->propagate_ready();
  }
  return raw;
}

std::unique_ptr<Node> Node::remove_child(Node* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const std::unique_ptr<Node>& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<Node> out = std::move(*it);
  children_.erase(it);
  // Exit hooks run while parent_ is still set, although the parent no longer lists this child.
  if (out->tree_) out->propagate_exit();
  out->parent_ = nullptr;
  out->on_parent_changed();
  return out;
}

void Node::walk_descendants(const std::function<bool(Node*)>& visit, bool recursive) const {
  if (!recursive) {
    for (std::size_t i = 0; i < children_.size(); ++i)
      if (!visit(children_[i].get())) return;
    return;
  }
  // Explicit stack: deep trees must not overflow the call stack. Children
  // are pushed in reverse so that they are visited in order.
  std::vector<Node*> stack;
  for (std::size_t i = children_.size(); i-- > 0;) stack.push_back(children_[i].get());
  // Children are pushed after the visit, so those the visitor adds to n are walked too. Pending
  // nodes are held as raw pointers: a visitor must not destroy them.
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    if (!visit(n)) return;
    for (std::size_t i = n->children_.size(); i-- > 0;) stack.push_back(n->children_[i].get());
  }
}

Node* Node::find_child(std::string_view name, bool recursive) const {
  Node* found = nullptr;
  walk_descendants([&](Node* n) {
    if (n->name_ == name) found = n;
    return !found;
  }, recursive);
  return found;
}

// Empty and "." parts are skipped, so "/a//b" is walked like "a/b" from this node and an empty
// path gives the node itself. A missing name, or ".." above the root, ends the loop with null.
Node* Node::get_node(std::string_view path) const {
  const Node* cur = this;
  while (!path.empty() && cur) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      cur = cur->parent_;
      continue;
    }
    cur = cur->find_child(part, false);
  }
  return const_cast<Node*>(cur);
}

bool Node::is_ancestor_of(const Node* other) const {
  for (const Node* p = other ? other->parent_ : nullptr; p; p = p->parent_)
    if (p == this) return true;
  return false;
}

void Node::add_to_group(const std::string& tag) {
  if (!groups_.insert(tag).second) return;
  if (tree_) tree_->group_add(tag, this);
}

void Node::remove_from_group(const std::string& tag) {
  if (!groups_.erase(tag)) return;
  if (tree_) tree_->group_remove(tag, this);
}

void Node::queue_free() {
  if (queued_free_) return;
  queued_free_ = true;
  if (tree_) {
    tree_->queue_delete(this);
  } else if (parent_) {
    // This destroys the node itself, so no member may be touched afterwards. A node with neither
    // tree nor parent only gets the flag, and its owner still has to free it.
    parent_->remove_child(this).reset();
  }
}

void Node::propagate_enter(SceneTree* tree) {
  tree_ = tree;
  // Tags given outside a tree were only kept in groups_; they are registered here.
  for (auto& g : groups_) tree->group_add(g, this);
  tree->node_count_ += 1;
  tree->bump_structure();
  on_enter_tree();
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->propagate_enter(tree);
}

void Node::propagate_exit() {
  for (std::size_t i = children_.size(); i-- > 0;) children_[i]->propagate_exit();
  on_exit_tree();
  for (auto& g : groups_) tree_->group_remove(g, this);
  tree_->node_count_ -= 1;
  tree_->bump_structure();
  tree_->forget(this);
  // Cleared last, because the exit hook and the bookkeeping above still need the tree.
  tree_ = nullptr;
}

void Node::propagate_ready() {
  // Index loop: a ready hook may add children, which then enter and get
  // their own ready call through add_child.
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->propagate_ready();
  // The flag is never reset, so a node that is removed and added again gets no second ready call.
  // tree_ is tested again because a child's ready hook may have taken this node out.
  if (!ready_done_ && tree_) {
    ready_done_ = true;
    ready();
  }
}

}  // namespace eng
