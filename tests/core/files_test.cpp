/*
 * Exercises reading and writing of settings, plain files, JSON and content paths against real
 * files in temporary folders. The settings tests save with one ConfigFile and load with another,
 * so what they check has been through the disk. Several tests prepare their files with the atomic
 * writer, whose own rules are tested further down: whole replacement, kept permissions, links
 * followed and special files refused. The last test swaps the process-wide content root and has to
 * put the old one back.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cerrno>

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
  // The quotes and the backslash would end or change a text if they were written as they are, so
  // this covers escaping on save and its reversal on load.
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
  // A single text is not turned into a list of one; asking for a list gives an empty one.
  EXPECT_TRUE(d.get_strings("ui", "lang").empty());
  // No temporary file is left behind.
  int files = 0;
  // Each regular file adds 1, so a count of 1 means that only settings.cfg is there.
  for (auto& e : std::filesystem::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST(ConfigFile, UnreadableLinesAreReportedAndTheRestIsKept) {
  struct Case {
    const char* text;
    const char* message;
    const char* kept;  // to_text() of what was read
  } cases[] = {
      {"lang=\"en\"\n[ui]\nx=1\n", ":1: key outside a section", "[ui]\nx=1\n"},
      {"[ui]\nlang=\"en\n[visited]\nids=[\"a\"]\n", ":2: unterminated text", "[ui]\n\n[visited]\nids=[\"a\"]\n"},
      // Lines under a header that cannot be read are not filed elsewhere.
      {"[about]\nurl=\"u\"\n[ui\nlang=\"en\"\n[visited]\nids=[]\n", ":3: unterminated section header",
       "[about]\nurl=\"u\"\n\n[visited]\nids=[]\n"},
      {"[ui]\nids=[\"a\" \"b\"]\nlang=\"fa\"\n", ":2: expected ',' or ']'", "[ui]\nlang=\"fa\"\n"},
      {"[ui]\nn=12abc\nm=3\n", ":2: not a value", "[ui]\nm=3\n"},
      {"[ui]\njust words\n", ":2: expected key=value", "[ui]\n"},
      {"[]\nx=1\n[ui]\ny=true\n", ":1: empty section name", "[ui]\ny=true\n"},
      {"[ui]\n=1\n", ":2: empty key", "[ui]\n"},
      {"\x1b\x7f\xff\n[ui]\nlang=\"ja\"\n", ":1: expected key=value", "[ui]\nlang=\"ja\"\n"},
  };
  // In each case one line is unreadable: parse() returns false and names it, yet the object holds
  // the rest. An unterminated text ends with its line, so in the second case the [visited] section
  // after it is still read.
  for (auto& k : cases) {
    SCOPED_TRACE(k.text);
    eng::ConfigFile c;
    std::string err;
    EXPECT_FALSE(c.parse(k.text, "settings.cfg", &err));
    // The message starts with the line number, so the search is for the given name and the number
    // together, as in "settings.cfg:2: empty key".
    EXPECT_NE(err.find(std::string("settings.cfg") + k.message), std::string::npos) << err;
    EXPECT_EQ(c.to_text(), k.kept);
    EXPECT_FALSE(c.problems().empty());
  }
  eng::ConfigFile c;
  std::string err;
  // The bad lines are 2, 3 and 4. All three are kept as problems, while the error text spells out
  // the first and counts the other two.
  EXPECT_FALSE(c.parse("[a]\nx\ny\nz\n", "f", &err));
  EXPECT_EQ(c.problems().size(), 3u);
  EXPECT_NE(err.find("f:2: expected key=value (and 2 more unreadable lines)"), std::string::npos) << err;
  EXPECT_FALSE(c.load("/nonexistent/settings.cfg", &err));
  EXPECT_NE(err.find("/nonexistent/settings.cfg"), std::string::npos);
  // The object still had three problems from the parse above, so this also shows that load()
  // clears them.
  EXPECT_TRUE(c.problems().empty()) << "a missing file is not a damaged one";
}

// The first save over a file with unreadable lines keeps the old file as
// "<name>.bad" and writes every line that could be read, with the change.
TEST(ConfigFile, SavingOverADamagedFileKeepsItAside) {
  std::string dir = test::temp_dir("cfg_bad");
  std::string path = dir + "/settings.cfg";
  const std::string damaged = "[visited]\nids=[\"gate\"]\n[ui]\nlang=\"ja\n[about]\nurl=\"https://x\"\n";
  ASSERT_TRUE(eng::write_file_atomic(path, damaged));
  eng::ConfigFile c;
  // False here does not mean that nothing was read: c now holds the visited and about values and
  // remembers the damage, which the save below acts on.
  EXPECT_FALSE(c.load(path));
  c.set("ui", "lang", std::string("fa"));
  test::LogCapture log;
  ASSERT_TRUE(c.save(path));
  EXPECT_EQ(*eng::read_text_file(path + ".bad"), damaged);
  ASSERT_EQ(log.warnings.size(), 1u);
  // The space after the path matters: without it the search would also be satisfied by the ".bad"
  // path, which begins with the same text.
  EXPECT_NE(log.warnings[0].find(path + " "), std::string::npos) << log.warnings[0];
  EXPECT_NE(log.warnings[0].find(path + ".bad"), std::string::npos) << log.warnings[0];
  eng::ConfigFile d;
  ASSERT_TRUE(d.load(path));
  EXPECT_EQ(d.get_strings("visited", "ids"), std::vector<std::string>{"gate"});
  EXPECT_EQ(d.get_string("about", "url"), "https://x");
  EXPECT_EQ(d.get_string("ui", "lang"), "fa");
  // Later saves of a sound file leave the kept one alone and say nothing.
  d.set("ui", "lang", std::string("en"));
  // d was loaded from the repaired file and has no problems, so this save must not overwrite the
  // kept copy with a sound one.
  ASSERT_TRUE(d.save(path));
  EXPECT_EQ(*eng::read_text_file(path + ".bad"), damaged);
  EXPECT_EQ(log.warnings.size(), 1u);
}

TEST(ConfigFile, SavingRemovesStaleTemporaryFilesOfInterruptedSaves) {
  std::string dir = test::temp_dir("cfg_stale");
  std::string path = dir + "/settings.cfg";
  pid_t gone = 0;
  // Looks for a process number that is not in use. Signal 0 sends nothing and only asks whether
  // the process can be signalled; ESRCH means there is none, whereas EPERM would mean that it
  // exists but belongs to someone else. The scan runs downwards from 4000000 and stops at the
  // first free number.
  for (pid_t p = 4000000; p > 3000000 && !gone; --p)
    if (::kill(p, 0) != 0 && errno == ESRCH) gone = p;
  ASSERT_NE(gone, 0);
  const std::string stale = path + ".tmp." + std::to_string(gone);
  const std::string alive = path + ".tmp.1";  // init runs as long as the system does
  const std::string other = dir + "/other.cfg.tmp." + std::to_string(gone);
  // "12x" is not a process number, so the name only resembles a temporary file and must be kept.
  const std::string odd = path + ".tmp.12x";
  for (const auto& f : {stale, alive, other, odd}) ASSERT_TRUE(eng::write_file_atomic(f, std::string("x")));
  eng::ConfigFile c;
  c.set("ui", "lang", std::string("en"));
  // Of the four files only the stale one meets every condition: it has this file's name, a numeric
  // ending and a process that is gone.
  ASSERT_TRUE(c.save(path));
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_TRUE(std::filesystem::exists(alive)) << "a running process may still be saving";
  EXPECT_TRUE(std::filesystem::exists(other)) << "another file's leftovers are not ours";
  EXPECT_TRUE(std::filesystem::exists(odd));
}

TEST(ConfigFile, ASymlinkedSettingsFileIsWrittenThroughToItsTarget) {
  namespace fs = std::filesystem;
  std::string dir = test::temp_dir("cfg_link");
  fs::create_directory(dir + "/dotfiles");
  ASSERT_TRUE(eng::write_file_atomic(dir + "/dotfiles/nowruz.cfg", std::string("[visited]\nids=[\"gate\"]\n")));
  // A relative link target is resolved from the folder that holds the link, not from the working
  // directory.
  fs::create_symlink("dotfiles/nowruz.cfg", dir + "/settings.cfg");
  eng::ConfigFile c;
  ASSERT_TRUE(c.load(dir + "/settings.cfg"));
  c.set("ui", "lang", std::string("ja"));
  ASSERT_TRUE(c.save(dir + "/settings.cfg"));
  // Renaming a new file onto the link's own path would replace the link, so the writer has to find
  // the target first and replace that.
  EXPECT_TRUE(fs::is_symlink(dir + "/settings.cfg"));
  eng::ConfigFile d;
  // Read from the target directly, so the new value cannot come from a separate file put in the
  // link's place.
  ASSERT_TRUE(d.load(dir + "/dotfiles/nowruz.cfg"));
  EXPECT_EQ(d.get_string("ui", "lang"), "ja");
  EXPECT_EQ(d.get_strings("visited", "ids"), std::vector<std::string>{"gate"});
}

TEST(AtomicFile, ReplacesWholeFiles) {
  std::string dir = test::temp_dir("atomic");
  std::string path = dir + "/sub/out.txt";  // the folder is made
  ASSERT_TRUE(eng::write_file_atomic(path, std::string(100000, 'a')));
  // The second text is far shorter than the 100000 bytes before it, so any remainder of the old
  // contents would show in the comparison.
  ASSERT_TRUE(eng::write_file_atomic(path, std::string("short")));
  EXPECT_EQ(*eng::read_text_file(path), "short");
  std::string err;
  // Folders cannot be created under /proc, not even by root, so this fails whichever user runs the
  // tests.
  EXPECT_FALSE(eng::write_file_atomic("/proc/cannot/write/here", std::string("x"), &err));
  EXPECT_NE(err.find("/proc/cannot/write/here"), std::string::npos);
  // A replaced file keeps its permissions.
  namespace fs = std::filesystem;
  // Replacing by rename puts a new file in place of the old one, so the permissions have to be
  // carried over on purpose.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(eng::write_file_atomic(path, std::string("again")));
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// What a write may replace: a new file, a regular file, or (through a link)
// the file a link names. Anything else is refused and left untouched.
TEST(AtomicFile, WritesOnlyNewOrRegularFilesAndWritesThroughLinks) {
  namespace fs = std::filesystem;
  std::string dir = test::temp_dir("atomic_kinds");
  std::ofstream(dir + "/regular") << "old";
  fs::create_directory(dir + "/folder");
  // Opening a pipe for writing normally blocks until a reader comes, so the kind of file must be
  // checked before it is opened or the test would hang.
  ASSERT_EQ(::mkfifo((dir + "/pipe").c_str(), 0600), 0);
  fs::create_symlink("regular", dir + "/link");
  fs::create_symlink("link", dir + "/link_to_link");
  // The target does not exist yet. Writing through this link must create "later" and leave the
  // link as it is.
  fs::create_symlink(dir + "/later", dir + "/dangling");
  fs::create_symlink("folder", dir + "/link_to_folder");
  // These two links name each other, so following them never ends; the writer has to give up with
  // an error.
  fs::create_symlink("loop_b", dir + "/loop_a");
  fs::create_symlink("loop_a", dir + "/loop_b");
  struct Case {
    std::string path;
    const char* why;      // nullptr: written
    std::string written;  // the file that then holds the bytes
  } cases[] = {
      {dir + "/new", nullptr, dir + "/new"},
      {dir + "/regular", nullptr, dir + "/regular"},
      {dir + "/link", nullptr, dir + "/regular"},
      {dir + "/link_to_link", nullptr, dir + "/regular"},
      {dir + "/dangling", nullptr, dir + "/later"},
      {dir + "/folder", "is a folder, not a regular file", ""},
      {dir + "/link_to_folder", "is a folder, not a regular file", ""},
      {dir + "/pipe", "is a pipe, not a regular file", ""},
      {"/dev/null", "is a device, not a regular file", ""},
      {dir + "/loop_a", "too many levels of symbolic links", ""},
  };
  // A refused path must give false and a reason; an accepted one must give true and the new bytes
  // in the file named by "written", which for links differs from the path given.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string err;
    bool ok = eng::write_file_atomic(c.path, std::string("new bytes"), &err);
    EXPECT_EQ(ok, c.why == nullptr) << err;
    if (c.why) {
      // The error begins with the path the caller passed, even for "link_to_folder", where the
      // folder behind it is the cause.
      EXPECT_EQ(err.rfind(c.path + ": ", 0), 0u) << err;
      EXPECT_NE(err.find(c.why), std::string::npos) << err;
    } else {
      EXPECT_EQ(*eng::read_text_file(c.written), "new bytes");
    }
  }
  // Links stay links; what is not a file stays what it was.
  EXPECT_TRUE(fs::is_symlink(dir + "/link"));
  EXPECT_TRUE(fs::is_symlink(dir + "/dangling"));
  EXPECT_TRUE(fs::is_directory(dir + "/folder"));
  EXPECT_TRUE(fs::is_fifo(dir + "/pipe"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  // Covers refused writes as well as successful ones: neither may leave a temporary file in the
  // folder.
  for (auto& e : fs::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().find(".tmp."), std::string::npos) << "left behind: " << e.path();
}

TEST(Files, OnlyRegularFilesAreRead) {
  std::string dir = test::temp_dir("read_kinds");
  std::string err;
  // A folder can be opened for reading on Linux and fails only at the read, so its kind has to be
  // checked to give this message.
  EXPECT_FALSE(eng::read_text_file(dir, &err));
  EXPECT_NE(err.find("is a folder"), std::string::npos) << err;
  EXPECT_FALSE(eng::read_binary_file("/dev/zero", &err)) << "an endless device is never read";
  EXPECT_NE(err.find("/dev/zero: not a regular file"), std::string::npos) << err;
  EXPECT_FALSE(eng::read_text_file(dir + "/missing", &err));
  EXPECT_NE(err.find("missing: cannot open"), std::string::npos) << err;
}

TEST(Json, ErrorsNameFileLineAndColumn) {
  std::string err;
  auto j = eng::parse_json("{\n  \"a\": 1,\n  \"b\": ]\n}", "data/x.json", &err);
  EXPECT_FALSE(j);
  // Lines and columns count from 1. On the third line two spaces, "b" with its quotes, the colon
  // and a space fill columns 1 to 7, so the stray bracket is at 8.
  EXPECT_EQ(err.rfind("data/x.json:3:8: ", 0), 0u) << err;
  auto ok = eng::parse_json("{\"n\": 2.9, \"m\": -2.9, \"s\": \"t\", \"b\": true}", "ok", &err);
  ASSERT_TRUE(ok);
  EXPECT_EQ(eng::json_int(*ok, "n"), 2);   // truncated toward zero
  EXPECT_EQ(eng::json_int(*ok, "m"), -2);
  EXPECT_EQ(eng::json_string(*ok, "s"), "t");
  EXPECT_EQ(eng::json_number(*ok, "s", 7.0), 7.0);  // wrong type: default
  EXPECT_TRUE(eng::json_bool(*ok, "b"));
  // A missing member reads as a null value, not as a failure.
  EXPECT_TRUE(eng::json_member(*ok, "missing").is_null());
}

TEST(ContentRoot, RefusesPathsThatLeaveTheRoot) {
  std::string dir = test::temp_dir("content");
  std::filesystem::create_directories(dir + "/data/overview");
  std::ofstream(dir + "/data/overview/labels.json") << "[]";
  // This file really exists just outside the root, so the refusals below come from the path rule
  // and not from a missing file.
  std::ofstream(dir + "/../outside.txt") << "secret";
  std::string saved = eng::ContentRoot::dir();
  eng::ContentRoot::set_dir(dir);
  EXPECT_TRUE(eng::ContentRoot::exists("data/overview/labels.json"));
  EXPECT_FALSE(eng::ContentRoot::exists("data/overview/tour.json"));
  // The third path starts inside the root and climbs out, so looking at the beginning alone is not
  // enough. Each path must be refused both by the check and by the read itself.
  for (const char* bad : {"../outside.txt", "/etc/passwd", "data/../../outside.txt", "", "data\\x"}) {
    EXPECT_FALSE(eng::ContentRoot::is_safe(bad)) << bad;
    EXPECT_FALSE(eng::ContentRoot::read_text(bad));
  }
  // Lists one level only, by bare name: folders end in a slash, and labels.json does not appear
  // until its own folder is listed.
  EXPECT_EQ(eng::ContentRoot::list_dir("data"), (std::vector<std::string>{"overview/"}));
  EXPECT_EQ(eng::ContentRoot::list_dir("data/overview"), (std::vector<std::string>{"labels.json"}));
  std::string err;
  // The path is relative to the content root, so this finds the file only while the temporary root
  // is set.
  auto j = eng::load_json("data/overview/labels.json", &err);
  ASSERT_TRUE(j) << err;
  EXPECT_TRUE(j->is_array());
  eng::ContentRoot::set_dir(saved);
}

}  // namespace
