/*
 * Loads shader programs by name and shares each one for as long as somebody holds it.
 */
#include "engine/resource/material.h"

#include <unordered_map>

#include "engine/core/log.h"
#include "engine/io/content_root.h"

namespace eng {

std::shared_ptr<Shader> Shader::load(const std::string& program_name) {
  // Weak entries let an unused program go, so the next request reads its file again. A missing
  // program is shared too, which keeps its error from being logged for each user.
  static std::unordered_map<std::string, std::weak_ptr<Shader>> cache;
  if (auto it = cache.find(program_name); it != cache.end())
    if (auto s = it->second.lock()) return s;
  const std::string ext = ".shader";
  std::string file = program_name;
  // "a" and "a.shader" read the same file but are cached separately, as the key is the name given.
  if (file.size() < ext.size() || file.compare(file.size() - ext.size(), ext.size(), ext) != 0) file += ext;
  auto s = std::make_shared<Shader>();
  s->path = file;
  std::string err;
  if (auto text = ContentRoot::read_text(file, &err)) {
    s->source = std::move(*text);
  } else {
    s->missing = true;
    log_error("shader: missing program " + file + (err.empty() ? "" : " (" + err + ")"));
  }
  cache[program_name] = s;
  return s;
}

}  // namespace eng
