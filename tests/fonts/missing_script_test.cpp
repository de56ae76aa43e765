// A machine whose fonts cannot write the interface's language: the text
// still lays out (with boxes), and the log says once which script has no
// font. The fonts seen are those of a private fontconfig setup holding one
// Latin-only face, made before the font library first starts (each test
// runs in a process of its own).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/text/font_library.h"
#include "engine/text/text_shaper.h"
#include "tests/support/test_support.h"

namespace {

constexpr const char* kLatinOnlyFont = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";

TEST(MissingScript, OneWarningNamesEachScriptNoFontCovers) {
  if (!std::filesystem::exists(kLatinOnlyFont)) GTEST_SKIP() << kLatinOnlyFont << " is not installed";
  std::string dir = test::temp_dir("latin_only_fonts");
  std::filesystem::create_directories(dir + "/fonts");
  std::filesystem::create_symlink(kLatinOnlyFont, dir + "/fonts/NotoSans-Regular.ttf");
  std::ofstream(dir + "/fonts.conf") << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                     << "<fontconfig><dir>" << dir << "/fonts</dir><cachedir>" << dir
                                     << "/cache</cachedir></fontconfig>\n";
  ::setenv("FONTCONFIG_FILE", (dir + "/fonts.conf").c_str(), 1);

  test::LogCapture log;
  auto latin = eng::shape_paragraph("Persepolis", 24, false, eng::TextDirection::Auto);
  EXPECT_FALSE(latin.runs.empty());
  EXPECT_TRUE(log.warnings.empty()) << "Latin is covered";

  struct Case {
    const char* text;
    const char* script;
  } cases[] = {
      {"\u0641\u0627\u0631\u0633\u06cc", "Arabic script (first missing: U+0641)"},
      {"\u0633\u0644\u0627\u0645 1404", nullptr},  // the same script again: nothing new
      {"\u65e5\u672c\u8a9e", "Han (Chinese characters) script (first missing: U+65E5)"},
      {"\u3053\u3093\u306b\u3061\u306f", "Hiragana script"},
  };
  std::size_t told = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto p = eng::shape_paragraph(c.text, 24, false, eng::TextDirection::Auto);
    EXPECT_FALSE(p.runs.empty()) << "laid out all the same";
    if (c.script) {
      ASSERT_EQ(log.warnings.size(), ++told);
      EXPECT_NE(log.warnings.back().find(c.script), std::string::npos) << log.warnings.back();
      EXPECT_NE(log.warnings.back().find("boxes"), std::string::npos) << log.warnings.back();
    } else {
      EXPECT_EQ(log.warnings.size(), told);
    }
  }
}

}  // namespace
