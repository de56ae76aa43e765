#pragma once
// The festival's crowds and the camp's props. Figures are never moved on the
// CPU: every routed instance keeps an identity transform and the figure
// shader places it from the route texture at ov_time plus its phase, so the
// per-frame cost does not grow with the number of agents. Batches are cut by
// kind and by cell, each with a fixed culling box and a draw distance. A
// part of the overview root.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/transform3d.h"
#include "engine/io/json.h"
#include "scripts/overview/insertion_map.h"
#include "scripts/overview/procession.h"
#include "scripts/overview/route_image.h"

namespace eng {
class Mesh;
class MultiMeshInstance3D;
class ShaderMaterial;
class Texture;
}  // namespace eng

namespace ov {

class Overview;

class Crowds {
 public:
  struct AgentKind {
    const char* kind;
    const char* builder;  // "person", "animal", else a vehicle
    float stride, leg_swing, arm_swing, bob;
    float far_range;  // draw distance of the far batches, metres
  };
  static constexpr std::array<AgentKind, 23> AGENT_KINDS = {{
      {"persian", "person", 1.5f, 0.45f, 0.35f, 0.035f, 1600.0f},
      {"immortal", "person", 1.5f, 0.45f, 0.3f, 0.035f, 1600.0f},
      {"mede", "person", 1.5f, 0.5f, 0.4f, 0.035f, 1600.0f},
      {"mede_guard", "person", 1.5f, 0.5f, 0.35f, 0.035f, 1600.0f},
      {"tunic", "person", 1.45f, 0.5f, 0.4f, 0.035f, 1600.0f},
      {"worker", "person", 1.4f, 0.5f, 0.4f, 0.035f, 1600.0f},
      {"porter", "person", 1.3f, 0.45f, 0.2f, 0.04f, 1600.0f},
      {"shepherd", "person", 1.4f, 0.5f, 0.35f, 0.035f, 1600.0f},
      {"woman", "person", 1.3f, 0.4f, 0.35f, 0.03f, 1600.0f},
      {"saka", "person", 1.5f, 0.5f, 0.4f, 0.035f, 1600.0f},
      {"gift", "person", 1.4f, 0.45f, 0.0f, 0.03f, 1600.0f},
      {"bare", "person", 1.4f, 0.5f, 0.0f, 0.03f, 1600.0f},
      {"horse", "animal", 2.8f, 0.45f, 0.0f, 0.05f, 1800.0f},
      {"rider", "animal", 3.2f, 0.5f, 0.0f, 0.06f, 2000.0f},
      {"donkey", "animal", 1.4f, 0.45f, 0.0f, 0.04f, 1700.0f},
      {"camel", "animal", 3.0f, 0.4f, 0.0f, 0.06f, 2200.0f},
      {"dromedary", "animal", 3.0f, 0.4f, 0.0f, 0.06f, 2200.0f},
      {"zebu", "animal", 1.7f, 0.4f, 0.0f, 0.04f, 1700.0f},
      {"lioness", "animal", 1.4f, 0.45f, 0.0f, 0.03f, 1500.0f},
      {"sheep", "animal", 0.9f, 0.5f, 0.0f, 0.03f, 1100.0f},
      {"bird", "animal", 1.0f, 0.0f, 0.0f, 0.0f, 1500.0f},
      {"chariot", "vehicle", 3.2f, 0.5f, 0.0f, 0.03f, 2400.0f},
      {"cart", "vehicle", 1.7f, 0.35f, 0.0f, 0.02f, 2200.0f},
  }};
  // The kind's row of AGENT_KINDS, or null.
  static const AgentKind* agent_kind(std::string_view kind);
  static constexpr float AGENT_CHUNK = 100.0f;       // cell of the near batches
  static constexpr float AGENT_FAR_CHUNK = 1000.0f;  // cell of the far batches
  static constexpr float LONG_ROUTE = 300.0f;        // a longer route box gets near batches of its own
  static constexpr std::array<const char*, 6> TENT_COLOURS = {"e9e1cf", "d8c7a1", "c9a877",
                                                              "e2d6b8", "b98a5a", "ece4d0"};
  static constexpr std::array<const char*, 6> NOBLE_TENTS = {"5d2a6e", "9e1f2c", "2a3f8f",
                                                             "b8862a", "2f7f78", "e9e1cf"};
  static constexpr const char* ROYAL_TENT_CLOTH = "f4f1ea";
  static constexpr const char* PROP_THIRD_COLOUR = "d9a83a";

  // The processions the follow mode can follow.
  using Procession = ov::Procession;
  using RoutePos = ov::RoutePos;
  using AgentRow = const eng::OrderedJson*;
  using AgentCell = std::array<int, 3>;
  // kind -> cell -> agent rows, each in order of first insertion.
  using AgentBuckets = InsertionMap<std::string, InsertionMap<AgentCell, std::vector<AgentRow>>>;


  explicit Crowds(Overview& root);
  ~Crowds();

  // The crowd file and the route file: figure batches, props, flames.
  void place();
  // Where the figure of a route row and phase stands at the root's sim_time.
  RoutePos route_pos(int row, double phase) const;
  // The route table that `route_pos` reads (8 reals per key frame, k key
  // frames per route); `place` fills it from the route file.
  void set_routes(std::vector<float> data, int k);

  static void bucket(AgentBuckets& d, const std::string& kind, const AgentCell& c, AgentRow a);
  // Six hex digits -> colour (alpha 1); packed as r * 65536 + g * 256 + b.
  static glm::vec4 hexcol(std::string_view h);
  static double packcol(std::string_view h);

  int route_k() const { return route_k_; }
  const std::vector<float>& route_data() const { return route_data_; }
  const std::vector<Procession>& files() const { return files_; }
  // The route image, laid out as route_image.h says (route_width() texels
  // a row).
  const std::shared_ptr<eng::Texture>& route_texture() const { return route_tex_; }
  int route_width() const { return route_width_; }
  // The largest side of the route image (route_image.h); before `place`.
  void set_route_image_side(int texels) { route_image_side_ = texels; }

 private:
  eng::MultiMeshInstance3D* agent_mmi(std::shared_ptr<eng::Mesh> mesh, const std::vector<AgentRow>& list,
                                      const eng::OrderedJson& bbox, float range, bool shadows);
  std::shared_ptr<eng::ShaderMaterial> agent_material(const std::string& kind, std::shared_ptr<eng::Texture> routes,
                                                      int k, bool routed = true, int lod = 0) const;
  void place_props(const eng::OrderedJson& data);
  void flames(const std::vector<eng::Transform3D>& xforms);

  Overview& root_;
  std::vector<float> route_data_;  // the route image, 8 reals per key frame
  int route_k_ = 64;               // key frames per route
  int route_width_ = 128;          // texels a row of the route image (route_image.h)
  int route_image_side_ = ROUTE_IMAGE_MAX_SIDE;
  std::vector<Procession> files_;
  std::shared_ptr<eng::Texture> route_tex_;
};

}  // namespace ov
