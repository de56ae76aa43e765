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
  std::string err;
  auto text = ContentRoot::read_text(rel, &err);
  if (!text) {
    if (error) *error = err.empty() ? rel + ": cannot read" : err;
    return nullptr;
  }
  auto s = Shader::from_source(std::move(*text), rel);
  cache()[rel] = s;
  return s;
}

void clear_shader_cache() { cache().clear(); }

}  // namespace eng
