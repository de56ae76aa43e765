// Figures do not walk into one another: the delegations, each figure in its
// place, and every stream of figures that shares one route.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "tests/crowd/crowd_files.h"
#include "tests/support/test_support.h"
#include "tools/overview/agents/overlap.h"

namespace {

using crowd_test::BakedCrowd;

// Figures may brush one another (a vessel past a shoulder at a corner) by
// this much on each side, never more.
constexpr double BRUSH = 0.1;

class Spacing : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string err;
    ASSERT_TRUE(crowd_test::load_baked(test::content_dir(), crowd_, &err)) << err;
  }
  crowd::Body body(const eng::Json& a, double t) const {
    int key = 0;
    glm::dvec3 p = crowd_.route_pos(a[1].get<int>(), a[2].get<double>(), t, nullptr, &key);
    crowd::Body b;
    b.p = crowd_test::to_site(p);
    // Facing: the way the figure moves over this second (it turns through
    // a corner rather than at it), or its key frame's heading when it stands.
    glm::dvec3 before = crowd_test::to_site(crowd_.route_pos(a[1].get<int>(), a[2].get<double>(), t - 0.5));
    glm::dvec3 after = crowd_test::to_site(crowd_.route_pos(a[1].get<int>(), a[2].get<double>(), t + 0.5));
    glm::dvec2 d(after - before);
    b.yaw = glm::length(d) > 0.05 ? std::atan2(d.x, -d.y) : double(crowd_.key(a[1].get<int>(), key)[4]);
    b.fp = crowd::footprint(a[0].get<std::string>(), a[6].get<double>());
    return b;
  }
  // Pairs among `who` that overlap at some time in [0, period), sampled.
  int overlaps(const std::vector<const eng::Json*>& who, double period, double step, std::string* first) const {
    int found = 0;
    for (double t = 0; t < period; t += step) {
      std::vector<crowd::Body> bodies;
      for (const auto* a : who) bodies.push_back(body(*a, t));
      auto pairs = crowd::overlapping_pairs(bodies, BRUSH);
      if (!pairs.empty() && first && first->empty()) {
        const auto &a = *who[pairs[0].first], &b = *who[pairs[0].second];
        *first = "at t " + std::to_string(t) + ": " + a.dump() + " and " + b.dump() + " near (" +
                 std::to_string(bodies[pairs[0].first].p.x) + ", " + std::to_string(bodies[pairs[0].first].p.y) + ")";
      }
      found += int(pairs.size());
    }
    return found;
  }
  BakedCrowd crowd_;
};

TEST_F(Spacing, DelegationsKeepTheirPlacesAndApart) {
  const auto& files = crowd_.agents["files"];
  ASSERT_FALSE(files.empty());
  std::map<double, int> phase_to_file;
  for (std::size_t i = 0; i < files.size(); ++i) phase_to_file[files[i]["phase"].get<double>()] = int(i);
  double circuit = crowd_.period(files[0]["row"].get<int>());
  std::vector<const eng::Json*> marching;
  std::vector<int> members(files.size(), 0);
  for (const auto& a : crowd_.agents["agents"]) {
    auto it = phase_to_file.find(a[2].get<double>());
    if (it == phase_to_file.end() || crowd_.period(a[1].get<int>()) != circuit) continue;
    marching.push_back(&a);
    ++members[it->second];
  }
  for (std::size_t i = 0; i < files.size(); ++i) EXPECT_GE(members[i], 3) << "delegation " << i;
  std::string first;
  EXPECT_EQ(overlaps(marching, circuit, 0.5, &first), 0) << first;
}

TEST_F(Spacing, NobodyWalksIntoADelegation) {
  const auto& files = crowd_.agents["files"];
  ASSERT_FALSE(files.empty());
  std::set<double> phases;
  for (const auto& f : files) phases.insert(f["phase"].get<double>());
  // A delegation's figures: its phase, on a route of the circuit's period.
  double period = crowd_.period(files[0]["row"].get<int>());
  std::vector<const eng::Json*> everyone;
  std::vector<bool> marching;
  for (const auto& a : crowd_.agents["agents"]) {
    if (a[0].get<std::string>() == "bird") continue;
    everyone.push_back(&a);
    marching.push_back(phases.count(a[2].get<double>()) > 0 && crowd_.period(a[1].get<int>()) == period);
  }
  int found = 0;
  std::string first;
  for (double t = 0; t < period; t += 2.0) {
    std::vector<crowd::Body> bodies;
    for (const auto* a : everyone) bodies.push_back(body(*a, t));
    for (auto [i, j] : crowd::overlapping_pairs(bodies, BRUSH)) {
      if (marching[i] == marching[j]) continue;  // delegations among themselves: the test above
      if (!found++) first = "at t " + std::to_string(t) + ": " + everyone[i]->dump() + " and " + everyone[j]->dump();
    }
  }
  EXPECT_EQ(found, 0) << first;
}

TEST_F(Spacing, FiguresSharingARouteNeverCatchUp) {
  std::map<int, std::vector<const eng::Json*>> by_row;
  for (const auto& a : crowd_.agents["agents"])
    if (a[0].get<std::string>() != "bird") by_row[a[1].get<int>()].push_back(&a);
  int shared = 0, found = 0;
  std::string first;
  for (const auto& [row, who] : by_row) {
    if (who.size() < 2) continue;
    ++shared;
    found += overlaps(who, crowd_.period(row), 1.0, &first);
  }
  EXPECT_EQ(found, 0) << first;
  (void)shared;
}

}  // namespace
