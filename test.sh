#!/usr/bin/env bash
# Installs what is missing, builds the debug preset (AddressSanitizer + UBSan) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/install-deps.sh
torvane_install_deps
echo "torvane: configuring and building the debug preset (build/debug)..."
cmake --preset debug >/dev/null
cmake --build --preset debug
echo "torvane: running the tests through CTest..."
# Tests never open a window; keep SDL off any display the caller may have.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --preset debug -j "$(nproc)"
