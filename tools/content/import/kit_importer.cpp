// kit_importer <raw folder> <content root>: the content build's import step.
// Every model the generators wrote under <raw folder>/assets/models/ is
// loaded as the editor's import would, handed to the import post-processor
// (which replaces its "M_" placeholder materials by the shared materials of
// the content root), given its levels of detail (stored in the model, so
// that the program simplifies nothing at its start) and stored under the
// same path in the content root.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/gltf/gltf_loader.h"
#include "engine/gltf/gltf_writer.h"
#include "engine/io/content_root.h"
#include "engine/render/mesh_lod.h"
#include "engine/scene3d/mesh_instance_3d.h"
#include "tools/content/import/kit_import.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kit_importer <raw folder> <content root>\n");
    return 2;
  }
  fs::path raw = argv[1], content = argv[2];
  eng::ContentRoot::set_dir(content.string());
  std::vector<fs::path> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(raw / "assets" / "models", ec); it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".glb") files.push_back(it->path());
  std::sort(files.begin(), files.end());
  int failures = 0;
  for (const auto& f : files) {
    std::string rel = fs::relative(f, raw).generic_string();
    std::string err;
    auto bytes = eng::read_binary_file(f.string(), &err);
    std::shared_ptr<eng::GltfModel> model;
    if (bytes) model = eng::parse_glb(bytes->data(), bytes->size(), f.stem().string(), content.string(), &err);
    if (!model) {
      eng::log_error("kit_importer: " + rel + ": " + err);
      ++failures;
      continue;
    }
    auto tree = model->instantiate();
    site::KitImport::post_import(tree.get());
    for (auto* mi : tree->find_children_of<eng::MeshInstance3D>())
      if (mi->mesh())
        for (auto& surface : mi->mesh()->surfaces) eng::make_surface_lods(surface);
    fs::create_directories((content / rel).parent_path(), ec);
    if (!eng::write_glb(*tree, (content / rel).string(), &err)) {
      eng::log_error("kit_importer: " + rel + ": " + err);
      ++failures;
    }
  }
  std::printf("kit_importer: %zu models imported\n", files.size() - std::size_t(failures));
  return failures ? 1 : 0;
}
