#include <cstdint>
#include <string>

#include "engine/io/config_file.h"

const char* kFuzzCorpusName = "config";

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::ConfigFile cfg;
  std::string err;
  bool whole = cfg.parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz", &err);
  // A file read whole reports nothing; one read in part says why.
  if (whole != cfg.problems().empty() || (!whole && err.empty())) __builtin_trap();
  // What we write, of a whole file or of the lines that could be read, must
  // read back whole to the same text.
  eng::ConfigFile again;
  std::string text = cfg.to_text();
  if (!again.parse(text, "again", &err) || again.to_text() != text) __builtin_trap();
  return 0;
}
