/*
 * Vets the two counts of a crowd file and the route image whose layout they define. route_shape
 * turns the JSON values into a bounded shape; route_size_problem compares the byte count of that
 * shape with the real size; refuse_nonfinite_routes then walks the image row by row, and the row
 * numbers it returns feed nonfinite_routes_warning. The calls belong in that order, since each
 * step relies on the one before.
 */
#include "scripts/overview/crowd_files.h"

#include <cmath>
#include <cstring>

namespace ov {
namespace {

// A whole number in [lo, hi], read from a JSON number.
bool count_in(const eng::OrderedJson& j, std::uint64_t lo, std::uint64_t hi, std::uint64_t& out) {
  if (!j.is_number()) return false;
  // Tested before is_number_integer, which is true for unsigned values too; a value above the
  // signed 64-bit range would be misread there.
  if (j.is_number_unsigned()) {
    out = j.get<std::uint64_t>();
    return out >= lo && out <= hi;
  }
  if (j.is_number_integer()) {
    std::int64_t v = j.get<std::int64_t>();
    if (v < 0) return false;
    out = std::uint64_t(v);
    return out >= lo && out <= hi;
  }
  // Reals are truncated toward zero, as everywhere an integer is meant;
  // compared before the cast, which would be undefined out of range.
  double d = j.get<double>();
  // The upper bound is exclusive at hi + 1, so with hi = 4096 a value of 4096.9 passes and becomes
  // 4096, while 4097.0 fails. The lower bound is tested before truncation: 0.5 fails for lo = 1.
  if (!std::isfinite(d) || d < double(lo) || d >= double(hi) + 1.0) return false;
  out = std::uint64_t(std::trunc(d));
  return true;
}

std::string json_text(const eng::OrderedJson& j) {
  std::string s = j.dump();
  return s.size() > 40 ? s.substr(0, 40) + "..." : s;
}

}  // namespace

bool route_shape(const eng::OrderedJson& k, const eng::OrderedJson& rows, const std::string& file,
                 RouteShape& out, std::string* why) {
  // Filled locally, so `out` keeps its old value when either count is refused. Zero rows is valid
  // and gives a shape of zero bytes.
  RouteShape s;
  if (!count_in(k, 1, ROUTE_K_MAX, s.k)) {
    if (why)
      *why = file + ": K = " + json_text(k) + " is not a count of key frames from 1 to " + std::to_string(ROUTE_K_MAX);
    return false;
  }
  if (!count_in(rows, 0, ROUTE_ROWS_MAX, s.rows)) {
    if (why)
      *why = file + ": rows = " + json_text(rows) + " is not a count of routes from 0 to " +
             std::to_string(ROUTE_ROWS_MAX);
    return false;
  }
  out = s;
  return true;
}

std::string route_size_problem(std::uint64_t size, const RouteShape& shape, const std::string& routes_file,
                               const std::string& file) {
  // The match must be exact: K = 2 and rows = 3 need 8 * 4 * 2 * 3 = 192 bytes, and a longer file
  // is refused as well as a shorter one.
  if (size == shape.bytes()) return {};
  return routes_file + " holds " + std::to_string(size) + " bytes, but K = " + std::to_string(shape.k) +
         " and rows = " + std::to_string(shape.rows) + " in " + file + " need " + std::to_string(shape.bytes()) +
         "; no figures are placed";
}

std::vector<std::uint32_t> refuse_nonfinite_routes(std::vector<std::uint8_t>& image, const RouteShape& shape) {
  std::vector<std::uint32_t> bad;
  // Guards the row arithmetic below against reading past the end. The empty result looks the same
  // as "every route is finite", so the size has to be checked separately.
  if (image.size() != shape.bytes()) return bad;
  const std::uint64_t row_bytes = ROUTE_REALS * 4 * shape.k;
  for (std::uint64_t r = 0; r < shape.rows; ++r) {
    std::uint8_t* row = image.data() + r * row_bytes;
    bool finite = true;
    for (std::uint64_t i = 0; i < row_bytes && finite; i += 4) {
      // Assembled byte by byte, so the result does not depend on the byte order or alignment of
      // the host.
      std::uint32_t bits = std::uint32_t(row[i]) | std::uint32_t(row[i + 1]) << 8 | std::uint32_t(row[i + 2]) << 16 |
                           std::uint32_t(row[i + 3]) << 24;
      finite = (bits & 0x7F800000u) != 0x7F800000u;  // exponent all ones: infinity or NaN
    }
    if (finite) continue;
    // The whole row is cleared, finite values included, but not removed: later routes keep their
    // row numbers.
    std::memset(row, 0, row_bytes);
    bad.push_back(std::uint32_t(r));
  }
  return bad;
}

std::string nonfinite_routes_warning(const std::vector<std::uint32_t>& rows, const std::string& routes_file) {
  if (rows.empty()) return {};
  std::string list;
  for (std::size_t i = 0; i < rows.size() && i < 10; ++i) list += (i ? ", " : "") + std::to_string(rows[i]);
  if (rows.size() > 10) list += ", ...";
  return routes_file + ": " + std::to_string(rows.size()) + (rows.size() == 1 ? " route holds" : " routes hold") +
         " values that are not finite (row" + (rows.size() == 1 ? " " : "s ") + list +
         "); their figures are left out";
}

}  // namespace ov
