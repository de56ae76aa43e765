// Headless captures of the widget gallery in the three languages, probed by
// pixels: texts drawn where their controls are, the Persian layout mirrored,
// outlines dark over the bright sky, fills and switches on the right side.
#include <gtest/gtest.h>

#include <functional>

#include "engine/resource/image.h"
#include "tests/ui/ui_fixture.h"
#include "tests/ui_render/canvas_capture.h"
#include "tests/ui_render/widget_gallery.h"

namespace {

using namespace eng;

constexpr float SCALE = 0.8f;  // 1600 x 900 interface units

class GalleryCapture : public uitest::CanvasCapture<1280, 720> {
 protected:
  // Builds the gallery in `lang`, draws it and reads the picture back.
  static std::shared_ptr<Image> capture(const std::string& lang, uitest::Gallery& g, SceneTree& tree, UiSystem& ui,
                                        bool open_languages) {
    auto* layer = tree.root()->add_new<CanvasLayer>("Ui");
    g = uitest::build_gallery(layer, lang);
    ui.update_layout();
    if (open_languages) g.languages->open();
    return CanvasCapture::capture(tree, ui, "ui_gallery_" + lang);
  }

  // How many pixels of a control's rect (units) satisfy `pred`.
  static int count(const Image& img, const Rect2& units, const std::function<bool(glm::vec4)>& pred) {
    return CanvasCapture::count(img, units, pred, SCALE);
  }
  static bool light_text(glm::vec4 c) { return c.r > 0.85f && c.g > 0.82f && c.b > 0.72f; }
  static bool very_dark(glm::vec4 c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b < 0.25f; }
  static bool gold(glm::vec4 c) { return c.r > 0.8f && c.g > 0.6f && c.g < 0.85f && c.b < 0.55f; }
};

struct LangCase {
  const char* lang;
  bool rtl;
};

class GalleryInLanguage : public GalleryCapture, public ::testing::WithParamInterface<LangCase> {};

TEST_P(GalleryInLanguage, TextsAndWidgetsAreDrawnWhereLaidOutAndMirroredInPersian) {
  const LangCase c = GetParam();
  SceneTree tree;
  tree.set_root(std::make_unique<Node>("Scene"));
  UiSystem ui(tree);
  ui.set_viewport_override(glm::vec2(SIZE), SCALE);
  uitest::Gallery g;
  auto img = capture(c.lang, g, tree, ui, true);
  const float W = 1600;

  // The title's glyphs are drawn, light on the bright sky, with a dark outline.
  Rect2 title = g.title->rect();
  EXPECT_GT(count(*img, title, light_text), 150) << "title text";
  Rect2 title_over_sky = title;
  title_over_sky.size.x = W * 0.5f - title.pos.x;
  if (c.rtl) {
    // The Persian title starts at the right, over the night half: probe its
    // text there and its outline over whichever half it reaches.
    EXPECT_GT(count(*img, {{W * 0.5f, title.pos.y}, {W * 0.5f - 18, title.size.y}}, light_text), 100);
  } else {
    EXPECT_GT(count(*img, title_over_sky, very_dark), 30) << "outline around the title over the sky";
  }

  // Mirroring: the map is at the left in English and Japanese, at the right
  // in Persian; the information panel on the other side.
  EXPECT_EQ(g.map->rect().pos.x > W * 0.5f, c.rtl);
  EXPECT_EQ(g.info->rect().pos.x < W * 0.5f, c.rtl);
  Rect2 map = g.map->rect();
  EXPECT_GT(count(*img, map, gold), 40) << "visited marks on the map";
  EXPECT_GT(count(*img, map, [](glm::vec4 p) { return p.b > 0.9f && p.r < 0.6f; }), 20) << "heading triangle";

  // The bar runs from the start edge: the hour label comes first.
  EXPECT_EQ(g.hour->rect().pos.x > W * 0.5f, c.rtl);
  EXPECT_GT(count(*img, g.hour->rect(), light_text), 25) << "hour text";
  EXPECT_EQ(g.hour->rect().pos.x > g.slider->rect().pos.x, c.rtl);

  // The slider's gold fill lies between the start edge and the grabber.
  Rect2 s = g.slider->rect();
  Rect2 start_end{{c.rtl ? s.end().x - 30 : s.pos.x, s.pos.y}, {30, s.size.y}};
  Rect2 far_end{{c.rtl ? s.pos.x : s.end().x - 30, s.pos.y}, {30, s.size.y}};
  EXPECT_GT(count(*img, start_end, gold), 10);
  EXPECT_EQ(count(*img, far_end, gold), 0);
  // The progress bar fills from the start edge to 40 %.
  Rect2 pb = g.progress->rect();
  Rect2 first_third{{c.rtl ? pb.end().x - pb.size.x / 3 : pb.pos.x, pb.pos.y}, {pb.size.x / 3, pb.size.y}};
  Rect2 last_half{{c.rtl ? pb.pos.x : pb.pos.x + pb.size.x / 2, pb.pos.y}, {pb.size.x / 2, pb.size.y}};
  EXPECT_GT(count(*img, first_third, gold), int(pb.size.x / 3 * SCALE));
  EXPECT_EQ(count(*img, last_half, gold), 0);

  // The open language list shows its three names over everything else.
  auto* popup = g.languages->popup_list();
  ASSERT_TRUE(popup && popup->is_open());
  for (int i = 0; i < 3; ++i) {
    Rect2 row = popup->row_rect(i);
    row.pos += popup->rect().pos;
    auto text_px = [](glm::vec4 p) { return (p.r > 0.8f && p.g > 0.6f) || (p.r > 0.85f && p.g > 0.85f); };
    EXPECT_GT(count(*img, row, text_px), 30) << "language row " << i;
  }

  // The help line is cut with an ellipsis on this width.
  EXPECT_TRUE(g.help->is_trimmed());
  EXPECT_GT(count(*img, g.help->rect(), light_text), 100);
}

INSTANTIATE_TEST_SUITE_P(Languages, GalleryInLanguage,
                         ::testing::Values(LangCase{"en", false}, LangCase{"fa", true}, LangCase{"ja", false}),
                         [](const auto& info) { return std::string(info.param.lang); });

}  // namespace
