// The file of a cached program binary: a file serves only the driver and
// the sources it was made for, and a truncated or damaged one is refused
// before the driver sees it.
#include <gtest/gtest.h>

#include "engine/render/program_cache_file.h"

namespace {

using namespace eng::gl;

// A key has a driver part and a sources part. The last case moves text across the boundary between
// the two shaders, so both pairs join to the same string; a key made from the joined text alone
// would confuse them.
TEST(ProgramCacheFile, KeysSeparateDriversAndSources) {
  const ProgramKey k = program_key("Mesa\nllvmpipe\n4.5", "void main(){}", "out vec4 c; void main(){}");
  struct Case {
    const char* what;
    ProgramKey other;
  } cases[] = {
      {"another driver version", program_key("Mesa\nllvmpipe\n4.6", "void main(){}", "out vec4 c; void main(){}")},
      {"another vertex source", program_key("Mesa\nllvmpipe\n4.5", "void main(){ }", "out vec4 c; void main(){}")},
      {"text moved between the sources", program_key("Mesa\nllvmpipe\n4.5", "void main(){}out vec4 c;", " void main(){}")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // One differing part is enough, but the file name must differ too, or two programs would share
    // one file.
    EXPECT_FALSE(c.other.driver == k.driver && c.other.sources == k.sources);
    EXPECT_NE(c.other.file_name(), k.file_name());
  }
  // The name must depend on the inputs alone, or a stored program would not be found again.
  EXPECT_EQ(program_key("Mesa\nllvmpipe\n4.5", "void main(){}", "out vec4 c; void main(){}").file_name(),
            k.file_name())
      << "the same program, the same file";
}

TEST(ProgramCacheFile, OnlyAWholeFileOfTheSameKeyIsRead) {
  const ProgramKey key = program_key("driver", "vs", "fs");
  const std::vector<std::uint8_t> binary = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  const auto good = encode_program_file(key, 0x8740, binary);
  std::uint32_t format = 0;
  std::vector<std::uint8_t> got;
  std::string problem;
  ASSERT_TRUE(decode_program_file(good, key, &format, &got, &problem)) << problem;
  EXPECT_EQ(format, 0x8740u);
  EXPECT_EQ(got, binary);

  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    ProgramKey key;
    const char* problem;
  };
  // Spoils a copy, so each case starts from the whole file and has one defect.
  auto with = [&](auto spoil) {
    auto b = good;
    spoil(b);
    return b;
  };
  // Length must match exactly: one byte too many is refused like one too few. The flipped bit
  // keeps the length, so only a check of the contents finds it. In the two cases with a foreign
  // key the bytes are intact and the key alone causes the refusal.
  const Case cases[] = {
      {"empty", {}, key, "shorter than its header"},
      {"cut in its header", with([](auto& b) { b.resize(20); }), key, "shorter than its header"},
      {"cut in its binary", with([](auto& b) { b.pop_back(); }), key, "truncated"},
      {"a byte after its end", with([](auto& b) { b.push_back(0); }), key, "truncated"},
      {"a flipped bit in its binary", with([](auto& b) { b.back() ^= 0x10; }), key, "damaged"},
      {"another kind of file", with([](auto& b) { b[0] = 'X'; }), key, "not a program binary"},
      {"another driver's", good, program_key("other driver", "vs", "fs"), "another GL driver"},
      {"other sources'", good, program_key("driver", "vs", "fs2"), "other shader sources"},
      {"no binary", encode_program_file(key, 1, {}), key, "holds no binary"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared so that a message left by the previous case can't satisfy the search below.
    problem.clear();
    EXPECT_FALSE(decode_program_file(c.bytes, c.key, &format, &got, &problem));
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
  }
}

}  // namespace
