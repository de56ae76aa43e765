// Shared material files and the texture and shader caches behind them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/io/content_root.h"
#include "engine/resource/material_file.h"
#include "engine/resource/shader_cache.h"
#include "engine/resource/texture_cache.h"
#include "tests/support/test_support.h"

namespace {

using eng::ShaderMaterial;
using eng::StandardMaterial;

// A fresh content root with two textures and a shader program.
class MaterialFiles : public ::testing::Test {
 protected:
  // The old root is saved before it is replaced. The caches are then emptied, because the tests
  // here reuse content paths such as assets/textures/stone.png, and an entry left by an earlier
  // test would answer in place of this root's file.
  void SetUp() override {
    dir_ = test::temp_dir("materials");
    saved_ = eng::ContentRoot::dir();
    eng::ContentRoot::set_dir(dir_);
    clear();
    eng::Image img(2, 2, eng::Image::Format::RGB8);
    img.fill({0.2f, 0.4f, 0.6f, 1});
    // Both files hold the same 2x2 picture, so the tests must tell textures apart by path, flags
    // or object identity; pixels would show nothing.
    write_bytes("assets/textures/stone.png", img.encode_png());
    write_bytes("assets/textures/stone_n.png", img.encode_png());
    // Loading only reads this text, and a test compares it byte for byte, so it need not be a
    // working program.
    write("shaders/ov_paint_wall", "// a program\n");
  }
  // Neither cached objects nor the temporary root may reach tests that run later in the same
  // process.
  void TearDown() override {
    clear();
    eng::ContentRoot::set_dir(saved_);
  }
  // Materials take textures and programs from caches of their own, so emptying the material cache
  // alone would leave those shared objects to be found again.
  static void clear() {
    eng::clear_material_cache();
    eng::clear_texture_cache();
    eng::clear_shader_cache();
  }
  // Binary mode keeps newlines and PNG bytes as given. The stream is a temporary that closes at
  // the end of the statement, so the file is complete before a loader opens it. An existing file
  // is replaced, which the retry of bad5 relies on.
  void write(const std::string& rel, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(dir_ + "/" + rel).parent_path());
    std::ofstream(dir_ + "/" + rel, std::ios::binary) << text;
  }
  // The range constructor keeps zero bytes, which PNG data contains; a C string would stop at the
  // first.
  void write_bytes(const std::string& rel, const std::vector<std::uint8_t>& b) {
    write(rel, std::string(b.begin(), b.end()));
  }
  std::string dir_, saved_;
};

TEST_F(MaterialFiles, StandardMaterialReadsEveryKey) {
  write("assets/materials/ashlar", R"({
    "type": "standard", "albedo": [0.5, 1.0, 0.0, 0.25],
    "albedo_texture": "assets/textures/stone.png", "normal_texture": "assets/textures/stone_n.png",
    "normal_scale": 0.5, "roughness": 0.8, "metallic": 0.1, "uv_scale": [2, 3],
    "triplanar": true, "vertex_color": true, "unshaded": true, "double_sided": true,
    "emission": [1.0, 0.5, 0.0], "emission_energy": 3.0, "transparent": true, "alpha_scissor": 0.3,
    "cast_shadow": false, "render_priority": 2 })");
  std::string err;
  // The cast gives null both for a failed load and for a material of another kind, so the
  // assertion below covers the two before anything is dereferenced.
  auto m = std::dynamic_pointer_cast<StandardMaterial>(eng::load_material_file("assets/materials/ashlar", &err));
  ASSERT_TRUE(m) << err;
  // The name is the last part of the content path.
  EXPECT_EQ(m->name, "ashlar");
  // sRGB 0.5 is linear 0.2140; alpha is not converted.
  EXPECT_NEAR(m->albedo.r, 0.21404f, 1e-4f);
  // Zero and one map to themselves on the sRGB curve, so green and blue cannot show a conversion;
  // red at 0.5 does that.
  EXPECT_FLOAT_EQ(m->albedo.g, 1.0f);
  EXPECT_FLOAT_EQ(m->albedo.b, 0.0f);
  EXPECT_FLOAT_EQ(m->albedo.a, 0.25f);
  // Emission is a colour and is converted like albedo, while its energy is a plain factor and
  // stays 3.
  EXPECT_NEAR(m->emission.g, 0.21404f, 1e-4f);
  EXPECT_FLOAT_EQ(m->emission_energy, 3.0f);
  ASSERT_TRUE(m->albedo_texture && m->normal_texture);
  // The file names no colour space: the slot decides it, sRGB for albedo and linear for normals.
  EXPECT_TRUE(m->albedo_texture->srgb);
  EXPECT_FALSE(m->normal_texture->srgb);
  EXPECT_EQ(m->albedo_texture->path, "assets/textures/stone.png");
  EXPECT_EQ(m->albedo_texture->image()->width(), 2);
  EXPECT_FLOAT_EQ(m->normal_scale, 0.5f);
  EXPECT_FLOAT_EQ(m->roughness, 0.8f);
  EXPECT_FLOAT_EQ(m->metallic, 0.1f);
  // Two numbers fill x and y, and z becomes 1.
  EXPECT_EQ(m->uv_scale, glm::vec3(2, 3, 1));
  // The keys "triplanar" and "vertex_color" set fields with longer names, so a search for the key
  // alone will not find the field.
  EXPECT_TRUE(m->world_triplanar);
  EXPECT_TRUE(m->vertex_color_as_albedo);
  EXPECT_TRUE(m->unshaded);
  EXPECT_TRUE(m->double_sided);
  EXPECT_TRUE(m->transparent);
  EXPECT_FLOAT_EQ(m->alpha_scissor, 0.3f);
  EXPECT_FALSE(m->cast_shadow);
  EXPECT_EQ(m->render_priority, 2);
}

TEST_F(MaterialFiles, AbsentKeysKeepTheDefaults) {
  write("assets/materials/plain", R"({"type": "standard"})");
  std::string err;
  auto m = std::dynamic_pointer_cast<StandardMaterial>(eng::load_material_file("assets/materials/plain", &err));
  ASSERT_TRUE(m) << err;
  // Comparing with a freshly built material lets the defaults change without touching this test;
  // only the flags and the texture below are pinned.
  StandardMaterial d;
  EXPECT_EQ(m->albedo, d.albedo);
  EXPECT_EQ(m->roughness, d.roughness);
  EXPECT_EQ(m->uv_scale, d.uv_scale);
  EXPECT_EQ(m->emission, d.emission);
  EXPECT_FALSE(m->albedo_texture);
  EXPECT_FALSE(m->double_sided);
  EXPECT_FALSE(m->world_triplanar);
}

TEST_F(MaterialFiles, EachNameIsMadeOnceAndTexturesAreShared) {
  write("assets/materials/a", R"({"type": "standard", "albedo_texture": "assets/textures/stone.png"})");
  write("assets/materials/b", R"({"type": "standard", "albedo_texture": "assets/textures/stone.png",
                                   "normal_texture": "assets/textures/stone.png"})");
  std::string err;
  auto a1 = eng::load_material_file("assets/materials/a", &err);
  auto a2 = eng::load_material_file("assets/materials/a", &err);
  auto b = eng::load_material_file("assets/materials/b", &err);
  ASSERT_TRUE(a1 && b) << err;
  // These compare pointers: a second load must return the same object, not an equal copy.
  EXPECT_EQ(a1, a2);
  EXPECT_NE(a1, b);
  // The casts are unchecked and hold only because both files say "standard".
  auto& sa = static_cast<StandardMaterial&>(*a1);
  auto& sb = static_cast<StandardMaterial&>(*b);
  EXPECT_EQ(sa.albedo_texture, sb.albedo_texture);
  // The same file as a normal map is a texture of its own (linear).
  EXPECT_NE(sb.normal_texture, sb.albedo_texture);
  // The colour space is part of what identifies a cached texture: asking for the same path as
  // linear finds the very object the material's normal slot holds.
  EXPECT_EQ(sb.normal_texture, eng::load_texture("assets/textures/stone.png", &err, false));
}

TEST_F(MaterialFiles, ShaderMaterialTakesEveryKindOfParameter) {
  // The JSON shape picks the parameter's type: two, three or four numbers become a vec2, vec3 or
  // vec4, and an object holds either a texture with options or "floats", a list that may be
  // longer, here five.
  write("assets/materials/wall", R"({
    "type": "shader", "shader": "shaders/ov_paint_wall", "double_sided": true,
    "params": {"painted": true, "roughness": 0.85, "uv": [1, 2], "base": [0.8, 0.7, 0.55],
               "map_box": [-4, -3, 8, 6], "grain": {"texture": "assets/textures/stone.png"},
               "floor_map": {"texture": "assets/textures/stone.png", "srgb": false, "filter": "nearest", "repeat": false},
               "weights": {"floats": [0.1, 0.2, 0.3, 0.4, 0.5]}}})");
  write("assets/materials/wall2", R"({"type": "shader", "shader": "shaders/ov_paint_wall"})");
  std::string err;
  auto m = std::dynamic_pointer_cast<ShaderMaterial>(eng::load_material_file("assets/materials/wall", &err));
  ASSERT_TRUE(m) << err;
  EXPECT_EQ(m->name, "wall");
  EXPECT_TRUE(m->double_sided);
  ASSERT_TRUE(m->shader);
  EXPECT_EQ(m->shader->path, "shaders/ov_paint_wall");
  EXPECT_EQ(m->shader->source, "// a program\n");
  // An absent parameter tests false, so the assertion below must come before the dereferences.
  // std::get throws if the variant holds another type, so each read checks the type as well as the
  // value.
  auto get = [&](const char* n) { return m->param(n); };
  ASSERT_TRUE(get("painted") && get("roughness") && get("uv") && get("base") && get("map_box") && get("grain") &&
              get("floor_map") && get("weights"));
  EXPECT_EQ(std::get<bool>(*get("painted")), true);
  EXPECT_FLOAT_EQ(std::get<float>(*get("roughness")), 0.85f);
  EXPECT_EQ(std::get<glm::vec2>(*get("uv")), glm::vec2(1, 2));
  EXPECT_EQ(std::get<glm::vec3>(*get("base")), glm::vec3(0.8f, 0.7f, 0.55f)) << "shader values are not converted";
  EXPECT_EQ(std::get<glm::vec4>(*get("map_box")), glm::vec4(-4, -3, 8, 6));
  auto grain = std::get<std::shared_ptr<eng::Texture>>(*get("grain"));
  auto map = std::get<std::shared_ptr<eng::Texture>>(*get("floor_map"));
  ASSERT_TRUE(grain && map);
  // Without an "srgb" option a texture parameter is read as sRGB.
  EXPECT_TRUE(grain->srgb);
  EXPECT_FALSE(map->srgb);
  EXPECT_EQ(map->filter, eng::Texture::Filter::Nearest);
  EXPECT_FALSE(map->repeat);
  EXPECT_TRUE(eng::load_texture("assets/textures/stone.png", &err, false)->repeat)
      << "options of one use leave the shared texture alone";
  // The texture with its own options still shares the decoded image with the cached one, so
  // overriding a filter costs no second copy of the pixels.
  EXPECT_EQ(map->image(), eng::load_texture("assets/textures/stone.png", &err, false)->image());
  EXPECT_EQ(std::get<std::vector<float>>(*get("weights")).size(), 5u);
  auto m2 = std::dynamic_pointer_cast<ShaderMaterial>(eng::load_material_file("assets/materials/wall2", &err));
  ASSERT_TRUE(m2) << err;
  EXPECT_EQ(m2->shader, m->shader) << "one program object per shader file";
}

TEST_F(MaterialFiles, BadFilesGiveErrorsNamingFileAndProblem) {
  struct Case {
    const char* text;  // null: no file
    const char* message;
  };
  // Each row pairs a file's text with a piece the message must contain. In the second row the
  // value is missing after the newline, so ":2:" demands the line number. Numbers do not pass for
  // booleans: 1 and 0 are refused for "triplanar" and "srgb".
  const Case cases[] = {
      {nullptr, "cannot open"},
      {"{\"type\": \"standard\",\n \"roughness\": }", ":2:"},
      {"[1, 2]", "not a JSON object"},
      {R"({"roughness": 0.5})", "\"type\""},
      {R"({"type": "glass"})", "unknown type \"glass\""},
      {R"({"type": "standard", "roughness": "rough"})", "\"roughness\" must be a number"},
      {R"({"type": "standard", "albedo": [1, 0]})", "\"albedo\" must be an array of 3 or 4 numbers"},
      {R"({"type": "standard", "albedo": [1, 0, "a"]})", "\"albedo\""},
      {R"({"type": "standard", "uv_scale": [1, 2, 3, 4]})", "\"uv_scale\""},
      {R"({"type": "standard", "triplanar": 1})", "\"triplanar\" must be true or false"},
      {R"({"type": "standard", "albedo_texture": "assets/textures/none.png"})", "none.png"},
      {R"({"type": "standard", "albedo_texture": "../outside.png"})", "outside.png"},
      {R"({"type": "standard", "albedo_texture": 3})", "\"albedo_texture\" must be a content path"},
      {R"({"type": "standard", "double_sided": "yes"})", "\"double_sided\""},
      {R"({"type": "shader"})", "\"shader\" must name"},
      {R"({"type": "shader", "shader": "shaders/none"})", "shaders/none"},
      {R"({"type": "shader", "shader": "shaders/ov_paint_wall", "params": [1]})", "\"params\" must be an object"},
      {R"({"type": "shader", "shader": "shaders/ov_paint_wall", "params": {"v": [1]}})", "parameter \"v\""},
      {R"({"type": "shader", "shader": "shaders/ov_paint_wall", "params": {"v": "text"}})", "parameter \"v\""},
      {R"({"type": "shader", "shader": "shaders/ov_paint_wall", "params": {"t": {"texture": "assets/textures/stone.png", "srgb": 0}}})",
       "texture option \"srgb\""},
      {R"({"type": "shader", "shader": "shaders/ov_paint_wall", "params": {"t": {"texture": "assets/textures/nope.png"}}})",
       "nope.png"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(no file)");
    // Files are numbered by row from zero, so bad5 is the sixth row, the one with "rough". The
    // retry after the loop names it directly: a row inserted above would make it test another
    // file.
    std::string rel = "assets/materials/bad" + std::to_string(n++);
    if (c.text) write(rel, c.text);
    std::string err;
    EXPECT_FALSE(eng::load_material_file(rel, &err));
    EXPECT_NE(err.find(rel), std::string::npos) << err;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
  // Failures are not cached: the fixed file loads.
  write("assets/materials/bad5", R"({"type": "standard", "roughness": 0.5})");
  std::string err;
  EXPECT_TRUE(eng::load_material_file("assets/materials/bad5", &err)) << err;
}

TEST_F(MaterialFiles, UnknownKeysAreWarnedAbout) {
  write("assets/materials/typo", R"({"type": "standard", "rougness": 0.5, "roughness": 0.4})");
  // The capture must exist before the load, since the warning is logged while the file is read.
  test::LogCapture log;
  std::string err;
  ASSERT_TRUE(eng::load_material_file("assets/materials/typo", &err)) << err;
  EXPECT_TRUE(log.contains("material: assets/materials/typo: unknown key \"rougness\""));
  // The search includes both quotes, so the warning about "rougness" cannot match it; only a
  // complaint about the correct key would.
  EXPECT_FALSE(log.contains("\"roughness\""));
}

TEST_F(MaterialFiles, TextureCacheErrorsNameTheFile) {
  write("assets/textures/broken.png", "not an image");
  std::string err;
  EXPECT_FALSE(eng::load_texture("assets/textures/broken.png", &err));
  // Searching backwards from position 0 can match only at the start, so this asks that the message
  // begin with the path.
  EXPECT_EQ(err.rfind("assets/textures/broken.png: ", 0), 0u) << err;
  EXPECT_FALSE(eng::load_texture("assets/textures/absent.png", &err));
  // The same string still held the first error, so finding this name proves that the second
  // failure wrote its own.
  EXPECT_NE(err.find("absent.png"), std::string::npos) << err;
}

TEST(SrgbToLinear, MatchesTheStandardCurve) {
  struct Case {
    float srgb, linear;
  };
  // 0.04045 is where the curve's straight part ends: 0.04045 / 12.92 = 0.0031308. Above it the
  // power applies: ((0.5 + 0.055) / 1.055)^2.4 = 0.21404.
  for (Case c : {Case{0.0f, 0.0f}, Case{0.04045f, 0.0031308f}, Case{0.5f, 0.2140411f}, Case{1.0f, 1.0f},
                 Case{0.2f, 0.0331048f}}) {
    EXPECT_NEAR(eng::srgb_to_linear(c.srgb), c.linear, 1e-6f) << c.srgb;
  }
}

}  // namespace
