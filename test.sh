#!/usr/bin/env bash
# Installs what is missing, builds the debug preset (AddressSanitizer + UBSan) and runs every test.
# With CXX naming clang (CXX=clang++ ./test.sh) it builds and tests the debug-clang preset instead.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/install-deps.sh
source scripts/toolchain.sh
torvane_install_deps
preset=$(torvane_preset debug)
echo "torvane: configuring and building the $preset preset (build/$preset)..."
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
echo "torvane: running the tests through CTest..."
# Tests never open a window; keep SDL off any display the caller may have.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
torvane_sanitizer_env
ctest --preset "$preset" -j "$(nproc)"
