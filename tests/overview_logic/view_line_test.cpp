#include "scripts/overview/view_line.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewLine, FieldsFramesAndHour) {
  std::string err;
  auto a = ov::parse_view_line("-330,8,-60,-62,-30,1250,out/a.png", &err);
  ASSERT_TRUE(a) << err;
  EXPECT_EQ(a->target, glm::vec3(-330, 8, -60));  // scene frame as it stands
  EXPECT_EQ(a->dist, 1250.0f);
  EXPECT_EQ(a->png, "out/a.png");
  EXPECT_FALSE(a->frames);
  EXPECT_FALSE(a->hour);
  auto b = ov::parse_view_line("0,0,0,10,-20,300,b.png,12", &err);
  ASSERT_TRUE(b);
  EXPECT_EQ(*b->frames, 12);
  EXPECT_FALSE(b->hour);
  auto c = ov::parse_view_line("0, 0, 0, 10, -20, 300, c.png, 5, 17.35", &err);
  ASSERT_TRUE(c);
  EXPECT_DOUBLE_EQ(*c->hour, 17.35);
}

TEST(ViewLine, MalformedLinesSayWhy) {
  struct Case {
    const char* line;
    const char* why;
  } cases[] = {{"1,2,3,4,5,6", "needs at least 7 fields"},
               {"1,2,x,4,5,6,p.png", "field 3 (z) is not a number"},
               {"1,2,3,4,5,6, ", "field 7 (the PNG path) is empty"},
               {"1,2,3,4,5,6,p.png,many", "field 8 (frames) is not a count"},
               {"1,2,3,4,5,6,p.png,3,noon", "field 9 (hour) is not a number"}};
  for (auto& k : cases) {
    std::string err;
    EXPECT_FALSE(ov::parse_view_line(k.line, &err)) << k.line;
    EXPECT_NE(err.find(k.why), std::string::npos) << err;
  }
}

TEST(ViewLine, LineFilesSkipCommentsOnlyAtTheStart) {
  auto lines = ov::kept_lines("# heading\n\n  \n1,2,3,4,5,6,a.png\n   # not a comment\n\t2,2,2,0,0,9,b.png  \r\n");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "1,2,3,4,5,6,a.png");
  EXPECT_EQ(lines[1], "# not a comment");  // taken as a view line (and rejected later)
  EXPECT_EQ(lines[2], "2,2,2,0,0,9,b.png");
}

}  // namespace
