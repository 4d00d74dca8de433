#!/usr/bin/env bash
# Prints the bot's run hash for stages 1-10 with seeds 1-3: a change meant to leave behaviour alone
# leaves these three lines as they were.
# Usage: scripts/bot-hashes.sh [TORVANE] (default build/release/torvane)
set -euo pipefail
torvane=${1:-build/release/torvane}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for seed in 1 2 3; do
    "$torvane" --autoplay --headless --stage 1 --to 10 --seed "$seed" \
        --data-dir "$work/data$seed" --report-dir "$work/report$seed" >"$work/out$seed" 2>&1 &
done
wait
for seed in 1 2 3; do
    echo "seed $seed: $(grep -o 'run hash .*' "$work/out$seed" || echo 'no hash')"
done
