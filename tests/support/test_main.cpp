// Entry point of every test program: the content root is the build's (as
// CTest says), and the user data directory is a fresh temporary folder, so
// that no test reads or writes the real settings.
#include <gtest/gtest.h>

#include "engine/io/content_root.h"
#include "tests/support/test_support.h"

int main(int argc, char** argv) {
  test::prepare_test_process();
  ::testing::InitGoogleTest(&argc, argv);
  eng::ContentRoot::set_dir(test::content_dir());
  eng::UserDir::set_dir(test::temp_dir("user"));
  eng::CacheDir::set_dir(test::temp_dir("cache"));
  return RUN_ALL_TESTS();
}
