// Replays a fuzz target without libFuzzer: every file of the seed corpus
// folder of this target, then deterministic mutations of each (truncations
// and bit flips), must go through without crashing.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern const char* kFuzzCorpusName;

int main(int argc, char** argv) {
  std::vector<std::vector<std::uint8_t>> seeds;
  if (argc > 1) {
    std::filesystem::path dir = std::filesystem::path(argv[1]) / kFuzzCorpusName;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(dir, ec)) {
      std::ifstream in(e.path(), std::ios::binary);
      seeds.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
  }
  seeds.push_back({});
  std::size_t runs = 0;
  std::uint32_t state = 12345;
  for (auto& seed : seeds) {
    LLVMFuzzerTestOneInput(seed.data(), seed.size());
    ++runs;
    for (std::size_t cut = 0; cut < seed.size(); cut += 1 + seed.size() / 64) {
      LLVMFuzzerTestOneInput(seed.data(), cut);
      ++runs;
    }
    for (int k = 0; k < 200 && !seed.empty(); ++k) {
      auto copy = seed;
      for (int f = 0; f < 4; ++f) {
        state = state * 1664525u + 1013904223u;
        copy[(state >> 8) % copy.size()] ^= std::uint8_t(1u << (state & 7));
      }
      LLVMFuzzerTestOneInput(copy.data(), copy.size());
      ++runs;
    }
  }
  std::printf("%zu inputs replayed through %s\n", runs, kFuzzCorpusName);
  return 0;
}
