// The terrace plan and the statistics overlay drawn for real, headless, and
// probed by pixels: visited marks gold and filled, others pale rings, the
// camera marker light blue and pointing its way, the counter at the lower
// left, the overlay's line at the top centre; in right-to-left layout the
// plan moves to the other side but keeps east on the right.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/core/scene_tree.h"
#include "engine/platform/gl_context.h"
#include "engine/render/renderer.h"
#include "engine/resource/image.h"
#include "engine/ui/canvas_layer.h"
#include "engine/ui/control.h"
#include "engine/ui/ui_system.h"
#include "scripts/overview/minimap.h"
#include "scripts/ui/perf_overlay.h"
#include "tests/support/test_support.h"

namespace {

using namespace eng;
using ov::LabelRecord;
using ov::Minimap;

constexpr glm::ivec2 SIZE{480, 270};

LabelRecord record(const std::string& id, double x, double y) {
  LabelRecord r;
  r.id = id;
  r.tier = "site";
  r.pos = {x, y, 0.0};
  return r;
}

bool gold(glm::vec4 c) { return c.r > 0.85f && c.g > 0.65f && c.g < 0.88f && c.b < 0.55f; }
bool pale(glm::vec4 c) { return c.r > 0.8f && c.g > 0.75f && c.b > 0.6f; }
bool light_blue(glm::vec4 c) { return c.b > 0.85f && c.g > 0.65f && c.r < 0.6f; }
bool dark(glm::vec4 c) { return c.r + c.g + c.b < 0.45f; }

int count(const Image& img, glm::vec2 from, glm::vec2 to, const std::function<bool(glm::vec4)>& pred) {
  glm::ivec2 a = glm::clamp(glm::ivec2(glm::floor(from)), glm::ivec2(0), SIZE);
  glm::ivec2 b = glm::clamp(glm::ivec2(glm::ceil(to)), glm::ivec2(0), SIZE);
  int n = 0;
  for (int y = a.y; y < b.y; ++y)
    for (int x = a.x; x < b.x; ++x) n += pred(img.get_pixel(x, y));
  return n;
}
int around(const Image& img, glm::vec2 c, float r, const std::function<bool(glm::vec4)>& pred) {
  return count(img, c - r, c + r, pred);
}

class MinimapCapture : public ::testing::TestWithParam<bool> {
 protected:
  static void SetUpTestSuite() {
    std::string err;
    ctx_ = create_headless_context(SIZE, false, &err).release();
    ASSERT_TRUE(ctx_) << err;
    renderer_ = Renderer::create(RendererTier::Desktop, false, &err).release();
    ASSERT_TRUE(renderer_) << err;
  }
  // Context and renderer stay until the process ends (see the gallery's capture).

  static GlContext* ctx_;
  static Renderer* renderer_;
};

GlContext* MinimapCapture::ctx_ = nullptr;
Renderer* MinimapCapture::renderer_ = nullptr;

TEST_P(MinimapCapture, MarksMarkerCounterAndOverlayAreDrawnWhereTheyBelong) {
  const bool rtl = GetParam();
  SceneTree tree;
  tree.set_root(std::make_unique<Node>("Scene"));
  tree.set_service<Renderer>(renderer_);
  UiSystem ui(tree);
  ui.set_viewport_override(glm::vec2(SIZE), 1.0f);
  auto* layer = tree.root()->add_new<CanvasLayer>("Ui");
  if (rtl) layer->set_layout_direction(LayoutDirection::Rtl);

  // A 190 x 140 m terrace: a pixel per metre. Marks at known points.
  std::vector<glm::vec2> outline{{0, 0}, {190, 0}, {190, 140}, {100, 140}, {100, 100}, {0, 100}};
  std::vector<LabelRecord> places{record("west", 30, 50), record("east", 160, 50), record("north", 150, 120),
                                  record("south", 95, 15)};
  auto* map = layer->add_new<Minimap>(outline, places, test::temp_dir("minimap_capture") + "/settings.cfg");
  map->set_position({18, 56});
  map->mark_visited("west");
  map->mark_visited("north");
  map->set_camera({80, 60}, 0.0f);  // looks grid north

  auto overlay = std::make_unique<ui::PerfOverlay>();
  overlay->top_centre = true;  // before it enters the scene, as its creator must
  auto* perf = static_cast<ui::PerfOverlay*>(layer->add_child(std::move(overlay)));

  std::shared_ptr<Image> img;
  for (int f = 0; f < 20; ++f) {  // past the first refresh of the overlay's text
    tree.process_frame(1.0 / 60.0);
    std::vector<const CanvasDrawList*> lists;
    ui.collect_canvas(lists);
    ctx_->make_current();
    renderer_->render_frame(tree, SIZE, ctx_->target_framebuffer(), lists);
  }
  img = renderer_->capture_frame();
  ASSERT_TRUE(img);
  std::filesystem::create_directories("captures");
  std::string err;
  EXPECT_TRUE(img->save_png(std::string("captures/minimap_") + (rtl ? "rtl" : "ltr") + ".png", &err)) << err;

  glm::vec2 o = map->global_position();
  EXPECT_FLOAT_EQ(o.x, rtl ? SIZE.x - 18.0f - 210.0f : 18.0f) << "the plan sits at the start edge";
  auto at = [&](const std::string& id) {
    for (const auto& p : map->places())
      if (p.id == id) return o + map->to_map(p.site);
    ADD_FAILURE() << id;
    return o;
  };

  // Visited marks are filled gold discs; the others pale rings, hollow.
  for (const char* id : {"west", "north"}) {
    EXPECT_GT(around(*img, at(id), 5, gold), 40) << id;
    EXPECT_TRUE(gold(img->get_pixel(int(at(id).x), int(at(id).y)))) << id << " is filled";
  }
  for (const char* id : {"east", "south"}) {
    EXPECT_EQ(around(*img, at(id), 6, gold), 0) << id;
    EXPECT_GT(around(*img, at(id), 6, pale), 15) << id << " ring";
    EXPECT_FALSE(pale(img->get_pixel(int(at(id).x), int(at(id).y)))) << id << " is hollow";
  }
  // East stays to the right of west in either layout: the plan is never mirrored.
  EXPECT_GT(at("east").x, at("west").x + 100);

  // The camera marker: light blue, its tip above its base (looking north).
  glm::vec2 m = o + map->to_map({80, 60});
  int above = count(*img, m + glm::vec2(-3, -11), m + glm::vec2(3, -3), light_blue);
  int below = count(*img, m + glm::vec2(-3, 3), m + glm::vec2(3, 11), light_blue);
  EXPECT_GT(above, 8);
  EXPECT_EQ(below, 0);

  // The terrace is lighter than the background beside it; the notch of the
  // outline (x 100..190, y 100..140 m is inside, x 0..100 above y 100 is not).
  glm::vec4 inside = img->get_pixel(int(o.x + 60), int(o.y + 110));
  glm::vec4 notch = img->get_pixel(int(o.x + 60), int(o.y + 30));
  EXPECT_GT(inside.r, notch.r + 0.08f);
  EXPECT_TRUE(dark(notch)) << notch.r << " " << notch.g << " " << notch.b;

  // The counter at the lower left: "2 / 4" in white.
  EXPECT_EQ(map->counter_text(), "2 / 4");
  EXPECT_GT(count(*img, o + glm::vec2(5, 145), o + glm::vec2(40, 158),
                  [](glm::vec4 c) { return c.r > 0.75f && c.g > 0.75f && c.b > 0.75f; }),
            10);

  // The overlay's line, light with a dark outline, centred across the top.
  ASSERT_FALSE(perf->text().empty());
  glm::vec2 mid{SIZE.x * 0.5f, 12};
  auto light = [](glm::vec4 c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.8f; };
  EXPECT_GT(count(*img, mid - glm::vec2(60, 10), mid + glm::vec2(60, 10), light), 60);
  EXPECT_EQ(count(*img, {0, 0}, {60, 30}, light), 0) << "centred, not at the corner";
}

INSTANTIATE_TEST_SUITE_P(Layouts, MinimapCapture, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "rtl" : "ltr"); });

}  // namespace
