#!/bin/sh
# A newcomer's first session in a real window under a virtual X server: the game clicks its own
# buttons through the window's event queue (see --newcomer) and exits 0 once every step was
# reached. Usage: scripts/newcomer.sh GAME WORKDIR [PICTURES] [INPUT]
# INPUT keyboard or gamepad walks the same path by keys or a virtual gamepad alone, through the
# focus navigation. Exit 77 (skipped) without Xvfb.
set -u
game=$1
work=$2
pictures=${3:-$work/pictures}
input=${4:-}
# A key or a button at a time takes longer than pointing.
limit=120
[ -n "$input" ] && limit=200
# SDL drops a gamepad's events while its window lacks the focus, which a display without a
# window manager may not give it.
[ "$input" = gamepad ] && export SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS=1
if ! command -v Xvfb >/dev/null 2>&1; then
    echo "newcomer: Xvfb is not installed (package xvfb); skipping the windowed run"
    exit 77
fi
rm -rf "$work"
mkdir -p "$work/data" "$pictures"
# A display of our own. Xvfb picks a free number itself and writes it to fd 3: the key, pad and
# click paths start side by side, and numbers picked here by looking could be the same.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT INT TERM
display=
for _ in $(seq 40); do
    display=$(tr -dc 0-9 <"$work/display" 2>/dev/null || true)
    [ -n "$display" ] && [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.25
done
[ -n "$display" ] || { echo "newcomer: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
# The debug build's leak check leaves out the libraries the window loads.
LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(dirname "$0")/lsan.supp} DISPLAY=":$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy timeout "$limit" \
    "$game" --newcomer "$pictures" ${input:+--input "$input"} --developer --data-dir "$work/data" >"$work/run.log" 2>&1
status=$?
cat "$work/run.log"
expected="menu stage-list result"
[ -n "$input" ] && expected="$expected lab-focus"
for picture in $expected; do
    if [ ! -s "$pictures/$picture.png" ]; then
        echo "newcomer: no picture $picture.png"
        status=1
    fi
done
exit $status
