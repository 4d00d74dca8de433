#!/usr/bin/env bash
# clang-format with the tree's .clang-format.
#   scripts/format.sh --check [FILES...]  lists the files whose formatting differs and fails if any
#                                          does; without FILES, the files the submission changed
#                                          (see torvane_change_base in scripts/toolchain.sh)
#   scripts/format.sh --apply             formats every C/C++ file of the tree in place
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/toolchain.sh
CLANG_FORMAT=${CLANG_FORMAT:-clang-format}

mode=${1:-}
[ $# -gt 0 ] && shift
case "$mode" in
  --check)
    if [ $# -gt 0 ]; then files=("$@"); else mapfile -t files < <(torvane_source_files changed); fi
    differ=0
    for f in "${files[@]}"; do
      if ! "$CLANG_FORMAT" --style=file "$f" | diff -q "$f" - >/dev/null; then
        echo "format: $f differs from .clang-format (scripts/format.sh --apply, or clang-format -i $f)"
        differ=$((differ + 1))
      fi
    done
    echo "format: ${#files[@]} files checked, $differ differ"
    [ "$differ" -eq 0 ]
    ;;
  --apply)
    torvane_source_files | xargs -r -P "$(nproc)" -n 20 "$CLANG_FORMAT" --style=file -i
    ;;
  *)
    echo "usage: scripts/format.sh --check [FILES...] | --apply" >&2
    exit 2
    ;;
esac
