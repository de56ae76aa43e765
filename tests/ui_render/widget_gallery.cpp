/*
 * Builds one sample screen out of the toolkit's widgets, in a chosen language, and returns
 * pointers to the parts a test wants to probe. build_gallery() looks up the texts of the language,
 * puts a backdrop and a root control into the layer, and hangs the other controls under the root
 * by anchors and offsets. Three small controls draw by hand through the painter. The right-to-left
 * switch comes last and is set on the root alone, so the backdrop keeps its sides. Nothing here
 * runs a layout: the caller updates it before reading any rect.
 */
#include "tests/ui_render/widget_gallery.h"

#include <cmath>
#include <map>

#include "engine/ui/canvas_painter.h"
#include "engine/ui/theme.h"

namespace uitest {
namespace {

using namespace eng;

// Filled by position from the braces in all_texts(), so the order of the fields is the order of
// the strings there. Two neighbouring strings swapped in one language still compile and show up as
// wrong captions.
struct Texts {
  std::string title, hour, light, tour, quiz, about, paint, today, names, help;
  // Five entries in each language, in the same order; they become the items of the light button.
  std::vector<std::string> presets;
  std::string info_title, info_text, link, close;
  std::string stop_title, stop_counter, stop_text, back, auto_, end, next;
};

const std::map<std::string, Texts>& all_texts() {
  // Built on the first call and kept until the process ends, so references into it stay valid
  // while a gallery is being built.
  static const std::map<std::string, Texts> t = {
      {"en",
       {"Persepolis  \u00B7  Nowruz at the palace terrace", "Time  15:48", "Light", "Guided tour", "Quiz", "About",
        "Paint", "Today", "Names",
        "Drag to orbit \u00B7 right-drag or two fingers to pan \u00B7 wheel or pinch to zoom \u00B7 click a name to read "
        "about the place \u00B7 press N to hide the names",
        {"Dawn", "Morning", "Noon", "Golden hour", "Night"},
        "Apadana",
        "The great audience hall stood on a raised platform; its roof rested on seventy-two columns almost twenty "
        "metres tall. Delegations from 23 lands climbed its stairs with their gifts at Nowruz.",
        "Maker's web site", "Close", "The Gate of All Nations", "2 / 12",
        "Xerxes built this gate, guarded by stone bulls with wings; every visitor entered the terrace through it.",
        "Back", "Auto", "End", "Next"}},
      {"fa",
       {"\u062A\u062E\u062A \u062C\u0645\u0634\u06CC\u062F  \u00B7  \u0646\u0648\u0631\u0648\u0632 \u062F\u0631 "
        "\u06A9\u0627\u062E\u200C\u0647\u0627",
        "\u0632\u0645\u0627\u0646  \u06F1\u06F5:\u06F4\u06F8", "\u0646\u0648\u0631",
        "\u06AF\u0634\u062A \u0631\u0627\u0647\u0646\u0645\u0627", "\u0622\u0632\u0645\u0648\u0646",
        "\u062F\u0631\u0628\u0627\u0631\u0647", "\u0631\u0646\u06AF", "\u0627\u0645\u0631\u0648\u0632",
        "\u0646\u0627\u0645\u200C\u0647\u0627",
        "\u0628\u0631\u0627\u06CC \u0686\u0631\u062E\u0634 \u0628\u06A9\u0634\u06CC\u062F \u00B7 \u0628\u0627 "
        "\u062F\u0648 \u0627\u0646\u06AF\u0634\u062A \u062C\u0627\u0628\u0647\u200C\u062C\u0627 \u06A9\u0646\u06CC"
        "\u062F \u00B7 \u0628\u0631\u0627\u06CC \u0628\u0632\u0631\u06AF\u200C\u0646\u0645\u0627\u06CC\u06CC "
        "\u0686\u0631\u062E \u0631\u0627 \u0628\u0686\u0631\u062E\u0627\u0646\u06CC\u062F \u00B7 \u0631\u0648\u06CC "
        "\u06CC\u06A9 \u0646\u0627\u0645 \u0628\u0632\u0646\u06CC\u062F \u062A\u0627 \u062F\u0631\u0628\u0627\u0631"
        "\u0647 \u0622\u0646 \u0628\u062E\u0648\u0627\u0646\u06CC\u062F \u00B7 \u0628\u0631\u0627\u06CC "
        "\u067E\u0646\u0647\u0627\u0646 \u06A9\u0631\u062F\u0646 \u0646\u0627\u0645\u200C\u0647\u0627 N "
        "\u0631\u0627 \u0628\u0632\u0646\u06CC\u062F",
        {"\u0633\u067E\u06CC\u062F\u0647\u200C\u062F\u0645", "\u0635\u0628\u062D", "\u0638\u0647\u0631",
         "\u063A\u0631\u0648\u0628 \u0637\u0644\u0627\u06CC\u06CC", "\u0634\u0628"},
        "\u0622\u067E\u0627\u062F\u0627\u0646\u0627",
        "\u062A\u0627\u0644\u0627\u0631 \u0628\u0627\u0631 \u0628\u0632\u0631\u06AF \u0628\u0631 \u0633\u06A9\u0648"
        "\u06CC\u06CC \u0628\u0644\u0646\u062F \u0633\u0627\u062E\u062A\u0647 \u0634\u062F\u0647 \u0628\u0648\u062F "
        "\u0648 \u0628\u0627\u0645 \u0622\u0646 \u0628\u0631 \u06F7\u06F2 \u0633\u062A\u0648\u0646 \u0628\u0647 "
        "\u0628\u0644\u0646\u062F\u06CC \u0646\u0632\u062F\u06CC\u06A9 \u0628\u0647 \u06F2\u06F0 \u0645\u062A\u0631 "
        "\u0627\u0633\u062A\u0648\u0627\u0631 \u0628\u0648\u062F. \u0646\u0645\u0627\u06CC\u0646\u062F\u06AF\u0627"
        "\u0646 23 \u0633\u0631\u0632\u0645\u06CC\u0646 \u062F\u0631 \u0646\u0648\u0631\u0648\u0632 \u0628\u0627 "
        "\u067E\u06CC\u0634\u06A9\u0634 \u0627\u0632 \u067E\u0644\u06A9\u0627\u0646 \u0622\u0646 \u0628\u0627\u0644"
        "\u0627 \u0645\u06CC\u200C\u0631\u0641\u062A\u0646\u062F.",
        "\u0648\u0628\u200C\u0633\u0627\u06CC\u062A \u0633\u0627\u0632\u0646\u062F\u0647",
        "\u0628\u0633\u062A\u0646", "\u062F\u0631\u0648\u0627\u0632\u0647 \u0645\u0644\u0644",
        "\u0627\u06CC\u0633\u062A\u06AF\u0627\u0647 \u06F2 \u0627\u0632 \u06F1\u06F2",
        "\u062E\u0634\u0627\u06CC\u0627\u0631\u0634\u0627 \u0627\u06CC\u0646 \u062F\u0631\u0648\u0627\u0632\u0647 "
        "\u0631\u0627 \u0628\u0627 \u06AF\u0627\u0648\u0647\u0627\u06CC \u0628\u0627\u0644\u062F\u0627\u0631 "
        "\u0633\u0646\u06AF\u06CC \u0633\u0627\u062E\u062A\u061B \u0647\u0631 \u0645\u0647\u0645\u0627\u0646\u06CC "
        "\u0627\u0632 \u0627\u06CC\u0646\u062C\u0627 \u0628\u0647 \u0635\u0641\u0647 \u0645\u06CC\u200C\u0622\u0645"
        "\u062F.",
        "\u0642\u0628\u0644\u06CC", "\u062E\u0648\u062F\u06A9\u0627\u0631", "\u067E\u0627\u06CC\u0627\u0646",
        "\u0628\u0639\u062F\u06CC"}},
      {"ja",
       {"\u30DA\u30EB\u30BB\u30DD\u30EA\u30B9  \u00B7  \u5BAE\u6BBF\u306E\u30C6\u30E9\u30B9\u306E\u30CE\u30A6\u30EB"
        "\u30FC\u30BA",
        "\u6642\u523B  15:48", "\u5149", "\u30AC\u30A4\u30C9\u30C4\u30A2\u30FC", "\u30AF\u30A4\u30BA",
        "\u6982\u8981", "\u5F69\u8272", "\u73FE\u5728", "\u540D\u524D",
        "\u30C9\u30E9\u30C3\u30B0\u3067\u56DE\u8EE2\u30FB\u4E8C\u672C\u6307\u3067\u79FB\u52D5\u30FB\u30DB\u30A4"
        "\u30FC\u30EB\u3067\u30BA\u30FC\u30E0\u30FB\u540D\u524D\u3092\u30AF\u30EA\u30C3\u30AF\u3059\u308B\u3068"
        "\u8AAC\u660E\u304C\u8868\u793A\u3055\u308C\u307E\u3059\u30FBN\u30AD\u30FC\u3067\u540D\u524D\u3092\u96A0"
        "\u3057\u307E\u3059\u30FBF3\u30AD\u30FC\u3067\u7D71\u8A08\u3092\u8868\u793A\u3057\u307E\u3059",
        {"\u591C\u660E\u3051", "\u671D", "\u6B63\u5348", "\u5915\u66AE\u308C", "\u591C"},
        "\u30A2\u30D1\u30C0\u30FC\u30CA",
        "\u5927\u8B01\u898B\u306E\u9593\u306F\u9AD8\u3044\u57FA\u58C7\u306E\u4E0A\u306B\u5EFA\u3061\u3001\u305D\u306E"
        "\u5C4B\u6839\u306F\u9AD8\u3055\u7D0420\u30E1\u30FC\u30C8\u30EB\u306E72\u672C\u306E\u67F1\u306B\u652F\u3048"
        "\u3089\u308C\u3066\u3044\u307E\u3057\u305F\u3002\u30CE\u30A6\u30EB\u30FC\u30BA\u306B\u306F23\u306E\u56FD"
        "\u306E\u4F7F\u7BC0\u304C\u8D08\u308A\u7269\u3092\u643A\u3048\u3066\u968E\u6BB5\u3092\u4E0A\u308A\u307E\u3057"
        "\u305F\u3002",
        "\u5236\u4F5C\u8005\u306E\u30A6\u30A7\u30D6\u30B5\u30A4\u30C8", "\u9589\u3058\u308B",
        "\u4E07\u56FD\u306E\u9580", "2 / 12",
        "\u30AF\u30BB\u30EB\u30AF\u30BB\u30B9\u304C\u5EFA\u3066\u305F\u9580\u3067\u3001\u77F3\u306E\u6709\u7FFC"
        "\u7261\u725B\u304C\u5BA2\u4EBA\u3092\u8FCE\u3048\u307E\u3057\u305F\u3002",
        "\u623B\u308B", "\u81EA\u52D5", "\u7D42\u4E86", "\u6B21\u3078"}},
  };
  return t;
}

// Sky on the left half, night on the right: readability on both.
class Backdrop : public Control {
 protected:
  // Each rect is a position and a size, so both halves are w * 0.5 wide: at 1600 units the sky
  // covers 0 to 800 and the night 800 to 1600. The capture test splits its probes at the same
  // middle.
  void draw(CanvasPainter& p) override {
    float w = size().x, h = size().y;
    p.gradient_rect({{0, 0}, {w * 0.5f, h}}, {0.42f, 0.66f, 0.93f, 1}, {0.93f, 0.91f, 0.84f, 1});
    p.gradient_rect({{w * 0.5f, 0}, {w * 0.5f, h}}, {0.01f, 0.015f, 0.05f, 1}, {0.10f, 0.07f, 0.09f, 1});
  }
};

// Custom drawing the way a minimap would use it: a filled outline that is
// not convex, its border, filled and hollow marks, a heading triangle and a
// counter written at a baseline.
class MapSketch : public Control {
 protected:
  // The coordinates are fixed for the 210 x 160 box that build_gallery() gives this control and
  // don't scale with it; only the background rect follows size().
  void draw(CanvasPainter& p) override {
    p.rect({{0, 0}, size()}, {0.1f, 0.08f, 0.06f, 0.72f});
    // The points (100, 100) and (60, 95) cut a notch into the lower edge. A fill that took the
    // hull of the points would paint over it.
    std::vector<glm::vec2> outline{{20, 30}, {150, 20}, {190, 40}, {185, 130}, {110, 140}, {100, 100},
                                   {60, 95},  {25, 140}};
    p.polygon(outline, {0.86f, 0.82f, 0.72f, 0.35f});
    p.polyline(outline, {0.95f, 0.9f, 0.8f, 0.8f}, 1.5f, true);
    const glm::vec2 places[] = {{60, 50}, {100, 60}, {150, 45}, {160, 100}, {130, 120}, {45, 80}};
    // The first three places are discs, the rest rings. Only the discs' colour passes the capture
    // test's gold probe: radius 5 at scale 0.8 is 4 pixels, so about 50 pixels a disc and 150 in
    // all, where the test asks for more than 40.
    for (int i = 0; i < 6; ++i) {
      if (i < 3)
        p.disc(places[i], 5, {1.0f, 0.8f, 0.35f, 1});
      else
        p.ring(places[i], 5, 1.5f, {1.0f, 0.95f, 0.85f, 1}, 16);
    }
    // With y pointing down, angle 0 gives dir (0, -1), straight up, and a growing angle turns it
    // to the left. 0.6 rad gives about (-0.56, -0.83); side is dir turned by a quarter, (0.83,
    // -0.56).
    glm::vec2 m{120, 85}, dir{-std::sin(0.6f), -std::cos(0.6f)}, side{-dir.y, dir.x};
    // The tip lies 11 units ahead of m and the base, 10 units wide, runs through m itself. That is
    // an area of 55 square units, or about 35 pixels at scale 0.8; the capture test wants more
    // than 20 in this blue.
    p.polygon({m + 11.0f * dir, m + 5.0f * side, m - 5.0f * side}, {0.45f, 0.8f, 1.0f, 1});
    TextStyle st;
    st.size = 13;
    TextPaint paint;
    paint.color = {1, 1, 1, 0.8f};
    // The y given is the baseline, not the top of the text: 156 leaves 4 units below it in the 160
    // high box.
    p.text_at_baseline({6, 156}, "3 / 12", st, paint);
  }
};

// A touch stick: disc, ring through 48 points, knob.
class StickSketch : public Control {
 protected:
  // Radius 110 around the centre of the 260 x 260 box set in build_gallery() leaves 20 units on
  // each side for the width of the ring.
  void draw(CanvasPainter& p) override {
    glm::vec2 c = size() * 0.5f;
    p.disc(c, 110, {1, 1, 1, 0.12f});
    p.arc(c, 110, 0.0f, 6.2831853f, 48, {1, 1, 1, 0.35f}, 3.0f);
    // The offset (40, -55) is 68 long, and 68 + 42 = 110, so the knob's edge just touches the ring
    // from inside.
    p.disc(c + glm::vec2(40, -55), 42, {1, 1, 1, 0.45f});
  }
};

// Adds a button to the end of the bar. A min_w of 0 sets no lower limit on the width; the height
// of 44 is that of the bar, whose offsets run from -58 to -14.
Button* bar_button(HBoxContainer* bar, const std::string& text, float min_w) {
  auto* b = bar->add_new<Button>(text);
  b->set_custom_minimum_size({min_w, 44});
  b->set_focus_mode(FocusMode::None);
  return b;
}

}  // namespace

// The pointers in the result don't own anything: the nodes belong to the tree under `layer`, and
// the pointers are good for as long as those nodes live. The positions worked out below are for
// the capture test's 1600 x 900 units.
Gallery build_gallery(CanvasLayer* layer, const std::string& lang) {
  // at() throws std::out_of_range for a language other than the three keys, before any node is
  // added.
  const Texts& t = all_texts().at(lang);
  Gallery g;
  auto* back = layer->add_new<Backdrop>();
  back->set_full_rect();
  back->set_mouse_filter(MouseFilter::Ignore);

  // A sibling of the backdrop, not its parent, so that the layout direction set at the end mirrors
  // the controls and leaves the sky at the left.
  g.root = layer->add_new<Control>("Root");
  g.root->set_full_rect();
  g.root->set_mouse_filter(MouseFilter::Pass);
  Control* root = g.root;

  g.title = root->add_new<Label>(t.title);
  g.title->set_anchors(0, 0, 1, 0);
  // Offsets are left, top, right, bottom, each from its anchor: x from 18 to 1582, y from 12 to
  // 44. The title box thus spans both halves of the backdrop, whichever side the text starts from.
  g.title->set_offsets(18, 12, -18, 44);
  g.title->set_font_size(26);
  // Light glyphs would be lost on the bright half; the capture test looks for these dark pixels
  // around the title over the sky.
  g.title->set_outline(6, {0, 0, 0, 0.7f});
  g.title->set_mouse_filter(MouseFilter::Pass);

  g.map = root->add_new<MapSketch>();
  // 210 x 160 units, the box MapSketch::draw() has its coordinates written for; change both
  // together.
  g.map->set_offsets(18, 56, 228, 216);

  // Information panel, wide mode, hung from the top-right corner.
  g.info = root->add_new<PanelContainer>("Info");
  g.info->set_anchors(1, 0, 1, 0);
  // x from 960 to 1582, so 622 wide. Top and bottom are both 18, which asks for no height: the
  // content decides it.
  g.info->set_offsets(-640, 18, -18, 18);
  {
    auto* col = g.info->add_new<VBoxContainer>();
    col->set_separation(10);
    auto* title = col->add_new<Label>(t.info_title);
    title->set_font_size(24);
    title->set_color(Theme::get().accent);
    g.info_text = col->add_new<Label>(t.info_text);
    g.info_text->set_wrap(true);
    // Wrapped text needs a width to break its lines at; 590 leaves 32 of the panel's 622 units for
    // its margins.
    g.info_text->set_custom_minimum_size({590, 0});
    g.link = col->add_new<LinkButton>(t.link, "https://example.org/");
    g.link->set_h_size_flags(SIZE_SHRINK_BEGIN);
    auto* close = col->add_new<Button>(t.close);
    close->set_h_size_flags(SIZE_SHRINK_END);
  }

  // Tour panel: centred above the bar, growing upward.
  g.tour = root->add_new<PanelContainer>("Tour");
  {
    // A copy of the theme's style, so the radius and the margin change for this panel and not for
    // the others that use the theme.
    PanelStyle st = Theme::get().panel;
    st.corner_radius = 10;
    st.set_content_margin(16);
    g.tour->set_style(st);
  }
  g.tour->set_anchors(0.5f, 1, 0.5f, 1);
  // x from 380 to 1220 and no height of its own, at y = 768. The bottom edge stays there, 48 units
  // above the help line, while the content pushes the top upward.
  g.tour->set_offsets(-420, -72 - 60, 420, -72 - 60);
  g.tour->set_grow(GrowDirection::Both, GrowDirection::Begin);
  {
    auto* col = g.tour->add_new<VBoxContainer>();
    auto* head = col->add_new<HBoxContainer>();
    head->set_separation(12);
    auto* title = head->add_new<Label>(t.stop_title);
    title->set_font_size(26);
    title->set_wrap(true);
    // Takes the width the counter leaves over, which keeps the counter at the far end of the row.
    title->set_h_size_flags(SIZE_EXPAND_FILL);
    auto* counter = head->add_new<Label>(t.stop_counter);
    counter->set_color(Theme::get().text_dim);
    auto* text = col->add_new<Label>(t.stop_text);
    text->set_font_size(19);
    text->set_wrap(true);
    text->set_custom_minimum_size({300, 0});
    g.progress = col->add_new<ProgressBar>();
    g.progress->set_custom_minimum_size({0, 4});
    // The capture test expects gold over the first third and none in the last half, so the value
    // has to stay between the two. In 808 units (840 less two margins of 16) the fill is about
    // 323, past 269 and short of 404.
    g.progress->set_value(0.4);
    auto* row = col->add_new<HBoxContainer>();
    row->set_separation(10);
    // Only the chosen arm of the conditional runs, so one button is added per call. Both arms meet
    // as Button*, which is why the pressed state can be set on the result below.
    auto tour_button = [&](const std::string& s, bool toggle) {
      Button* b = toggle ? row->add_new<ToggleButton>(s) : row->add_new<Button>(s);
      b->set_custom_minimum_size({110, 52});
      b->set_font_size(20);
      b->set_focus_mode(FocusMode::None);
      return b;
    };
    g.back = tour_button(t.back, false);
    // One button disabled and the next one pressed, to have those looks in the picture beside
    // plain buttons.
    g.back->set_disabled(true);
    tour_button(t.auto_, true)->set_pressed_no_signal(true);
    // Separates the row into two groups: Back and Auto at the start, End and Next at the far end.
    row->add_new<Spacer>();
    tour_button(t.end, false);
    tour_button(t.next, false);
  }

  g.help = root->add_new<Label>(t.help);
  g.help->set_anchors(0, 1, 1, 1);
  g.help->set_offsets(700, -84, -18, -62);  // narrower than in an overview, to show the ellipsis
  g.help->set_font_size(15);
  g.help->set_outline(5, {0, 0, 0, 0.7f});
  // The capture test requires the text to be trimmed in each language, so a much shorter help text
  // or a wider box here makes it fail.
  g.help->set_trim(true);
  g.help->set_align(HAlign::End);
  g.help->set_mouse_filter(MouseFilter::Pass);

  // Children are laid out from the start edge in the order they are added; the capture test relies
  // on the hour coming before the slider in both directions.
  g.bar = root->add_new<HBoxContainer>("Bar");
  g.bar->set_anchors(0, 1, 1, 1);
  g.bar->set_offsets(18, -58, -18, -14);
  g.bar->set_separation(14);
  g.hour = g.bar->add_new<Label>(t.hour);
  g.hour->set_custom_minimum_size({170, 0});
  g.hour->set_valign(VAlign::Center);
  g.hour->set_outline(5, {0, 0, 0, 0.7f});
  g.hour->set_shadow({1, 1}, {0, 0, 0, 0.8f});
  g.slider = g.bar->add_new<HSlider>();
  g.slider->set_custom_minimum_size({260, 30});
  g.slider->set_v_size_flags(SIZE_SHRINK_CENTER);
  g.slider->set_range(4.8, 21.2);
  g.slider->set_step(0.05);
  // 15.8 hours is 15:48, the time written in the hour texts; nothing links the two, so change them
  // together. The grabber stands at (15.8 - 4.8) / 16.4, about 67 % of the track, which leaves the
  // last 30 units free of gold as the capture test expects.
  g.slider->set_value_no_signal(15.8);
  g.light = g.bar->add_new<OptionButton>();
  g.light->set_caption(t.light);
  for (auto& s : t.presets) g.light->add_item(s);
  g.light->set_custom_minimum_size({150, 44});
  g.light->set_focus_mode(FocusMode::None);
  bar_button(g.bar, t.tour, 150);
  bar_button(g.bar, t.quiz, 0);
  g.languages = g.bar->add_new<OptionButton>();
  for (const char* s : {"English", "\u0641\u0627\u0631\u0633\u06CC", "\u65E5\u672C\u8A9E"}) g.languages->add_item(s);
  // The index follows the order of the items above. Falling through to 2 can only mean "ja", since
  // at() has thrown for anything unknown.
  g.languages->select(lang == "en" ? 0 : lang == "fa" ? 1 : 2);
  g.languages->set_custom_minimum_size({130, 44});
  g.languages->set_tooltip("Language / \u0632\u0628\u0627\u0646 / \u8A00\u8A9E");
  g.languages->set_focus_mode(FocusMode::None);
  bar_button(g.bar, t.about, 0);
  auto* paint = g.bar->add_new<SwitchButton>(t.paint);
  // Paint and Names are on and Today stays off, so both states of the switch are drawn.
  paint->set_pressed_no_signal(true);
  g.bar->add_new<SwitchButton>(t.today);
  g.names = g.bar->add_new<SwitchButton>(t.names);
  g.names->set_pressed_no_signal(true);

  g.stick = root->add_new<StickSketch>();
  g.stick->set_anchors(0, 0.5f, 0, 0.5f);
  // x from 40 to 300 and y from 300 to 560: the 260 unit square StickSketch::draw() needs for its
  // ring.
  g.stick->set_offsets(40, -150, 300, 110);
  g.stick->set_mouse_filter(MouseFilter::Ignore);

  // Mirrors what hangs under the root: the map's left edge goes from 18 to 1600 - 228 = 1372. The
  // other two languages keep the default direction.
  if (lang == "fa") g.root->set_layout_direction(LayoutDirection::Rtl);
  return g;
}

}  // namespace uitest
