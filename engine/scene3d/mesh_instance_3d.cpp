/*
 * Chooses the material of each surface: the node-wide override first, then the surface's override,
 * then the mesh's own.
 */
#include "engine/scene3d/mesh_instance_3d.h"

#include "engine/scene/class_registry.h"

namespace eng {

void MeshInstance3D::set_surface_override_material(std::size_t surface, std::shared_ptr<Material> m) {
  // Slots added in between are null, meaning no override; the index is not checked against the
  // mesh.
  if (surface >= overrides_.size()) overrides_.resize(surface + 1);
  overrides_[surface] = std::move(m);
}

const std::shared_ptr<Material>& MeshInstance3D::surface_override_material(std::size_t surface) const {
  // Gives the returned reference something lasting to point at when no slot exists.
  static const std::shared_ptr<Material> none;
  return surface < overrides_.size() ? overrides_[surface] : none;
}

std::shared_ptr<Material> MeshInstance3D::active_material(std::size_t surface) const {
  if (material_override) return material_override;
  if (auto& o = surface_override_material(surface)) return o;
  if (mesh_ && surface < mesh_->surfaces.size()) return mesh_->surfaces[surface].material;
  return nullptr;
}

ENG_REGISTER_NODE_CLASS("MeshInstance3D", MeshInstance3D);

}  // namespace eng
