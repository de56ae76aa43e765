#!/usr/bin/env bash
# Builds everything (installing missing Debian packages, generating the
# content) and starts the overview. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/nowruz "$@"
