/*
 * Turns a JSON scene into a tree of nodes. load_scene reads the document, build_scene picks its
 * root, and build_node creates each node through the class registry, then recurses into its
 * children. The first failure returns null all the way up, with `error` set where it arose.
 */
#include "engine/scene/scene_file.h"

#include "engine/core/node3d.h"
#include "engine/scene/class_registry.h"

namespace eng {
namespace {

bool read_vec3(const Json& j, glm::vec3& out) {
  if (!j.is_array() || j.size() != 3) return false;
  for (int i = 0; i < 3; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

std::unique_ptr<Node> build_node(const Json& j, const std::string& where, int depth, std::string* error) {
  // The root has depth 0, so 65 levels are accepted; the limit bounds the recursion.
  if (depth > 64) {
    if (error) *error = where + ": scene nested too deeply";
    return nullptr;
  }
  if (!j.is_object()) {
    if (error) *error = where + ": a node must be a JSON object";
    return nullptr;
  }
  std::string cls = json_string(j, "class", "Node");
  auto node = ClassRegistry::create(cls);
  if (!node) {
    if (error) *error = where + ": unknown node class \"" + cls + "\"";
    return nullptr;
  }
  std::string name = json_string(j, "name", "");
  if (!name.empty()) node->set_name(name);
  const Json& groups = json_member(j, "groups");
  if (groups.is_array())
    for (auto& g : groups)
      if (g.is_string()) node->add_to_group(g.get<std::string>());
  if (auto* n3 = dynamic_cast<Node3D*>(node.get())) {
    glm::vec3 pos(0.0f), rot(0.0f), scl(1.0f);
    bool has_pos = read_vec3(json_member(j, "position"), pos);
    bool has_rot = read_vec3(json_member(j, "rotation_degrees"), rot);
    bool has_scl = read_vec3(json_member(j, "scale"), scl);
    // A node with none of the three keeps the transform its class gave it; otherwise absent ones
    // count as position 0, rotation 0 and scale 1.
    if (has_pos || has_rot || has_scl) {
      // Euler order Y, X, Z (yaw, then pitch, then roll).
      glm::vec3 r = glm::radians(rot);
      // The rightmost factor acts first: a point is scaled, rolled, pitched and then yawed.
      Transform3D t = Transform3D::rotated({0, 1, 0}, r.y) * Transform3D::rotated({1, 0, 0}, r.x) *
                      Transform3D::rotated({0, 0, 1}, r.z) * Transform3D::scaled(scl);
      t.origin = pos;
      n3->set_transform(t);
    }
  }
  const Json& props = json_member(j, "properties");
  // Runs before the children below are added, so configure() cannot find them yet.
  if (!props.is_null())
    if (auto* c = dynamic_cast<SceneConfigurable*>(node.get())) c->configure(props);
  const Json& children = json_member(j, "children");
  if (children.is_array()) {
    for (std::size_t i = 0; i < children.size(); ++i) {
      // `where` grows into a path for messages: a nameless first child of "World" is reported as
      // ".../World/0".
      auto child = build_node(children[i], where + "/" + json_string(children[i], "name", std::to_string(i)),
                              depth + 1, error);
      // One bad child drops the whole tree; the owning pointers free what was already built.
      if (!child) return nullptr;
      node->add_child(std::move(child));
    }
  }
  return node;
}

}  // namespace

std::unique_ptr<Node> build_scene(const Json& doc, const std::string& source, std::string* error) {
  const Json& root = json_member(doc, "root");
  if (root.is_null()) {
    if (error) *error = source + ": no \"root\" node";
    return nullptr;
  }
  return build_node(root, source + ": " + json_string(root, "name", "root"), 0, error);
}

std::unique_ptr<Node> load_scene(const std::string& rel, std::string* error) {
  auto doc = load_json(rel, error);
  if (!doc) return nullptr;
  return build_scene(*doc, rel, error);
}

}  // namespace eng
