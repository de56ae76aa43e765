// The statistics overlay: its two texts and its log line, the refresh and
// log clocks, shown or hidden, and the keys and fingers that toggle it.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/scene/class_registry.h"
#include "scripts/ui/perf_overlay.h"
#include "tests/ui/ui_fixture.h"

namespace {

using eng::FrameStats;
using eng::InputEvent;
using eng::InputType;
using ui::PerfOverlay;

// Counters as a test sets them; nothing is drawn.
class FakeRenderer : public eng::Renderer {
 public:
  // Tests assign this directly between frames, and stats() returns it by reference, so the new
  // figures are there at the next read.
  FrameStats s;
  // The corner line ends in "mobile" because of this tier; changing it would break the expected
  // text of the corner mode test.
  eng::RendererTier tier() const override { return eng::RendererTier::Mobile; }
  void render_frame(eng::SceneTree&, glm::ivec2, unsigned, const std::vector<const eng::CanvasDrawList*>&) override {}
  std::shared_ptr<eng::Image> capture_frame(std::string*) override { return nullptr; }
  const FrameStats& stats() const override { return s; }
  void set_global(const std::string&, eng::ShaderGlobal) override {}
  const eng::ShaderGlobal* global(const std::string&) const override { return nullptr; }
  void set_submission_enabled(bool) override {}
  void set_fixed_time_step(double) override {}
};

// The vram argument is in bytes and ms is the frame's process time; fields not set here keep the
// defaults of FrameStats.
FrameStats counters(double fps, std::uint64_t draws, std::uint64_t prims, std::uint64_t vram, double ms) {
  FrameStats s;
  s.fps = fps;
  s.draw_calls = draws;
  s.primitives = prims;
  s.video_memory_bytes = vram;
  s.process_time_ms = ms;
  return s;
}

// Thousands and megabytes differ between the two outputs: 1234567 primitives log as 1234k but show
// as 1235k, and 1677722 bytes (1.6 MB) log as 1 but show as 2. Frames per second are cut in both,
// so 59.94 gives 59 either way. 1048575 bytes, one short of a megabyte, gives 0 in the log and 1
// on screen.
TEST(PerfOverlayText, WholeNumbersAreCutInTheLogAndRoundedOnScreen) {
  struct {
    FrameStats s;
    const char *log, *top, *corner;
  } cases[] = {
      {counters(59.94, 412, 1234567, 1677722, 7.26),
       "PERF fps=59 draws=412 tris=1234k vram=1MB frame_ms=7.3",
       "59 fps  \xC2\xB7  412 draws  \xC2\xB7  1235k tris",
       "59 fps  |  412 draws  |  1235k tris  |  2 MB VRAM  |  mobile"},
      {counters(0, 0, 999, 0, 0), "PERF fps=0 draws=0 tris=0k vram=0MB frame_ms=0.0",
       "0 fps  \xC2\xB7  0 draws  \xC2\xB7  1k tris", "0 fps  |  0 draws  |  1k tris  |  0 MB VRAM  |  mobile"},
      {counters(120.5, 3, 400, 1048575, 16.66), "PERF fps=120 draws=3 tris=0k vram=0MB frame_ms=16.7",
       "120 fps  \xC2\xB7  3 draws  \xC2\xB7  0k tris", "120 fps  |  3 draws  |  0k tris  |  1 MB VRAM  |  mobile"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PerfOverlay::log_line(c.s), c.log);
    // The flag picks the layout: true gives the short top line, which leaves out memory and tier,
    // false the full corner line.
    EXPECT_EQ(PerfOverlay::shown_text(c.s, true, "mobile"), c.top);
    EXPECT_EQ(PerfOverlay::shown_text(c.s, false, "mobile"), c.corner);
  }
}

class PerfOverlayTest : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // The tree is given the address of the fixture's own renderer, so a test can change the
    // counters before or after make().
    tree.set_service<eng::Renderer>(&renderer);
  }
  PerfOverlay* make(bool top_centre) {
    auto node = eng::ClassRegistry::create("scripts/ui/perf_overlay");
    auto* o = dynamic_cast<PerfOverlay*>(node.get());
    EXPECT_TRUE(o) << "the overlay is a label class found by its path";
    if (!o) return nullptr;
    // The mode has to be set before the node joins the layer.
    o->top_centre = top_centre;
    // Ownership passes to the layer here; the raw pointer stays usable for as long as the layer
    // keeps the node.
    layer->add_child(std::move(node));
    layout();
    return o;
  }
  // Frames of 1/60 s for `seconds`; what went to standard output.
  std::string run(double seconds, const std::function<void(int)>& each = {}) {
    ::testing::internal::CaptureStdout();
    // Adding a half rounds to the nearest frame, so a product that lands just under a whole number
    // does not lose one: 10.5 s gives 630 frames, 1/60 s gives 1.
    int n = int(seconds * 60.0 + 0.5);
    for (int i = 0; i < n; ++i) {
      // The callback runs before its frame, so counters it sets are in place for that frame, while
      // text it reads comes from the previous one.
      if (each) each(i);
      frame();
    }
    return ::testing::internal::GetCapturedStdout();
  }
  static int count_lines(const std::string& out, const std::string& start) {
    std::istringstream in(out);
    int n = 0;
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test; its true or false adds 1 or 0.
    for (std::string line; std::getline(in, line);) n += line.rfind(start, 0) == 0;
    return n;
  }
  FakeRenderer renderer;
};

TEST_F(PerfOverlayTest, AHiddenOverlayStillLogsEveryFiveSecondsAndShowsFreshFiguresWhenShown) {
  renderer.s = counters(60, 10, 1234567, 0, 2.0);
  PerfOverlay* o = make(true);
  o->hide();
  std::string out = run(10.5);
  EXPECT_EQ(count_lines(out, "PERF fps=60 draws=10 tris=1234k vram=0MB frame_ms=2.0"), 2) << out;
  // Together with the exact match above, this shows that no PERF line with other figures was
  // written.
  EXPECT_EQ(count_lines(out, "PERF"), 2) << out;
  EXPECT_EQ(o->text(), "") << "no text is made while hidden";
  o->show();
  run(1.0 / 60.0);
  EXPECT_EQ(o->text(), "60 fps  \xC2\xB7  10 draws  \xC2\xB7  1235k tris") << "the first frame shown refreshes";
  // The next line comes five seconds after the last, at 10 s.
  EXPECT_EQ(count_lines(run(4.4), "PERF"), 0);
  // The clock stood at about 10.52 s after the shown frame and 14.92 s after the quiet 4.4 s;
  // these 12 frames carry it past 15 s.
  EXPECT_EQ(count_lines(run(0.2), "PERF"), 1);
}

TEST_F(PerfOverlayTest, TheTextIsRebuiltAtMostFourTimesASecond) {
  PerfOverlay* o = make(true);
  int changes = 0;
  std::string last = o->text();
  run(2.0, [&](int i) {
    // A different draw count in each frame makes a rebuild visible as a changed text.
    renderer.s.draw_calls = std::uint64_t(i);  // new figures every frame
    if (o->text() != last) ++changes;
    last = o->text();
  });
  // Two seconds at four rebuilds a second give 8. A rebuild in the last frame would go unseen,
  // since the comparison comes before each frame, so 7 is accepted too.
  EXPECT_GE(changes, 7);
  EXPECT_LE(changes, 8);
}

TEST_F(PerfOverlayTest, F3TogglesWithEveryPressAndAutoRepeatAndPassesTheKeyOn) {
  PerfOverlay* o = make(true);
  ASSERT_TRUE(o->visible());
  struct {
    InputEvent e;
    bool toggles;
  } cases[] = {
      {InputEvent::key_event(SDLK_F3, true), true},
      {InputEvent::key_event(SDLK_F3, true, true), true},  // auto-repeat while held
      {InputEvent::key_event(SDLK_F3, true, true), true},
      {InputEvent::key_event(SDLK_F3, false), false},
      {InputEvent::key_event(SDLK_F2, true), false},
      {InputEvent::key_event(SDLK_F3, true, false, eng::MOD_SHIFT), true},
  };
  int i = 0;
  for (const auto& c : cases) {
    // Visibility carries over from one case to the next, so each event is judged against the state
    // just before it.
    bool before = o->visible();
    send(c.e);
    EXPECT_EQ(o->visible() != before, c.toggles) << "event " << i++;
  }
  EXPECT_EQ(scene->count(InputType::Key), int(std::size(cases))) << "no key is consumed";
}

TEST_F(PerfOverlayTest, OnlyAThirdFingerPutDownTogglesAndEveryTimeItIs) {
  PerfOverlay* o = make(true);
  // This stays the starting state throughout: one toggle makes the overlay differ from it, a
  // second makes it equal again.
  bool shown = o->visible();
  auto down = [&](int f) { send(InputEvent::touch(f, true, {400, 300})); };
  auto up = [&](int f) { send(InputEvent::touch(f, false, {400, 300})); };
  down(0);
  down(1);
  EXPECT_EQ(o->visible(), shown) << "one or two fingers";
  down(2);
  EXPECT_NE(o->visible(), shown);
  up(2);
  EXPECT_NE(o->visible(), shown) << "lifting it changes nothing";
  down(2);
  EXPECT_EQ(o->visible(), shown) << "put down again, it toggles again";
  up(2);
  up(1);
  up(0);
  // Four touches down (0, 1, 2 and 2 again) and four lifts make 8, as lifts are counted under the
  // same type.
  EXPECT_EQ(scene->count(InputType::TouchPress), 8) << "the fingers reach the scene";
}

TEST_F(PerfOverlayTest, TopCentreRunsAcrossTheTopAndLetsClicksThrough) {
  PerfOverlay* o = make(true);
  // Half a second is longer than the quarter-second refresh interval, so the label has its text
  // before it is laid out and measured.
  run(0.5);
  layout();
  EXPECT_FLOAT_EQ(o->rect().pos.x, 0.0f);
  EXPECT_FLOAT_EQ(o->rect().pos.y, 0.0f);
  EXPECT_FLOAT_EQ(o->size().x, 1280.0f);
  EXPECT_FLOAT_EQ(o->font_size(), 18.0f);
  glm::vec2 on_text = o->rect().pos + o->size() * 0.5f;
  click(on_text);
  send(InputEvent::touch(0, true, on_text));
  EXPECT_EQ(scene->count(InputType::MouseButton), 2) << "press and release reach the scene";
  EXPECT_EQ(scene->count(InputType::TouchPress), 1);
}

TEST_F(PerfOverlayTest, TheCornerModeStandsAtTheTopLeftWithTheFullLine) {
  // 2600 primitives round up to 3k, and 64 * 1048576 bytes come out as exactly 64 MB.
  renderer.s = counters(30, 5, 2600, 64 * 1048576, 1.0);
  PerfOverlay* o = make(false);
  run(0.5);
  layout();
  EXPECT_FLOAT_EQ(o->rect().pos.x, 12.0f);
  EXPECT_FLOAT_EQ(o->rect().pos.y, 8.0f);
  EXPECT_EQ(o->text(), "30 fps  |  5 draws  |  3k tris  |  64 MB VRAM  |  mobile");
}

}  // namespace
