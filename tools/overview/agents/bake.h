#pragma once
// Everything the crowd tool bakes, and how it is written: the crowd file
// data/overview/agents.json, the route image data/overview/routes.bin and
// the delegation file data/overview/delegations.json.
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/overview/agents/route.h"

namespace crowd {

using OJson = nlohmann::ordered_json;

struct AgentRow {
  std::string kind;
  int row = 0;
  double phase = 0.0;
  std::string c1 = "ffffff", c2 = "ffffff", c3 = "ffffff";
  // Uniform scale of the figure, for the figure shader (1 as built; young
  // animals are smaller).
  double alpha = 1.0;
};

struct PropRow {
  glm::dvec3 p{0.0};  // site frame
  double yaw_deg = 0.0, scale = 1.0;
  std::string cloth, trim;  // optional colours
};

struct Procession {
  int row = 0;
  double phase = 0.0, arrive = 0.0;
  int nation = 0;
};

struct Paving {
  int nx = 0, ny = 0;
  std::array<double, 4> box{};
};

class Bake {
 public:
  explicit Bake(int k) : k_(k) {}
  int k() const { return k_; }

  // Adds a route (already fitted to k key frames) and returns its row.
  int add_route(Keys keys);
  void add_agent(AgentRow a) { agents_.push_back(std::move(a)); }
  void add_prop(const std::string& key, PropRow row);
  void add_box(std::vector<double> row) { boxes_.push_back(std::move(row)); }
  void add_procession(Procession p) { files_.push_back(p); }
  void set_paving(Paving p) { paving_ = p, has_paving_ = true; }
  void add_delegation(OJson name, OJson text);

  const std::vector<Keys>& routes() const { return routes_; }
  const std::vector<AgentRow>& agents() const { return agents_; }
  std::vector<AgentRow>& agents() { return agents_; }
  const std::vector<std::pair<std::string, std::vector<PropRow>>>& props() const { return props_; }
  const std::vector<Procession>& processions() const { return files_; }
  std::size_t prop_count() const;
  std::size_t box_count() const { return boxes_.size(); }

  // The three files as bytes.
  std::string agents_json() const;
  std::string routes_bin() const;
  std::string delegations_json() const;

 private:
  int k_;
  std::vector<Keys> routes_;
  std::vector<AgentRow> agents_;
  std::vector<std::pair<std::string, std::vector<PropRow>>> props_;
  std::vector<std::vector<double>> boxes_;
  std::vector<Procession> files_;
  Paving paving_;
  bool has_paving_ = false;
  OJson delegations_ = OJson::array();
};

// Rounds to a fixed number of decimals, so the JSON stays short and equal
// inputs give equal text.
double round_to(double v, int decimals);

}  // namespace crowd
