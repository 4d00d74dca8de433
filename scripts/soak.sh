#!/bin/sh
# The long check of a whole game: the bot plays stages 1-100 and 30 minutes of the endless mode
# in the debug build (address and undefined-behaviour checks on) and reads the store back after
# every stage. Fails on a sanitizer report, an error or fault the run prints, a failing exit, a
# hang (no output for 60 s of real time) or a run that does not end with its hash.
# Usage: scripts/soak.sh [--binary TORVANE] [--to B] [--endless-minutes M] [--skill S] [--seed N]
#                        [--input touch|keyboard|gamepad] [--work DIR]
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
torvane=$here/build/debug/torvane
to=100 endless=30 skill=average seed=1 input=touch work=
while [ $# -gt 0 ]; do
    case $1 in
        --binary) torvane=$2 ;;
        --to) to=$2 ;;
        --endless-minutes) endless=$2 ;;
        --skill) skill=$2 ;;
        --seed) seed=$2 ;;
        --input) input=$2 ;;
        --work) work=$2 ;;
        *) echo "soak: unknown option $1" >&2; exit 2 ;;
    esac
    shift 2
done
[ -x "$torvane" ] || { echo "soak: no executable at $torvane (build the debug build first)" >&2; exit 2; }
[ -n "$work" ] || work=$(mktemp -d)
rm -rf "$work/data"
mkdir -p "$work"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# One run of the bot on the soak's store, watched; fails the soak on what it finds.
soak_part() {
    part=$1
    shift
    out=$work/$part.stdout.log err=$work/$part.stderr.log
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$torvane" --autoplay --headless "$@" --skill "$skill" \
        --input "$input" --seed "$seed" --check-store --data-dir "$work/data" --report-dir "$work" >"$out" 2>"$err" &
    pid=$!
    # The watchdog: the run prints after every stage and every game minute.
    last=-1 quiet=0 hung=0
    while kill -0 "$pid" 2>/dev/null; do
        sleep 5
        size=$(cat "$out" "$err" 2>/dev/null | wc -c)
        if [ "$size" -eq "$last" ]; then quiet=$((quiet + 5)); else quiet=0; last=$size; fi
        if [ "$quiet" -ge 60 ]; then
            hung=1
            kill "$pid" 2>/dev/null
            break
        fi
    done
    wait "$pid"
    status=$?
    [ "$hung" -eq 0 ] || fail "$part: no progress for 60 s of real time"
    grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: " "$err" && fail "$part: a sanitizer report"
    grep -E "^torvane: " "$err" >"$work/$part.errors.log"
    [ -s "$work/$part.errors.log" ] && fail "$part: the run reported: $(head -n 3 "$work/$part.errors.log")"
    [ "$status" -eq 0 ] || fail "$part: exit status $status"
    tail -n 1 "$out" | grep -q "^torvane: run hash " || fail "$part: the run did not end with its hash"
    grep "^autoplay " "$out"
    tail -n 1 "$out"
}
fail() {
    echo "soak: FAIL: $*" >&2
    tail -n 20 "$err" >&2
    exit 1
}

soak_part stages --stage 1 --to "$to"
# The endless mode opens only after stage 100; the soak plays it on the same store either way.
if [ "$endless" != 0 ]; then soak_part endless --stage 101 --endless-minutes "$endless"; fi
echo "soak: passed; report in $work"
