#!/usr/bin/env python3
"""Reads a store dumped by `torvane --save-dump` and prints one line:

    <gold> <worth> <gold+worth> <grant>

worth is the Gold price of everything the store owns: each bought weapon at the price of its
grade-1 row plus every grade above it, each stat and skill grade above 1 at its step price.
A purchase moves Gold into worth, so gold+worth changes only when Gold is earned; a stored
state whose sum is none of the run's earned totals holds a price without what it bought (or
the other way round). grant is "none" before the first-launch mark (the menu gives it before the
lab can be reached, and sets Gold rather than adding to what a first run banked), "ok" with it,
and "lost" when the mark is stored without its Gold.
"""
import json
import sys
import xml.etree.ElementTree as ET


def records(path):
    return [r.attrib for r in ET.parse(path).getroot().iter("record")]


def step_costs(path):
    return {r["name"]: [int(c) for c in r["cost"].split(",")] for r in records(path)}


def grade_worth(costs, grade):
    # The step up from grade g costs costs[g - 1].
    return sum(costs[: max(0, min(grade, len(costs) + 1) - 1)])


def main():
    tables, dump_path = sys.argv[1], sys.argv[2]
    with open(dump_path) as f:
        secure = json.load(f)["secure"]
    weapons = {r["code"]: r for r in records(f"{tables}/weapon.xml")}
    stats = step_costs(f"{tables}/upgrade.xml")
    skills = step_costs(f"{tables}/skill.xml")

    worth = 0
    for entry in json.loads(secure.get("WeaponInfo") or "[]"):
        row = weapons.get(entry["code"])
        if not entry["isHave"] or row is None:
            continue
        rating = int(row["rating"])
        worth += sum(int(r["cost"]) for r in weapons.values()
                     if r["name"] == row["name"] and int(r["rating"]) <= rating)
    for key, costs in (("UpgradeInfo", stats), ("SkillInfo", skills)):
        for entry in json.loads(secure.get(key) or "[]"):
            if entry["Name"] in costs:
                worth += grade_worth(costs[entry["Name"]], int(entry["Grade"]))

    gold = int(secure.get("EXP") or 0)
    grant = "none" if not secure.get("NewUser") else "lost" if "EXP" not in secure else "ok"
    print(gold, worth, gold + worth, grant)


if __name__ == "__main__":
    main()
