#!/usr/bin/env bash
# Kills bot runs that spend in the lab at random moments and checks that no killed game kept a
# price without what it bought, or the other way round.
#
#   scripts/kill-campaign.sh TRIALS [--binary B] [--stage A] [--to B] [--seed S] [--work DIR]
#
# A bot run is deterministic, so every trial plays the same game until its kill. The run is
# first played whole to learn its length, then stopped cleanly after every --grid frames: the
# store it leaves is a whole state, and the Gold it holds plus the price of everything it owns
# (scripts/store-value.py) is the Gold earned so far. Those sums are the run's earned totals.
# Each trial then plays the run on an empty store, is killed with SIGKILL after a random time
# within the run's length, and the store it left is dumped: its sum must be one of the earned
# totals (a purchase only moves Gold into what it bought), and the first-launch mark must not
# stand without its Gold. A store from before the mark (a first run banks its winnings before
# the menu's grant sets Gold) must own nothing. Exits 1 when any trial lost something.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
trials="${1:?usage: kill-campaign.sh TRIALS [--binary B] [--stage A] [--to B] [--seed S] [--work DIR]}"
shift
binary="$here/build/release/torvane"
from=1
to=8
seed=1
grid=1000
work=""
while [[ $# -gt 0 ]]; do
    case "$1" in
        --binary) binary="$2"; shift 2 ;;
        --stage) from="$2"; shift 2 ;;
        --to) to="$2"; shift 2 ;;
        --seed) seed="$2"; shift 2 ;;
        --grid) grid="$2"; shift 2 ;;
        --work) work="$2"; shift 2 ;;
        *) echo "kill-campaign: unknown option $1" >&2; exit 2 ;;
    esac
done
[[ -x "$binary" ]] || { echo "kill-campaign: no game at $binary (cmake --preset release && cmake --build --preset release --target torvane)" >&2; exit 2; }
if [[ -z "$work" ]]; then
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work/report"  # the bot's balance report goes there, not into the current folder

export TORVANE_CONTENT_DIR="${TORVANE_CONTENT_DIR:-$here/content}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
tables="$TORVANE_CONTENT_DIR/DataTable"
run=(--autoplay --headless --stage "$from" --to "$to" --seed "$seed" --report-dir "$work/report")

# The store of a data folder as "gold worth sum grant"; "none" without a store.
value() {
    [[ -e "$1/prefs.dat" ]] || { echo none; return; }
    "$binary" --save-dump --data-dir "$1" > "$1.json"
    "$here/scripts/store-value.py" "$tables" "$1.json"
}

# The whole run: its length in frames, and in real time the shortest of three plays (a busy
# machine slows some, and kills timed past the end test nothing).
seconds=""
for _ in 1 2 3; do
    rm -rf "$work/ref" && mkdir -p "$work/ref"
    start=$(date +%s.%N)
    "$binary" "${run[@]}" --data-dir "$work/ref" > "$work/ref.out" 2> "$work/ref.err" ||
        { echo "kill-campaign: the whole run failed:" >&2; tail -5 "$work/ref.err" >&2; exit 1; }
    took=$(echo "$(date +%s.%N) - $start" | bc)
    if [[ -z "$seconds" ]] || (( $(echo "$took < $seconds" | bc) )); then seconds=$took; fi
done
frames=$(sed -n 's/.*run hash [0-9a-f]* (\([0-9]*\) frames).*/\1/p' "$work/ref.out")
[[ -n "$frames" ]] || { echo "kill-campaign: the whole run gave no hash" >&2; exit 1; }
echo "kill-campaign: stages $from-$to, seed $seed: $frames frames in ${seconds} s"

# The earned totals, from the run stopped cleanly along the way.
: > "$work/totals"
echo 0 >> "$work/totals"
for ((f = grid; f < frames + grid; f += grid)); do
    rm -rf "$work/at" && mkdir -p "$work/at"
    "$binary" "${run[@]}" --frames "$f" --data-dir "$work/at" > /dev/null 2>&1
    read -r _ _ sum _ <<< "$(value "$work/at")"
    echo "$sum" >> "$work/totals"
done
read -r _ _ sum _ <<< "$(value "$work/ref")"
echo "$sum" >> "$work/totals"
sort -nu -o "$work/totals" "$work/totals"
echo "kill-campaign: earned totals: $(tr '\n' ' ' < "$work/totals")"

lost=0 nostore=0 finished=0
for ((t = 1; t <= trials; ++t)); do
    d="$work/trial"
    rm -rf "$d" "$d.json" && mkdir -p "$d"
    delay=$(awk -v s="$seconds" -v r=$((RANDOM * 32768 + RANDOM)) 'BEGIN { printf "%.3f", r / 1073741824 * s }')
    "$binary" "${run[@]}" --data-dir "$d" > /dev/null 2>&1 &
    pid=$!
    sleep "$delay"
    if kill -KILL "$pid" 2> /dev/null; then how=killed; else how=finished; finished=$((finished + 1)); fi
    wait "$pid" 2> /dev/null || true
    v="$(value "$d")"
    verdict=ok
    if [[ "$v" == none ]]; then
        nostore=$((nostore + 1))
    else
        read -r gold worth sum grant <<< "$v"
        v="gold $gold, owned worth $worth"
        if [[ "$grant" == none ]]; then
            # Before the menu's first visit: nothing can have been bought yet.
            if [[ "$worth" != 0 ]]; then verdict="LOST (owns $worth before the lab was open)"; fi
        elif [[ "$grant" == lost ]]; then
            verdict="LOST (the first-launch Gold)"
        elif ! grep -qx "$sum" "$work/totals"; then
            verdict="LOST ($sum is no earned total)"
        fi
        if [[ "$verdict" != ok ]]; then
            lost=$((lost + 1))
            cp "$d.json" "$work/lost-$t.json"
        fi
    fi
    echo "trial $t: $how after $delay s: $v: $verdict"
done
echo "kill-campaign: $trials trials, $lost lost purchases ($nostore before any store, $finished ran to the end)"
[[ $lost -eq 0 ]]
