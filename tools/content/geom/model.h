#pragma once
// A model being generated: named mesh nodes under one root, in creation
// order. Turned into an engine node tree (root Node3D, one MeshInstance3D
// per non-empty node, all with identity transforms) for writing.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node3d.h"
#include "tools/content/geom/mesh_builder.h"

namespace content {

class Model {
 public:
  explicit Model(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  // The builder of the node with this name (created on first use).
  MeshBuilder& node(const std::string& name);
  bool has_node(const std::string& name) const;
  std::size_t triangle_count() const;
  std::size_t node_count() const { return nodes_.size(); }
  const std::string& node_name(std::size_t i) const { return nodes_[i]->name; }
  const MeshBuilder& node_mesh(std::size_t i) const { return nodes_[i]->mesh; }
  std::unique_ptr<eng::Node3D> to_tree() const;

 private:
  struct Entry {
    std::string name;
    MeshBuilder mesh;
  };
  std::string name_;
  std::vector<std::unique_ptr<Entry>> nodes_;
};

}  // namespace content
