/*
 * Collects the crowd's routes, agents, props and other rows, then serialises them as two JSON
 * texts and one binary image. A route's index in `routes_` is its row, which ties the bounding
 * boxes in the JSON to the records in the binary. Both go through the same change of frame and
 * narrowing to float, so the boxes fit the stored points.
 */
#include "tools/overview/agents/bake.h"

#include <cmath>
#include <cstring>

namespace crowd {

// Halves round away from zero: 1.23456 at 3 decimals becomes 1235 / 1000 = 1.235.
double round_to(double v, int decimals) {
  double m = std::pow(10.0, decimals);
  double r = std::round(v * m) / m;
  return r == 0.0 ? 0.0 : r;  // no "-0.0"
}

int Bake::add_route(Keys keys) {
  routes_.push_back(std::move(keys));
  return int(routes_.size()) - 1;
}

void Bake::add_prop(const std::string& key, PropRow row) {
  // A linear search over pairs keeps the keys in order of first use, which is also their order in
  // the JSON.
  for (auto& [k, rows] : props_) {
    if (k == key) {
      rows.push_back(std::move(row));
      return;
    }
  }
  props_.push_back({key, {std::move(row)}});
}

void Bake::add_delegation(OJson name, OJson text) {
  OJson d;
  d["name"] = std::move(name);
  d["text"] = std::move(text);
  delegations_.push_back(std::move(d));
}

std::size_t Bake::prop_count() const {
  std::size_t n = 0;
  for (const auto& [k, rows] : props_) n += rows.size();
  return n;
}

namespace {

// Scene frame (x, z, -y) of a site point, rounded as the route image holds it.
std::array<float, 3> scene_of(const glm::dvec3& p) { return {float(p.x), float(p.z), float(-p.y)}; }

}  // namespace

std::string Bake::agents_json() const {
  OJson j;
  j["K"] = k_;
  j["rows"] = routes_.size();
  OJson bbox = OJson::array();
  for (const auto& keys : routes_) {
    // Inverted limits, so that the first key sets both ends.
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    for (const auto& k : keys) {
      auto s = scene_of(k.p);
      for (int c = 0; c < 3; ++c) lo[c] = std::min(lo[c], s[c]), hi[c] = std::max(hi[c], s[c]);
    }
    // The box holds every point of the route as stored (floats), widened
    // outward to the rounding of the text.
    OJson b = OJson::array();
    // Rounding to nearest could cut a point off: 1.234 has to give 1.23 as a lower bound and 1.24
    // as an upper one.
    for (int c = 0; c < 3; ++c) b.push_back(std::floor(double(lo[c]) * 100.0) / 100.0);
    for (int c = 0; c < 3; ++c) b.push_back(std::ceil(double(hi[c]) * 100.0) / 100.0);
    bbox.push_back(std::move(b));
  }
  j["bbox"] = std::move(bbox);
  OJson agents = OJson::array();
  for (const auto& a : agents_)
    agents.push_back(OJson::array({a.kind, a.row, round_to(a.phase, 3), a.c1, a.c2, a.c3, round_to(a.alpha, 3)}));
  j["agents"] = std::move(agents);
  OJson props = OJson::object();
  for (const auto& [key, rows] : props_) {
    OJson list = OJson::array();
    for (const auto& r : rows) {
      OJson row = OJson::array({round_to(r.p.x, 2), round_to(r.p.y, 2), round_to(r.p.z, 2), round_to(r.yaw_deg, 1),
                                round_to(r.scale, 3)});
      // Colours are read by position, cloth sixth and trim seventh. A row with only a trim
      // therefore gets a default cloth to hold the sixth place; a row with neither stops at five
      // values.
      if (!r.cloth.empty() || !r.trim.empty()) row.push_back(r.cloth.empty() ? "e9e1cf" : r.cloth);
      if (!r.trim.empty()) row.push_back(r.trim);
      list.push_back(std::move(row));
    }
    props[key] = std::move(list);
  }
  j["props"] = std::move(props);
  OJson files = OJson::array();
  for (const auto& f : files_) {
    OJson e;
    e["row"] = f.row;
    e["phase"] = round_to(f.phase, 3);
    e["arrive"] = round_to(f.arrive, 3);
    e["nation"] = f.nation;
    files.push_back(std::move(e));
  }
  j["files"] = std::move(files);
  OJson boxes = OJson::array();
  for (const auto& b : boxes_) {
    OJson row = OJson::array();
    // The seventh value is written whole, the others to two decimals.
    for (std::size_t i = 0; i < b.size(); ++i) row.push_back(i == 6 ? std::round(b[i]) : round_to(b[i], 2));
    boxes.push_back(std::move(row));
  }
  j["boxes"] = std::move(boxes);
  // The "paving" key is left out unless set_paving was called.
  if (has_paving_) {
    OJson p;
    p["nx"] = paving_.nx;
    p["ny"] = paving_.ny;
    p["box"] = OJson::array({paving_.box[0], paving_.box[1], paving_.box[2], paving_.box[3]});
    j["paving"] = std::move(p);
  }
  return j.dump();
}

std::string Bake::routes_bin() const {
  std::string out;
  // Eight floats of 4 bytes make 32 bytes per key.
  out.reserve(std::size_t(32) * k_ * routes_.size());
  auto put = [&](float f) {
    char b[4];
    std::memcpy(b, &f, 4);  // little-endian hosts, as the file is
    out.append(b, 4);
  };
  for (const auto& keys : routes_) {
    for (int i = 0; i < k_; ++i) {
      // A route shorter than k_ repeats its last key, so each row fills k_ * 32 bytes and row r
      // starts at r * k_ * 32. A route needs at least one key, as the index is taken from size() -
      // 1.
      const Key& k = keys[std::min<std::size_t>(i, keys.size() - 1)];
      auto s = scene_of(k.p);
      put(s[0]), put(s[1]), put(s[2]), put(float(k.t));
      put(float(k.yaw)), put(float(k.dist)), put(float(k.action)), put(float(k.speed));
    }
  }
  return out;
}

std::string Bake::delegations_json() const {
  OJson j;
  // `delegations_` starts as an array, so with none added this writes [] and not null.
  j["delegations"] = delegations_;
  return j.dump();
}

}  // namespace crowd
