#include "engine/resource/shader_cache.h"

#include <map>

#include "engine/io/content_root.h"

namespace eng {
namespace {
std::map<std::string, std::shared_ptr<Shader>>& cache() {
  static std::map<std::string, std::shared_ptr<Shader>> c;
  return c;
}
}  // namespace

std::shared_ptr<Shader> load_shader(const std::string& rel, std::string* error) {
  auto it = cache().find(rel);
  if (it != cache().end()) return it->second;
  // A program is named without its extension ("shaders/ov_terrain" is the
  // file shaders/ov_terrain.shader); a file named exactly is read as well.
  std::string file = rel;
  const std::string ext = ".shader";
  if ((rel.size() < ext.size() || rel.compare(rel.size() - ext.size(), ext.size(), ext) != 0) &&
      ContentRoot::exists(rel + ext))
    file = rel + ext;
  std::string err;
  auto text = ContentRoot::read_text(file, &err);
  if (!text) {
    if (error) *error = err.empty() ? rel + ": cannot read" : err;
    return nullptr;
  }
  auto s = Shader::from_source(std::move(*text), file);
  cache()[rel] = s;
  return s;
}

void clear_shader_cache() { cache().clear(); }

}  // namespace eng
