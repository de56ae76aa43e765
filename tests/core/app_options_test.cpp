// The command line: the engine's options and their values, the scene
// options an application declares, --help, --version and unknown options.
#include "engine/platform/app_options.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/node.h"
#include "engine/platform/app.h"
#include "engine/scene/class_registry.h"

namespace {

// The configuration shared by the tests: three scenes, and scene options of both kinds, "--lang="
// which takes a value and "--paint=0" and "--noveg" which are matched whole. It is built once and
// is const; a test that needs other scenes changes a copy.
const eng::AppConfig& three_scenes() {
  static const eng::AppConfig c = [] {
    eng::AppConfig t;
    t.program = "viewer";
    t.version = "1.2.3";
    t.scenes = {{"overview", ""}, {"walk", ""}, {"gallery", ""}};
    t.default_scene = "overview";
    t.scene_options = {{"Overview options", {{"--lang=", "CODE", "language"}, {"--paint=0", "", "unpainted"}}},
                       {"Walk options", {{"--noveg", "", "no vegetation"}}}};
    return t;
  }();
  return c;
}

TEST(AppOptions, ParsesAndReportsBadValues) {
  std::vector<std::string> errors;
  auto o = eng::parse_app_options({"--headless", "--size=320x180", "--frames=3", "--scene=walk",
                                   "--renderer=mobile", "--kiosk", "--lang=fa"},
                                  three_scenes(), &errors);
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.kiosk);
  EXPECT_FALSE(eng::parse_app_options({"--kiosk=1"}, three_scenes(), &errors).kiosk);  // a flag takes no value
  EXPECT_EQ(o.size, glm::ivec2(320, 180));
  EXPECT_EQ(o.frames, 3);
  EXPECT_EQ(o.scene, "walk");
  EXPECT_EQ(o.renderer, "mobile");
  EXPECT_EQ(o.user_args.back(), "--lang=fa");  // scene options pass through

  for (const char* bad : {"--size=big", "--size=10x10", "--frames=0", "--frames=x", "--scene=moon",
                          "--renderer=vulkan"}) {
    // The vector is reused, so it is emptied to make the count below that of this one option.
    errors.clear();
    auto d = eng::parse_app_options({bad}, three_scenes(), &errors);
    ASSERT_EQ(errors.size(), 1u) << bad;
    EXPECT_EQ(errors[0].rfind(bad, 0), 0u);  // the message names the option
    // A bad value leaves the default in place: 1280x720 and the configuration's default scene,
    // even after "--size=10x10", which is well formed but refused.
    EXPECT_EQ(d.size, glm::ivec2(1280, 720));
    EXPECT_EQ(d.scene, "overview");
  }
}


// Scene options are known by name: those ending in "=" by their beginning,
// the others only exactly; anything else is reported as unknown.
TEST(AppOptions, TellsSceneOptionsFromUnknownOnes) {
  // The false cases sit close to the true ones: "--lang" lacks the "=" of its declared name,
  // "--noveg=1" adds a value to an exact name and "--nove" is cut short. Plain words such as
  // "walk" are unknown too, although a scene has that name.
  struct Case {
    const char* arg;
    bool known;
  } cases[] = {
      {"--lang=fa", true},  {"--lang=", true},    {"--paint=0", true},  {"--noveg", true},
      {"--lang", false},    {"--paint=1", false}, {"--noveg=1", false}, {"--nove", false},
      {"--headles", false}, {"-x", false},        {"walk", false},      {"", false},
  };
  for (const auto& c : cases) {
    std::vector<std::string> errors;
    auto o = eng::parse_app_options({"--headless", c.arg}, three_scenes(), &errors);
    // Unknown options are collected in o.unknown and are not errors; errors are for known options
    // with bad values.
    EXPECT_TRUE(errors.empty()) << c.arg;
    if (c.known) {
      EXPECT_TRUE(o.unknown.empty()) << c.arg;
    } else {
      ASSERT_EQ(o.unknown.size(), 1u) << c.arg;
      EXPECT_EQ(o.unknown[0], c.arg);
    }
    // An unknown argument does not undo the options parsed before it.
    EXPECT_TRUE(o.headless) << c.arg;
  }
  // The error list may be null.
  auto o = eng::parse_app_options({"--help", "--version"}, three_scenes(), nullptr);
  EXPECT_TRUE(o.help && o.version && o.unknown.empty());
}

TEST(AppOptions, HelpListsEveryOptionOnceOnItsOwnLine) {
  std::string help = eng::help_text(three_scenes());
  EXPECT_EQ(help.rfind("Usage: viewer [OPTION]...\n", 0), 0u) << help;
  std::vector<std::string> names;
  // The expected names come from the same option tables the parser's callers declare, so an option
  // added later is checked without a change here.
  for (const auto& o : eng::engine_options(three_scenes())) names.push_back(o.name + o.value);
  for (const auto& g : three_scenes().scene_options) {
    EXPECT_NE(help.find("\n" + g.title + ":\n"), std::string::npos) << g.title;
    for (const auto& o : g.options) names.push_back(o.name + o.value);
  }
  for (const char* n : {"--scene=NAME", "--size=WxH", "--help", "--version", "--lang=CODE", "--paint=0"})
    EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
  for (const auto& n : names) {
    // The line break and indent tie the match to the start of a line, and the space after the name
    // keeps a name from matching a longer one that begins with it.
    std::string line_start = "\n  " + n + " ";
    auto at = help.find(line_start);
    ASSERT_NE(at, std::string::npos) << n;
    EXPECT_EQ(help.find(line_start, at + 1), std::string::npos) << n << " listed twice";
    // The rest of its line is the description, not empty.
    auto end = help.find('\n', at + 1);
    // Both counts start at the line break before the option. For "--paint=0" line_start has 13
    // characters, so the line must end more than 16 after that break, which leaves room for a
    // description.
    EXPECT_GT(end - at, line_start.size() + 3) << n;
  }
  // The scene option's line names the scenes and the default.
  EXPECT_NE(help.find("overview, walk or gallery (default overview)"), std::string::npos) << help;
  EXPECT_EQ(eng::version_text(three_scenes()), "viewer 1.2.3\n");
}

// Constructed when a scene root is made: proof that the program started.
int g_roots_made = 0;
struct StartProbe : eng::Node {
  StartProbe() { ++g_roots_made; }
};
// Registered under a class name so that a scene in the configuration can ask for it.
ENG_REGISTER_NODE_CLASS("tests/start_probe", StartProbe);

// Runs the program's entry point in this process. The argv pointers point into args, so they are
// taken after the program name is inserted, which may move the strings, and args must outlive the
// call.
int run(std::vector<std::string> args, const eng::AppConfig& config) {
  args.insert(args.begin(), config.program);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return eng::run_app(int(argv.size()), argv.data(), config);
}

TEST(AppOptions, HelpVersionAndUnknownOptionsEndBeforeAnythingStarts) {
  eng::AppConfig config = three_scenes();
  // The probe is the only scene and the default one, so a start that got as far as making the
  // scene root would raise the counter.
  config.scenes = {{"probe", "tests/start_probe"}};
  config.default_scene = "probe";
  g_roots_made = 0;
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string out, err;
  } cases[] = {
      {{"--help"}, 0, "Usage: viewer [OPTION]...\n", ""},
      {{"--headless", "--version"}, 0, "viewer 1.2.3\n", ""},
      {{"--headless", "--frmes=3"}, 2, "",
       "viewer: unknown option '--frmes=3'\nTry 'viewer --help' for the list of options.\n"},
      {{"--help", "--bogus"}, 2, "", "viewer: unknown option '--bogus'\n"},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int code = run(c.args, config);
    std::string out = testing::internal::GetCapturedStdout(), err = testing::internal::GetCapturedStderr();
    // Help and version end with 0, an unknown option with 2. In the last case the unknown option
    // wins over "--help", and no help is printed.
    EXPECT_EQ(code, c.code) << c.args.back();
    EXPECT_EQ(out.rfind(c.out, 0), 0u) << out;
    EXPECT_EQ(err.rfind(c.err, 0), 0u) << err;
    // An empty prefix matches anything, so the check above proves nothing here and the output is
    // compared whole.
    if (c.out.empty()) {
      EXPECT_EQ(out, "") << c.args.back();
    }
  }
  EXPECT_EQ(g_roots_made, 0);
}

}  // namespace
