#pragma once
// Instanced placement: every repeated kit model of the walk-through slice
// and of the wider site drawn as instance batches, one per model mesh and
// per square cell of the root's `chunk` metres, so that each cell is
// culled, faded and shadowed on its own and nothing is done per instance
// on the CPU per frame. A part of the overview root.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/transform3d.h"

namespace eng {
class Material;
class Mesh;
class MultiMeshInstance3D;
class Node;
}  // namespace eng

namespace ov {

class Overview;

// A hidden batch of one mesh at the transforms (no draw limit, casting
// shadows, no group tag), added as a child of `parent`.
eng::MultiMeshInstance3D* hidden_batch(eng::Node& parent, const std::shared_ptr<eng::Mesh>& mesh,
                                       const std::vector<eng::Transform3D>& transforms);

class InstancedPlacement {
 public:
  struct VisEntry {
    const char* key;
    float distance;  // 0: no limit
    bool shadow;
  };
  static constexpr std::array<VisEntry, 16> VIS = {{{"ov_tree", 5200.0f, true},
                                                    {"ov_blossom", 5200.0f, true},
                                                    {"ov_pomegranate", 3000.0f, true},
                                                    {"ov_plane", 6000.0f, true},
                                                    {"ov_poplar", 6000.0f, true},
                                                    {"ov_cypress", 6000.0f, true},
                                                    {"ov_shrub", 1200.0f, false},
                                                    {"ov_house_a", 9000.0f, true},
                                                    {"ov_house_b", 9000.0f, true},
                                                    {"ov_house_c", 9000.0f, true},
                                                    {"ov_house_d", 9000.0f, true},
                                                    {"ov_villa", 9000.0f, true},
                                                    {"ov_stall", 2500.0f, true},
                                                    {"ov_merlon", 1800.0f, false},
                                                    {"ov_window", 2000.0f, false},
                                                    {"merlon", 1500.0f, false}}};
  static constexpr std::array<unsigned, 11> HOUSE_TONES = {0xd9c2a0, 0xcfb48e, 0xc9ab84, 0xe0cfb0,
                                                           0xd6b892, 0xc2a07a, 0xe9ddc6, 0xbf9d7a,
                                                           0xd8b48c, 0xefe7d8, 0xcba88a};
  static constexpr std::array<unsigned, 6> AWNINGS = {0xb8352a, 0x2f5fa8, 0xd9a53a,
                                                      0x3c8a4e, 0xece4d2, 0xc8642a};
  static constexpr std::array<const char*, 4> TINTED = {"ov_house_wall", "ov_house_trim", "ov_awning",
                                                        "ov_col_shaft"};

  explicit InstancedPlacement(Overview& root) : root_(root) {}

  // The kit instances of the shared layout (slice.json).
  void place_m3_instances();
  // The overview's own instances (instances.json), the columns of the
  // wider site and their stubs.
  void place_overview_instances();
  // Batches of one kit model at the transforms, by cell; colours are per
  // instance when given (one for each transform).
  void kit_batches(const std::string& path, const std::string& key, const std::vector<eng::Transform3D>& transforms,
                   const std::vector<glm::vec4>& colours = {});

  // The key's draw distance and shadow switch (0 and casting when unlisted).
  static VisEntry vis(const std::string& key);
  static std::string perf_class(const std::string& key);
  // The instance colour (linear) of a row's colour index for a key.
  static glm::vec4 row_colour(const std::string& key, double colour_index);
  // The cell of a scene-frame origin: floor(x / chunk), floor(z / chunk).
  static std::pair<int, int> chunk_key(const glm::vec3& origin, float chunk);
  // The transform of an "ov_columns" row [x, y, z, h, d, type].
  static eng::Transform3D column_row_transform(double x, double y, double z, double h, double d);

 private:
  static std::shared_ptr<eng::Mesh> mesh_with(const std::shared_ptr<eng::Mesh>& mesh,
                                              const std::map<std::size_t, std::shared_ptr<eng::Material>>& mats);
  void column_stubs(const std::vector<eng::Transform3D>& columns);

  Overview& root_;
};

}  // namespace ov
