#!/usr/bin/env python3
"""Figures of the game's structure: includes between its folders, folders that include each other,
includes against the layer order the build declares, `::instance()` uses, mutable statics in game
headers, and the largest file and function.
Usage: scripts/layer-report.py [TREE [CMAKELISTS]]   (default: the current folder; CMAKELISTS gives the
layer order to hold a tree to that declares none)"""
import collections
import os
import re
import subprocess
import sys

root = sys.argv[1] if len(sys.argv) > 1 else '.'
include = re.compile(r'^\s*#\s*include\s*"game/([a-z]+)/', re.M)
sources = []
for top in ('engine', 'game', 'content', 'app'):
    for d, _, files in os.walk(os.path.join(root, top)):
        sources += [os.path.join(d, f) for f in files if f.endswith(('.h', '.cpp'))]
text = {p: open(p, errors='replace').read() for p in sources}
game = [p for p in sources if os.path.relpath(p, root).startswith('game' + os.sep)]

edges = collections.Counter()
for p in game:
    src = os.path.relpath(p, root).split(os.sep)[1]
    for dst in include.findall(text[p]):
        if dst != src:
            edges[(src, dst)] += 1
mutual = sorted((a, b) for (a, b) in edges if a < b and (b, a) in edges)

# The order the build declares: game_<folder> libraries in the order CMakeLists.txt lists them.
cmake = open(os.path.join(root, 'CMakeLists.txt')).read()
order = re.findall(r'^torvane_module\(game_(\w+)\s', cmake, re.M)
if not order and len(sys.argv) > 2:  # a tree from before the layers: hold it to another tree's order
    order = re.findall(r'^torvane_module\(game_(\w+)\s', open(sys.argv[2]).read(), re.M)
rank = {f: i for i, f in enumerate(order)}
upward = sum(n for (a, b), n in edges.items() if a in rank and b in rank and rank[b] > rank[a])

instances = sum(len(re.findall(r'\w+::instance\(\)', text[p])) for p in sources
                if not os.path.relpath(p, root).startswith('engine'))
static = re.compile(r'^\s*(?:inline\s+)?static\s+(?:inline\s+)?(?!const\b|constexpr\b)([^();{]*?)\b(\w+)\s*(?:=[^;]*|\{[^}]*\})?;', re.M)
statics = []
for p in game:
    if not p.endswith('.h'):
        continue
    for m in static.finditer(text[p]):
        decl, name = m.group(1), m.group(2)
        if 'instance' in name or '&' in decl:  # singletons' pointers and accessors
            continue
        statics.append(f'{os.path.relpath(p, root)}: {name}')

largest_file = max(sources, key=lambda p: text[p].count('\n'))
functions = []
try:
    tags = subprocess.run(['ctags', '--c++-kinds=f', '--fields=+ne', '-o', '-'] + sources,
                          capture_output=True, text=True).stdout
    for line in tags.splitlines():
        m = re.match(r'^(\S+)\t(\S+)\t.*\bline:(\d+).*\bend:(\d+)', line)
        if m:
            functions.append((int(m.group(4)) - int(m.group(3)) + 1, m.group(1), os.path.relpath(m.group(2), root)))
except FileNotFoundError:
    pass

print(f'includes between game folders: {sum(edges.values())} in {len(edges)} folder pairs')
print(f'folder pairs that include each other: {len(mutual)}' + (f' ({", ".join(a + "<->" + b for a, b in mutual)})' if mutual else ''))
print(f'includes against the declared layer order ({" < ".join(order)}): {upward}')
print(f'::instance() uses (game, content, app): {instances}')
print(f'mutable statics in game headers (instance pointers and accessors aside): {len(statics)}')
for s in statics:
    print(f'  {s}')
print(f'largest file: {os.path.relpath(largest_file, root)} ({text[largest_file].count(chr(10))} lines)')
largest_game_file = max(game, key=lambda p: text[p].count('\n'))
print(f'largest game file: {os.path.relpath(largest_game_file, root)} ({text[largest_game_file].count(chr(10))} lines)')
if functions:
    n, name, where = max(functions)
    print(f'largest function: {name} in {where} ({n} lines)')
    n, name, where = max(f for f in functions if f[2].startswith('game' + os.sep))
    print(f'largest game function: {name} in {where} ({n} lines)')
