#pragma once
// The layout of the route texture. Each route is 2 * K texels (two per key
// frame); the routes are laid end to end and the run is wrapped into rows
// of `width` texels, so that no side of the image exceeds what every device
// can sample (GLES 3.0 guarantees 2,048). Texel n of route r lies at index
// i = r * 2K + n: column i % width, row i / width. While the routes fit one
// a row, the image is exactly one route a row.
#include <cstdint>
#include <vector>

namespace ov {

inline constexpr int ROUTE_IMAGE_MAX_SIDE = 2048;

struct RouteLayout {
  int width = 0, height = 0;  // texels
  int routes = 0;             // routes the image holds (the first ones)
};

// The image for `rows` routes of `k` key frames. When not all fit in
// max_side x max_side, `routes` says how many do.
RouteLayout route_layout(int rows, int k, int max_side = ROUTE_IMAGE_MAX_SIDE);

// The texel (column, row) of key frame `key`'s half `half` (0 or 1) of route
// `route`: the same computation as the figure shader's.
struct TexelAt {
  int x = 0, y = 0;
};
TexelAt route_texel(const RouteLayout& l, int k, int route, int key, int half);

// `data` (8 reals per key frame, K key frames per route, rows routes) as
// the image's RGBA float texels, width * height * 4 reals; the tail after
// the last route is zero.
std::vector<float> route_image_texels(const std::vector<float>& data, int k, const RouteLayout& l);

}  // namespace ov
