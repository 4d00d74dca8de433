#!/bin/sh
# Seeded random input into the game's real window (see --monkey), then the store it left read
# back with --save-dump. Exit 0 when neither found a fault; on a fault the seed and the last
# actions are printed.
# Usage: scripts/monkey.sh SEED ACTIONS [more torvane options, e.g. --size 320x180]
# TORVANE names the executable (default: build/release/torvane beside this script's folder).
set -u
if [ $# -lt 2 ]; then
    echo "usage: scripts/monkey.sh SEED ACTIONS [torvane options]" >&2
    exit 2
fi
seed=$1
actions=$2
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
game=${TORVANE:-$root/build/release/torvane}
work=$(mktemp -d -t torvane-monkey-XXXXXX) || exit 1
trap 'rm -rf "$work"' EXIT INT TERM
mkdir "$work/data" "$work/home" "$work/bin"
# The run touches nothing of the player's: its own store, home (shared pictures land there) and
# an address opener that opens nothing.
printf '#!/bin/sh\nexit 0\n' >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export HOME="$work/home" PATH="$work/bin:$PATH"
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_PICTURES_DIR TORVANE_DATA_DIR
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER=dummy
# The debug build's leak check leaves out the libraries the window loads.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp}"
start=$(date +%s)
"$game" --monkey "$seed" --actions "$actions" --data-dir "$work/data" "$@"
status=$?
end=$(date +%s)
echo "monkey: the run took $((end - start)) s and exited $status"
if ! "$game" --save-dump --data-dir "$work/data" >"$work/dump.json" 2>"$work/dump.err"; then
    echo "monkey: --save-dump cannot read the store the run left:" >&2
    cat "$work/dump.err" >&2
    status=1
fi
if [ "$status" -ne 0 ]; then
    echo "monkey: FAILED, seed $seed, $actions actions (scripts/monkey.sh $seed $actions $*)" >&2
    exit 1
fi
echo "monkey: passed, seed $seed, $actions actions, store read back"
