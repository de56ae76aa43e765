// Generating the content twice gives the same bytes, file for file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Maps each regular file under root to its bytes. Keys are relative to root, so trees in different
// temporary folders can be compared, and the map's order hides the order in which the folder was
// walked.
std::map<std::string, std::string> read_tree(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    files[fs::relative(e.path(), root).generic_string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

// One full run: generator, then the import step, into a fresh content root
// that holds the authored shared materials the import reads.
fs::path generate(const std::string& tag) {
  fs::path tools = fs::path(test::content_dir()).parent_path() / "tools" / "content";
  fs::path dir = test::temp_dir(tag);
  fs::create_directories(dir / "content" / "assets");
  fs::copy(fs::path(test::source_dir()) / "assets" / "materials", dir / "content" / "assets" / "materials",
           fs::copy_options::recursive);
  // The raw models and both logs go beside "content", not into it, so they stay out of the tree
  // that is compared.
  std::string gen = (tools / "content_gen").string() + " " + (dir / "content").string() + " " + (dir / "raw").string() +
                    " > " + (dir / "gen.log").string() + " 2>&1";
  std::string imp = (tools / "kit_importer").string() + " " + (dir / "raw").string() + " " + (dir / "content").string() +
                    " > " + (dir / "import.log").string() + " 2>&1";
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value.
  EXPECT_EQ(std::system(gen.c_str()), 0) << gen;
  EXPECT_EQ(std::system(imp.c_str()), 0) << imp;
  return dir / "content";
}

}  // namespace

TEST(Reproducible, TwoRunsWriteIdenticalFiles) {
  fs::path da = generate("gen_a"), db = generate("gen_b");
  auto a = read_tree(da);
  auto b = read_tree(db);
  // Both trees are in memory by now. Removing the folders before the first ASSERT cleans up even
  // when a check fails; parent_path() takes the raw files and logs along.
  fs::remove_all(da.parent_path());
  fs::remove_all(db.parent_path());
  // The lower bound keeps two empty or nearly empty trees from passing as identical.
  ASSERT_GT(a.size(), 60u);
  ASSERT_EQ(a.size(), b.size());
  for (const auto& [path, bytes] : a) {
    auto it = b.find(path);
    ASSERT_NE(it, b.end()) << path;
    // Compared as a bool so that a failure prints the path and not the contents of a binary file.
    EXPECT_TRUE(bytes == it->second) << path << " differs between runs";
  }
  // Models, data and textures are all there.
  for (const char* f : {"assets/models/site/apadana.glb", "assets/models/site/ov_terrain.glb", "assets/models/kit/ov_house_a.glb",
                        "data/overview/terrace_floor.bin", "data/layout/slice.json", "assets/textures/relief_guards_painted.jpg"})
    EXPECT_TRUE(a.count(f)) << f;
}
