// Every baked route keeps to the ground: key frames stand on it, the lines
// between them neither float nor sink, and no line passes through a wall,
// a column, a tent or a drop. Birds fly and are left out.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "tests/crowd/crowd_files.h"
#include "tests/crowd/crowd_ground.h"
#include "tests/support/test_support.h"

namespace {

using crowd_test::to_site;

TEST(WalkableRoutes, KeyFramesStandOnTheGroundAndNoWalkPassesAWall) {
  crowd_test::BakedCrowd crowd;
  std::string err;
  ASSERT_TRUE(crowd_test::load_baked(test::content_dir(), crowd, &err)) << err;
  crowd_test::CrowdGround cg;
  // Needs load_baked first: the props in crowd.agents become obstacles.
  ASSERT_TRUE(crowd_test::load_ground(test::content_dir(), crowd.agents, cg, &err)) << err;

  // Every row starts as flying, so a row that no figure uses is skipped too; a single figure other
  // than a bird is enough to have its row checked.
  std::vector<bool> flying(crowd.rows, true);
  std::vector<double> width(crowd.rows, 0.0);
  for (const auto& a : crowd.agents["agents"]) {
    int row = a[1].get<int>();
    if (a[0].get<std::string>() != "bird") flying[row] = false;
  }
  int checked = 0, failures = 0;
  for (int r = 0; r < crowd.rows; ++r) {
    if (flying[r]) continue;
    ++checked;
    std::string why;
    // Stops at the first fault, so a row counts as one failure at most.
    for (int i = 0; i < crowd.k && why.empty(); ++i) {
      const float* kf = crowd.key(r, i);
      glm::dvec3 p = to_site({kf[0], kf[1], kf[2]});
      double g = cg.ground.height(p.x, p.y);
      char b[160];
      if (std::fabs(p.z - g) > 0.15) {
        std::snprintf(b, sizeof b, "key frame %d at (%.2f, %.2f) stands at %.2f, the ground at %.2f", i, p.x, p.y, p.z, g);
        why = b;
        break;
      }
      if (i == 0) continue;
      const float* pk = crowd.key(r, i - 1);
      glm::dvec3 q = to_site({pk[0], pk[1], pk[2]});
      double len = glm::length(glm::dvec2(p - q));
      // Repeated key frames, as at a halt, leave no line to sample, and n would be 0 for a length
      // of zero.
      if (len < 1e-6) continue;
      // Samples lie at most 0.25 m apart: 1.1 m gives 5 steps of 0.22 m.
      int n = int(std::ceil(len / 0.25));
      double prev_g = cg.ground.height(q.x, q.y);
      for (int s = 1; s <= n && why.empty(); ++s) {
        glm::dvec3 m = q + (p - q) * (double(s) / n);
        double gm = cg.ground.height(m.x, m.y);
        // Looser than the 0.15 m at key frames, since a straight line cannot follow each bend of
        // the ground between them.
        if (std::fabs(m.z - gm) > 0.4) {
          std::snprintf(b, sizeof b, "between key frames %d and %d at (%.2f, %.2f): %.2f over ground %.2f", i - 1, i,
                        m.x, m.y, m.z, gm);
          why = b;
        } else if (std::fabs(gm - prev_g) > crowd::Walkability::MAX_STEP) {
          std::snprintf(b, sizeof b, "between key frames %d and %d at (%.2f, %.2f): a step of %.2f m", i - 1, i, m.x,
                        m.y, gm - prev_g);
          why = b;
        } else if (auto w = cg.walk->blocked(glm::dvec2(m), 0.2); !w.empty()) {
          why = "between key frames " + std::to_string(i - 1) + " and " + std::to_string(i) + ": " + w;
        }
        // The step test compares the ground at neighbouring samples, not the figure's height, so
        // prev_g must move along with each one.
        prev_g = gm;
      }
    }
    // Failures past the tenth are counted but not printed, so the total below stays complete.
    if (!why.empty() && ++failures <= 10) ADD_FAILURE() << "row " << r << ": " << why;
  }
  EXPECT_EQ(failures, 0) << "of " << checked << " walked routes";
  // Without a walked row the loop would pass having tested nothing.
  EXPECT_GT(checked, 0);
}

}  // namespace
