#!/bin/sh
# Plays the bot's balance runs: stages 1-100 and 30 minutes of the endless stage at each skill level
# for seeds 1-5, each on a fresh store. Seed 1 of the three levels plays one after another into
# OUT/chart, whose balance.svg is content/balance.svg; seeds 2-5 play two at a time into
# OUT/<skill>-<seed>. scripts/balance-tables.py OUT then prints the tables of content/BALANCE.md.
# Usage: scripts/balance-runs.sh GAME OUT
set -eu
game=$1
out=$2
mkdir -p "$out"
run() {  # skill seed report-folder
    echo "balance: $1 seed $2 into $3"
    mkdir -p "$3"
    rm -rf "$3/data-$1"
    "$game" --autoplay --headless --skill "$1" --seed "$2" --endless-minutes 30 \
        --data-dir "$3/data-$1" --report-dir "$3" >"$3/run-$1-$2.log" 2>&1
}
rm -rf "$out/chart"
(for skill in novice average expert; do run "$skill" 1 "$out/chart"; done) &
chart=$!
lane() {  # every other run of seeds 2-5
    i=0
    for skill in novice average expert; do
        for seed in 2 3 4 5; do
            if [ $((i % 2)) -eq "$1" ]; then rm -rf "$out/$skill-$seed"; run "$skill" "$seed" "$out/$skill-$seed"; fi
            i=$((i + 1))
        done
    done
}
lane 0 &
a=$!
lane 1 &
b=$!
status=0
for p in $chart $a $b; do wait "$p" || status=1; done
grep -h "^autoplay " "$out"/*/run-*.log || true
exit $status
