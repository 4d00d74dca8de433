#!/usr/bin/env python3
"""Prints the tables of content/BALANCE.md from the bot's reports.

Usage: scripts/balance-tables.py DIR
DIR holds the report folders scripts/balance-runs.sh makes: "chart" with seed 1 of every level in
one balance.csv, and <skill>-<seed> with one run each.
"""
import csv
import statistics
import sys
from collections import defaultdict
from pathlib import Path

SKILLS = ("novice", "average", "expert")


def load(folder):
    runs = defaultdict(list)  # skill -> [rows of one run]
    for run in sorted(Path(folder).iterdir()):
        report = run / "balance.csv"
        if not report.is_file():
            continue
        with open(report, newline="") as f:
            rows = list(csv.DictReader(f))
        skills = SKILLS if run.name == "chart" else (run.name.split("-")[0],)
        for skill in skills:
            runs[skill].append([r for r in rows if r["skill"] == skill])
    return runs


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    runs = load(sys.argv[1])
    missing = [s for s in SKILLS if not runs.get(s)]
    if missing:
        sys.exit(f"no reports for {', '.join(missing)} in {sys.argv[1]}")

    print("Deaths by 20 stages (deaths / plays over all seeds):\n")
    print("| stages | " + " | ".join(f"{s} deaths / plays" for s in SKILLS) + " |")
    print("|---|" + "---|" * len(SKILLS))
    for first in range(1, 101, 20):
        cells = []
        for s in SKILLS:
            plays = [r for run in runs[s] for r in run if first <= int(r["stage"]) < first + 20]
            deaths = sum(r["outcome"] == "died" for r in plays)
            cells.append(f"{deaths} / {len(plays)}")
        print(f"| {first}–{first + 19} | " + " | ".join(cells) + " |")

    print("\nCleared, per seed (stages 1-100 cleared at least once):")
    for s in SKILLS:
        cleared = [len({int(r["stage"]) for r in run if r["outcome"] == "cleared" and int(r["stage"]) <= 100})
                   for run in runs[s]]
        print(f"- {s}: {cleared}")

    print("\nEndless runs that end in a death (minutes):")
    for s in SKILLS:
        minutes = sorted(float(r["game_seconds"]) / 60 for run in runs[s] for r in run
                         if int(r["stage"]) == 101 and r["outcome"] == "died")
        if minutes:
            print(f"- {s}: median {statistics.median(minutes):.1f} ({minutes[0]:.1f}–{minutes[-1]:.1f}, "
                  f"{len(minutes)} runs)")
        else:
            print(f"- {s}: none")

    print("\n| stage | deaths N / A / E | kills N / A / E | damage taken N / A / E | Gold earned N / A / E |")
    print("|---:|:--:|:--:|:--:|:--:|")
    for stage in range(1, 101):
        deaths, kills, damage, gold = [], [], [], []
        for s in SKILLS:
            rows = [[r for r in run if int(r["stage"]) == stage] for run in runs[s]]
            deaths.append(sum(r["outcome"] == "died" for rs in rows for r in rs))
            seeds = len(rows)
            kills.append(round(sum(int(r["kills"]) for rs in rows for r in rs) / seeds))
            damage.append(round(sum(int(r["damage_taken"]) for rs in rows for r in rs) / seeds))
            gold.append(round(sum(int(r["gold_earned"]) for rs in rows for r in rs) / seeds))
        j = lambda v: " / ".join(str(x) for x in v)
        print(f"| {stage} | {j(deaths)} | {j(kills)} | {j(damage)} | {j(gold)} |")


if __name__ == "__main__":
    main()
