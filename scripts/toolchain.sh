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

# The commit a submission is measured against: $TORVANE_CI_BASE when set, else where HEAD left
# origin/main (when HEAD is not on it), else HEAD's first parent, which in a clean clone of main is
# the commit or merge that landed last.
torvane_change_base() {
  if [ -n "${TORVANE_CI_BASE:-}" ]; then
    git rev-parse --verify "$TORVANE_CI_BASE^{commit}"
    return
  fi
  local head base
  head=$(git rev-parse HEAD)
  if base=$(git merge-base HEAD origin/main 2>/dev/null) && [ "$base" != "$head" ]; then
    echo "$base"
  elif git rev-parse --verify --quiet HEAD~1 >/dev/null; then
    git rev-parse HEAD~1
  else
    # A single commit: everything in it is new.
    git hash-object -t tree /dev/null
  fi
}

# The C and C++ files of the tree (engine, game, content, app, tests, bench, fuzz); with "changed",
# only those the submission added or modified since torvane_change_base.
torvane_source_files() {
  local dirs=(engine game content app tests bench fuzz)
  local pats=() d e
  for d in "${dirs[@]}"; do
    for e in cpp cc cxx h hpp; do pats+=("$d/*.$e"); done
  done
  if [ "${1:-}" = changed ]; then
    git diff --name-only --diff-filter=d "$(torvane_change_base)" HEAD -- "${pats[@]}"
  else
    git ls-files -- "${pats[@]}"
  fi
}
