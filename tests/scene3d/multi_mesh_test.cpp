// Instance batches filled from runs of reals: the transform by rows, then
// colour and custom reals when the batch carries them.
#include <gtest/gtest.h>

#include "engine/scene3d/multi_mesh.h"

namespace {

TEST(MultiMeshBuffer, RunsOfRealsPerInstance) {
  struct Case {
    bool colors, custom;
    std::size_t stride;
  } cases[] = {{false, false, 12}, {true, false, 16}, {false, true, 16}, {true, true, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stride);
    eng::MultiMesh mm;
    mm.use_colors = c.colors;
    mm.use_custom_data = c.custom;
    ASSERT_EQ(mm.buffer_stride(), c.stride);
    // Two instances: a turn about up with an origin, then a plain shift.
    std::vector<float> reals = {0, 0, 1, 5, 0, 1, 0, 6, -1, 0, 0, 7};
    if (c.colors) reals.insert(reals.end(), {0.1f, 0.2f, 0.3f, 0.4f});
    if (c.custom) reals.insert(reals.end(), {8, 9, 10, 11});
    reals.insert(reals.end(), {1, 0, 0, -1, 0, 1, 0, -2, 0, 0, 1, -3});
    if (c.colors) reals.insert(reals.end(), {1, 1, 1, 1});
    if (c.custom) reals.insert(reals.end(), {0, 0, 0, 0});
    reals.push_back(99);  // a partial run is left out
    auto before = mm.version();
    mm.set_buffer(reals);
    EXPECT_GT(mm.version(), before);
    ASSERT_EQ(mm.instance_count(), 2u);
    const eng::Transform3D& t = mm.transform(0);
    EXPECT_EQ(t.origin, glm::vec3(5, 6, 7));
    EXPECT_EQ(t.xform_dir({1, 0, 0}), glm::vec3(0, 0, -1));  // column x of the rows above
    EXPECT_EQ(t.xform_dir({0, 0, 1}), glm::vec3(1, 0, 0));
    EXPECT_EQ(mm.transform(1).origin, glm::vec3(-1, -2, -3));
    EXPECT_EQ(mm.color(0), c.colors ? glm::vec4(0.1f, 0.2f, 0.3f, 0.4f) : glm::vec4(1.0f));
    EXPECT_EQ(mm.custom_data(0), c.custom ? glm::vec4(8, 9, 10, 11) : glm::vec4(0.0f));
    reals.pop_back();
    EXPECT_EQ(mm.buffer(), reals);
  }
}

}  // namespace
