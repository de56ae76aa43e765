#include <gtest/gtest.h>

#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/rng.h"
#include "engine/core/tween.h"

namespace {

TEST(Tween, SineEasingEndsExactly) {
  eng::Tween<double> t(4.8, 21.2, 1.0);
  double prev = 4.8;
  // Steps of 0.3 s do not add up to 1 exactly; the last must still land.
  for (int i = 0; i < 3; ++i) {
    double v = t.step(0.3);
    EXPECT_GT(v, prev);
    prev = v;
  }
  EXPECT_TRUE(t.running());
  EXPECT_EQ(t.step(0.3), 21.2);
  EXPECT_FALSE(t.running());
  EXPECT_NEAR(eng::ease_sine_in_out(0.5), 0.5, 1e-12);
  EXPECT_NEAR(eng::ease_sine_in_out(0.25), (1 - std::cos(M_PI / 4)) / 2, 1e-12);
}

TEST(Tween, RestartReplacesAndVectorsWork) {
  eng::Tween<glm::vec3> t({0, 0, 0}, {10, 0, 0}, 2.0);
  t.step(1.0);
  EXPECT_NEAR(t.value().x, 5.0f, 1e-5);
  t.start(t.value(), {0, 4, 0}, 1.0);
  EXPECT_EQ(t.step(5.0), glm::vec3(0, 4, 0));
  eng::Tween<float> zero(1.0f, 2.0f, 0.0);
  EXPECT_EQ(zero.value(), 2.0f);
}

// The generator's streams are fixed: these values pin them on every
// platform, so a change of algorithm (which would move every star and ruined
// column) fails here.
TEST(Rng, SequencesArePinned) {
  eng::Rng a(340);
  EXPECT_EQ(a.next_u32(), 3038530745u);
  EXPECT_EQ(a.next_u32(), 404579545u);
  EXPECT_EQ(a.next_u32(), 1004560906u);
  eng::Rng b(330);
  EXPECT_DOUBLE_EQ(b.randf(), 0.79383833252908875);
  EXPECT_EQ(b.randi_range(0, 2047), 105);
  EXPECT_NEAR(b.randfn(0.0, 35.84), 45.787984706908439, 1e-9);
  eng::Rng c(340);
  c.set_seed(340);  // re-seeding restarts the stream
  EXPECT_EQ(c.next_u32(), 3038530745u);
}

TEST(Rng, DistributionsStayInRangeAndLookRight) {
  eng::Rng r(7);
  double sum = 0, sq = 0;
  const int n = 20000;
  int hist[4] = {0, 0, 0, 0};
  for (int i = 0; i < n; ++i) {
    auto k = r.randi_range(0, 3);
    ASSERT_GE(k, 0);
    ASSERT_LE(k, 3);
    ++hist[k];
    double f = r.randf();
    ASSERT_GE(f, 0.0);
    ASSERT_LT(f, 1.0);
    double g = r.randfn(2.0, 0.5);
    sum += g;
    sq += g * g;
  }
  for (int h : hist) EXPECT_NEAR(h, n / 4, n / 40);
  double mean = sum / n, var = sq / n - mean * mean;
  EXPECT_NEAR(mean, 2.0, 0.02);
  EXPECT_NEAR(std::sqrt(var), 0.5, 0.02);
  EXPECT_EQ(r.randi_range(5, 5), 5);
  EXPECT_GE(r.randi_range(9, 2), 2);  // reversed bounds are swapped
}

}  // namespace
