#include <cstdint>
#include <string>

#include "engine/io/config_file.h"

const char* kFuzzCorpusName = "config";

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::ConfigFile cfg;
  std::string err;
  if (cfg.parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz", &err)) {
    // What we write must read back to the same text.
    eng::ConfigFile again;
    std::string text = cfg.to_text();
    if (!again.parse(text, "again", &err) || again.to_text() != text) __builtin_trap();
  }
  return 0;
}
