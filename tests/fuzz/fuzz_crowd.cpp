#include <cstdint>
#include <cstring>
#include <string>

#include "engine/io/json.h"
#include "scripts/overview/crowd_files.h"

const char* kFuzzCorpusName = "crowd";

// The input is a crowd file, a NUL byte, then a route file. Whatever they
// hold, the checks must not overflow, and a route image that passes them
// holds finite values only.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The empty input comes with no data at all, which memchr may not be given.
  const std::uint8_t* nul = size ? static_cast<const std::uint8_t*>(std::memchr(data, 0, size)) : nullptr;
  std::size_t json_size = nul ? std::size_t(nul - data) : size;
  std::string err;
  auto j = eng::parse_json_ordered(std::string_view(reinterpret_cast<const char*>(data), json_size), "agents.json", &err);
  if (!j || !j->is_object() || !j->contains("K") || !j->contains("rows")) return 0;
  ov::RouteShape shape;
  std::string why;
  if (!ov::route_shape((*j)["K"], (*j)["rows"], "agents.json", shape, &why)) {
    if (why.empty()) __builtin_trap();
    return 0;
  }
  if (shape.k < 1 || shape.k > ov::ROUTE_K_MAX || shape.rows > ov::ROUTE_ROWS_MAX) __builtin_trap();
  std::vector<std::uint8_t> image;
  if (nul) image.assign(nul + 1, data + size);
  std::string problem = ov::route_size_problem(image.size(), shape, "routes.bin", "agents.json");
  if (problem.empty() != (image.size() == shape.bytes())) __builtin_trap();
  if (!problem.empty()) return 0;
  auto bad = ov::refuse_nonfinite_routes(image, shape);
  for (std::size_t i = 0; i + 4 <= image.size(); i += 4) {
    std::uint32_t bits;
    std::memcpy(&bits, image.data() + i, 4);
    if ((bits & 0x7F800000u) == 0x7F800000u) __builtin_trap();
  }
  if (bad.size() > shape.rows) __builtin_trap();
  (void)ov::nonfinite_routes_warning(bad, "routes.bin");
  return 0;
}
