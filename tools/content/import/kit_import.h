#pragma once
// The model import post-processor: run after a glTF binary model has been
// imported, it replaces placeholder materials ("M_" followed by a shared
// material's name) by the shared materials of assets/materials/, on the
// meshes themselves, so that the stored model carries them.
#include "engine/core/node.h"

namespace site {

class KitImport {
 public:
  // Post-import hook: changes the imported tree in place and returns it.
  static eng::Node* post_import(eng::Node* root);
};

}  // namespace site
