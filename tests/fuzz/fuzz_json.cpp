/*
 * Feeds arbitrary bytes to the JSON parser and, when they parse, tries three typed lookups
 * whatever kind the root value is.
 */
#include <cstdint>
#include <string>

#include "engine/io/json.h"

const char* kFuzzCorpusName = "json";

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string err;
  auto j = eng::parse_json(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", &err);
  if (j) {
    (void)eng::json_number(*j, "x");
    (void)eng::json_int(*j, "n");
    (void)eng::json_string(*j, "s");
  }
  return 0;
}
