#!/bin/sh
# The player's store as the executable meets it when something is wrong with it. Each case
# must say what is wrong, exit 1 (never crash or hang) and leave the player's files as they were.
# Usage: store_faults.sh CASE TORVANE WORK_FOLDER
set -u
name=$1 torvane=$2 dir=$3/$1
out=$dir.out

fail() {
    echo "FAIL ($name): $*" >&2
    exit 1
}
# Runs a command with a time limit; its exit status in $status, its output in $out (and shown).
run() {
    timeout 60 "$@" >"$out" 2>&1
    status=$?
    cat "$out"
}
# expect STATUS TEXT: the last run exited with STATUS and printed TEXT.
expect() {
    [ "$status" -eq "$1" ] || fail "exit status $status, not $1"
    grep -qF -- "$2" "$out" || fail "the output lacks \"$2\""
}
# A data folder holding a sound store of a short run.
stored_progress() {
    run "$torvane" --headless --frames 1 --data-dir "$dir"
    expect 0 "headless run"
    cp "$dir/prefs.dat" "$dir.before"
}
unchanged() {
    cmp -s "$dir/prefs.dat" "$dir.before" || fail "the store changed"
    [ "$(ls -A "$dir")" = prefs.dat ] || fail "files were added: $(ls -A "$dir" | tr '\n' ' ')"
}

rm -rf "$dir" "$dir.before" "$out"
mkdir -p "$dir"
case $name in
folder)  # a folder where the store's file should be
    mkdir "$dir/prefs.dat"
    echo keep >"$dir/prefs.dat/keep"
    run "$torvane" --headless --frames 1 --data-dir "$dir"
    expect 1 "$dir/prefs.dat cannot be read: Is a directory"
    expect 1 "progress not saved"
    run "$torvane" --save-dump --data-dir "$dir"
    expect 1 "cannot be read"
    [ "$(cat "$dir/prefs.dat/keep")" = keep ] && [ "$(ls -A "$dir")" = prefs.dat ] || fail "the folder was touched"
    ;;
fifo)  # a FIFO there: opening it for reading would block for ever
    mkfifo "$dir/prefs.dat"
    run "$torvane" --headless --frames 1 --data-dir "$dir"
    expect 1 "$dir/prefs.dat cannot be read: not a regular file (a FIFO)"
    run "$torvane" --save-dump --data-dir "$dir"
    expect 1 "cannot be read"
    [ -p "$dir/prefs.dat" ] || fail "the FIFO was replaced"
    ;;
locked)  # another game holds the data folder
    stored_progress
    run flock -n "$dir" "$torvane" --headless --frames 1 --data-dir "$dir"
    expect 1 "$dir is in use by another running game"
    unchanged
    run flock -n "$dir" "$torvane" --save-dump --data-dir "$dir"  # inspecting needs no lock
    expect 0 '"tampered": []'
    ;;
settings)  # the secure store's settings path names a folder
    stored_progress
    export TORVANE_SECURE_STORE_CONFIG="$dir"
    run "$torvane" --headless --frames 1 --data-dir "$dir"
    expect 1 "$dir: the secure store settings file cannot be read: Is a directory"
    run "$torvane" --save-dump --data-dir "$dir"
    expect 1 "$dir: the secure store settings file cannot be read: Is a directory"
    unchanged
    ;;
mode)  # a store its player may not read; root reads it regardless, so root plays as nobody
    as=
    if [ "$(id -u)" -eq 0 ]; then
        as="setpriv --reuid=65534 --regid=65534 --clear-groups"
        # Skipped where nobody cannot reach the game or the folder.
        chown 65534:65534 "$dir" && $as "$torvane" --help >/dev/null 2>&1 && $as test -w "$dir" || exit 77
    fi
    run $as "$torvane" --headless --frames 1 --data-dir "$dir"
    expect 0 "headless run"
    cp "$dir/prefs.dat" "$dir.before"
    chmod 000 "$dir/prefs.dat"
    run $as "$torvane" --headless --frames 1 --data-dir "$dir"
    expect 1 "$dir/prefs.dat cannot be read: Permission denied"
    run $as "$torvane" --save-dump --data-dir "$dir"
    expect 1 "cannot be read"
    chmod 600 "$dir/prefs.dat"
    unchanged
    ;;
*) fail "no such case" ;;
esac
echo "ok ($name)"
