#!/usr/bin/env bash
# clang-tidy with the tree's .clang-tidy, in parallel, on the compile database of the tidy preset
# (configured, never built: build/tidy).
#   scripts/tidy.sh            every source file of the tree
#   scripts/tidy.sh --changed  the files the submission changed (see torvane_change_base in
#                              scripts/toolchain.sh); a changed header through a file that includes it
# Any finding fails the run. TORVANE_TIDY_JOBS sets the parallel runs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/toolchain.sh

cmake --preset tidy >/dev/null
# The replay file includes the generated build id header.
cmake --build build/tidy --target torvane_build_id >/dev/null

# run-clang-tidy takes regular expressions on the absolute paths of the database.
as_regex() { sed -e 's/[].[^$*+?(){}|\\]/\\&/g' -e 's|^|/|' -e 's/$/$/'; }

files=()
filter=()
if [ "${1:-}" = --changed ]; then
  headers=()
  while IFS= read -r f; do
    case "$f" in
      *.h | *.hpp)
        headers+=("$f")
        # A header is checked inside a file that includes it: its own .cpp, else the first includer.
        unit=${f%.*}.cpp
        [ -f "$unit" ] || unit=$(git grep -l -F "#include \"$f\"" -- '*.cpp' | head -1 || true)
        if [ -z "$unit" ]; then
          echo "tidy: $f is included by no source file; not checked"
          continue
        fi
        files+=("$unit")
        ;;
      *) files+=("$f") ;;
    esac
  done < <(torvane_source_files changed)
  if [ ${#files[@]} -eq 0 ]; then
    echo "tidy: no changed C++ files"
    exit 0
  fi
  mapfile -t files < <(printf '%s\n' "${files[@]}" | sort -u)
  echo "tidy: ${#files[@]} files: ${files[*]}"
  mapfile -t files < <(printf '%s\n' "${files[@]}" | as_regex)
  # Findings in headers count only in the changed ones.
  filter=(-header-filter "$(printf '%s\n' "${headers[@]}" | as_regex | paste -sd '|')")
  [ ${#headers[@]} -gt 0 ] || filter=(-header-filter '^$')
elif [ $# -gt 0 ]; then
  echo "usage: scripts/tidy.sh [--changed]" >&2
  exit 2
fi

run-clang-tidy -quiet "${filter[@]}" -p build/tidy -j "${TORVANE_TIDY_JOBS:-$(nproc)}" "${files[@]}"
