/*
 * Maps class paths to factories; static initialisers fill the map and create() calls the factory
 * found.
 */
#include "engine/scene/class_registry.h"

#include <algorithm>
#include <map>

#include "engine/core/node3d.h"

namespace eng {
namespace {
// Built on first use, because registrations in different .cpp files run in no fixed order during
// static initialisation.
std::map<std::string, NodeFactory>& table() {
  static std::map<std::string, NodeFactory> t;
  return t;
}
}  // namespace

bool ClassRegistry::add(const std::string& path, NodeFactory f) {
  // Registering a path again replaces its earlier factory.
  table()[path] = std::move(f);
  return true;
}

bool ClassRegistry::has(const std::string& path) { return table().count(path) != 0; }

std::unique_ptr<Node> ClassRegistry::create(const std::string& path) {
  auto it = table().find(path);
  return it == table().end() ? nullptr : it->second();
}

std::vector<std::string> ClassRegistry::names() {
  std::vector<std::string> out;
  for (auto& [k, v] : table()) out.push_back(k);
  return out;
}

ENG_REGISTER_NODE_CLASS("Node", Node);
ENG_REGISTER_NODE_CLASS("Node3D", Node3D);

}  // namespace eng
