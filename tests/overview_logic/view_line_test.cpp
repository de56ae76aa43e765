/*
 * Checks how a comma-separated view line becomes a picture request, and how such lines are
 * collected from options and files. One group of tests feeds single lines to the parser and
 * compares the fields or the reason for refusal. Another checks which lines of a text are kept and
 * which line number each one carries. The last runs whole argument lists over files written to a
 * temporary folder and compares the views, problems and bad lines that come out. Messages are
 * matched by a part of their text, so wording around that part may change.
 */
#include "scripts/overview/view_line.h"

#include <gtest/gtest.h>

#include "engine/io/atomic_file.h"
#include "tests/support/test_support.h"

namespace {

// The order is x, y, z, yaw, pitch, distance and path, then an optional frame count and hour. The
// last two stay unset when left out, so a caller can tell "not given" from a number. Spaces after
// the commas are allowed, and 17.35 is a decimal hour, not 17:35.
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

// Every refusal names the field by its position, counted from 1, and most rows change just one
// field of an otherwise good line. The values nan and inf get the same answer as text that is no
// number, so they never reach the range checks.
TEST(ViewLine, LinesThatCannotMakeAPictureSayWhichField) {
  struct Case {
    const char* line;
    const char* why;
  } cases[] = {
      {"1,2,3,4,5,6", "needs at least 7 fields"},
      {"1,2,x,4,5,6,p.png", "field 3 (z) is not a number"},
      {"1,2,3,4,5,6, ", "field 7 (the PNG path) is empty"},
      {"1,2,3,4,5,6,p.png,many", "field 8 (frames) is not a count"},
      {"1,2,3,4,5,6,p.png,3,noon", "field 9 (hour) is not a number"},
      {"1,2,3,4,5,6,p.png,3,12,extra", "has 10 fields; at most 9"},
      // Values that parse but make no picture.
      {"1,2,3,4,5,0,p.png", "field 6 (distance) is 0; a view needs a distance above 0"},
      {"1,2,3,4,5,-20,p.png", "field 6 (distance) is -20"},
      {"1,2,3,4,5,40001,p.png", "at most 40000 m"},
      {"1,2,3,4,5,nan,p.png", "field 6 (distance) is not a number"},
      {"1,2,3,4,5,inf,p.png", "field 6 (distance) is not a number"},
      {"1e7,2,3,4,5,6,p.png", "field 1 (x) is 1e+07, beyond 1e+06"},
      {"1,2,3,-2e6,5,6,p.png", "field 4 (yaw) is -2e+06, beyond 1e+06"},
      {"1,2,3,4,1e300,6,p.png", "field 5 (pitch) is 1e+300"},
      {"1,2,3,4,5,6,p.png,0", "field 8 (frames) is not a count of frames from 1 to 1000000"},
      {"1,2,3,4,5,6,p.png,-3", "field 8 (frames)"},
      {"1,2,3,4,5,6,p.png,0.5", "field 8 (frames)"},
      {"1,2,3,4,5,6,p.png,2e6", "field 8 (frames)"},
      {"1,2,3,4,5,6,p.png,3,-1", "field 9 (hour) is -1; the day runs from 0 to 24"},
      {"1,2,3,4,5,6,p.png,3,24.5", "field 9 (hour) is 24.5"},
      {"1,2,3,4,5,6,p.png,3,nan", "field 9 (hour) is not a number"},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.line);
    std::string err;
    EXPECT_FALSE(ov::parse_view_line(k.line, &err));
    EXPECT_NE(err.find(k.why), std::string::npos) << err;
  }
  // The edges of what is accepted.
  for (const char* line : {"1,2,3,4,5,40000,p.png,1,0", "-1e6,2,3,4,5,0.01,p.png,1000000,24"}) {
    std::string err;
    // The two lines take both ends of each range: distance 40000 and 0.01, frames 1 and 1000000,
    // hour 0 and 24. The second also has x at -1e6, so the limits themselves are accepted.
    EXPECT_TRUE(ov::parse_view_line(line, &err)) << err;
  }
}

TEST(ViewLine, MessagesShowControlBytesEscapedAndLongLinesCut) {
  // The line begins with a terminal control sequence and a bell, which would act on the terminal
  // if a message printed them raw.
  std::string line = "\x1b[2J\x07" + std::string(5000, 'z') + "\n";
  std::string err;
  ASSERT_FALSE(ov::parse_view_line(line, &err));
  EXPECT_EQ(err.find('\x1b'), std::string::npos) << err;
  EXPECT_NE(err.find("\\x1b[2J\\x07zzz"), std::string::npos) << err;
  // The input is over 5000 bytes long, so staying below 300 shows that the quoted line is
  // shortened.
  EXPECT_LT(err.size(), 300u);
}

TEST(ViewLine, LineFilesSkipCommentsOnlyAtTheStart) {
  // A # counts as a comment only in the first column; after spaces the line is kept. Kept lines
  // lose the white space at both ends, including the carriage return of a Windows line ending, and
  // lines of nothing but white space are dropped.
  auto lines = ov::kept_lines("# heading\n\n  \n1,2,3,4,5,6,a.png\n   # not a comment\n\t2,2,2,0,0,9,b.png  \r\n");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "1,2,3,4,5,6,a.png");
  EXPECT_EQ(lines[1], "# not a comment");  // taken as a view line (and rejected later)
  EXPECT_EQ(lines[2], "2,2,2,0,0,9,b.png");
}

TEST(ViewLine, LineFilesKeepTheirLineNumbers) {
  auto lines = ov::kept_lines("# heading\n\n1,2,3,4,5,6,a.png\n  \n2,2,2,0,0,9,b.png\n", "views.txt");
  ASSERT_EQ(lines.size(), 2u);
  // Skipped lines count too: the first view follows a heading and an empty line and is therefore
  // number 3, as an editor would show it.
  EXPECT_EQ(lines[0].where, "views.txt:3");
  EXPECT_EQ(lines[1].where, "views.txt:5");
  EXPECT_EQ(lines[1].text, "2,2,2,0,0,9,b.png");
}

// What the options give: every line that parses, in order, and for the
// rest what stands in the way.
TEST(ViewLine, GatheringNamesMissingEmptyAndBadSources) {
  std::string dir = test::temp_dir("view_lines");
  ASSERT_TRUE(eng::write_file_atomic(dir + "/good.txt", std::string("# two views\n0,0,0,0,-30,500,a.png\n"
                                                                    "0,0,0,90,-30,500,b.png,5,12\n")));
  ASSERT_TRUE(eng::write_file_atomic(dir + "/comments.txt", std::string("# nothing\n\n   \n#\n")));
  // The second line is well formed but has distance 0, so the file yields one view and one bad
  // line.
  ASSERT_TRUE(eng::write_file_atomic(dir + "/mixed.txt", std::string("0,0,0,0,-30,500,c.png\n0,0,0,0,-30,0,d.png\n")));
  ASSERT_TRUE(eng::write_file_atomic(dir + "/empty.txt", std::string()));
  // Trouble with a source goes into problems, and a line that does not parse goes into bad_lines
  // with its place. Neither stops the rest, so mixed.txt still gives c.png. A device such as
  // /dev/zero would deliver bytes without end, so it is refused for not being a regular file.
  struct Case {
    std::vector<std::string> args;
    bool asked;
    std::vector<std::string> pngs;
    std::vector<std::string> problems;  // text each problem holds, in order
    std::vector<std::string> bad;       // where each bad line stands
  } cases[] = {
      {{"--ui", "--split"}, false, {}, {}, {}},
      {{"--ovs=" + dir + "/good.txt"}, true, {"a.png", "b.png"}, {}, {}},
      {{"--ov=1,2,3,4,5,6,x.png", "--ovs=" + dir + "/good.txt", "--ov=1,2,3,4,5,6,y.png"},
       true, {"x.png", "a.png", "b.png", "y.png"}, {}, {}},
      {{"--ovs=" + dir + "/missing.txt"}, true, {}, {"missing.txt: cannot open"}, {}},
      {{"--ovs=" + dir}, true, {}, {"is a folder, not a file"}, {}},
      {{"--ovs=/dev/zero"}, true, {}, {"/dev/zero: not a regular file"}, {}},
      {{"--ovs=" + dir + "/comments.txt"}, true, {}, {"comments.txt holds no view lines"}, {}},
      {{"--ovs=" + dir + "/empty.txt"}, true, {}, {"empty.txt holds no view lines"}, {}},
      {{"--ovs=" + dir + "/mixed.txt", "--ov=nonsense"}, true, {"c.png"}, {}, {dir + "/mixed.txt:2", "--ov="}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    ov::ViewPlan plan = ov::gather_view_lines(c.args);
    // asked is true as soon as a view option is present, even if nothing usable came of it, which
    // separates a failed request from no request.
    EXPECT_EQ(plan.asked, c.asked);
    std::vector<std::string> pngs;
    for (auto& s : plan.shots) pngs.push_back(s.view.png);
    // The views follow the order of the arguments, with a file's lines put in where its option
    // stands.
    EXPECT_EQ(pngs, c.pngs);
    ASSERT_EQ(plan.problems.size(), c.problems.size());
    for (std::size_t i = 0; i < c.problems.size(); ++i)
      EXPECT_NE(plan.problems[i].find(c.problems[i]), std::string::npos) << plan.problems[i];
    // The sizes must match before the loop, which indexes both lists with the same i.
    ASSERT_EQ(plan.bad_lines.size(), c.bad.size());
    for (std::size_t i = 0; i < c.bad.size(); ++i) EXPECT_EQ(plan.bad_lines[i].where, c.bad[i]);
  }
}

}  // namespace
