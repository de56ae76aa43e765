#pragma once
// Small crowd files for the crowd tests: a content root in a temporary
// folder holding data/overview/agents.json, data/overview/routes.bin and the
// figure shaders of the source tree.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/io/content_root.h"
#include "tests/support/test_support.h"

namespace crowdtest {

// One key frame: position (scene frame), time, then the shader's four
// reals: heading, distance walked, action, speed.
struct Key {
  glm::vec3 p{0.0f};
  float t = 0.0f;
  float yaw = 0.0f, dist = 0.0f, action = 0.0f, speed = 0.0f;
};
using Route = std::vector<Key>;

// Distances walked from the positions, and speeds, as the crowd tool bakes them.
inline Route walked(Route r) {
  float d = 0.0f;
  for (std::size_t i = 0; i < r.size(); ++i) {
    if (i > 0) d += glm::length(r[i].p - r[i - 1].p);
    r[i].dist = d;
    if (i + 1 < r.size()) {
      float dt = r[i + 1].t - r[i].t;
      r[i].speed = dt > 0 ? glm::length(r[i + 1].p - r[i].p) / dt : 0.0f;
    }
  }
  return r;
}

// The bytes of routes.bin: each route padded to k key frames with copies of
// its last one.
inline std::string route_bytes(const std::vector<Route>& routes, int k) {
  std::vector<float> f;
  for (const Route& r : routes)
    for (int i = 0; i < k; ++i) {
      const Key& e = r[std::min<std::size_t>(std::size_t(i), r.size() - 1)];
      float v[8] = {e.p.x, e.p.y, e.p.z, e.t, e.yaw, e.dist, e.action, e.speed};
      f.insert(f.end(), v, v + 8);
    }
  std::string out(f.size() * 4, '\0');
  if (!f.empty()) std::memcpy(out.data(), f.data(), out.size());
  return out;
}

// A route box [min x, min y, min z, max x, max y, max z] around a route.
inline nlohmann::ordered_json box_of(const Route& r) {
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (const Key& k : r) {
    lo = glm::min(lo, k.p);
    hi = glm::max(hi, k.p);
  }
  return {lo.x, lo.y, lo.z, hi.x, hi.y, hi.z};
}

// A fresh content root with the figure shaders; the caller writes the rest.
inline std::string make_content(const std::string& tag) {
  namespace fs = std::filesystem;
  std::string dir = test::temp_dir(tag);
  fs::create_directories(dir + "/data/overview");
  fs::create_directories(dir + "/shaders");
  for (const char* s : {"ov_agent.shader", "ov_flame.shader"})
    fs::copy_file(test::source_dir() + "/shaders/" + s, dir + "/shaders/" + s, fs::copy_options::overwrite_existing);
  return dir;
}

inline void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// Writes the crowd file and the route file for these routes (bbox and
// rows filled in unless the crowd object has them already).
inline void write_crowd(const std::string& dir, nlohmann::ordered_json crowd, const std::vector<Route>& routes,
                        int k) {
  if (!crowd.contains("K")) crowd["K"] = k;
  if (!crowd.contains("rows")) crowd["rows"] = routes.size();
  if (!crowd.contains("bbox")) {
    crowd["bbox"] = nlohmann::ordered_json::array();
    for (const Route& r : routes) crowd["bbox"].push_back(box_of(r));
  }
  if (!crowd.contains("agents")) crowd["agents"] = nlohmann::ordered_json::array();
  if (!crowd.contains("props")) crowd["props"] = nlohmann::ordered_json::object();
  write_file(dir + "/data/overview/agents.json", crowd.dump());
  write_file(dir + "/data/overview/routes.bin", route_bytes(routes, k));
}

// Makes a content root current for the life of the object.
class UseContent {
 public:
  explicit UseContent(const std::string& dir) : saved_(eng::ContentRoot::dir()) { eng::ContentRoot::set_dir(dir); }
  ~UseContent() { eng::ContentRoot::set_dir(saved_); }

 private:
  std::string saved_;
};

}  // namespace crowdtest
