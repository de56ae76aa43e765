// The information panel's evidence line, through the overview root: under a
// place's text, nothing for other content, today's wording, Persian layout,
// and a place file whose evidence cannot be read.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "scripts/overview/evidence_line.h"
#include "tests/overview_logic/overview_ui_fixture.h"

namespace {

using ovtest::OverviewUi;

// Looks the line up through the overview on each call, because a test may replace the overview and
// with it the line.
ov::EvidenceLine* line(ov::Overview* o) { return o->labels().evidence_line(); }
// Returns a copy, so a note read earlier does not change when the panel is rewritten.
std::string note(ov::Overview* o) { return line(o)->note_label()->text(); }

// The same panel is used for a place, the About text and a place stripped of evidence, in that
// order. The line must go away when the content changes, not just stay hidden where it was never
// shown.
TEST_F(OverviewUi, APlaceShowsItsEvidenceUnderItsTextAndNothingElseDoes) {
  const ov::LabelRecord& apadana = record("apadana");
  ASSERT_TRUE(apadana.evidence);
  o->_show_info(apadana, false);
  ui->update_layout();
  ASSERT_TRUE(line(o)->is_visible_in_tree());
  EXPECT_EQ(line(o)->level_label()->text(), I18n::t("evidence.excavated"));
  EXPECT_EQ(note(o), ov::evidence_note(*apadana.evidence, "en"));
  // Under the place's text, inside the panel, whose narrow width stays.
  const eng::Rect2 panel = o->labels().panel()->rect(), title = o->labels().info_title()->rect();
  // The margin of 40 units past the title leaves space for the place's text, so a line squeezed in
  // directly below the title would fail.
  EXPECT_GT(line(o)->rect().pos.y, title.end().y + 40.0f) << "below the title and the text";
  EXPECT_LT(line(o)->rect().end().y, panel.end().y);
  // The left edge stays 400 units left of its anchor, so the evidence has not widened the panel.
  EXPECT_EQ(o->labels().panel()->offset(eng::Side::Left), -400.0f);

  o->_show_about();
  EXPECT_FALSE(line(o)->visible()) << "the About text has no evidence";

  // The evidence is removed from a copy, and the overview's own record keeps it.
  ov::LabelRecord bare = apadana;
  bare.evidence.reset();
  o->_show_info(bare, false);
  EXPECT_TRUE(o->labels().info_showing());
  EXPECT_FALSE(line(o)->visible()) << "a place without evidence shows nothing new";
}

TEST_F(OverviewUi, TodaysViewSaysNothingStandsOfInferredAndConjecturedPlaces) {
  const std::string gone = I18n::t("evidence.gone");
  struct Case {
    const char* id;
    bool gone_first_today;
  } cases[] = {{"villas", true}, {"bazaar", true}, {"camp", true}, {"gate", false}, {"harem", false},
               {"apadana", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // The round before ended in today's view, so the festival's view has to be set again before
    // its wording is checked.
    o->set_now(false);
    o->_show_info(record(c.id), false);
    EXPECT_NE(note(o).rfind(gone, 0), 0u) << "the festival's view: " << note(o);
    // Switching with the panel open rewrites the note; so does opening a
    // place in today's view.
    o->set_now(true);
    EXPECT_EQ(note(o).rfind(gone, 0) == 0, c.gone_first_today) << note(o);
    // Closing and opening again takes the other path to the note: here it is written for a view
    // that is already today's, not rewritten by a switch.
    o->labels().hide_info();
    o->_show_info(record(c.id), false);
    EXPECT_EQ(note(o).rfind(gone, 0) == 0, c.gone_first_today) << note(o);
  }
  o->set_now(false);
  EXPECT_NE(note(o).rfind(gone, 0), 0u);
}

TEST_F(OverviewUi, ThePersianEvidenceLineRunsFromTheRight) {
  o->_show_info(record("tachara"), false);
  // The language changes while the panel is open. A frame and then a layout update follow before
  // anything is measured, so that both the new texts and the new direction are in the rectangles.
  o->interface().set_language("fa");
  tree.process_frame(1.0 / 60.0);
  ui->update_layout();
  ASSERT_TRUE(line(o)->is_visible_in_tree()) << "the switch keeps the line";
  EXPECT_EQ(line(o)->level_label()->text(), I18n::t("evidence.standing"));
  EXPECT_EQ(note(o), ov::evidence_note(*record("tachara").evidence, "fa"));
  const eng::Rect2 mark = line(o)->mark()->rect(), name = line(o)->level_label()->rect();
  const eng::Rect2 box = line(o)->rect();
  EXPECT_GT(mark.pos.x, name.pos.x);
  EXPECT_NEAR(mark.end().x, box.end().x, 0.5f) << "the mark leads at the right edge";

  // Going on to Japanese checks that the mirrored layout is undone as well.
  o->interface().set_language("ja");
  tree.process_frame(1.0 / 60.0);
  ui->update_layout();
  const eng::Rect2 mark_ja = line(o)->mark()->rect(), box_ja = line(o)->rect();
  EXPECT_LT(mark_ja.pos.x, line(o)->level_label()->rect().pos.x);
  EXPECT_NEAR(mark_ja.pos.x, box_ja.pos.x, 0.5f);
  EXPECT_EQ(line(o)->level_label()->text(), I18n::t("evidence.standing"));
}

TEST_F(OverviewUi, AnUnknownLevelIsNamedAndThePlaceShowsWithoutTheLine) {
  // The shipped place file, with one level misspelt.
  std::string text;
  {
    // The inner block closes the reader before the same file is opened for writing below.
    std::ifstream in(dir + "/data/overview/labels.json");
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::string at = "\"level\": \"restored\"";  // the harem's
  // If the place file no longer had this level, the replacement would have nothing to work on, so
  // the test stops here.
  ASSERT_NE(text.find(at), std::string::npos);
  text.replace(text.find(at), at.size(), "\"level\": \"rebuilt\"");
  std::ofstream(dir + "/data/overview/labels.json") << text;

  std::vector<std::string> warnings;
  // The sink is in place before the new overview is made, because the place file is read as it
  // starts. It refers to the local list of warnings and is taken off again before the checks, so
  // an early return cannot leave it behind.
  eng::set_log_sink([&](eng::LogLevel l, std::string_view m) {
    // This content root has no models: only the place file's warnings count.
    if (l == eng::LogLevel::Warning && m.find("labels.json") != std::string_view::npos) warnings.emplace_back(m);
  });
  // The new overview takes the old one's place as the root, and o is pointed at it so that the
  // helpers read the new labels.
  o = static_cast<ov::Overview*>(tree.set_root(std::make_unique<ov::Overview>()));
  tree.process_frame(1.0 / 60.0);
  eng::set_log_sink({});
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("\"harem\""), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("rebuilt"), std::string::npos) << warnings[0];

  o->_show_info(record("harem"), false);
  EXPECT_TRUE(o->labels().info_showing());
  EXPECT_EQ(o->labels().info_title()->text(), ov::localised(record("harem").name, "en"));
  EXPECT_FALSE(line(o)->visible());
  o->_show_info(record("gate"), false);
  EXPECT_TRUE(line(o)->visible()) << "the other places keep theirs";
}

TEST_F(OverviewUi, OnAShortScreenTheNoteGivesUpLinesSoThePanelEndsAboveTheBar) {
  // The cut depends on measured heights, and the heights depend on the cut, so several rounds of
  // frame and layout are run to let the two agree.
  auto settle = [&] {
    for (int i = 0; i < 4; ++i) {
      tree.process_frame(1.0 / 60.0);
      ui->update_layout();
    }
  };
  // Measures against the parent's present height on each call, so it holds after a change of
  // window size. The half unit allows for rounding.
  auto fits = [&] {
    const float room = o->labels().panel()->parent_control()->rect().end().y - ov::Labels::PANEL_BOTTOM_CLEAR;
    return o->labels().panel()->rect().end().y <= room + 0.5f;
  };
  o->_show_info(record("apadana"), false);  // the longest text, a long note
  settle();
  EXPECT_EQ(line(o)->note_lines(), ov::EvidenceLine::WHOLE) << "at 1280 x 720 the whole note shows";
  EXPECT_FALSE(line(o)->note_label()->is_trimmed());
  EXPECT_TRUE(fits());

  // A 640 x 360 window: 480 units high. The camp's short text leaves room
  // for some of its long note.
  ui->set_viewport_override({640, 360}, 0.75f);
  o->_show_info(record("camp"), false);
  settle();
  EXPECT_TRUE(fits()) << "the close button above the bar";
  EXPECT_GE(line(o)->note_lines(), 1);
  EXPECT_TRUE(line(o)->note_label()->is_visible_in_tree());
  EXPECT_TRUE(line(o)->note_label()->is_trimmed()) << "the cut ends with an ellipsis";
  const int lines = line(o)->note_lines();
  // A trimmed panel fits, and that must not be taken as room for the whole note, or the line count
  // would swing back and forth between frames.
  settle();
  EXPECT_EQ(line(o)->note_lines(), lines) << "frames go on and the cut stays";

  // The Apadana's text leaves no room for a line: the level's name stays.
  o->_show_info(record("apadana"), false);
  // Checked before any frame has run: the camp's cut is dropped at once and the Apadana's is
  // worked out afresh.
  EXPECT_EQ(line(o)->note_lines(), ov::EvidenceLine::WHOLE) << "each place starts whole";
  settle();
  EXPECT_TRUE(fits());
  // Zero lines hides the note label altogether, without leaving a lone ellipsis, while the level's
  // name remains.
  EXPECT_EQ(line(o)->note_lines(), 0);
  EXPECT_FALSE(line(o)->note_label()->is_visible_in_tree());
  EXPECT_TRUE(line(o)->level_label()->is_visible_in_tree());

  // The screen grows again: the note comes back whole.
  ui->set_viewport_override({1280, 720}, 1.0f);
  // Growing has to be noticed with the same place still open, as nothing here calls _show_info
  // again.
  settle();
  EXPECT_TRUE(line(o)->note_label()->is_visible_in_tree());
  EXPECT_FALSE(line(o)->note_label()->is_trimmed());
  EXPECT_EQ(line(o)->note_lines(), ov::EvidenceLine::WHOLE);
  EXPECT_TRUE(fits());
}

}  // namespace
