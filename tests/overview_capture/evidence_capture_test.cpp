// The overview drawn in Persian with a place's panel open: the evidence
// line's mark is drawn in its level's colour at the right edge of the
// panel, which hangs from the top-left corner.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/resource/image.h"
#include "scripts/overview/place_evidence.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

TEST(EvidenceCapture, ThePersianMarkStandsAtThePanelsRightInItsLevelsColour) {
  if (!fs::exists(test::content_dir() + "/assets/models/site/terrace.glb")) GTEST_SKIP() << "no generated site";
  fs::path dir = test::temp_dir("evidence_fa");
  fs::path png = dir / "villas.png";
  // The nobles' houses: an inferred place, with a short text, so the line
  // stands high in the panel.
  std::string cmd = test::build_dir() + "/nowruz --headless --size=640x360 --ui --lang=fa --info=villas" +
                    " \"--ov=-560,2,-270,-62,-30,700," + png.string() + ",3\" > " + (dir / "log.txt").string() +
                    " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::string err;
  auto img = eng::Image::load_file(png.string(), &err);
  ASSERT_TRUE(img) << err;

  const glm::vec4 want = ov::evidence_colour(ov::EvidenceLevel::Inferred);
  auto is_mark = [&](glm::vec4 c) { return glm::all(glm::lessThan(glm::abs(glm::vec3(c - want)), glm::vec3(0.08f))); };
  // At this height the interface is drawn at 0.75 pixels a unit. The narrow
  // panel spans 18..400 units from the left edge and keeps its content 14
  // inside; the mark (12 across) stands at the content's end, not its start.
  const float s = 0.75f;
  const int panel_end = int(400 * s), content_end = int((400 - 14) * s), content_start = int((18 + 14) * s);
  int at_end = 0, at_start = 0, elsewhere = 0;
  for (int y = 0; y < img->height() * 4 / 5; ++y)
    for (int x = 0; x < panel_end; ++x) {
      if (!is_mark(img->get_pixel(x, y))) continue;
      if (x >= content_end - 12 && x <= content_end)
        ++at_end;
      else if (x >= content_start && x <= content_start + 12)
        ++at_start;
      else
        ++elsewhere;
    }
  EXPECT_GE(at_end, 25) << "a disc of about 7 px across in the level's colour";
  EXPECT_EQ(at_start, 0);
  EXPECT_LT(elsewhere, 10) << "nothing else in the panel is of that colour";
}

}  // namespace
