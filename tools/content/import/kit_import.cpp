/*
 * Walks the imported tree and swaps placeholder materials for shared ones loaded from the content
 * root. A material that is missing or fails to load gives a warning, and its surface keeps the
 * placeholder.
 */
#include "tools/content/import/kit_import.h"

#include "engine/core/log.h"
#include "engine/io/content_root.h"
#include "engine/resource/material_file.h"
#include "engine/scene3d/mesh_instance_3d.h"

namespace site {

namespace {

void replace_in(eng::Node* node) {
  if (auto* mi = dynamic_cast<eng::MeshInstance3D*>(node); mi && mi->mesh()) {
    bool changed = false;
    for (auto& surface : mi->mesh()->surfaces) {
      if (!surface.material) continue;
      const std::string& name = surface.material->name;
      if (name.rfind("M_", 0) != 0) continue;
      // Dropping the two-character prefix turns "M_stone" into "assets/materials/stone".
      std::string path = "assets/materials/" + name.substr(2);
      if (!eng::ContentRoot::exists(path)) {
        eng::log_warning("kit_import: no material " + path);
        continue;
      }
      std::string error;
      std::shared_ptr<eng::Material> shared = eng::load_material_file(path, &error);
      if (!shared) {
        eng::log_warning("kit_import: " + error);
        continue;
      }
      // The name above refers into the old material, which this assignment may free, so it must
      // not be read afterwards.
      surface.material = shared;
      changed = true;
    }
    if (changed) mi->mesh()->mark_changed();
  }
  // Each node before its children, children in order.
  for (const auto& child : node->children()) replace_in(child.get());
}

}  // namespace

eng::Node* KitImport::post_import(eng::Node* root) {
  // A null root is passed back unchanged.
  if (root) replace_in(root);
  return root;
}

}  // namespace site
