#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game.
# Extra arguments go to the game, e.g.: ./play.sh --headless --frames 600
# With CXX naming clang (CXX=clang++ ./play.sh) it builds the release-clang preset instead.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/install-deps.sh
source scripts/toolchain.sh
torvane_install_deps
preset=$(torvane_preset release)
echo "torvane: configuring and building the $preset preset (build/$preset)..."
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target torvane
torvane_sanitizer_env  # only a sanitizer build reads it
echo "torvane: starting the game: build/$preset/torvane $*"
exec "build/$preset/torvane" "$@"
