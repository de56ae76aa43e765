#pragma once
// An upright cylinder (or cone frustum) centred on its origin, closed at both
// ends, with normals and texture coordinates (u around in metres, v up): the
// column stubs and cap discs of today's ruins.
#include <memory>

#include "engine/resource/mesh.h"

namespace ov {

std::shared_ptr<eng::Mesh> cylinder_mesh(float top_r, float bottom_r, float height, int segments,
                                         std::shared_ptr<eng::Material> mat);

}  // namespace ov
