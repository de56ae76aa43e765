// The information panel's evidence line, laid out in each language.
#include "scripts/overview/evidence_line.h"

#include <gtest/gtest.h>

#include "engine/core/scene_tree.h"
#include "engine/ui/canvas_layer.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "scripts/i18n.h"

namespace {

// Holds one evidence line in a small interface tree of its own: a canvas layer, a full-size root
// control and the line in a fixed column. A test picks the language with in(), hands evidence to
// show_for() and, where it measures positions, updates the layout first. The tree owns the
// controls, so root and line are plain pointers that are valid until TearDown clears the tree.
class EvidenceLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    I18n::reset();
    tree.set_root(std::make_unique<eng::Node>("Scene"));
    ui = std::make_unique<eng::UiSystem>(tree);
    // A fixed size and a scale of 1 make the layout independent of a window, with units equal to
    // pixels.
    ui->set_viewport_override({1280, 720}, 1.0f);
    auto* layer = tree.root()->add_new<eng::CanvasLayer>("Ui");
    root = layer->add_new<eng::Control>("Root");
    root->set_full_rect();
    line = root->add_new<ov::EvidenceLine>();
    line->set_offsets(800, 100, 1200, 100);  // a 400-unit column, as in the narrow panel
  }
  void TearDown() override {
    // The nodes go first, while the interface system they were laid out by still exists.
    tree.set_root(nullptr);
    ui.reset();
    I18n::reset();
  }
  // The direction is set on the root control, above the line, as no overview is here to do it on a
  // language change.
  void in(const char* lang) {
    I18n::set_lang(lang, false);
    root->set_layout_direction(I18n::rtl() ? eng::LayoutDirection::Rtl : eng::LayoutDirection::Ltr);
  }
  eng::SceneTree tree;
  std::unique_ptr<eng::UiSystem> ui;
  eng::Control* root = nullptr;
  ov::EvidenceLine* line = nullptr;
};

// There is no Japanese note on purpose, so that the fallback to English is exercised.
const ov::Evidence kCamp{ov::EvidenceLevel::Conjecture,
                         {{"en", "No camp has been found."}, {"fa", "اردوگاهی پیدا نشده است."}}};

TEST_F(EvidenceLineTest, MarkAndNameRunFromTheRightInPersian) {
  struct Case {
    const char* lang;
    bool rtl;
  } cases[] = {{"en", false}, {"fa", true}, {"ja", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    in(c.lang);
    line->show_for(kCamp, false);
    // Rectangles are brought up to date here; read earlier, they would still describe the previous
    // language's layout.
    ui->update_layout();
    ASSERT_TRUE(line->is_visible_in_tree());
    const eng::Rect2 mark = line->mark()->rect(), name = line->level_label()->rect();
    const eng::Rect2 box = line->rect();
    EXPECT_EQ(line->level_label()->text(), I18n::t("evidence.conjecture"));
    EXPECT_GT(name.size.x, 10.0f) << "the level's name takes room";
    if (c.rtl) {
      EXPECT_GT(mark.pos.x, name.pos.x) << "the mark leads at the right";
      EXPECT_NEAR(mark.end().x, box.end().x, 0.5f);
    } else {
      EXPECT_LT(mark.pos.x, name.pos.x) << "the mark leads at the left";
      EXPECT_NEAR(mark.pos.x, box.pos.x, 0.5f);
    }
    // The note wraps within the column, under the level line.
    const eng::Rect2 note = line->note_label()->rect();
    EXPECT_GE(note.pos.y, name.end().y);
    EXPECT_LE(note.end().x, box.end().x + 0.5f);
    EXPECT_GE(note.pos.x, box.pos.x - 0.5f);
  }
}

TEST_F(EvidenceLineTest, ShowsTheLevelInItsColourAndNothingWithoutEvidence) {
  in("en");
  // The line must be hidden from the start, before it has shown anything.
  line->show_for(std::nullopt, false);
  EXPECT_FALSE(line->visible());
  for (const auto& l : ov::EVIDENCE_LEVELS) {
    line->show_for(ov::Evidence{l.level, {{"en", "A note."}}}, false);
    EXPECT_TRUE(line->visible());
    EXPECT_EQ(line->mark()->colour(), ov::evidence_colour(l.level));
    EXPECT_EQ(line->level_label()->text(), I18n::t(l.key));
    // A lookup that merely gave back its key would satisfy the comparison above, so the text must
    // also differ from the key.
    EXPECT_NE(line->level_label()->text(), l.key) << "the string table names the level";
  }
  // A place shown after one with evidence does not keep the old line.
  line->show_for(std::nullopt, false);
  EXPECT_FALSE(line->visible());
}

TEST_F(EvidenceLineTest, TodaysViewOpensWithNothingStands) {
  struct Case {
    const char* lang;
    bool now;
    bool gone_first;
  } cases[] = {{"en", true, true}, {"fa", true, true}, {"ja", true, true}, {"en", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.lang) + (c.now ? " now" : " then"));
    in(c.lang);
    line->show_for(kCamp, c.now);
    const std::string& note = line->note_label()->text();
    const std::string gone = I18n::t("evidence.gone");
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the note begins with the phrase.
    EXPECT_EQ(note.rfind(gone, 0) == 0, c.gone_first) << note;
    // Japanese lacks its own note here and shows the English one.
    EXPECT_NE(note.find(ov::evidence_note(kCamp, c.lang)), std::string::npos) << note;
  }
}

}  // namespace
