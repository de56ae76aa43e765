#pragma once
// Node classes by path name ("scripts/overview/overview", "Node3D"), so that
// scene files give nodes their behaviour by path. Classes register
// themselves with ENG_REGISTER_NODE_CLASS in their .cpp file.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"

namespace eng {

using NodeFactory = std::function<std::unique_ptr<Node>()>;

class ClassRegistry {
 public:
  static bool add(const std::string& path, NodeFactory factory);
  static bool has(const std::string& path);
  // A new node of the class, or null when the path is unknown.
  static std::unique_ptr<Node> create(const std::string& path);
  static std::vector<std::string> names();
};

}  // namespace eng

#define ENG_CONCAT_INNER(a, b) a##b
#define ENG_CONCAT(a, b) ENG_CONCAT_INNER(a, b)
#define ENG_REGISTER_NODE_CLASS(PATH, TYPE)                                  \
  static const bool ENG_CONCAT(eng_registered_class_, __LINE__) =          \
      ::eng::ClassRegistry::add(PATH, [] { return std::unique_ptr<::eng::Node>(new TYPE()); })
