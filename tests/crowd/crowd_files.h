#pragma once
// The baked crowd files of a content root, read back the way the overview
// reads them, for the crowd tests.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/io/json.h"

namespace crowd_test {

struct BakedCrowd {
  eng::Json agents;        // agents.json
  eng::Json delegations;   // delegations.json
  std::vector<float> routes;  // routes.bin
  std::size_t routes_bytes = 0;
  int k = 0, rows = 0;

  // Key frame i of row r: 8 reals.
  const float* key(int r, int i) const { return routes.data() + (std::size_t(r) * k + i) * 8; }
  double period(int r) const { return key(r, k - 1)[3]; }
  // Position (scene frame) and key frame in force at route time tau, as the
  // overview's route_pos computes them.
  glm::dvec3 route_pos(int r, double phase, double sim_time, double* tau_out = nullptr, int* key_out = nullptr) const;
};

// Loads the three files; false (with a message) when one is missing or
// malformed.
bool load_baked(const std::string& content_dir, BakedCrowd& out, std::string* error);

// Site frame of a scene point.
inline glm::dvec3 to_site(glm::dvec3 s) { return {s.x, -s.z, s.y}; }

}  // namespace crowd_test
