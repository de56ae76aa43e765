// Program binaries kept in the cache folder, on GL 3.3 core and GLES 3.0:
// the first link writes the binary, a later device links from it, and a
// file that does not serve is named, passed over and replaced.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/io/content_root.h"
#include "engine/platform/gl_context.h"
#include "engine/render/gl_device.h"
#include "tests/render/render_fixture.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

// Vertex and fragment text of one program, passed together to link it and to find its cache file.
struct Sources {
  std::string vs, fs;
};

// The prelude comes from the device, so the text suits GL or GLES according to how it was made.
// Both uniforms feed an output, which keeps the linker from dropping them before their locations
// are queried.
Sources sources_for(const eng::gl::Device& d) {
  return {d.prelude() + "in vec3 a_pos;\nuniform float u_scale;\nvoid main() { gl_Position = vec4(a_pos * u_scale, 1.0); }\n",
          d.prelude() + "out vec4 o_color;\nuniform vec4 u_tint;\nvoid main() { o_color = u_tint; }\n"};
}

// Links the sources on a fresh device and checks the program is usable.
struct Linked {
  // Nonzero when a program was made, but only as a sign of success: the GL object is already
  // deleted when the caller sees it.
  GLuint program = 0;
  // 0 or 1, because the device it is read from is asked for a single program.
  int from_cache = 0;
};
// Needs a current context. The device is local, so nothing it holds in memory can serve the next
// call; a hit there has to come from the cache folder.
Linked link_on_new_device(bool gles) {
  eng::gl::Device d(gles);
  Sources s = sources_for(d);
  std::string log;
  Linked out;
  out.program = d.create_program(s.vs, s.fs, &log);
  EXPECT_NE(out.program, 0u) << log;
  if (out.program) {
    GLint ok = 0;
    glGetProgramiv(out.program, GL_LINK_STATUS, &ok);
    EXPECT_TRUE(ok);
    // A location of -1 would mean the name is unknown, so this also checks that a program restored
    // from a binary still answers to its uniform names.
    EXPECT_GE(glGetUniformLocation(out.program, "u_tint"), 0) << "its uniforms are there";
    EXPECT_GE(glGetUniformLocation(out.program, "u_scale"), 0);
    glDeleteProgram(out.program);
  }
  out.from_cache = d.programs_from_cache;
  return out;
}

class ProgramCacheTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    std::string err;
    ctx_ = eng::create_headless_context({16, 16}, GetParam(), &err);
    ASSERT_TRUE(ctx_) << err;
    ASSERT_TRUE(ctx_->make_current());
    saved_ = eng::CacheDir::dir();
    eng::CacheDir::set_dir(test::temp_dir("program_cache"));
  }
  void TearDown() override { eng::CacheDir::set_dir(saved_); }

  // Works out the path without linking anything. It must use the same sources as
  // link_on_new_device, or the tests would watch a file that no link writes.
  std::string file() {
    eng::gl::Device d(GetParam());
    Sources s = sources_for(d);
    return d.program_cache().file_for(s.vs, s.fs);
  }

  std::unique_ptr<eng::GlContext> ctx_;
  std::string saved_;
};

TEST_P(ProgramCacheTest, FirstLinkWritesASecondLoads) {
  {
    eng::gl::Device d(GetParam());
    ASSERT_TRUE(d.program_cache().enabled()) << "the context offers program binary formats";
  }
  const std::string path = file();
  EXPECT_FALSE(fs::exists(path));
  Linked first = link_on_new_device(GetParam());
  EXPECT_EQ(first.from_cache, 0);
  ASSERT_TRUE(fs::exists(path)) << "the binary is kept";
  EXPECT_GT(fs::file_size(path), 48u);
  Linked second = link_on_new_device(GetParam());
  EXPECT_EQ(second.from_cache, 1) << "linked from the kept binary";
  for (auto& e : fs::directory_iterator(fs::path(path).parent_path()))
    EXPECT_EQ(e.path().string().find(".tmp."), std::string::npos) << "no temporary file left: " << e.path();
}

TEST_P(ProgramCacheTest, AFileThatDoesNotServeIsNamedAndReplaced) {
  struct Case {
    const char* what;
    // Harms the good file at the path in place, leaving it for the next link to find.
    void (*spoil)(const std::string& path);
  } cases[] = {
      {"truncated", [](const std::string& p) { fs::resize_file(p, fs::file_size(p) / 2); }},
      {"cut in its header", [](const std::string& p) { fs::resize_file(p, 10); }},
      {"damaged",
       [](const std::string& p) {
         // Opening for both reading and writing keeps the content; a plain output stream would
         // empty the file. Only the third byte from the end is overwritten, so the length stays
         // the same.
         std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(-3, std::ios::end);
         f.put('\x5a');
       }},
      {"another driver's",
       [](const std::string& p) {
         std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(16);
         f.put('\x01');
       }},
      {"empty", [](const std::string& p) { std::ofstream(p, std::ios::trunc | std::ios::binary); }},
  };
  const std::string path = file();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Makes sure a good file exists before it is spoilt. The first round writes it; later rounds
    // find the one left by the round before.
    link_on_new_device(GetParam());
    ASSERT_TRUE(fs::exists(path));
    c.spoil(path);
    {
      // The inner block ends this capture before the quiet one starts, so the expected warning is
      // not counted against the second link.
      test::LogCapture log;
      Linked l = link_on_new_device(GetParam());
      EXPECT_EQ(l.from_cache, 0) << "compiled instead";
      EXPECT_TRUE(log.contains(path)) << "the warning names the file";
    }
    test::LogCapture quiet;
    Linked again = link_on_new_device(GetParam());
    EXPECT_EQ(again.from_cache, 1) << "the file was replaced by a good one";
    EXPECT_TRUE(quiet.warnings.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(GlAndGles, ProgramCacheTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "gles" : "gl"; });

}  // namespace
