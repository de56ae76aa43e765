/*
 * Loads a height grid and answers point lookups in it. load takes the grid's shape from the JSON
 * and its heights from the binary file, and height_at turns a scene point into a cell index with
 * box as the low corner and res as the cell size. Success from load does not promise heights, so
 * height_at reports false while values is empty.
 */
#include "scripts/overview/terrace_floor.h"

#include <cmath>
#include <cstring>

#include "engine/io/content_root.h"
#include "engine/io/json.h"

namespace ov {

bool TerraceFloor::load(const std::string& json_rel, const std::string& bin_rel, std::string* error) {
  values.clear();
  auto doc = eng::load_json(json_rel, error);
  if (!doc) return false;
  nx = eng::json_int(*doc, "nx");
  ny = eng::json_int(*doc, "ny");
  res = eng::json_number(*doc, "res", 1.0);
  const eng::Json& b = eng::json_member(*doc, "box");
  for (std::size_t i = 0; i < 4; ++i) box[i] = eng::json_at(b, i);
  if (nx <= 0 || ny <= 0 || !(res > 0.0) || !b.is_array() || b.size() < 2) {
    if (error) *error = json_rel + ": needs positive nx, ny, res and a box";
    nx = ny = 0;
    return false;
  }
  if (!eng::ContentRoot::exists(bin_rel)) return true;
  auto bytes = eng::ContentRoot::read_bytes(bin_rel, error);
  if (!bytes || bytes->empty()) return true;
  std::size_t want = std::size_t(nx) * std::size_t(ny) * 4;
  if (bytes->size() != want) {
    if (error)
      *error = bin_rel + ": holds " + std::to_string(bytes->size()) + " bytes, the grid needs " +
               std::to_string(want);
    return false;
  }
  values.resize(std::size_t(nx) * ny);
  std::memcpy(values.data(), bytes->data(), want);  // little-endian hosts only (x86, ARM)
  return true;
}

bool TerraceFloor::height_at(float x, float z, float* out) const {
  if (values.empty()) return false;
  // Site y is the negated scene z. With box[0] = -10 and res = 0.5, x = -8.8 gives fi = 2.4, so
  // column 2.
  double fi = (double(x) - box[0]) / res, fj = (-double(z) - box[1]) / res;
  // Has to precede the casts: converting a NaN or an infinity to long is undefined.
  if (!std::isfinite(fi) || !std::isfinite(fj)) return false;
  // Truncation toward zero: a point less than a cell below the low corner
  // still reads cell 0.
  long i = long(std::trunc(fi)), j = long(std::trunc(fj));
  if (i < 0 || j < 0 || i >= nx || j >= ny) return false;
  *out = values[std::size_t(j) * nx + std::size_t(i)];
  return true;
}

}  // namespace ov
