#!/usr/bin/env bash
# Compiler choice and sanitizer settings shared by play.sh and test.sh (sourced from the repository root).
set -euo pipefail

# The preset for a build type: its clang twin when $CXX names clang. A build folder keeps the
# compiler it was first configured with, so each compiler has its own folder.
torvane_preset() {
  case "$(basename "${CXX:-}")" in
    clang*) echo "$1-clang" ;;
    *) echo "$1" ;;
  esac
}

# Leak reports of debug runs leave out the libraries the window loads (GL driver, desktop bus).
torvane_sanitizer_env() {
  export LSAN_OPTIONS="suppressions='$PWD/scripts/lsan.supp'${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
}
