// Widgets driven by injected pointer, touch and key events: what the
// interface consumes, what reaches the scene, and what each widget reports.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/h_slider.h"
#include "engine/ui/label.h"
#include "engine/ui/link_button.h"
#include "engine/ui/option_button.h"
#include "engine/ui/panel.h"
#include "engine/ui/switch_button.h"
#include "engine/ui/url_opener.h"
#include "tests/support/test_support.h"
#include "ui_fixture.h"

namespace {

using namespace eng;
using uitest::UiFixture;

// Puts widgets on a root that lets the pointer through and checks both sides of each event: the
// widget's signals, and what the scene records as unhandled. A scene count of 0 means that the
// interface consumed the event.
class Widgets : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // An interface root over the whole window that lets the pointer pass,
    // as an overview's root does.
    root = add<Control>("Root");
    root->set_full_rect();
    root->set_mouse_filter(MouseFilter::Pass);
  }
  // Creates a control under the root at a rectangle given as position and size. Offsets are edges,
  // so {{100, 100}, {150, 44}} becomes left 100, top 100, right 250 and bottom 144. The control
  // belongs to the tree, and the returned pointer is only borrowed.
  template <class T, class... A>
  T* put(Rect2 r, A&&... a) {
    T* c = root->add_new<T>(std::forward<A>(a)...);
    c->set_offsets(r.pos.x, r.pos.y, r.end().x, r.end().y);
    return c;
  }
  Control* root = nullptr;
};

TEST_F(Widgets, AClickOnAButtonReportsOnceAndStaysInTheInterface) {
  auto* b = put<Button>({{100, 100}, {150, 44}}, "Tour");
  int n = 0;
  b->pressed.connect([&] { ++n; });
  click({150, 120});
  EXPECT_EQ(n, 1);
  // Press and release both count as MouseButton, so 0 covers the two halves of the click.
  EXPECT_EQ(scene->count(InputType::MouseButton), 0) << "the click went through the button";
  // A touch tap reports once too.
  tap({150, 120});
  EXPECT_EQ(n, 2);
  EXPECT_EQ(scene->count(InputType::TouchPress), 0);
}

TEST_F(Widgets, PressingThenLeavingTheButtonBeforeReleaseReportsNothing) {
  auto* b = put<Button>({{100, 100}, {150, 44}}, "Tour");
  int n = 0;
  b->pressed.connect([&] { ++n; });
  press({150, 120});
  // The left button is still held and the pointer is now far outside the button, which ends at
  // 250, 144. The button keeps the pointer until the release, but a release out here is no click.
  send(InputEvent::mouse_motion({400, 400}, {250, 280}, MASK_LEFT));
  release({400, 400});
  EXPECT_EQ(n, 0);
  EXPECT_EQ(scene->count(InputType::MouseMotion), 0) << "the drag belongs to the button that took the press";
  EXPECT_EQ(scene->count(InputType::MouseButton), 0);
}

TEST_F(Widgets, AClickOnAPassThroughControlReachesTheScene) {
  auto* title = put<Label>({{18, 12}, {600, 30}}, "Persepolis");
  title->set_mouse_filter(MouseFilter::Pass);
  click({40, 20});  // on the title
  click({640, 400});  // on open ground (the root)
  // Two clicks of a press and a release each make 4. A tap likewise counts 2, since lifting the
  // finger is a TouchPress event too.
  EXPECT_EQ(scene->count(InputType::MouseButton), 4);
  tap({640, 400});
  EXPECT_EQ(scene->count(InputType::TouchPress), 2);
  // A panel that stops the pointer keeps it from the scene.
  put<PanelContainer>({{600, 300}, {200, 200}});
  scene->unhandled.clear();
  click({640, 400});
  EXPECT_EQ(scene->count(InputType::MouseButton), 0);
}

TEST_F(Widgets, TwoFingersPressTwoButtonsAtOnce) {
  auto* a = put<Button>({{100, 100}, {150, 44}}, "A");
  auto* b = put<Button>({{400, 100}, {150, 44}}, "B");
  int na = 0, nb = 0;
  a->pressed.connect([&] { ++na; });
  b->pressed.connect([&] { ++nb; });
  send(InputEvent::touch(0, true, {120, 120}));
  send(InputEvent::touch(1, true, {420, 120}));
  // The second finger moves from 420, 120 to 430, 125, which is still inside B, so lifting it
  // there counts as a press of B. Each finger is followed by its own index, and lifting finger 0
  // must not release B.
  send(InputEvent::drag(1, {430, 125}, {10, 5}));
  send(InputEvent::touch(0, false, {120, 120}));
  EXPECT_EQ(na, 1);
  EXPECT_EQ(nb, 0) << "the second finger is still down";
  send(InputEvent::touch(1, false, {430, 125}));
  EXPECT_EQ(nb, 1);
  EXPECT_TRUE(scene->unhandled.empty());
}

TEST_F(Widgets, ADropDownWithRoomBelowOpensBelowAndAlignsToItsStartEdge) {
  auto* list = put<OptionButton>({{300, 100}, {150, 44}});
  for (const char* s : {"English", "\u0641\u0627\u0631\u0633\u06CC", "\u65E5\u672C\u8A9E"}) list->add_item(s);
  list->select(0);
  EXPECT_EQ(list->text(), "English");
  click({350, 120});
  // The list has to be laid out before its rectangle can be compared with the button's.
  layout();
  auto* popup = list->popup_list();
  ASSERT_TRUE(popup && popup->is_open());
  EXPECT_GT(popup->rect().pos.y, list->rect().end().y);
  EXPECT_NEAR(popup->rect().pos.x, list->rect().pos.x, 0.01f);
  EXPECT_GE(popup->rect().size.x, list->rect().size.x);
  click({350, 120});  // the button again closes it
  EXPECT_FALSE(list->is_open());
  root->set_layout_direction(LayoutDirection::Rtl);
  layout();
  // Mirroring the layout can move the button, so the click uses its current rectangle instead of
  // the earlier fixed point. The start edge is now the right one, hence the comparison of the
  // right ends below.
  click(list->rect().center());
  layout();
  ASSERT_TRUE(list->is_open());
  EXPECT_NEAR(popup->rect().end().x, list->rect().end().x, 0.01f);
}

TEST_F(Widgets, TheWheelZoomsTheSceneExceptOverControlsThatStopIt) {
  put<PanelContainer>({{0, 600}, {1280, 120}});
  // The first turn is over open ground, the second over the panel, which begins at y = 600. Only
  // the first may reach the scene.
  send(InputEvent::mouse_wheel({640, 300}, {0, 1}));
  send(InputEvent::mouse_wheel({640, 650}, {0, 1}));
  EXPECT_EQ(scene->count(InputType::MouseWheel), 1);
}

// The label is added after the button with the same rectangle, so it lies on top and would take
// the click if it did not ignore the pointer.
TEST_F(Widgets, AnIgnoringLabelOverAButtonIsTransparent) {
  auto* b = put<Button>({{100, 100}, {150, 44}});
  put<Label>({{100, 100}, {150, 44}}, "over it");  // labels ignore the pointer by default
  int n = 0;
  b->pressed.connect([&] { ++n; });
  click({120, 110});
  EXPECT_EQ(n, 1);
}

TEST_F(Widgets, ADragThatStartedOnTheSceneStaysWithTheSceneOverControls) {
  put<PanelContainer>({{0, 600}, {1280, 120}});
  // Where the press lands decides who gets the rest of the gesture. Motion and release over the
  // panel therefore still go to the scene: two button events and one motion.
  press({640, 300});
  send(InputEvent::mouse_motion({640, 650}, {0, 350}, MASK_LEFT));  // over the panel
  release({640, 650});
  EXPECT_EQ(scene->count(InputType::MouseButton), 2);
  EXPECT_EQ(scene->count(InputType::MouseMotion), 1);
  // The same with a finger.
  scene->unhandled.clear();
  send(InputEvent::touch(1, true, {640, 300}));
  send(InputEvent::drag(1, {640, 650}, {0, 350}));
  send(InputEvent::touch(1, false, {640, 650}));
  EXPECT_EQ(scene->count(InputType::TouchDrag), 1);
  EXPECT_EQ(scene->count(InputType::TouchPress), 2);
}

TEST_F(Widgets, ADropDownItemIsChosenAndTheSelectionCanBeCleared) {
  auto* list = put<OptionButton>({{100, 600}, {150, 44}});
  list->set_caption("Light");
  for (const char* s : {"Dawn", "Morning", "Noon", "Evening", "Night"}) list->add_item(s);
  std::vector<int> chosen;
  list->item_selected.connect([&](int i) { chosen.push_back(i); });
  // Adding items selects none of them, so the caption shows until a choice is made, and again
  // after select(-1).
  EXPECT_EQ(list->text(), "Light");
  click({150, 620});
  ASSERT_TRUE(list->is_open());
  frame();
  PopupList* popup = list->popup_list();
  // The button is near the bottom: the list opens above it.
  EXPECT_LT(popup->rect().end().y, list->rect().pos.y + 0.01f);
  Rect2 row = popup->row_rect(2);
  // Row rectangles are relative to the list, so its position is added to get a point in the
  // window.
  glm::vec2 at = popup->rect().pos + row.center();
  click(at);
  EXPECT_EQ(chosen, std::vector<int>{2});
  EXPECT_EQ(list->selected(), 2);
  EXPECT_EQ(list->text(), "Noon");
  EXPECT_FALSE(list->is_open());
  EXPECT_EQ(scene->count(InputType::MouseButton), 0);
  list->select(-1);
  EXPECT_EQ(list->selected(), -1);
  EXPECT_EQ(list->text(), "Light");
  EXPECT_EQ(chosen.size(), 1u) << "select() does not report";

  // A press outside an open list closes it, chooses nothing and is consumed.
  click({150, 620});
  ASSERT_TRUE(list->is_open());
  // Both halves of this click must be consumed. If the release slipped through, the scene would
  // see half a click.
  click({900, 200});
  EXPECT_FALSE(list->is_open());
  EXPECT_EQ(chosen.size(), 1u);
  EXPECT_EQ(scene->count(InputType::MouseButton), 0);

  // Keys: Down twice from the selection, then Enter.
  list->select(0);
  click({150, 620});
  key(SDLK_DOWN);
  key(SDLK_DOWN);
  key(SDLK_RETURN);
  EXPECT_EQ(chosen.back(), 2);
  EXPECT_FALSE(list->is_open());
}

TEST_F(Widgets, ASliderSetWithoutReportingReportsNothing) {
  auto* s = put<HSlider>({{100, 300}, {276, 30}});  // 260 usable between the grabber's ends
  s->set_range(4.8, 21.2);
  s->set_step(0.05);
  std::vector<double> seen;
  s->value_changed.connect([&](double v) { seen.push_back(v); });
  // Setting a value without a signal still snaps it to the step and clamps it to the range:
  // 12.3456 becomes 12.35 and 99 becomes 21.2.
  s->set_value_no_signal(15.8);
  EXPECT_TRUE(seen.empty());
  EXPECT_NEAR(s->value(), 15.8, 1e-9);
  s->set_value_no_signal(12.3456);
  EXPECT_NEAR(s->value(), 12.35, 1e-9) << "snapped to the step";
  s->set_value_no_signal(99);
  EXPECT_NEAR(s->value(), 21.2, 1e-9);
  EXPECT_TRUE(seen.empty());

  // A press at the middle of the track sets the middle value, reported once.
  click({100 + 8 + 130, 315});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NEAR(seen[0], 13.0, 0.026);
  // Dragging reports each change, stepped.
  press({100 + 8 + 130, 315});
  // The drag ends at 368, the right end of the track, which is the maximum.
  send(InputEvent::mouse_motion({100 + 8 + 260, 315}, {130, 0}, MASK_LEFT));
  release({100 + 8 + 260, 315});
  EXPECT_NEAR(seen.back(), 21.2, 1e-9);
  EXPECT_EQ(scene->count(InputType::MouseMotion), 0);
}

TEST_F(Widgets, SliderKeysFollowTheScreenInBothDirections) {
  auto* s = put<HSlider>({{100, 300}, {276, 30}});
  s->set_range(0, 10);
  s->set_step(1);
  s->set_value_no_signal(5);
  click({100 + 8 + 130, 315});  // takes the focus (and sets 5)
  ASSERT_TRUE(s->has_focus());
  key(SDLK_RIGHT);
  EXPECT_EQ(s->value(), 6);
  root->set_layout_direction(LayoutDirection::Rtl);
  key(SDLK_RIGHT);
  EXPECT_EQ(s->value(), 5) << "in right-to-left layout the minimum is at the right";
  // Pointer positions mirror too: near the left end is near the maximum.
  layout();
  // This is 2 pixels into the track from the left. Mirrored, that is about 9.9 of 10, which snaps
  // to 10.
  click({s->rect().pos.x + 10, 315});
  EXPECT_GE(s->value(), 9);
}

TEST_F(Widgets, SwitchesReportClicksButNotStatesSetWithoutReporting) {
  auto* sw = put<SwitchButton>({{100, 100}, {160, 44}}, "Names");
  std::vector<bool> seen;
  sw->toggled.connect([&](bool on) { seen.push_back(on); });
  sw->set_pressed_no_signal(true);
  EXPECT_TRUE(sw->is_pressed());
  EXPECT_TRUE(seen.empty());
  click({150, 120});
  // The switch was turned on silently, so the first reported state is off. set_pressed() does
  // report, unlike its no_signal counterpart.
  EXPECT_EQ(seen, std::vector<bool>{false});
  sw->set_pressed(true);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(Widgets, FocusFollowsClicksAsEachControlsModeSays) {
  auto* plain = put<Button>({{100, 100}, {150, 44}}, "No focus");
  plain->set_focus_mode(FocusMode::None);
  auto* names = put<SwitchButton>({{300, 100}, {160, 44}}, "Names");
  auto* slider = put<HSlider>({{500, 100}, {200, 30}});
  click({120, 120});
  EXPECT_EQ(ui->focus_owner(), nullptr);
  click({320, 120});
  EXPECT_TRUE(names->has_focus());
  click({120, 120});
  EXPECT_TRUE(names->has_focus()) << "a control without focus leaves it where it was";
  // Space toggles the focused switch and stays in the interface.
  bool was = names->is_pressed();
  key(SDLK_SPACE);
  EXPECT_NE(names->is_pressed(), was);
  EXPECT_EQ(scene->count(InputType::Key), 0);
  // Tab moves the focus to the next control that takes it from the keyboard.
  key(SDLK_TAB);
  EXPECT_TRUE(slider->has_focus());
  key(SDLK_TAB, MOD_SHIFT);
  EXPECT_TRUE(names->has_focus());
  // A click on the 3D view releases it; keys then reach the scene.
  click({640, 500});
  EXPECT_EQ(ui->focus_owner(), nullptr);
  key(SDLK_SPACE);
  // A key stroke is a press and a release, so both reach the scene once nothing has the focus.
  EXPECT_EQ(scene->count(InputType::Key), 2);
  // Hiding a focused control drops the focus.
  click({320, 120});
  names->hide();
  EXPECT_EQ(ui->focus_owner(), nullptr);
}

TEST_F(Widgets, ToggleButtonReportsPressedThenToggled) {
  auto* t = put<ToggleButton>({{100, 100}, {110, 52}}, "Auto");
  std::vector<std::string> order;
  t->pressed.connect([&] { order.push_back("pressed"); });
  t->toggled.connect([&](bool on) { order.push_back(on ? "on" : "off"); });
  click({150, 120});
  click({150, 120});
  // Each click gives pressed first and then toggled with the new state. Listeners may rely on that
  // order.
  EXPECT_EQ(order, (std::vector<std::string>{"pressed", "on", "pressed", "off"}));
  t->set_pressed_no_signal(true);
  EXPECT_EQ(order.size(), 4u);
  t->set_disabled(true);
  click({150, 120});
  EXPECT_EQ(order.size(), 4u) << "a disabled button reports nothing";
  EXPECT_EQ(scene->count(InputType::MouseButton), 0) << "yet keeps the click from the scene";
}

TEST_F(Widgets, TooltipShowsAfterHoveringAndHidesWhenThePointerMoves) {
  auto* list = put<OptionButton>({{100, 100}, {130, 44}});
  list->add_item("English");
  list->set_tooltip("Language / \u0632\u0628\u0627\u0646 / \u8A00\u8A9E");
  send(InputEvent::mouse_motion({150, 120}, {0, 0}));
  frame();
  // The panel may not exist before the first tooltip is shown, so a null panel counts as hidden.
  // One frame is too short for the hover delay, and forty more are enough.
  EXPECT_TRUE(!ui->tooltip_panel() || !ui->tooltip_panel()->visible());
  for (int i = 0; i < 40; ++i) frame();
  ASSERT_TRUE(ui->tooltip_panel());
  EXPECT_TRUE(ui->tooltip_panel()->visible());
  EXPECT_GT(ui->tooltip_panel()->rect().pos.y, 120);
  send(InputEvent::mouse_motion({700, 500}, {550, 380}));
  // No frame runs in between: the motion event itself must hide the tooltip.
  EXPECT_FALSE(ui->tooltip_panel()->visible());
}

TEST_F(Widgets, DestroyingTheLayerWhileAButtonIsHeldLeavesNothingDangling) {
  auto* b = put<Button>({{100, 100}, {150, 44}});
  auto* list = put<OptionButton>({{300, 100}, {150, 44}});
  list->add_item("a");
  b->grab_focus();
  click({350, 120});  // opens the list
  ASSERT_TRUE(list->is_open());
  press({150, 120});  // closes the list (consumed)
  // The first press was used up by closing the list, so a second one is needed for the button to
  // hold the pointer.
  press({150, 120});
  layer->queue_free();
  // queue_free() only marks the layer, and this flush destroys it. The button then still has the
  // press and the focus, so the events that follow would reach freed controls if the interface
  // kept pointers to them.
  tree.flush_end_of_frame();
  release({150, 120});
  send(InputEvent::mouse_motion({160, 130}, {10, 10}));
  key(SDLK_SPACE);
  EXPECT_EQ(ui->focus_owner(), nullptr);
  EXPECT_EQ(ui->popup(), nullptr);
  EXPECT_TRUE(ui->layers().empty());
  frame();
}

TEST(LinkButton, OpensOnlyWebAddressesThroughTheOpener) {
  struct C {
    const char* url;
    bool ok;
  };
  // The scheme may be in either case, but there must be a host after it, and spaces or line breaks
  // anywhere rule the address out.
  for (C c : {C{"https://example.org/about", true}, C{"http://example.org", true}, C{"HTTPS://EXAMPLE.ORG", true},
              C{"file:///etc/passwd", false}, C{"javascript:alert(1)", false}, C{"https://", false},
              C{"https:///path", false}, C{"https://exa mple.org", false}, C{"https://a.org/\n", false},
              C{"", false}}) {
    EXPECT_EQ(eng::is_web_url(c.url), c.ok) << c.url;
  }
  std::vector<std::string> opened;
  // The replacement opener records addresses, so no browser starts.
  eng::set_url_opener([&](const std::string& u) {
    opened.push_back(u);
    return true;
  });
  EXPECT_TRUE(eng::open_url("https://example.org/a"));
  test::LogCapture log;
  EXPECT_FALSE(eng::open_url("ftp://example.org"));
  EXPECT_TRUE(log.contains("ftp://example.org"));
  // The opener refers to the local vector, so it must be removed before the vector goes out of
  // scope.
  eng::set_url_opener(nullptr);
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/a"});
}

TEST_F(Widgets, LinkButtonPressOpensItsAddress) {
  std::vector<std::string> opened;
  eng::set_url_opener([&](const std::string& u) {
    opened.push_back(u);
    return true;
  });
  auto* link = put<LinkButton>({{100, 100}, {200, 30}}, "Maker's site", "https://example.org/maker");
  int pressed = 0;
  link->pressed.connect([&] { ++pressed; });
  click({150, 115});
  eng::set_url_opener(nullptr);
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/maker"});
}

TEST(LinkButton, TheBrowserGetsTheAddressAsOneArgumentWithoutAShell) {
  // A stand-in for xdg-open first on the PATH writes down its arguments.
  std::string dir = test::temp_dir("xdg");
  std::string log = dir + "/args.txt";
  {
    std::ofstream s(dir + "/xdg-open");
    s << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << log << "'\n";
  }
  ASSERT_EQ(system(("chmod +x '" + dir + "/xdg-open'").c_str()), 0);
  // The old value is copied because setenv may invalidate the pointer that getenv returned.
  std::string old_path = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", (dir + ":" + old_path).c_str(), 1);
  // A shell would split this address at & and ; and strip the quotes, so it arrives unchanged only
  // if no shell reads it.
  const std::string url = "https://example.org/q?a=1&b=$(touch%20" + dir + "/pwned);c='x'";
  bool ok = eng::open_url(url);
  // PATH is restored before the assertion, which may leave the test early.
  setenv("PATH", old_path.c_str(), 1);
  ASSERT_TRUE(ok);
  std::string got;
  // Waits up to about two seconds, 200 times 10 ms, and reopens the file each time because it may
  // not exist yet.
  for (int i = 0; i < 200 && got.empty(); ++i) {  // the browser runs detached
    std::ifstream in(log);
    std::stringstream ss;
    ss << in.rdbuf();
    got = ss.str();
    if (got.empty()) usleep(10000);
  }
  // The script writes its argument count before the first argument, so "1|" proves that the
  // address was not split.
  EXPECT_EQ(got, "1|" + url);
  EXPECT_FALSE(std::ifstream(dir + "/pwned").good());
}

}  // namespace
