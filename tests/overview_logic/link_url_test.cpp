// The About panel's link comes from the settings file when it holds a web
// address, also when another line of the file cannot be read.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/io/atomic_file.h"
#include "engine/io/content_root.h"
#include "scripts/i18n.h"
#include "scripts/overview/overview_labels.h"
#include "tests/support/test_support.h"

namespace {

TEST(LinkUrl, FromTheSettingsFileWhenItHoldsAWebAddress) {
  struct Case {
    const char* settings;  // nullptr: no file
    const char* url;       // nullptr: the default
  } cases[] = {
      {nullptr, nullptr},
      {"[about]\nurl=\"https://example.org/site\"\n", "https://example.org/site"},
      {"[ui]\nlang=\"fa\n[about]\nurl=\"https://example.org/kept\"\n", "https://example.org/kept"},
      {"[about]\nurl=\"file:///etc/passwd\"\n", nullptr},
      {"[about]\nurl=3\n", nullptr},
  };
  const std::string saved = eng::UserDir::dir();
  eng::UserDir::set_dir(test::temp_dir("link_url"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings ? c.settings : "(no file)");
    std::remove(I18n::settings_path().c_str());
    if (c.settings) {
      ASSERT_TRUE(eng::write_file_atomic(I18n::settings_path(), std::string(c.settings)));
    }
    EXPECT_EQ(ov::Labels::link_url(), c.url ? c.url : ov::Labels::DEFAULT_LINK_URL);
  }
  eng::UserDir::set_dir(saved);
}

}  // namespace
