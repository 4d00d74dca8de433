#!/usr/bin/env python3
"""Writes the monsters' animator controllers (content/anim/monsters/<template>.json).

Every monster runs the same state machine; the clips pose each body family's bones. Bones are
only ever rotated; the "Model" node (the scaled body under the monster's root) alone is moved,
so one clip fits every rig of a family whatever its proportions. Run from the repository root.
"""
import json
import os

PARAMS = [("DirectionX", "float"), ("Move", "float"), ("Attacking", "float"), ("StateDie", "float"),
          ("Reset", "trigger"), ("ReqHit", "trigger"), ("ReqShortGroggy", "trigger"), ("ReqHitGroggy", "trigger"),
          ("ReqShieldUp", "trigger"), ("ReqDie", "trigger"), ("ReqAttack", "trigger"), ("ReqMove", "trigger"),
          ("ReqStop", "trigger"), ("ReqStopLv", "trigger")]

ALIVE = ["Idle", "Walk", "AttackReady", "Attack", "Hit", "ShortGroggy", "HitGroggy", "ShieldUp", "Stop"]
DEATHS = [("DieHead", "less", 0.5, None), ("DieBody", "greater", 0.5, ("less", 1.5)), ("DieExplode", "greater", 1.5, None)]


class Clip:
    def __init__(self, name, length, loop=False):
        self.name, self.length, self.loop = name, length, loop
        self.bones, self.curves, self.events = {}, [], []
        self.move = [[0, 0], [length, 0]]
        self.attacking = [[0, 0], [length, 0]]

    def rot(self, path, *keys):  # keys: (time, x, y, z)
        self.bones.setdefault(path, {})["rotation"] = [[round(v, 3) for v in k] for k in keys]
        return self

    def pos(self, path, *keys):
        self.bones.setdefault(path, {})["position"] = [[round(v, 3) for v in k] for k in keys]
        return self

    def curve(self, path, prop, *keys):
        self.curves.append({"path": path, "property": prop, "keys": [list(k) for k in keys]})
        return self

    def event(self, time, function, **arg):
        e = {"time": round(time, 3), "function": function}
        e.update(arg)
        self.events.append(e)
        return self

    def json(self):
        j = {"length": self.length, "loop": self.loop,
             "curves": [{"property": "Move", "keys": self.move}, {"property": "Attacking", "keys": self.attacking}]
             + self.curves}
        j["bones"] = [dict(path=p, **b) for p, b in self.bones.items()]
        if self.events:
            j["events"] = sorted(self.events, key=lambda e: e["time"])
        return j


def cycle(length, a, b):
    """Keys swinging between pose a and pose b and back over one loop."""
    return [(0,) + a, (length / 2,) + b, (length,) + a]


# ---- shared timing of every family --------------------------------------------------------

def common(c, family):
    """Sounds and the calls back into the monster, at the same frames for every family."""
    n = c.name
    if n == "Attack":
        strike = family["strike"]
        c.attacking = [[0, 0.2], [strike * 0.6, 1], [strike + 0.15, 1], [c.length, 0]]
        c.event(strike, "Attack", string=family["attackKind"]).event(strike, "PlaySound", string="Attack")
        if family["throws"]:
            c.event(strike, "HideObject", int=1).event(c.length * 0.9, "ShowObject", int=1)
    elif n == "AttackReady":
        # The warning before a heavy blow; it may still turn (below 1) but starts no other attack.
        c.attacking = [[0, 0.5], [c.length, 0.5]]
        c.event(0, "ShowObject", int=0).event(c.length * 0.85, "OnAttackIndicatorFinished")
        c.event(c.length * 0.9, "HideObject", int=0)
    elif n in ("Hit", "ShortGroggy", "HitGroggy"):
        c.event(0, "PlaySound", string="Hit").event(0.05, "Hit")
    elif n == "ShieldUp":
        c.event(c.length * 0.6, "ShieldUp")
    elif n.startswith("Die"):
        c.event(0, "PlaySound", string="Die").event(c.length - 0.3, "DieEnd").event(c.length, "Hide")
    elif n == "Walk":
        c.move = [[0, 1], [c.length, 1]]
    elif n == "Spawn":
        c.event(0.05, "PlayEffect", string="SpawnDust")
    elif n == "StopLv01":
        c.event(c.length * 0.9, "ReqStop")
    elif n == "StopLv02":
        c.event(0.05, "StopPlay")


def sink(c, start):
    """A corpse sinks into the ground before it is hidden."""
    c.pos("Model", (0, 0, 0, 0), (start, 0, 0, 0), (c.length, 0, -1.2, 0))
    return c


# ---- spiders: a body, a head and eight two-part legs -----------------------------------------

SPIDER_YAW = [40, 14, -14, -40]  # front to back, left side; the right mirrors it


def spider_legs(c, keyset):
    """keyset(i, side) -> list of (t, yaw offset, lift, knee) keys; side +1 right, -1 left."""
    for i in range(4):
        for side, s in (("R", 1), ("L", -1)):
            base = -SPIDER_YAW[i] * s
            keys = keyset(i, s)
            c.rot(f"Model/Body/Leg{side}{i + 1}", *[(t, 0, base + y * s, lift * s) for t, y, lift, _ in keys])
            c.rot(f"Model/Body/Leg{side}{i + 1}/Knee{side}{i + 1}", *[(t, 0, 0, -knee * s) for t, _, _, knee in keys])


def spider_clips(blow):
    L = 0.6
    still = lambda i, s: [(0, 0, 0, 0)]
    clips = []
    c = Clip("Spawn", 1.0)
    c.pos("Model", (0, 0, -0.9, 0), (0.7, 0, 0.1, 0), (1.0, 0, 0, 0))
    spider_legs(c, lambda i, s: [(0, 0, 50, 40), (0.7, 0, 20, 10), (1.0, 0, 0, 0)])
    clips.append(c)
    c = Clip("Idle", 1.6, loop=True)
    c.pos("Model", (0, 0, 0, 0), (0.8, 0, -0.03, 0), (1.6, 0, 0, 0))
    spider_legs(c, lambda i, s: [(0, 0, 0, 0), (0.8, 0, 4, 4), (1.6, 0, 0, 0)])
    clips.append(c)
    c = Clip("Walk", L, loop=True)
    c.pos("Model", (0, 0, 0, 0), (L / 4, 0, 0.04, 0), (L / 2, 0, 0, 0), (3 * L / 4, 0, 0.04, 0), (L, 0, 0, 0))
    # Alternating sets of four: one steps forward lifted while the other pushes back on the ground.
    def walk(i, s):
        a = (i + (0 if s > 0 else 1)) % 2 == 0
        up, down = (0, -18, 25, 15), (L / 2, 18, 0, 0)
        k1, k2 = (up, down) if a else ((0, 18, 0, 0), (L / 2, -18, 25, 15))
        return [k1, k2, (L,) + k1[1:]]
    spider_legs(c, walk)
    c.rot("Model/Body/Abdomen", *cycle(L, (0, -4, 0), (0, 4, 0)))
    clips.append(c)
    c = Clip("AttackReady", 1.0)
    clips.append(c)
    if blow:
        # Swells up, then bursts at the strike frame.
        c = Clip("Attack", 0.9)
        c.curve("Model/Body/Abdomen", "localScale.x", (0, 1), (0.7, 1.6), (0.9, 1.7))
        c.curve("Model/Body/Abdomen", "localScale.y", (0, 1), (0.7, 1.6), (0.9, 1.7))
        c.curve("Model/Body/Abdomen", "localScale.z", (0, 1), (0.7, 1.6), (0.9, 1.7))
        spider_legs(c, lambda i, s: [(0, 0, 0, 0), (0.7, 0, -15, -10)])
        c.pos("Model", (0, 0, 0, 0), (0.7, 0, -0.12, 0))
    else:
        # Rears up on the back legs and stabs down with the front pair and fangs.
        c = Clip("Attack", 0.9)
        c.rot("Model/Body", (0, 0, 0, 0), (0.35, -28, 0, 0), (0.5, 12, 0, 0), (0.9, 0, 0, 0))
        spider_legs(c, lambda i, s: [(0, 0, 0, 0), (0.35, -20 if i == 0 else 0, 60 if i == 0 else 0, 50 if i == 0 else 0),
                                      (0.5, 10 if i == 0 else 0, -10 if i == 0 else 0, 0), (0.9, 0, 0, 0)])
        c.rot("Model/Body/Head/Fangs", (0, 0, 0, 0), (0.35, -35, 0, 0), (0.5, 30, 0, 0), (0.9, 0, 0, 0))
    clips.append(c)
    c = Clip("Hit", 0.35)
    c.rot("Model/Body", (0, 0, 0, 0), (0.08, -14, 0, 6), (0.35, 0, 0, 0))
    clips.append(c)
    c = Clip("ShortGroggy", 0.7)
    c.pos("Model", (0, 0, 0, 0), (0.15, 0, 0.05, -0.3), (0.7, 0, 0, 0))
    c.rot("Model/Body", (0, 0, 0, 0), (0.15, -20, 0, -10), (0.4, 6, 0, 8), (0.7, 0, 0, 0))
    clips.append(c)
    c = Clip("HitGroggy", 1.6)
    c.pos("Model", (0, 0, 0, 0), (0.2, 0, -0.2, 0), (1.4, 0, -0.2, 0), (1.6, 0, 0, 0))
    spider_legs(c, lambda i, s: [(0, 0, 0, 0), (0.2, 0, -25, -20), (1.4, 0, -25, -20), (1.6, 0, 0, 0)])
    clips.append(c)
    c = Clip("ShieldUp", 0.8)
    clips.append(c)
    c = sink(Clip("DieHead", 1.6), 0.9)
    c.rot("Model/Body", (0, 0, 0, 0), (0.3, -25, 0, 0), (0.6, 8, 0, 0))
    spider_legs(c, lambda i, s: [(0, 0, 0, 0), (0.5, 0, -45, -70)])
    clips.append(c)
    c = sink(Clip("DieBody", 1.6), 0.9)
    c.rot("Model/Body", (0, 0, 0, 0), (0.5, 0, 0, 25))
    spider_legs(c, lambda i, s: [(0, 0, 0, 0), (0.5, 0, 10, -60)])
    clips.append(c)
    c = Clip("DieExplode", 1.4)
    c.pos("Model", (0, 0, 0, 0), (0.3, 0, 1.0, -1.2), (0.6, 0, 0.1, -2.0), (0.9, 0, 0, -2.1), (1.4, 0, -1.0, -2.1))
    c.rot("Model", (0, 0, 0, 0), (0.3, -90, 0, 0), (0.6, -180, 0, 0))
    spider_legs(c, lambda i, s: [(0, 0, 0, 0), (0.4, 0, -30, -80)])
    clips.append(c)
    c = Clip("Stop", 1.5)
    spider_legs(c, lambda i, s: [(0, 0, 0, 0), (0.75, 6, 6, 4), (1.5, 0, 0, 0)])
    clips.append(c)
    c = Clip("StopLv01", 0.4)
    clips.append(c)
    c = Clip("StopLv02", 1.0)
    c.rot("Model/Body", (0, 0, 0, 0), (0.5, -15, 0, 0))
    spider_legs(c, lambda i, s: [(0, 0, 0, 0), (0.5, 0, 30 if i == 0 else 0, 30 if i == 0 else 0)])
    clips.append(c)
    return clips


# ---- wolf: four legs of two parts, a neck, a head with a jaw, a tail -------------------------

def wolf_clips():
    L = 0.5
    clips = []
    legs = ["Model/Body/LegFL", "Model/Body/LegFR", "Model/Body/LegBL", "Model/Body/LegBR"]
    shins = [f"{p}/Shin{p[-2:]}" for p in legs]

    def pose(c, t_keys):
        """t_keys: list of (t, [four leg pitches], [four shin pitches])."""
        for k in range(4):
            c.rot(legs[k], *[(t, a[k], 0, 0) for t, a, _ in t_keys])
            c.rot(shins[k], *[(t, b[k], 0, 0) for t, _, b in t_keys])

    c = Clip("Spawn", 1.0)
    c.pos("Model", (0, 0, -0.9, 0.3), (0.7, 0, 0.1, 0), (1.0, 0, 0, 0))
    c.rot("Model/Body", (0, -35, 0, 0), (0.7, -10, 0, 0), (1.0, 0, 0, 0))
    pose(c, [(0, [-40, -40, 30, 30], [30, 30, -20, -20]), (1.0, [0] * 4, [0] * 4)])
    clips.append(c)
    c = Clip("Idle", 1.6, loop=True)
    c.rot("Model/Body/Tail", *cycle(1.6, (-30, -12, 0), (-30, 12, 0)))
    c.rot("Model/Body/Neck", *cycle(1.6, (0, 0, 0), (6, 0, 0)))
    clips.append(c)
    c = Clip("Walk", L, loop=True)
    # A gallop: front and back pairs reach and gather in turn, the back arching with them.
    pose(c, [(0, [-38, -26, 34, 22], [20, 14, -30, -20]), (L / 2, [30, 40, -34, -26], [-6, -10, 10, 14]),
             (L, [-38, -26, 34, 22], [20, 14, -30, -20])])
    c.rot("Model/Body", *cycle(L, (-5, 0, 0), (5, 0, 0)))
    c.pos("Model", (0, 0, 0, 0), (L / 4, 0, 0.08, 0), (L / 2, 0, 0, 0), (3 * L / 4, 0, 0.08, 0), (L, 0, 0, 0))
    c.rot("Model/Body/Tail", *cycle(L, (-20, 0, 0), (-10, 0, 0)))
    clips.append(c)
    c = Clip("AttackReady", 1.0)
    clips.append(c)
    c = Clip("Attack", 0.8)
    # Crouches, leaps forward with the jaw open and snaps it shut at the bite.
    c.pos("Model", (0, 0, 0, 0), (0.25, 0, -0.12, -0.1), (0.4, 0, 0.2, 0.5), (0.8, 0, 0, 0))
    c.rot("Model/Body", (0, 0, 0, 0), (0.25, 10, 0, 0), (0.4, -12, 0, 0), (0.8, 0, 0, 0))
    c.rot("Model/Body/Neck/Head/Jaw", (0, 0, 0, 0), (0.3, 40, 0, 0), (0.42, 0, 0, 0))
    pose(c, [(0, [0] * 4, [0] * 4), (0.25, [20, 20, -20, -20], [10, 10, -20, -20]),
             (0.4, [-60, -60, 40, 40], [0] * 4), (0.8, [0] * 4, [0] * 4)])
    clips.append(c)
    c = Clip("Hit", 0.35)
    c.rot("Model/Body", (0, 0, 0, 0), (0.08, 8, 0, 10), (0.35, 0, 0, 0))
    c.rot("Model/Body/Neck", (0, 0, 0, 0), (0.08, -25, 15, 0), (0.35, 0, 0, 0))
    clips.append(c)
    c = Clip("ShortGroggy", 0.7)
    c.pos("Model", (0, 0, 0, 0), (0.15, 0, 0, -0.35), (0.7, 0, 0, 0))
    c.rot("Model/Body", (0, 0, 0, 0), (0.15, -15, 0, 0), (0.7, 0, 0, 0))
    pose(c, [(0, [0] * 4, [0] * 4), (0.15, [-30, -30, 20, 20], [0] * 4), (0.7, [0] * 4, [0] * 4)])
    clips.append(c)
    c = Clip("HitGroggy", 1.6)
    c.pos("Model", (0, 0, 0, 0), (0.3, 0, -0.3, 0), (1.3, 0, -0.3, 0), (1.6, 0, 0, 0))
    pose(c, [(0, [0] * 4, [0] * 4), (0.3, [-50, -50, 50, 50], [80, 80, -80, -80]),
             (1.3, [-50, -50, 50, 50], [80, 80, -80, -80]), (1.6, [0] * 4, [0] * 4)])
    c.rot("Model/Body/Neck", (0, 0, 0, 0), (0.3, 30, 0, 0), (1.3, 30, 0, 0), (1.6, 0, 0, 0))
    clips.append(c)
    c = Clip("ShieldUp", 1.0)
    c.rot("Model/Body/Neck", (0, 0, 0, 0), (0.5, -35, 0, 0), (1.0, 0, 0, 0))
    c.rot("Model/Body/Neck/Head/Jaw", (0, 0, 0, 0), (0.5, 30, 0, 0), (1.0, 0, 0, 0))
    clips.append(c)
    for name, roll, back in (("DieHead", 90, 0.0), ("DieBody", -90, 0.0), ("DieExplode", 90, -2.0)):
        c = sink(Clip(name, 1.8), 1.1) if back == 0 else Clip(name, 1.8)
        if back:
            c.pos("Model", (0, 0, 0, 0), (0.3, 0, 0.9, back * 0.6), (0.6, 0, 0.1, back), (1.1, 0, 0.1, back),
                  (1.8, 0, -1.1, back))
        c.rot("Model", (0, 0, 0, 0), (0.5, 0, 0, roll))
        pose(c, [(0, [0] * 4, [0] * 4), (0.5, [-30, -50, 30, 40], [40, 20, -30, -10])])
        c.rot("Model/Body/Neck", (0, 0, 0, 0), (0.5, 20 if name == "DieHead" else -10, 0, 0))
        clips.append(c)
    c = Clip("Stop", 1.5)
    c.rot("Model/Body/Neck", (0, 0, 0, 0), (0.5, -10, -25, 0), (1.0, -10, 25, 0), (1.5, 0, 0, 0))
    clips.append(c)
    c = Clip("StopLv01", 0.4)
    clips.append(c)
    c = Clip("StopLv02", 1.0)
    c.rot("Model/Body/Neck", (0, 0, 0, 0), (0.5, -40, 0, 0))
    c.rot("Model/Body/Neck/Head/Jaw", (0, 0, 0, 0), (0.5, 25, 0, 0))
    clips.append(c)
    return clips


# ---- bird: a heavy ground bird with two wings, two legs, a neck and a tail ------------------

def bird_clips():
    L = 0.5
    clips = []

    def wings(c, keys):  # (t, lift, fold)
        c.rot("Model/Body/WingL", *[(t, 0, 0, -lift) for t, lift, _ in keys])
        c.rot("Model/Body/WingR", *[(t, 0, 0, lift) for t, lift, _ in keys])
        c.rot("Model/Body/WingL/WingTipL", *[(t, 0, 0, -fold) for t, _, fold in keys])
        c.rot("Model/Body/WingR/WingTipR", *[(t, 0, 0, fold) for t, _, fold in keys])

    def legs(c, keys):  # (t, left pitch, right pitch, left shin, right shin)
        c.rot("Model/Body/LegL", *[(t, a, 0, 0) for t, a, _, _, _ in keys])
        c.rot("Model/Body/LegR", *[(t, b, 0, 0) for t, _, b, _, _ in keys])
        c.rot("Model/Body/LegL/ShinL", *[(t, x, 0, 0) for t, _, _, x, _ in keys])
        c.rot("Model/Body/LegR/ShinR", *[(t, y, 0, 0) for t, _, _, _, y in keys])

    c = Clip("Spawn", 1.0)
    c.pos("Model", (0, 0, -1.3, 0), (0.6, 0, 0.15, 0), (1.0, 0, 0, 0))
    wings(c, [(0, 70, 40), (0.3, -10, 0), (0.6, 70, 40), (1.0, 0, 0)])
    clips.append(c)
    c = Clip("Idle", 1.4, loop=True)
    c.rot("Model/Body/Neck", *cycle(1.4, (0, 0, 0), (12, 0, 0)))
    clips.append(c)
    c = Clip("Walk", L, loop=True)
    # Hops forward on both feet, flapping once per hop.
    c.pos("Model", (0, 0, 0, 0), (L * 0.5, 0, 0.35, 0), (L, 0, 0, 0))
    legs(c, [(0, -10, -10, 30, 30), (L * 0.5, 25, 25, -10, -10), (L, -10, -10, 30, 30)])
    wings(c, [(0, 10, 10), (L * 0.25, 75, 30), (L * 0.6, -15, -10), (L, 10, 10)])
    c.rot("Model/Body/Neck", *cycle(L, (-10, 0, 0), (15, 0, 0)))
    c.rot("Model/Body/Tail", *cycle(L, (10, 0, 0), (-15, 0, 0)))
    clips.append(c)
    c = Clip("AttackReady", 1.0)
    clips.append(c)
    c = Clip("Attack", 0.8)
    # Wings spread, the neck draws back and pecks.
    wings(c, [(0, 0, 0), (0.3, 60, 20), (0.45, 20, 0), (0.8, 0, 0)])
    c.rot("Model/Body/Neck", (0, 0, 0, 0), (0.3, -35, 0, 0), (0.45, 60, 0, 0), (0.8, 0, 0, 0))
    c.rot("Model/Body", (0, 0, 0, 0), (0.3, -10, 0, 0), (0.45, 15, 0, 0), (0.8, 0, 0, 0))
    clips.append(c)
    c = Clip("Hit", 0.35)
    c.rot("Model/Body", (0, 0, 0, 0), (0.08, -15, 0, 8), (0.35, 0, 0, 0))
    wings(c, [(0, 0, 0), (0.08, 40, 30), (0.35, 0, 0)])
    clips.append(c)
    c = Clip("ShortGroggy", 0.7)
    c.pos("Model", (0, 0, 0, 0), (0.2, 0, 0.15, -0.4), (0.4, 0, 0, -0.45), (0.7, 0, 0, 0))
    wings(c, [(0, 0, 0), (0.2, 80, 40), (0.4, -10, 0), (0.7, 0, 0)])
    clips.append(c)
    c = Clip("HitGroggy", 1.6)
    c.pos("Model", (0, 0, 0, 0), (0.3, 0, -0.35, 0), (1.3, 0, -0.35, 0), (1.6, 0, 0, 0))
    legs(c, [(0, 0, 0, 0, 0), (0.3, -40, -40, 80, 80), (1.3, -40, -40, 80, 80), (1.6, 0, 0, 0, 0)])
    wings(c, [(0, 0, 0), (0.3, -30, -20), (1.3, -30, -20), (1.6, 0, 0)])
    c.rot("Model/Body/Neck", (0, 0, 0, 0), (0.3, 50, 0, 0), (1.3, 50, 0, 0), (1.6, 0, 0, 0))
    clips.append(c)
    c = Clip("ShieldUp", 0.8)
    wings(c, [(0, 0, 0), (0.4, 85, 45), (0.8, 0, 0)])
    clips.append(c)
    for name, pitch, back in (("DieHead", -90, 0.0), ("DieBody", 90, 0.0), ("DieExplode", -100, -2.2)):
        c = sink(Clip(name, 1.8), 1.1) if back == 0 else Clip(name, 1.8)
        if back:
            c.pos("Model", (0, 0, 0, 0), (0.3, 0, 1.0, back * 0.6), (0.6, 0, 0.1, back), (1.1, 0, 0.1, back),
                  (1.8, 0, -1.2, back))
        c.rot("Model", (0, 0, 0, 0), (0.55, pitch, 0, 0))
        wings(c, [(0, 0, 0), (0.3, 60, 30), (0.55, -20, 10)])
        c.rot("Model/Body/Neck", (0, 0, 0, 0), (0.55, 70, 0, 0))
        clips.append(c)
    c = Clip("Stop", 1.5)
    c.rot("Model/Body/Neck", (0, 0, 0, 0), (0.5, 0, -30, 0), (1.0, 0, 30, 0), (1.5, 0, 0, 0))
    clips.append(c)
    c = Clip("StopLv01", 0.4)
    clips.append(c)
    c = Clip("StopLv02", 1.0)
    wings(c, [(0, 0, 0), (0.5, 70, 20)])
    c.rot("Model/Body/Neck", (0, 0, 0, 0), (0.5, -30, 0, 0))
    clips.append(c)
    return clips


# ---- bipeds: soldiers, the wolfman and the minotaurs ----------------------------------------

HIPS = "Model/Hips"
SPINE = HIPS + "/Spine"
CHEST = SPINE + "/Chest"
ARM = {s: f"{CHEST}/Arm{s}" for s in "LR"}
FORE = {s: f"{ARM[s]}/ForeArm{s}" for s in "LR"}
LEG = {s: f"{HIPS}/Leg{s}" for s in "LR"}
KNEE = {s: f"{LEG[s]}/Knee{s}" for s in "LR"}
HEAD = CHEST + "/Neck/Head"

# The shield arm's guard: the forearm held out before the belly, the shield facing ahead.
GUARD = ((-35, 20, 0), (-75, 0, 0))


def guard(c, keys=None):
    keys = keys or [(0,)]
    c.rot(ARM["L"], *[(k[0],) + GUARD[0] for k in keys])
    c.rot(FORE["L"], *[(k[0],) + GUARD[1] for k in keys])


def biped_legs(c, keys):  # (t, left, right, left knee, right knee)
    c.rot(LEG["L"], *[(t, a, 0, 0) for t, a, _, _, _ in keys])
    c.rot(LEG["R"], *[(t, b, 0, 0) for t, _, b, _, _ in keys])
    c.rot(KNEE["L"], *[(t, x, 0, 0) for t, _, _, x, _ in keys])
    c.rot(KNEE["R"], *[(t, y, 0, 0) for t, _, _, _, y in keys])


def biped_clips(throws, heavy):
    L = 1.1 if heavy else 0.9
    clips = []
    c = Clip("Spawn", 1.2)
    c.pos("Model", (0, 0, -2.0, 0), (0.9, 0, 0.05, 0), (1.2, 0, 0, 0))
    c.rot(SPINE, (0, 30, 0, 0), (0.9, 10, 0, 0), (1.2, 0, 0, 0))
    guard(c)
    clips.append(c)
    c = Clip("Idle", 1.6, loop=True)
    c.rot(CHEST, *cycle(1.6, (0, 0, 0), (-3, 0, 0)))
    c.rot(ARM["R"], *cycle(1.6, (-10, 0, 8), (-14, 0, 10)))
    guard(c)
    clips.append(c)
    c = Clip("Walk", L, loop=True)
    s = 20 if heavy else 26
    biped_legs(c, [(0, -s, s, 10, 25), (L / 2, s, -s, 25, 10), (L, -s, s, 10, 25)])
    c.rot(ARM["R"], *cycle(L, (-s, 0, 8), (s * 0.6, 0, 8)))
    c.rot(FORE["R"], (0, -25, 0, 0))
    guard(c)
    c.rot(SPINE, *cycle(L, (4, 5, 0), (4, -5, 0)))
    c.pos("Model", (0, 0, 0, 0), (L / 4, 0, 0.05, 0), (L / 2, 0, 0, 0), (3 * L / 4, 0, 0.05, 0), (L, 0, 0, 0))
    clips.append(c)
    c = Clip("AttackReady", 1.2)
    # The warning: weapon raised high, the body drawn back.
    c.rot(ARM["R"], (0, 0, 0, 8), (0.5, -165, 0, 10))
    c.rot(FORE["R"], (0, 0, 0, 0), (0.5, -30, 0, 0))
    c.rot(SPINE, (0, 0, 0, 0), (0.5, -10, -20, 0))
    guard(c)
    clips.append(c)
    c = Clip("Attack", 1.0 if not heavy else 1.2)
    strike = 0.5 if not heavy else 0.6
    if throws:
        # Draws the arm back over the shoulder and hurls.
        c.rot(ARM["R"], (0, -20, 0, 10), (strike * 0.8, -170, 0, 15), (strike, -90, 0, 5), (strike + 0.25, -20, 0, 5),
              (c.length, 0, 0, 8))
        c.rot(FORE["R"], (0, 0, 0, 0), (strike * 0.8, -60, 0, 0), (strike, -5, 0, 0), (c.length, 0, 0, 0))
        c.rot(SPINE, (0, 0, 0, 0), (strike * 0.8, -8, -30, 0), (strike, 12, 20, 0), (c.length, 0, 0, 0))
        biped_legs(c, [(0, 0, 0, 0, 0), (strike * 0.8, -25, 15, 20, 10), (strike, 15, -15, 5, 10),
                       (c.length, 0, 0, 0, 0)])
    else:
        # Weapon raised overhead, then chopped down at the strike.
        c.rot(ARM["R"], (0, -10, 0, 8), (strike * 0.8, -170, 0, 10), (strike, -60, 0, 5), (strike + 0.2, -45, 0, 5),
              (c.length, -10, 0, 8))
        c.rot(FORE["R"], (0, 0, 0, 0), (strike * 0.8, -40, 0, 0), (strike, -10, 0, 0), (c.length, 0, 0, 0))
        c.rot(SPINE, (0, 0, 0, 0), (strike * 0.8, -12, -15, 0), (strike, 20, 10, 0), (c.length, 0, 0, 0))
        c.pos("Model", (0, 0, 0, 0), (strike, 0, -0.05, 0.25), (c.length, 0, 0, 0))
    guard(c)
    clips.append(c)
    c = Clip("Hit", 0.4)
    c.rot(SPINE, (0, 0, 0, 0), (0.08, -14, 10, 0), (0.4, 0, 0, 0))
    c.rot(HEAD, (0, 0, 0, 0), (0.08, -20, 0, 0), (0.4, 0, 0, 0))
    guard(c)
    clips.append(c)
    c = Clip("ShortGroggy", 0.8)
    c.pos("Model", (0, 0, 0, 0), (0.2, 0, 0, -0.4), (0.8, 0, 0, 0))
    c.rot(SPINE, (0, 0, 0, 0), (0.2, -22, 0, 8), (0.5, 8, 0, 0), (0.8, 0, 0, 0))
    biped_legs(c, [(0, 0, 0, 0, 0), (0.2, -25, 10, 15, 5), (0.8, 0, 0, 0, 0)])
    c.rot(ARM["R"], (0, 0, 0, 8), (0.2, -40, 0, 40), (0.8, 0, 0, 8))
    guard(c)
    clips.append(c)
    c = Clip("HitGroggy", 2.0)
    # The shield is broken: down on one knee, arms hanging, head low.
    c.pos("Model", (0, 0, 0, 0), (0.3, 0, -0.4, 0), (1.7, 0, -0.4, 0), (2.0, 0, 0, 0))
    biped_legs(c, [(0, 0, 0, 0, 0), (0.3, -80, 10, 90, 80), (1.7, -80, 10, 90, 80), (2.0, 0, 0, 0, 0)])
    c.rot(SPINE, (0, 0, 0, 0), (0.3, 30, 0, 0), (1.7, 30, 0, 0), (2.0, 0, 0, 0))
    c.rot(HEAD, (0, 0, 0, 0), (0.3, 30, 0, 0), (1.7, 30, 0, 0), (2.0, 0, 0, 0))
    for side in "LR":
        z = 10 if side == "R" else -10
        c.rot(ARM[side], (0, -20, 0, z), (0.3, 10, 0, z), (1.7, 10, 0, z), (2.0, -20, 0, z))
        c.rot(FORE[side], (0, 0, 0, 0), (0.3, -10, 0, 0))
    clips.append(c)
    c = Clip("ShieldUp", 1.2)
    # Raises the shield high and brings it back to guard.
    c.rot(ARM["L"], (0,) + GUARD[0], (0.6, -170, 0, -10), (1.2,) + GUARD[0])
    c.rot(FORE["L"], (0,) + GUARD[1], (0.6, -10, 0, 0), (1.2,) + GUARD[1])
    c.rot(CHEST, (0, 0, 0, 0), (0.6, -12, 0, 0), (1.2, 0, 0, 0))
    clips.append(c)
    for name, pitch, back in (("DieHead", -90, 0.0), ("DieBody", 90, 0.0), ("DieExplode", -95, -2.5)):
        c = sink(Clip(name, 2.0), 1.3) if back == 0 else Clip(name, 2.0)
        if back:
            c.pos("Model", (0, 0, 0, 0), (0.3, 0, 1.0, back * 0.6), (0.6, 0, 0.1, back), (1.3, 0, 0.1, back),
                  (2.0, 0, -1.4, back))
        fall = 0.7 if name != "DieExplode" else 0.55
        c.rot("Model", (0, 0, 0, 0), (0.15, pitch * 0.1, 0, 0), (fall, pitch, 0, 0))
        biped_legs(c, [(0, 0, 0, 0, 0), (fall, -20, 10, 30, 15)])
        c.rot(HEAD, (0, 0, 0, 0), (0.2, -40 if name == "DieHead" else 15, 0, 0))
        c.rot(ARM["R"], (0, 0, 0, 8), (fall, -60, 0, 50))
        c.rot(ARM["L"], (0,) + GUARD[0], (fall, -40, 0, -50))
        clips.append(c)
    c = Clip("Stop", 1.5)
    c.rot(HEAD, (0, 0, 0, 0), (0.5, 0, -30, 0), (1.0, 0, 30, 0), (1.5, 0, 0, 0))
    guard(c)
    clips.append(c)
    c = Clip("StopLv01", 0.5)
    guard(c)
    clips.append(c)
    c = Clip("StopLv02", 1.0)
    # Weapon raised in triumph.
    c.rot(ARM["R"], (0, 0, 0, 8), (0.5, -170, 0, 10))
    guard(c)
    clips.append(c)
    return clips


# ---- the state machine ---------------------------------------------------------------------

def trig(name):
    return {"parameter": name, "mode": "trigger"}


def controller(clips, family):
    # Only a monster that warns before its blow has the warning state.
    alive = [s for s in ALIVE if s != "AttackReady" or family["indicator"]]
    clips = [c for c in clips if c.name in alive or c.name not in ALIVE]
    states = [{"name": c.name, "clip": c.name, "loop": c.loop} for c in clips]
    t = [{"from": "Any", "to": "Spawn", "canTransitionToSelf": True, "conditions": [trig("Reset")]}]
    for state, mode, threshold, extra in DEATHS:
        cond = [trig("ReqDie"), {"parameter": "StateDie", "mode": mode, "threshold": threshold}]
        if extra:
            cond.append({"parameter": "StateDie", "mode": extra[0], "threshold": extra[1]})
        t.append({"from": "Any", "to": state, "conditions": cond})
    for s in ["Spawn"] + alive:
        t.append({"from": s, "to": "StopLv01", "conditions": [trig("ReqStopLv")]})
    t.append({"from": "StopLv01", "to": "StopLv02", "conditions": [trig("ReqStop")]})
    for s in alive:
        t.append({"from": s, "to": "HitGroggy", "conditions": [trig("ReqHitGroggy")]})
    for s in alive:
        t.append({"from": s, "to": "ShieldUp", "conditions": [trig("ReqShieldUp")]})
    for reaction in ("ShortGroggy", "Hit"):
        for s in alive:
            if s != "HitGroggy":
                t.append({"from": s, "to": reaction, "conditions": [trig("Req" + reaction)]})
    first = "AttackReady" if family["indicator"] else "Attack"
    for s in ("Idle", "Walk", "Stop"):
        t.append({"from": s, "to": first, "conditions": [trig("ReqAttack")]})
    if family["indicator"]:
        t.append({"from": "AttackReady", "to": "Attack", "conditions": [trig("ReqAttack")]})
    for s in ("Attack", "AttackReady", "Stop", "Idle"):
        if s in alive:
            t.append({"from": s, "to": "Walk", "conditions": [trig("ReqMove")]})
    for s in ("Idle", "Walk"):
        t.append({"from": s, "to": "Stop", "conditions": [trig("ReqStop")]})
    t.append({"from": "Spawn", "to": "Idle", "exitTime": 1.0})
    for s in ("Idle", "AttackReady", "Attack", "Hit", "ShortGroggy", "HitGroggy", "ShieldUp", "Stop"):
        if s in alive:
            t.append({"from": s, "to": "Walk", "exitTime": 1.0 if s != "Idle" else 0.4})
    t.append({"from": "StopLv01", "to": "StopLv02", "exitTime": 1.0})

    # The head turn toward the camera rides on its own bone, on a layer of its own.
    look_states, look_t = [], []
    clip_json = {c.name: c.json() for c in clips}
    bins = [("LookFarLeft", -60.5, -36, -24), ("LookLeft", -36, -12, -12), ("LookAhead", -12, 12, 0),
            ("LookRight", 12, 36, 12), ("LookFarRight", 36, 60.5, 24)]
    for name, lo, hi, yaw in bins:
        lc = Clip(name, 0.1)
        lc.rot(family["look"], (0, family["lookPitch"], yaw, 0))
        j = lc.json()
        j["curves"] = []  # the look layer drives no parameter
        clip_json[name] = j
        look_states.append({"name": name, "clip": name})
        look_t.append({"from": "Any", "to": name, "conditions": [
            {"parameter": "DirectionX", "mode": "greater", "threshold": lo},
            {"parameter": "DirectionX", "mode": "less", "threshold": hi}]})
    return {
        "type": "AnimatorController",
        "parameters": [{"name": n, "type": k} for n, k in PARAMS],
        "clips": clip_json,
        "layers": [{"name": "Base Layer", "defaultState": "Spawn", "states": states, "transitions": t},
                   {"name": "Look", "defaultState": "LookAhead", "states": look_states, "transitions": look_t}],
    }


def build(template, clips, attackKind="Close", throws=False, indicator=False, strike=0.5,
          look="Model/Body/Head", lookPitch=0):
    family = dict(attackKind=attackKind, throws=throws, indicator=indicator, strike=strike, look=look,
                  lookPitch=lookPitch)
    for c in clips:
        if c.name == "Attack":
            family["strike"] = strike if strike else c.length / 2
        common(c, family)
    return controller(clips, family)


MONSTERS = {
    "Mon_SpiderNear": lambda: build("Mon_SpiderNear", spider_clips(False), strike=0.5),
    "Mon_SpiderBlow": lambda: build("Mon_SpiderBlow", spider_clips(True), strike=0.8),
    "Mon_Wolf": lambda: build("Mon_Wolf", wolf_clips(), strike=0.42, look="Model/Body/Neck/Head"),
    "Mon_Bird": lambda: build("Mon_Bird", bird_clips(), strike=0.45, look="Model/Body/Neck/Head"),
    "Mon_Soldier": lambda: build("Mon_Soldier", biped_clips(False, False), strike=0.5, look=CHEST + "/Neck"),
    "Mon_SpearSoldier": lambda: build("Mon_SpearSoldier", biped_clips(True, False), attackKind="Throw", throws=True,
                                      strike=0.5, look=CHEST + "/Neck"),
    "Mon_Wolfman": lambda: build("Mon_Wolfman", biped_clips(False, False), strike=0.5, look=CHEST + "/Neck"),
    "Mon_MinoOld": lambda: build("Mon_MinoOld", biped_clips(False, True), indicator=True, strike=0.6,
                                 look=CHEST + "/Neck"),
    "Mon_MinoOldFar": lambda: build("Mon_MinoOldFar", biped_clips(True, True), attackKind="Throw", throws=True,
                                    indicator=True, strike=0.6, look=CHEST + "/Neck"),
}

if __name__ == "__main__":
    out = os.path.join("content", "anim", "monsters")
    os.makedirs(out, exist_ok=True)
    for name, make in MONSTERS.items():
        with open(os.path.join(out, name + ".json"), "w") as f:
            json.dump(make(), f, indent=1)
            f.write("\n")
