// Shader materials: parameters of every type reach the program, global
// values move vertices, and broken or missing programs draw magenta with a
// message naming the file.
#include <cstring>

#include "engine/io/content_root.h"
#include "engine/scene3d/camera_3d.h"
#include "engine/scene3d/mesh_instance_3d.h"
#include "engine/scene3d/multi_mesh.h"
#include "engine/scene3d/world_environment.h"
#include "tests/render/render_fixture.h"
#include "tests/render/test_scene.h"
#include "tests/support/test_support.h"

namespace rtest {
namespace {

using namespace eng;

constexpr glm::ivec2 SIZE{160, 90};

// An unlit quad filling the view, so the program's colour is the pixel.
class ShaderMaterialTest : public RenderTest {
 protected:
  // The quad has no mesh until a test gives it one. The quarter turn about X takes +Y to +Z,
  // toward the camera at z = 3.
  void SetUp() override {
    RenderTest::SetUp();
    auto* we = add_environment();
    we->environment->background = Environment::Background::Color;
    we->environment->ambient_source = Environment::AmbientSource::Color;
    we->environment->ambient_color = glm::vec3(1.0f);
    we->environment->ambient_energy = 1.0f;
    we->environment->reflection_source = Environment::ReflectionSource::Disabled;
    quad_ = root_->add_new<MeshInstance3D>("Quad");
    quad_->set_transform(Transform3D::rotated({1, 0, 0}, glm::radians(90.0f)));
    add_camera(Transform3D::looking_at({0, 0, 3}, {0, 0, 0}));
  }
  // Averages the 8 by 8 pixels in the middle of the view, x 76 to 83 and y 41 to 48, and returns
  // display-encoded values from 0 to 255.
  glm::vec3 center(const std::string& name) {
    auto img = render(tree_, SIZE, name);
    return mean_rgb(*img, SIZE.x / 2 - 4, SIZE.y / 2 - 4, SIZE.x / 2 + 4, SIZE.y / 2 + 4);
  }
  // Replaces whatever the quad showed before. The name is also what log messages quote, so tests
  // that search the log depend on it.
  std::shared_ptr<ShaderMaterial> material(const std::string& src, const std::string& name) {
    auto m = std::make_shared<ShaderMaterial>(Shader::from_source(src, name));
    quad_->set_mesh(plane_mesh(10.0f, m));
    return m;
  }
  MeshInstance3D* quad_ = nullptr;
};

// Expects values from 0 to 255, as center() returns them.
bool is_magenta(glm::vec3 c) { return c.r > 200 && c.b > 200 && c.g < 40; }

// The steps apply in order: a channel of 0 or more replaces the tinted colour, the vectors and
// arrays are added, and invert comes last. Defaults give white, so one changed parameter is enough
// to alter the picture. The arrays are read at their last element, fa[2] into red and va[1] into
// green and blue, so an upload that stops after the first element shows up.
const char* UNLIT_PARAMS = R"(
@param color tint = 1.0, 1.0, 1.0, 1.0
@param float gain = 1.0
@param int channel = -1
@param bool invert = false
@param vec2 v2 = 0.0, 0.0
@param vec3 v3 = 0.0, 0.0, 0.0
@param vec4 v4 = 0.0, 0.0, 0.0, 0.0
@param float[3] fa
@param vec2[2] va
@param sampler2D tex : white
@render unshaded
@fragment
void fragment() {
  vec3 c = tint.rgb * gain * texture(tex, vec2(0.5)).rgb;
  if (channel >= 0) { vec3 k = vec3(0.0); k[channel] = 1.0; c = k; }
  c += vec3(v2, 0.0) + v3 + v4.xyz + vec3(fa[2], va[1]);
  if (invert) c = vec3(1.0) - c;
  ALBEDO = c;
}
)";

TEST_F(ShaderMaterialTest, EveryParameterTypeReachesTheProgram) {
  auto m = material(UNLIT_PARAMS, "unlit_params");
  // The declared defaults: white.
  glm::vec3 c = center("param_defaults");
  EXPECT_GT(c.g, 240);
  struct Case {
    const char* name;
    ShaderParam value;
    glm::vec3 expect;  // 0..1 before display encoding; checked by ordering
  };
  auto tex_img = std::make_shared<Image>(1, 1, Image::Format::RGBA8);
  tex_img->set_pixel(0, 0, {0.0f, 1.0f, 0.0f, 1.0f});
  auto green_tex = Texture::from_image(tex_img);
  // Expected channels are all 0 or 1, which display encoding leaves unchanged, so the capture can
  // be compared directly. For example, channel = 2 sets only k[2], giving pure blue.
  const Case cases[] = {
      {"tint", glm::vec4(1.0f, 0.0f, 0.0f, 1.0f), {1, 0, 0}},
      {"gain", 0.0f, {0, 0, 0}},
      {"channel", 2, {0, 0, 1}},
      {"invert", true, {0, 0, 0}},
      {"tex", green_tex, {0, 1, 0}},
  };
  for (const auto& k : cases) {
    // A new material each round puts the other parameters back to their declared defaults, so no
    // value carries over from the case before.
    auto fresh = material(UNLIT_PARAMS, "unlit_params");
    fresh->set_param(k.name, k.value);
    glm::vec3 got = center(std::string("param_") + k.name) / 255.0f;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], k.expect[i], 0.08f) << k.name << " channel " << i;
  }
  // Vectors and arrays add to black.
  struct Add {
    const char* name;
    ShaderParam value;
    int channel;
  };
  // Each value lights a single channel. For va, the second element (1, 0) lands in green and blue
  // as 1 and 0, so green is the channel expected.
  const Add adds[] = {{"v2", glm::vec2(0.0f, 1.0f), 1},
                      {"v3", glm::vec3(0.0f, 0.0f, 1.0f), 2},
                      {"v4", glm::vec4(1.0f, 0.0f, 0.0f, 0.0f), 0},
                      {"fa", std::vector<float>{0.0f, 0.0f, 1.0f}, 0},
                      {"va", std::vector<glm::vec2>{{0.0f, 0.0f}, {1.0f, 0.0f}}, 1}};
  for (const auto& k : adds) {
    auto fresh = material(UNLIT_PARAMS, "unlit_params");
    // With the default gain the base would be white and the added value could not be seen.
    fresh->set_param("gain", 0.0f);
    fresh->set_param(k.name, k.value);
    glm::vec3 got = center(std::string("param_add_") + k.name);
    for (int i = 0; i < 3; ++i) {
      if (i == k.channel) EXPECT_GT(got[i], 200) << k.name;
      else EXPECT_LT(got[i], 40) << k.name;
    }
  }
}

TEST_F(ShaderMaterialTest, FloatTexturesAreReadInTheVertexShader) {
  // Two-channel float texture read with texelFetch in vertex(): it lifts
  // the quad out of view when its texel says so.
  const char* src = R"(
@param sampler2D data : black
@render unshaded
@vertex
void vertex() {
  vec2 d = texelFetch(data, ivec2(1, 0), 0).rg;
  VERTEX.y += d.x;
  COLOR = vec4(d.y, 0.0, 0.0, 1.0);
}
@fragment
void fragment() { ALBEDO = vec3(COLOR.r, 1.0 - COLOR.r, 0.0); }
)";
  auto m = material(src, "vertex_fetch");
  // Two texels of two 4-byte floats make 16 bytes, the same size as the four floats copied in.
  std::vector<std::uint8_t> raw(2 * 2 * 4);
  float texels[4] = {0.0f, 0.0f, 0.0f, 1.0f};  // texel 1: (0, 1)
  std::memcpy(raw.data(), texels, sizeof texels);
  auto img = Image::from_raw(2, 1, Image::Format::RGF, raw);
  ASSERT_TRUE(img);
  m->set_param("data", Texture::from_image(img));
  // Texel 1 gives d = (0, 1): no lift, and COLOR.r = 1, so the fragment comes out as (1, 0, 0).
  // Reading texel 0 or the black default would give green instead, which is why both channels are
  // checked.
  glm::vec3 c = center("vertex_fetch");
  EXPECT_GT(c.r, 200);
  EXPECT_LT(c.g, 40);
}

TEST_F(ShaderMaterialTest, GlobalsAndInstanceDataAreVisible) {
  const char* src = R"(
@global float ov_time
@global vec3 ov_cam
@render unshaded
@fragment
void fragment() {
  ALBEDO = vec3(fract(ov_time), ov_cam.y, INSTANCE_CUSTOM.z) * INSTANCE_COLOR.rgb;
}
)";
  auto m = std::make_shared<ShaderMaterial>(Shader::from_source(src, "globals"));
  auto mm = std::make_shared<MultiMesh>();
  mm->mesh = plane_mesh(10.0f, m);
  mm->use_colors = true;
  mm->use_custom_data = true;
  mm->set_instance_count(1);
  // Takes over the quad's placement so that the instance faces the camera in the same way; the
  // quad itself is hidden below.
  mm->set_transform(0, quad_->transform());
  mm->set_color(0, glm::vec4(1.0f, 1.0f, 1.0f, 1.0f));
  mm->set_custom_data(0, glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
  auto* batch = root_->add_new<MultiMeshInstance3D>();
  batch->multimesh = mm;
  quad_->set_visible(false);
  renderer_->set_global("ov_time", 12.5f);
  renderer_->set_global("ov_cam", glm::vec3(0.0f, 1.0f, 0.0f));
  glm::vec3 c = center("globals");
  EXPECT_NEAR(c.r, 188, 12);  // 0.5 in linear light is about 188 in sRGB
  EXPECT_GT(c.g, 245);
  EXPECT_GT(c.b, 245);
  // Changes the values after a frame has been drawn, so the second capture fails if either the
  // global or the instance data is kept from the first. Red is not checked because ov_time is
  // still 12.5.
  renderer_->set_global("ov_cam", glm::vec3(0.0f));
  mm->set_custom_data(0, glm::vec4(0.0f));
  c = center("globals_zero");
  EXPECT_LT(c.g, 10);
  EXPECT_LT(c.b, 10);
}

TEST_F(ShaderMaterialTest, BrokenProgramDrawsMagentaAndNamesTheFile) {
  // Starts before the material is made, so messages from both loading and drawing are caught.
  test::LogCapture log;
  material(fixture_text("shaders/test_broken.shader"), "tests/fixtures/render/shaders/test_broken.shader");
  EXPECT_TRUE(is_magenta(center("broken")));
  EXPECT_TRUE(log.contains("test_broken.shader")) << "no message names the file";
  EXPECT_TRUE(log.contains("undefined_name")) << "the compiler's message is missing";
}

TEST_F(ShaderMaterialTest, HeaderErrorsAreReportedWithTheirLine) {
  test::LogCapture log;
  // The faulty declaration is the first line of the source, hence the 1 in the expected message.
  material("@param matrix m\n@fragment\nvoid fragment() {}\n", "bad_header.shader");
  EXPECT_TRUE(is_magenta(center("bad_header")));
  EXPECT_TRUE(log.contains("bad_header.shader:1: unknown parameter type"));
}

TEST_F(ShaderMaterialTest, MissingProgramDrawsMagenta) {
  test::LogCapture log;
  std::string old = ContentRoot::dir();
  ContentRoot::set_dir(test::fixture("render"));
  auto missing = Shader::load("shaders/no_such_program");
  auto present = Shader::load("shaders/test_stripes");
  // Put back before the checks, so a failing one cannot leave other tests with this root. The
  // later load of test_stripes therefore runs under the old root, and must return the object that
  // present still holds.
  ContentRoot::set_dir(old);
  EXPECT_TRUE(missing->missing);
  EXPECT_TRUE(log.contains("shaders/no_such_program.shader"));
  EXPECT_FALSE(present->missing);
  EXPECT_EQ(present.get(), Shader::load("shaders/test_stripes").get()) << "programs are shared by name";
  quad_->set_mesh(plane_mesh(10.0f, std::make_shared<ShaderMaterial>(missing)));
  EXPECT_TRUE(is_magenta(center("missing")));
  quad_->set_mesh(plane_mesh(10.0f, std::make_shared<ShaderMaterial>(present)));
  EXPECT_FALSE(is_magenta(center("present")));
}

TEST_F(ShaderMaterialTest, WrongParametersAreReportedOnce) {
  test::LogCapture log;
  auto m = material(UNLIT_PARAMS, "unlit_params_checked");
  m->set_param("no_such", 1.0f);
  m->set_param("gain", glm::vec3(1.0f));
  // Two frames are drawn with the same bad parameters before the warnings are counted; a report on
  // every frame would make the counts 2.
  center("wrong_params");
  center("wrong_params_again");
  int unknown = 0, mismatch = 0;
  for (auto& w : log.warnings) {
    if (w.find("\"no_such\"") != std::string::npos) ++unknown;
    if (w.find("\"gain\" is float") != std::string::npos) ++mismatch;
  }
  EXPECT_EQ(unknown, 1);
  EXPECT_EQ(mismatch, 1);
  // The wrongly typed value falls back to the default gain of 1: white.
  EXPECT_GT(center("wrong_params_white").g, 240);
}

TEST_F(ShaderMaterialTest, DiscardAllMaterialDrawsNothing) {
  // Set on the quad directly because material() only makes shader materials. Being unshaded, the
  // surface would show its own colour without any light if it were drawn.
  auto hide = std::make_shared<StandardMaterial>();
  hide->unshaded = true;
  hide->discard_all = true;
  quad_->set_mesh(plane_mesh(10.0f, hide));
  glm::vec3 c = center("discard_all");
  EXPECT_LT(c.r + c.g + c.b, 10);  // the black background
}

}  // namespace
}  // namespace rtest
