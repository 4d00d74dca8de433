#!/usr/bin/env bash
# Installs the Debian packages Torvane needs to build, test and play, skipping what is present.
# Sourced by play.sh and test.sh; safe to run again and again.
set -euo pipefail

TORVANE_PACKAGES=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev clang-format clang-tidy
  libsdl2-dev libepoxy-dev libbullet-dev libpugixml-dev nlohmann-json3-dev libfmt-dev
  libstb-dev libglm-dev libssl-dev libgtest-dev libgmock-dev libbenchmark-dev librsvg2-dev libnotify-dev
  fonts-dejavu-core fonts-wqy-microhei
  openssl python3 xvfb xauth
)

torvane_install_deps() {
  if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
    echo "torvane: this script installs its dependencies with apt (Debian 12 or a derivative)." >&2
    echo "torvane: apt-get was not found. Install these packages by other means, then build with" >&2
    echo "torvane: 'cmake --preset release && cmake --build --preset release':" >&2
    echo "  ${TORVANE_PACKAGES[*]}" >&2
    exit 1
  fi
  local missing=()
  local p
  for p in "${TORVANE_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    echo "torvane: all required Debian packages are installed."
    return 0
  fi
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "torvane: missing packages (${missing[*]}) and no sudo to install them; run as root." >&2
      exit 1
    fi
    sudo=(sudo)
  fi
  echo "torvane: installing missing Debian packages: ${missing[*]}"
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}
