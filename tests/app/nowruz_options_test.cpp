// The program's own command line: every option the README documents is in
// the help, and the scenes' options are not taken for mistakes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/nowruz_config.h"
#include "tests/support/test_support.h"

namespace {

struct ReadmeOption {
  std::string name;   // "--size=" of `--size=WxH`, "--ui" of `--ui`
  std::string token;  // all of it: "--size=WxH"
};

// The options named in the README's section on the command line.
std::vector<ReadmeOption> readme_options() {
  std::ifstream in(test::source_dir() + "/README.md");
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  auto from = text.find("## Command-line options"), to = text.find("\n## ", from + 1);
  EXPECT_NE(from, std::string::npos);
  std::string section = text.substr(from, to - from);
  // Each `--name[=]…` in backquotes.
  std::vector<ReadmeOption> out;
  auto name_char = [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; };
  for (std::size_t i = section.find('`'); i != std::string::npos; i = section.find('`', i + 1)) {
    std::size_t end = section.find('`', i + 1);
    if (end == std::string::npos) break;
    std::string token = section.substr(i + 1, end - i - 1);
    std::size_t n = 2;
    while (n < token.size() && name_char(token[n])) ++n;
    if (token.rfind("--", 0) != 0 || n == 2) continue;
    if (n < token.size() && token[n] == '=') ++n;
    out.push_back({token.substr(0, n), token});
    i = end;
  }
  return out;
}

bool made_of(const std::string& s, const std::string& chars) {
  return !s.empty() && s.find_first_not_of(chars) == std::string::npos;
}

TEST(ProgramOptions, HelpHasALineForEveryOptionOfTheReadme) {
  const auto& config = app::nowruz_config();
  std::string help = eng::help_text(config);
  auto names = readme_options();
  EXPECT_GT(names.size(), 30u);  // the section was found and read
  for (const auto& [n, token] : names) {
    EXPECT_NE(help.find("\n  " + n), std::string::npos) << n << " is not in the help:\n" << help;
    // The option reaches its scene: it is neither unknown nor malformed.
    // A placeholder (upper case) or a choice ("a|b") stands for a value.
    bool literal = made_of(token, "-abcdefghijklmnopqrstuvwxyz0123456789=");
    std::string arg = literal ? token : n + "1";
    if (n == "--scene=") arg = "--scene=walk";
    if (n == "--size=") arg = "--size=320x180";
    if (n == "--renderer=") arg = "--renderer=mobile";
    std::vector<std::string> errors;
    auto o = eng::parse_app_options({arg}, config, &errors);
    EXPECT_TRUE(o.unknown.empty()) << arg;
    EXPECT_TRUE(errors.empty()) << arg;
  }
  EXPECT_NE(help.find("overview, walk or gallery (default overview)"), std::string::npos);
}

TEST(ProgramOptions, VersionNamesTheProgram) {
  std::string v = eng::version_text(app::nowruz_config());
  // "nowruz <major>.<minor>.<patch>\n"
  ASSERT_EQ(v.rfind("nowruz ", 0), 0u) << v;
  ASSERT_FALSE(v.empty());
  EXPECT_EQ(v.back(), '\n') << v;
  std::string number = v.substr(7, v.size() - 8);
  EXPECT_EQ(std::count(number.begin(), number.end(), '.'), 2) << v;
  EXPECT_TRUE(made_of(number, "0123456789.") && number.front() != '.' && number.back() != '.' &&
              number.find("..") == std::string::npos)
      << v;
}

}  // namespace
