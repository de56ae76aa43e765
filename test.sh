#!/usr/bin/env bash
# Builds everything and runs every test. `./test.sh asan` runs the suite
# under AddressSanitizer and UBSan instead of the release build.
set -euo pipefail
cd "$(dirname "$0")"
preset="${1:-release}"
tools/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
jobs="$(nproc)"
# GL tests each use two rasterizer threads; keep them from crowding the cores.
ctest --preset "$preset" -j "$jobs" --label-exclude gl
ctest --preset "$preset" -j "$(( (jobs + 1) / 2 ))" --label-regex gl --no-tests=ignore
