#pragma once
// Scene files of the content root (scenes/<name>.json): a small JSON form
// that names a root node's class and its children.
//
//   { "root": { "name": "Overview", "class": "scripts/overview/overview",
//               "groups": ["..."],
//               "position": [x, y, z], "rotation_degrees": [x, y, z], "scale": [x, y, z],
//               "properties": { ... },
//               "children": [ { "name": "World", "class": "Node3D" } ] } }
//
// "class" is a path known to the class registry ("Node" when absent);
// transforms apply to 3D nodes; "properties" go to nodes that take them.
#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/io/json.h"

namespace eng {

// Implemented by node classes that read their own settings from a scene file.
class SceneConfigurable {
 public:
  virtual ~SceneConfigurable() = default;
  virtual void configure(const Json& properties) = 0;
};

// Builds the node tree of a scene file; null with `error` naming the file
// and the problem when it cannot be read or names an unknown class.
std::unique_ptr<Node> load_scene(const std::string& content_rel, std::string* error);
std::unique_ptr<Node> build_scene(const Json& doc, const std::string& source, std::string* error);

}  // namespace eng
