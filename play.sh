#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game.
# Extra arguments go to the game, e.g.: ./play.sh --headless --frames 600
set -euo pipefail
cd "$(dirname "$0")"
source scripts/install-deps.sh
torvane_install_deps
echo "torvane: configuring and building the release preset (build/release)..."
cmake --preset release >/dev/null
cmake --build --preset release --target torvane
echo "torvane: starting the game: build/release/torvane $*"
exec build/release/torvane "$@"
