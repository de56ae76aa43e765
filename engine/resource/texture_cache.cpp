/*
 * Looks a texture up by path and colour space, and on a miss reads, decodes and stores it. The map
 * holds a reference to each texture until clear_texture_cache(), after which the same call makes a
 * new object.
 */
#include "engine/resource/texture_cache.h"

#include <map>
#include <utility>

#include "engine/io/content_root.h"

namespace eng {
namespace {
std::map<std::pair<std::string, bool>, std::shared_ptr<Texture>>& cache() {
  static std::map<std::pair<std::string, bool>, std::shared_ptr<Texture>> c;
  return c;
}
}  // namespace

std::shared_ptr<Texture> load_texture(const std::string& rel, std::string* error, bool srgb) {
  // One file requested both as sRGB and as data gives two textures, because the flag lives on the
  // object.
  auto key = std::make_pair(rel, srgb);
  auto it = cache().find(key);
  if (it != cache().end()) return it->second;
  std::string err;
  auto bytes = ContentRoot::read_bytes(rel, &err);
  if (!bytes) {
    if (error) *error = err.empty() ? rel + ": cannot read" : err;
    return nullptr;
  }
  auto img = Image::decode(bytes->data(), bytes->size(), &err);
  if (!img) {
    if (error) *error = rel + ": " + err;
    return nullptr;
  }
  auto tex = Texture::from_image(std::move(img));
  tex->srgb = srgb;
  tex->path = rel;
  cache()[key] = tex;
  return tex;
}

void clear_texture_cache() { cache().clear(); }

}  // namespace eng
