// The bake is deterministic: the same description on the same ground gives
// the same bytes, in two runs here and in the build's own run.
#include <gtest/gtest.h>

#include "engine/io/content_root.h"
#include "tests/crowd/crowd_ground.h"
#include "tests/support/test_support.h"
#include "tools/overview/agents/pipeline.h"

namespace {

struct Baked {
  std::string agents, routes, delegations;
};

// Ground, bake and stats are built anew on each call, so one bake cannot pass state to the next
// through them. A failed bake is recorded but does not stop here, and the strings are still
// returned.
Baked bake_once() {
  crowd::Ground ground;
  crowd::Bake bake(0);
  crowd::BakeStats stats;
  std::string err;
  EXPECT_TRUE(crowd::bake_from_content(crowd_test::festival_path(), test::content_dir(), true, crowd::PAVING_INFO,
                                       ground, bake, stats, &err))
      << err;
  return {bake.agents_json(), bake.routes_bin(), bake.delegations_json()};
}

TEST(Determinism, TwoBakesAndTheBuildsAgreeByteForByte) {
  Baked a = bake_once(), b = bake_once();
  // Two empty results would compare equal, so the first bake must have produced something.
  ASSERT_FALSE(a.agents.empty());
  // Compared inside EXPECT_TRUE, so a mismatch does not print both whole files.
  EXPECT_TRUE(a.agents == b.agents);
  EXPECT_TRUE(a.routes == b.routes);
  EXPECT_TRUE(a.delegations == b.delegations);
  const std::string ov = test::content_dir() + "/data/overview/";
  auto built_agents = eng::read_text_file(ov + "agents.json");
  auto built_routes = eng::read_binary_file(ov + "routes.bin");
  // Fatal, because both results are dereferenced below.
  ASSERT_TRUE(built_agents && built_routes);
  EXPECT_TRUE(*built_agents == a.agents) << "the build's agents.json differs from a fresh bake";
  EXPECT_TRUE(std::string(built_routes->begin(), built_routes->end()) == a.routes)
      << "the build's routes.bin differs from a fresh bake";
}

}  // namespace
