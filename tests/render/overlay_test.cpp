// What is drawn after the 3D scene: the interface's canvas lists and the
// billboard labels (size on screen, priority, the text rasteriser hook).
#include "engine/render/label_text.h"
#include "engine/scene3d/camera_3d.h"
#include "engine/scene3d/label_3d.h"
#include "engine/scene3d/mesh_instance_3d.h"
#include "engine/scene3d/world_environment.h"
#include "tests/render/render_fixture.h"

namespace rtest {
namespace {

using namespace eng;

constexpr glm::ivec2 SIZE{160, 90};

class OverlayTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    auto* we = add_environment();
    we->environment->background = Environment::Background::Color;
    we->environment->background_color = {0.0f, 0.0f, 0.5f};
    cam_ = add_camera();
    cam_->fov = 50.0f;
  }
  // Bounding box of pixels that differ from the background.
  glm::ivec4 drawn_box(const Image& img) {
    glm::ivec4 b(10000, 10000, -1, -1);
    glm::vec4 bg = img.get_pixel(0, 0);
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (glm::length(img.get_pixel(x, y) - bg) > 0.1f) {
          b = glm::ivec4(std::min(b.x, x), std::min(b.y, y), std::max(b.z, x), std::max(b.w, y));
        }
    return b;
  }
  Camera3D* cam_ = nullptr;
};

CanvasDrawList quad_list(glm::vec2 a, glm::vec2 b, glm::vec4 color, std::shared_ptr<Texture> tex = nullptr,
                         bool coverage = false, glm::ivec4 clip = {0, 0, -1, -1}) {
  CanvasDrawList l;
  l.vertices = {{{a.x, a.y}, {0, 0}, color}, {{b.x, a.y}, {1, 0}, color}, {{b.x, b.y}, {1, 1}, color}, {{a.x, b.y}, {0, 1}, color}};
  l.indices = {0, 1, 2, 0, 2, 3};
  CanvasCommand c;
  c.texture = std::move(tex);
  c.coverage_texture = coverage;
  c.index_count = 6;
  c.clip = clip;
  l.commands.push_back(c);
  return l;
}

TEST_F(OverlayTest, CanvasListsDrawOverTheSceneInWindowPixels) {
  CanvasDrawList red = quad_list({10, 20}, {50, 40}, {1, 0, 0, 1});
  CanvasDrawList half = quad_list({100, 10}, {140, 30}, {1, 1, 1, 0.5f});
  // A coverage texture (a glyph atlas): red channel only.
  auto cov = std::make_shared<Image>(2, 1, Image::Format::L8);
  cov->set_pixel(0, 0, glm::vec4(0.0f));
  cov->set_pixel(1, 0, glm::vec4(1.0f));
  auto cov_tex = Texture::from_image(cov);
  cov_tex->filter = Texture::Filter::Nearest;
  cov_tex->mipmaps = false;
  CanvasDrawList glyph = quad_list({10, 60}, {50, 80}, {0, 1, 0, 1}, cov_tex, true);
  // Clipped to its left half.
  CanvasDrawList clipped = quad_list({100, 60}, {140, 80}, {1, 1, 0, 1}, nullptr, false, {100, 60, 20, 20});
  auto img = render(tree_, SIZE, "canvas", 1, {&red, &half, &glyph, &clipped});
  auto px = [&](int x, int y) { return glm::vec3(img->get_pixel(x, y)) * 255.0f; };
  EXPECT_GT(px(30, 30).r, 250);
  EXPECT_LT(px(30, 30).b, 5);
  EXPECT_LT(px(30, 45).r, 5);  // below the quad: background
  // White at half opacity over the sRGB background (0, 0, 188).
  EXPECT_NEAR(px(5, 5).b, 127, 3) << "background colours are sRGB-encoded";
  EXPECT_NEAR(px(120, 20).r, 128, 3);
  EXPECT_NEAR(px(120, 20).b, 191, 4);  // blended in sRGB
  EXPECT_LT(px(20, 70).g, 5);   // coverage 0
  EXPECT_GT(px(40, 70).g, 250); // coverage 1
  EXPECT_GT(px(110, 70).g, 250);  // inside the clip
  EXPECT_LT(px(130, 70).g, 5);    // clipped away
}

TEST_F(OverlayTest, CanvasDrawsWithoutAnyCamera) {
  SceneTree empty;
  empty.set_root(std::make_unique<Node>("Ui"));
  CanvasDrawList red = quad_list({0, 0}, {80, 90}, {1, 0, 0, 1});
  auto img = render(empty, SIZE, "canvas_no_camera", 1, {&red});
  EXPECT_GT(img->get_pixel(40, 45).r, 0.98f);
  EXPECT_LT(img->get_pixel(120, 45).r, 0.05f);
}

TEST_F(OverlayTest, TransparentSurfacesBlendOverWhatIsBehind) {
  cam_->set_transform(Transform3D::looking_at({0, 0, 10}, {0, 0, 0}));
  auto glass = standard({1.0f, 1.0f, 1.0f});
  glass->unshaded = true;
  glass->transparent = true;
  glass->albedo.a = 0.5f;
  auto* pane = root_->add_new<MeshInstance3D>();
  pane->set_mesh(box_mesh({4, 4, 0.1f}, glass));
  auto img = render(tree_, SIZE, "transparent");
  glm::vec3 c = glm::vec3(img->get_pixel(SIZE.x / 2, SIZE.y / 2)) * 255.0f;
  // Half white over the dark blue background (linear 0.21 blue).
  EXPECT_NEAR(c.r, 188, 6);
  EXPECT_GT(c.b, c.r);
}

TEST_F(OverlayTest, FixedSizeLabelsKeepTheirSizeOnScreen) {
  auto* l = root_->add_new<Label3D>();
  l->text = "Label";
  l->font_size = 36;
  l->pixel_size = 0.0009f;
  l->fixed_size = true;
  l->modulate = {1, 1, 1, 1};
  l->outline_size = 0;
  cam_->set_transform(Transform3D::looking_at({0, 0, 10}, {0, 0, 0}));
  glm::ivec4 near_box = drawn_box(*render(tree_, SIZE, "label_fixed_near"));
  cam_->set_transform(Transform3D::looking_at({0, 0, 80}, {0, 0, 0}));
  glm::ivec4 far_box = drawn_box(*render(tree_, SIZE, "label_fixed_far"));
  ASSERT_GE(near_box.z, 0);
  ASSERT_GE(far_box.z, 0);
  int wn = near_box.z - near_box.x, wf = far_box.z - far_box.x;
  EXPECT_NEAR(wn, wf, 2);
  // 36 px text at 0.0009 m per pixel per metre of depth, under a 50 degree
  // field of view 90 pixels high: about 0.0324 / (2 tan 25) * 90 = 3.1 px a
  // text line; the word is some 2.5 lines wide.
  EXPECT_GT(wn, 4);
  EXPECT_LT(wn, 20);
  // In world size instead it shrinks with distance.
  l->fixed_size = false;
  l->pixel_size = 0.05f;
  glm::ivec4 world_far = drawn_box(*render(tree_, SIZE, "label_world_far"));
  cam_->set_transform(Transform3D::looking_at({0, 0, 20}, {0, 0, 0}));
  glm::ivec4 world_near = drawn_box(*render(tree_, SIZE, "label_world_near"));
  EXPECT_GT(world_near.z - world_near.x, 2 * (world_far.z - world_far.x));
}

TEST_F(OverlayTest, LabelsTakeColourOutlineAndPriority) {
  cam_->set_transform(Transform3D::looking_at({0, 0, 4}, {0, 0, 0}));
  auto* a = root_->add_new<Label3D>();
  auto* b = root_->add_new<Label3D>();
  for (auto* l : {a, b}) {
    l->text = "MMMM";
    l->font_size = 48;
    l->pixel_size = 0.02f;
    l->no_depth_test = true;
    l->outline_size = 6;
    l->outline_modulate = {0, 0, 0, 1};
  }
  a->modulate = {1, 0, 0, 1};
  b->modulate = {0, 1, 0, 1};
  a->render_priority = 5;
  b->render_priority = 1;
  auto img = render(tree_, SIZE, "label_priority");
  // Both stand at the same place: the higher priority is drawn last, on top.
  int red = 0, green = 0, dark = 0;
  for (int y = 0; y < SIZE.y; ++y)
    for (int x = 0; x < SIZE.x; ++x) {
      glm::vec3 c = glm::vec3(img->get_pixel(x, y)) * 255.0f;
      if (c.r > 200 && c.g < 60) ++red;
      if (c.g > 200 && c.r < 60) ++green;
      if (c.r + c.g + c.b < 30) ++dark;
    }
  EXPECT_GT(red, 50);
  EXPECT_EQ(green, 0);
  EXPECT_GT(dark, 20) << "the outline is missing";
  // Faded to zero opacity the label is gone.
  a->modulate.a = 0.0f;
  b->modulate.a = 0.0f;
  glm::ivec4 box = drawn_box(*render(tree_, SIZE, "label_faded"));
  EXPECT_LT(box.z, 0);
}

// A rasteriser that ignores the text and gives a solid block.
class BlockRasterizer : public LabelTextRasterizer {
 public:
  LabelBitmap rasterize(const std::string&, int font_px, int) override {
    ++calls;
    LabelBitmap b;
    b.image = std::make_shared<Image>(font_px * 2, font_px, Image::Format::RG8);
    b.image->fill({1, 1, 0, 1});
    b.text_width = font_px * 2;
    b.text_height = font_px;
    return b;
  }
  int calls = 0;
};

TEST_F(OverlayTest, TheTextRasteriserCanBeReplaced) {
  cam_->set_transform(Transform3D::looking_at({0, 0, 10}, {0, 0, 0}));
  auto* l = root_->add_new<Label3D>();
  l->text = "i";
  l->font_size = 20;
  l->pixel_size = 0.05f;
  l->outline_size = 0;
  glm::ivec4 thin = drawn_box(*render(tree_, SIZE, "label_builtin"));
  BlockRasterizer block;
  LabelTextRasterizer::set(&block);
  glm::ivec4 wide = drawn_box(*render(tree_, SIZE, "label_block"));
  render(tree_, SIZE, "label_block_again");
  LabelTextRasterizer::set(nullptr);
  EXPECT_EQ(block.calls, 1) << "the bitmap is made once and kept";
  EXPECT_GT(wide.z - wide.x, 3 * (thin.z - thin.x));
}

}  // namespace
}  // namespace rtest
