// The outcome of a capture run: failures never pass for success, a flood of
// bad lines is cut to ten and a count, and the shots still owed stand in the
// tree so that a run cut short can say which.
#include "scripts/overview/capture_report.h"

#include <gtest/gtest.h>

#include "engine/core/scene_tree.h"
#include "tests/support/test_support.h"

namespace {

ov::ViewPlan plan_of(const std::vector<std::string>& pngs) {
  ov::ViewPlan p;
  p.asked = true;
  for (const auto& png : pngs) {
    ov::ViewLine v;
    v.png = png;
    p.shots.push_back({"--ov=", v});
  }
  return p;
}

TEST(CaptureReport, ExitCodeIsZeroOnlyWhenEveryShotWasTaken) {
  struct Case {
    std::vector<std::string> taken;   // of a.png, b.png, c.png
    std::vector<std::string> failed;
    int code;
    const char* summary;              // nullptr: none
  } cases[] = {
      {{"a.png", "b.png", "c.png"}, {}, 0, nullptr},
      {{"a.png", "c.png"}, {"b.png"}, 1, "overview: 1 of 3 shots failed: b.png"},
      {{}, {"a.png", "b.png", "c.png"}, 1, "overview: 3 of 3 shots failed: a.png, b.png, c.png"},
      // A shot never reached (the mode stopped early) counts as failed.
      {{"a.png"}, {}, 1, "overview: 2 of 3 shots failed: b.png, c.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    eng::SceneTree tree;
    test::LogCapture log;
    ov::CaptureReport r(&tree);
    r.plan(plan_of({"a.png", "b.png", "c.png"}));
    EXPECT_EQ(tree.pending().size(), 1u);
    for (auto& t : c.taken) r.taken(t);
    for (auto& f : c.failed) r.failed(f, "could not be written");
    EXPECT_EQ(r.finish(), c.code);
    EXPECT_TRUE(tree.pending().empty()) << "a finished run owes nothing";
    if (c.summary) {
      ASSERT_FALSE(log.errors.empty());
      EXPECT_EQ(log.errors.back(), c.summary);
    } else {
      EXPECT_TRUE(log.errors.empty());
    }
  }
}

TEST(CaptureReport, ShotsStillOwedStandInTheTree) {
  eng::SceneTree tree;
  ov::CaptureReport r(&tree);
  r.plan(plan_of({"a.png", "b.png", "c.png"}));
  r.taken("a.png");
  ASSERT_EQ(tree.pending().count("overview captures"), 1u);
  EXPECT_EQ(tree.pending().at("overview captures"), "2 shots not taken: b.png, c.png");
  r.failed("b.png", "no render target");
  EXPECT_EQ(tree.pending().at("overview captures"), "1 shot not taken: c.png");
  r.taken("c.png");
  EXPECT_TRUE(tree.pending().empty());
}

TEST(CaptureReport, BadLinesAreShownTenAtMostThenCounted) {
  ov::ViewPlan p = plan_of({"good.png"});
  for (int i = 0; i < 25; ++i) p.bad_lines.push_back({"views.txt:" + std::to_string(i + 1), "bad \\x1b"});
  p.problems.push_back("--ovs=: gone.txt: cannot open: No such file or directory");
  test::LogCapture log;
  ov::CaptureReport r(nullptr);
  r.plan(p);
  // The file problem, ten lines, one count.
  ASSERT_EQ(log.errors.size(), 12u);
  EXPECT_EQ(log.errors[0], "overview: --ovs=: gone.txt: cannot open: No such file or directory");
  EXPECT_EQ(log.errors[1], "overview: views.txt:1: bad \\x1b");
  EXPECT_EQ(log.errors[10], "overview: views.txt:10: bad \\x1b");
  EXPECT_EQ(log.errors[11], "overview: 15 more view lines that cannot be taken (not shown)");
  r.taken("good.png");
  EXPECT_EQ(r.finish(), 1);
  EXPECT_NE(log.errors.back().find("26 of 27 shots failed: --ovs=: gone.txt"), std::string::npos) << log.errors.back();
  EXPECT_NE(log.errors.back().find("and 16 more"), std::string::npos) << log.errors.back();
}

}  // namespace
