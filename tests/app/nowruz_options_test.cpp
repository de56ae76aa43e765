// The program's own command line: every option the README documents is in
// the help, and the scenes' options are not taken for mistakes.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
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
  std::vector<ReadmeOption> out;
  std::regex option("`((--[a-z-]+=?)[^`]*)`");
  for (auto it = std::sregex_iterator(section.begin(), section.end(), option); it != std::sregex_iterator(); ++it)
    out.push_back({(*it)[2], (*it)[1]});
  return out;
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
    bool literal = std::regex_match(token, std::regex("[-a-z0-9=]+"));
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
  EXPECT_TRUE(std::regex_match(v, std::regex("nowruz [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << v;
}

}  // namespace
