#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/io/atomic_file.h"
#include "engine/io/config_file.h"
#include "engine/io/content_root.h"
#include "engine/io/json.h"
#include "tests/support/test_support.h"

namespace {

TEST(ConfigFile, ValuesKeepTheirTypeThroughSaveAndLoad) {
  std::string dir = test::temp_dir("cfg");
  std::string path = dir + "/settings.cfg";
  eng::ConfigFile c;
  c.set("ui", "lang", std::string("fa"));
  c.set("visited", "ids", std::vector<std::string>{"apadana", "gate \"of all\" nations", "a\\b"});
  c.set("misc", "n", 2.5);
  c.set("misc", "on", true);
  ASSERT_TRUE(c.save(path));
  eng::ConfigFile d;
  ASSERT_TRUE(d.load(path));
  EXPECT_EQ(d.get_string("ui", "lang"), "fa");
  EXPECT_EQ(d.get_strings("visited", "ids"), c.get_strings("visited", "ids"));
  EXPECT_EQ(d.get_number("misc", "n"), 2.5);
  EXPECT_TRUE(d.get_bool("misc", "on"));
  // A value of another type reads as the default.
  EXPECT_EQ(d.get_string("misc", "n", "x"), "x");
  EXPECT_TRUE(d.get_strings("ui", "lang").empty());
  // No temporary file is left behind.
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST(ConfigFile, MalformedFilesAreRejectedWithTheirLine) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"lang=\"en\"\n", ":1: key outside a section"},
      {"[ui]\nlang=\"en\n", ":2: unterminated text"},
      {"[ui\n", ":1: unterminated section header"},
      {"[ui]\nids=[\"a\" \"b\"]\n", ":2: expected ',' or ']'"},
      {"[ui]\nn=12abc\n", ":2: not a value"},
      {"[ui]\njust words\n", ":2: expected key=value"},
  };
  for (auto& k : cases) {
    eng::ConfigFile c;
    std::string err;
    EXPECT_FALSE(c.parse(k.text, "settings.cfg", &err)) << k.text;
    EXPECT_NE(err.find(std::string("settings.cfg") + k.message), std::string::npos) << err;
    EXPECT_TRUE(c.sections().empty());
  }
  eng::ConfigFile c;
  std::string err;
  EXPECT_FALSE(c.load("/nonexistent/settings.cfg", &err));
  EXPECT_NE(err.find("/nonexistent/settings.cfg"), std::string::npos);
}

TEST(AtomicFile, ReplacesWholeFiles) {
  std::string dir = test::temp_dir("atomic");
  std::string path = dir + "/sub/out.txt";  // the folder is made
  ASSERT_TRUE(eng::write_file_atomic(path, std::string(100000, 'a')));
  ASSERT_TRUE(eng::write_file_atomic(path, std::string("short")));
  EXPECT_EQ(*eng::read_text_file(path), "short");
  std::string err;
  EXPECT_FALSE(eng::write_file_atomic("/proc/cannot/write/here", std::string("x"), &err));
  EXPECT_NE(err.find("/proc/cannot/write/here"), std::string::npos);
}

TEST(Json, ErrorsNameFileLineAndColumn) {
  std::string err;
  auto j = eng::parse_json("{\n  \"a\": 1,\n  \"b\": ]\n}", "data/x.json", &err);
  EXPECT_FALSE(j);
  EXPECT_EQ(err.rfind("data/x.json:3:8: ", 0), 0u) << err;
  auto ok = eng::parse_json("{\"n\": 2.9, \"m\": -2.9, \"s\": \"t\", \"b\": true}", "ok", &err);
  ASSERT_TRUE(ok);
  EXPECT_EQ(eng::json_int(*ok, "n"), 2);   // truncated toward zero
  EXPECT_EQ(eng::json_int(*ok, "m"), -2);
  EXPECT_EQ(eng::json_string(*ok, "s"), "t");
  EXPECT_EQ(eng::json_number(*ok, "s", 7.0), 7.0);  // wrong type: default
  EXPECT_TRUE(eng::json_bool(*ok, "b"));
  EXPECT_TRUE(eng::json_member(*ok, "missing").is_null());
}

TEST(ContentRoot, RefusesPathsThatLeaveTheRoot) {
  std::string dir = test::temp_dir("content");
  std::filesystem::create_directories(dir + "/data/overview");
  std::ofstream(dir + "/data/overview/labels.json") << "[]";
  std::ofstream(dir + "/../outside.txt") << "secret";
  std::string saved = eng::ContentRoot::dir();
  eng::ContentRoot::set_dir(dir);
  EXPECT_TRUE(eng::ContentRoot::exists("data/overview/labels.json"));
  EXPECT_FALSE(eng::ContentRoot::exists("data/overview/tour.json"));
  for (const char* bad : {"../outside.txt", "/etc/passwd", "data/../../outside.txt", "", "data\\x"}) {
    EXPECT_FALSE(eng::ContentRoot::is_safe(bad)) << bad;
    EXPECT_FALSE(eng::ContentRoot::read_text(bad));
  }
  EXPECT_EQ(eng::ContentRoot::list_dir("data"), (std::vector<std::string>{"overview/"}));
  EXPECT_EQ(eng::ContentRoot::list_dir("data/overview"), (std::vector<std::string>{"labels.json"}));
  std::string err;
  auto j = eng::load_json("data/overview/labels.json", &err);
  ASSERT_TRUE(j) << err;
  EXPECT_TRUE(j->is_array());
  eng::ContentRoot::set_dir(saved);
}

}  // namespace
