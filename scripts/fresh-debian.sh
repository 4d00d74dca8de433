#!/usr/bin/env bash
# Checks the README's quick start on a fresh Debian 12: builds a minimal bookworm root with mmdebstrap,
# clones the repository's committed HEAD into it and runs ./play.sh (headless, so it proves the game
# builds and starts without a display) and ./test.sh there, reporting what each installed and how long
# it took. Not one of the default tests; run it whenever a dependency changes.
#
# Usage: scripts/fresh-debian.sh [ROOT]
#   ROOT  an empty or missing folder to build the root in; it is kept afterwards. Without it the root
#         goes to a temporary folder that is removed at the end.
# Needs root (for the chroot) and Debian's mirrors; installs mmdebstrap on this machine if missing.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
say() { echo "fresh-debian: $*"; }
die() { echo "fresh-debian: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || die "needs root (it builds a chroot); run it with sudo."
command -v apt-get >/dev/null 2>&1 || die "needs apt (Debian 12 or a derivative) to build the root."

if ! command -v mmdebstrap >/dev/null 2>&1; then
  say "installing mmdebstrap on this machine (used only by this script, not by the build)"
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends mmdebstrap
fi

keep=0
if [ $# -ge 1 ]; then
  root=$1
  if [ -e "$root" ] && [ -n "$(ls -A "$root")" ]; then die "$root is not empty"; fi
  mkdir -p "$root"
  root=$(cd "$root" && pwd)
  keep=1
else
  root=$(mktemp -d "${TMPDIR:-/tmp}/torvane-fresh-debian.XXXXXX")
fi
case "$root/" in "$repo"/*) die "the root must lie outside the repository";; esac

cleanup() {
  # The root's mounts live in a private mount namespace and are gone with it, so removal is safe.
  if [ "$keep" -eq 0 ]; then rm -rf --one-file-system "$root"; else say "root kept in $root"; fi
}
trap cleanup EXIT

commit=$(git -C "$repo" rev-parse HEAD)
say "testing commit $(git -C "$repo" log -1 --format='%h %s' | cut -c1-100)"
dirty=$(git -C "$repo" status --porcelain --untracked-files=no | wc -l)
if [ "$dirty" -gt 0 ]; then
  say "the clone holds the committed HEAD only: $dirty uncommitted change(s) in the work tree are NOT tested"
else
  say "the clone holds the committed HEAD only (the work tree has no uncommitted changes to tracked files)"
fi

elapsed() { local s=$(( $(date +%s) - $1 )); printf '%dm%02ds' $((s / 60)) $((s % 60)); }
summary=()

# git is there as on any machine the repository was cloned on; the builds read the commit with it.
say "building a minimal Debian 12 root (mmdebstrap --variant=minbase, plus git) in $root"
start=$(date +%s)
mmdebstrap --variant=minbase --include=git --quiet bookworm "$root" \
  "deb http://deb.debian.org/debian bookworm main" \
  "deb http://deb.debian.org/debian bookworm-updates main" \
  "deb http://deb.debian.org/debian-security bookworm-security main" </dev/null
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
summary+=("root: minimal bookworm with git, $(chroot "$root" dpkg-query -W -f='.\n' | wc -l) packages, built in $(elapsed "$start")")

say "cloning $commit into the root (/root/torvane)"
git clone --quiet --no-hardlinks "$repo" "$root/root/torvane"
git -C "$root/root/torvane" checkout --quiet --detach "$commit"

# Runs a command in the root as root, with /proc, /sys and /dev of its own namespace (the sanitizers
# read /proc); the mounts vanish when the command ends. The root shares this machine's network and so
# its X display numbers (abstract sockets): the host's X socket folder is mounted in its /tmp, so the
# tests that start Xvfb see the displays already taken and pick a free one.
if [ ! -d /tmp/.X11-unix ]; then mkdir -p /tmp/.X11-unix && chmod 1777 /tmp/.X11-unix; fi
in_root() {
  unshare --mount --propagation private -- sh -c '
    r=$1; shift
    mount -t proc proc "$r/proc" && mount -t sysfs sys "$r/sys" && mount --rbind /dev "$r/dev" &&
    mount -t tmpfs tmpfs "$r/tmp" && mkdir -m 1777 "$r/tmp/.X11-unix" && mount --bind /tmp/.X11-unix "$r/tmp/.X11-unix" &&
    exec chroot "$r" env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
      LANG=C.UTF-8 TERM=dumb "$@"' sh "$root" "$@"
}

# Runs one README command in the root, logging it, and notes what it installed and how long it took.
run_step() {
  local name=$1; shift
  local log="$root/root/$name.log"
  local before after status
  before=$(chroot "$root" dpkg-query -W -f='${Package}\n' | sort)
  say "running '$*' in the root; its own progress lines follow, the whole output goes to /root/$name.log there"
  start=$(date +%s)
  set +e
  in_root sh -c 'cd /root/torvane && "$@"' sh "$@" 2>&1 | tee "$log" |
    grep --line-buffered -E '^torvane:|tests passed|tests failed' | sed -u "s/^/  [$name] /"
  status=${PIPESTATUS[0]}
  set -e
  if [ "$status" -ne 0 ]; then
    say "'$*' failed with exit $status; the end of its output:"
    tail -n 40 "$log" | sed "s/^/  [$name] /"
  fi
  local took; took=$(elapsed "$start")
  after=$(chroot "$root" dpkg-query -W -f='${Package}\n' | sort)
  local added; added=$(comm -13 <(echo "$before") <(echo "$after") | wc -l)
  local asked; asked=$(sed -n 's/^torvane: installing missing Debian packages: //p' "$log")
  local line="$name: exit $status after $took; "
  if [ -n "$asked" ]; then
    line+="installed $(echo "$asked" | wc -w) listed packages ($asked) and $((added - $(echo "$asked" | wc -w))) more they need"
  else
    line+="installed nothing ($(grep -m1 -o 'all required Debian packages are installed' "$log" || echo "$added packages added"))"
  fi
  summary+=("$line")
  return "$status"
}

failed=0
run_step play ./play.sh --headless --frames 600 || failed=1
if [ "$failed" -eq 0 ]; then
  grep -q "headless run: 600 frames" "$root/root/play.log" || { summary+=("play: the game did not report 600 headless frames"); failed=1; }
fi
run_step test ./test.sh || failed=1
tally=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$root/root/test.log" | tail -1 || true)
summary+=("test: ${tally:-no CTest tally found}")
if [ "$keep" -eq 1 ]; then summary+=("logs: $root/root/play.log and $root/root/test.log"); fi

echo
say "summary (commit ${commit:0:12}, committed HEAD only)"
for line in "${summary[@]}"; do echo "  $line"; done
if [ "$failed" -ne 0 ]; then say "FAILED"; exit 1; fi
say "both README commands passed on a fresh Debian 12 root"
