/*
 * Reads the baked agents, delegations and routes, and computes where a figure stands on its route
 * at a given time by interpolating between the two key frames around it.
 */
#include "tests/crowd/crowd_files.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/io/content_root.h"

namespace crowd_test {

glm::dvec3 BakedCrowd::route_pos(int r, double phase, double sim_time, double* tau_out, int* key_out) const {
  double period = this->period(r);
  // The floor of 0.01 keeps fmod from dividing by zero on a route of period 0.
  double tau = std::fmod(sim_time + phase, std::max(period, 0.01));
  if (tau < 0) tau += std::max(period, 0.01);
  int lo = 0, hi = k - 1;
  // Finds the last key frame whose time is not after tau; mid rounds up so that lo = mid always
  // advances. Before the first key's time lo stays 0 and f clamps to 0, so the figure waits there.
  while (lo < hi) {
    int mid = (lo + hi + 1) / 2;
    if (key(r, mid)[3] <= tau) lo = mid;
    else hi = mid - 1;
  }
  int a = lo, b = std::min(lo + 1, k - 1);
  double dt = std::max(double(key(r, b)[3]) - key(r, a)[3], 0.0001);
  double f = std::clamp((tau - key(r, a)[3]) / dt, 0.0, 1.0);
  glm::dvec3 pa(key(r, a)[0], key(r, a)[1], key(r, a)[2]), pb(key(r, b)[0], key(r, b)[1], key(r, b)[2]);
  if (tau_out) *tau_out = tau;
  if (key_out) *key_out = a;
  return pa + (pb - pa) * f;
}

bool load_baked(const std::string& dir, BakedCrowd& out, std::string* error) {
  const std::string ov = dir + "/data/overview/";
  auto a = eng::load_json_file(ov + "agents.json", error);
  if (!a) return false;
  auto d = eng::load_json_file(ov + "delegations.json", error);
  if (!d) return false;
  auto bytes = eng::read_binary_file(ov + "routes.bin", error);
  if (!bytes) return false;
  // Filled only once all three files have loaded, so a failed load leaves out as it was.
  out.agents = std::move(*a);
  out.delegations = std::move(*d);
  out.routes_bytes = bytes->size();
  out.routes.resize(bytes->size() / 4);
  std::memcpy(out.routes.data(), bytes->data(), out.routes.size() * 4);
  out.k = eng::json_int(out.agents, "K");
  out.rows = eng::json_int(out.agents, "rows");
  return true;
}

}  // namespace crowd_test
