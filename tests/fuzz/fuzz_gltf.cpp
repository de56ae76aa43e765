#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/gltf/gltf_loader.h"
#include "engine/scene3d/mesh_instance_3d.h"

const char* kFuzzCorpusName = "gltf";

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (eng::set_log_sink([](eng::LogLevel, std::string_view) {}), true);
  (void)quiet;
  std::string err;
  auto model = eng::parse_glb(data, size, "fuzz.glb", "", &err);
  if (!model) return 0;
  // Touch everything a scene would read. Sizes are compared as reals: a
  // file may hold coordinates no integer can take.
  auto copy = model->instantiate();
  std::size_t sum = 0;
  for (auto* mi : copy->find_children_of<eng::MeshInstance3D>()) {
    if (!mi->mesh()) continue;
    for (const auto& s : mi->mesh()->surfaces) {
      for (auto i : s.arrays.indices) sum += s.arrays.positions.at(i).x != 0.0f;
      if (s.material) sum += s.material->name.size();
    }
    float w = mi->aabb().size.x;
    sum += std::isfinite(w) && w > 1.0f;
  }
  return sum == 0xFFFFFFFF ? 1 : 0;
}
