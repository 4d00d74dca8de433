#!/bin/sh
# Autoplay's refusals: a bad command line gets the usage line (exit 2); a replay that is cut
# short, edited or from another build is refused with a clear message (exit 1), never played;
# a report folder that is not there yet is made.
# Usage: autoplay_cli.sh TORVANE WORK_FOLDER
set -u
torvane=$1 dir=$2
rm -rf "$dir"
mkdir -p "$dir"
out=$dir/out
fail() {
    echo "FAIL: $*" >&2
    cat "$out" >&2
    exit 1
}
run() {
    timeout 120 "$@" >"$out" 2>&1
    status=$?
}
expect() {
    [ "$status" -eq "$1" ] || fail "$3: exit status $status, not $1"
    grep -qF -- "$2" "$out" || fail "$3: the output lacks \"$2\""
}

run "$torvane" --autoplay --headless --stage 0
expect 2 "usage: torvane --autoplay" "--stage 0"
run "$torvane" --autoplay --headless --stage 5 --to 4
expect 2 "usage: torvane --autoplay" "--to below --stage"
run "$torvane" --autoplay --headless --skill godlike
expect 2 "usage: torvane --autoplay" "unknown skill"
run "$torvane" --headless --skill expert
expect 2 "usage: torvane --autoplay" "--skill without --autoplay"
# The same limits a replay's header is held to.
run "$torvane" --autoplay --headless --stage 101 --to 50
expect 2 "a run wants stages A to B with 1 <= A <= B <= 100, or stage 101 alone, not 101 to 50" "--to after --stage 101"
run "$torvane" --autoplay --headless --endless-minutes nan
expect 2 "--endless-minutes wants minutes from 0 to 1440, not \"nan\"" "endless nan"
run "$torvane" --autoplay --headless --clock 2026-13-01T12:00:00
expect 2 "the clock wants \"yyyy-MM-ddTHH:mm:ss\", not \"2026-13-01T12:00:00\"" "bad clock"
run "$torvane" --autoplay --headless --input joystick
expect 2 "usage: torvane --autoplay" "unknown device"
# A recording holds touches only; a keyboard or gamepad run is refused rather than replayed wrong.
run "$torvane" --autoplay --headless --input gamepad --record "$dir/pad.rep"
expect 2 "usage: torvane --autoplay" "--record with --input gamepad"

# A short recording, then three ways of spoiling it.
run "$torvane" --autoplay --headless --stage 1 --to 1 --frames 900 --record "$dir/run.rep" \
    --data-dir "$dir/a" --report-dir "$dir"
expect 0 "run hash" "recording"
recorded=$(tail -n 1 "$out")
run "$torvane" --replay "$dir/run.rep" --headless --data-dir "$dir/b"
expect 0 "run hash" "replay"
[ "$(tail -n 1 "$out")" = "$recorded" ] || fail "the replay ended elsewhere: $(tail -n 1 "$out") against $recorded"

head -c 20000 "$dir/run.rep" >"$dir/cut.rep"
run "$torvane" --replay "$dir/cut.rep" --headless --data-dir "$dir/c"
expect 1 "is refused: it has no checksum line" "cut short"
# One frame's stick push, changed in place.
awk 'NR == 500 { $1 = ($1 == "0x1p+0" ? "0x0p+0" : "0x1p+0") } { print }' "$dir/run.rep" >"$dir/edited.rep"
cmp -s "$dir/run.rep" "$dir/edited.rep" && fail "the edit did not change the file"
run "$torvane" --replay "$dir/edited.rep" --headless --data-dir "$dir/d"
expect 1 "checksum does not match" "edited"
grep -q "run hash" "$out" && fail "an edited replay was played"
run "$torvane" --replay "$dir/missing.rep" --headless --data-dir "$dir/e"
expect 1 "cannot read the replay $dir/missing.rep: there is no such file" "missing"

run "$torvane" --autoplay --headless --stage 1 --to 1 --frames 60 --data-dir "$dir/f" --report-dir "$dir/new/report"
expect 0 "run hash" "a new report folder"
[ -s "$dir/new/report/balance.csv" ] && [ -s "$dir/new/report/balance.svg" ] || fail "no report in the new folder"
echo "autoplay refusals: all as they should be"
