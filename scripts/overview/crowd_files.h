#pragma once
// The checks that the crowd file (agents.json) and the route file
// (routes.bin) must pass before any figure is placed: the route image's
// shape, its size in bytes against that shape, and routes whose values are
// not finite numbers. Sizes are worked out in 64-bit unsigned arithmetic
// after K and rows are held to limits, so no crafted count can wrap them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/json.h"

namespace ov {

// Key frames per route: the route texture is 2 * K pixels wide.
inline constexpr std::uint64_t ROUTE_K_MAX = 4096;
// Routes: one row of the route texture each.
inline constexpr std::uint64_t ROUTE_ROWS_MAX = 16384;
// Reals per key frame (two pixels of four floats).
inline constexpr std::uint64_t ROUTE_REALS = 8;

struct RouteShape {
  std::uint64_t k = 0, rows = 0;
  // Bytes of the route image: 32 * K * rows.
  std::uint64_t bytes() const { return ROUTE_REALS * 4 * k * rows; }
};

// K and rows of a crowd file: whole numbers, K from 1 and rows from 0, within
// the limits above. False with `why` (naming the member and the file) when
// they are not.
bool route_shape(const eng::OrderedJson& k, const eng::OrderedJson& rows, const std::string& file,
                 RouteShape& out, std::string* why);

// Why a route file of `size` bytes does not fit the shape, or "" when it
// does: "<routes_file> holds N bytes, but K = .. and rows = .. in <file>
// need M; no figures are placed".
std::string route_size_problem(std::uint64_t size, const RouteShape& shape, const std::string& routes_file,
                               const std::string& file);

// The rows of a route image (little-endian 32-bit reals, as the file holds
// them) that hold a value that is not finite. Each is zeroed, so that
// nothing downstream (the figure shader, the follow mode) meets it; its
// figures are to be left out.
std::vector<std::uint32_t> refuse_nonfinite_routes(std::vector<std::uint8_t>& image, const RouteShape& shape);

// The warning for refused routes: "<routes_file>: N routes hold values that
// are not finite (rows a, b, ...); their figures are left out".
std::string nonfinite_routes_warning(const std::vector<std::uint32_t>& rows, const std::string& routes_file);

}  // namespace ov
