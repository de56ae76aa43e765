/*
 * Packs routes of k keys, two texels each, into an image no larger than max_side on either side.
 * route_layout picks the shape, and route_texel and route_image_texels must be given that same
 * layout and k to agree on where a key lies.
 */
#include "scripts/overview/route_image.h"

#include <algorithm>

namespace ov {

RouteLayout route_layout(int rows, int k, int max_side) {
  RouteLayout l;
  if (rows <= 0 || k <= 0 || max_side <= 0) return l;
  // Widened to 64 bits before multiplying, so a large k does not overflow.
  const std::int64_t per_route = 2 * std::int64_t(k);
  if (per_route <= max_side && rows <= max_side) {
    l.width = int(per_route);
    l.height = rows;
    l.routes = rows;
    return l;
  }
  // Routes too long or too many for a row each wrap across rows. With k 80, 50 rows and a side of
  // 100, a route takes 160 texels, 62 would fit, so all 50 are kept in a 100 by 80 image. When
  // fewer fit than asked, l.routes is less than rows.
  const std::int64_t capacity = std::int64_t(max_side) * max_side / per_route;
  l.routes = int(std::min<std::int64_t>(rows, capacity));
  l.width = max_side;
  l.height = int((l.routes * per_route + max_side - 1) / max_side);
  return l;
}

TexelAt route_texel(const RouteLayout& l, int k, int route, int key, int half) {
  if (l.width <= 0) return {};
  // In that 100 wide image, route 1, key 10, half 1 is texel 181, at column 81 of row 1.
  const std::int64_t i = (std::int64_t(route) * k + key) * 2 + half;
  return {int(i % l.width), int(i / l.width)};
}

std::vector<float> route_image_texels(const std::vector<float>& data, int k, const RouteLayout& l) {
  // Routes lie end to end in the file exactly as in the image.
  std::vector<float> out(std::size_t(l.width) * std::size_t(l.height) * 4, 0.0f);
  // Eight floats make a key: two texels of four channels. Taking the least of the three sizes
  // keeps the copy inside both buffers, and whatever short data does not fill stays zero.
  const std::size_t used = std::min(out.size(), std::min(data.size(), std::size_t(l.routes) * std::size_t(k) * 8));
  std::copy_n(data.begin(), used, out.begin());
  return out;
}

}  // namespace ov
