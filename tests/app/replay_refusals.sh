#!/bin/sh
# A replay is read on no trust: what is no regular file, or larger than any run records, is not
# read at all, and a header the command line would refuse is refused (its checksum is no seal:
# anyone can recompute it). Each case exits 1 with the reason, plays nothing, and within seconds.
# Usage: replay_refusals.sh TORVANE WORK_FOLDER FIXTURE_FOLDER
set -u
torvane=$1 dir=$2 fixtures=$3
rm -rf "$dir"
mkdir -p "$dir"
out=$dir/out
failed=0 passed=0
check() {  # NAME FILE REASON
    timeout 20 "$torvane" --replay "$2" --headless --data-dir "$dir/data" >"$out" 2>&1 </dev/null
    status=$?
    if [ "$status" -ne 1 ] || ! grep -qF -- "$3" "$out" || grep -q "run hash" "$out"; then
        echo "FAIL: $1: exit status $status, wanted 1 with \"$3\":" >&2
        cat "$out" >&2
        failed=$((failed + 1))
    else
        passed=$((passed + 1))
    fi
}

mkfifo "$dir/fifo.rep"
check "a FIFO" "$dir/fifo.rep" "cannot read the replay $dir/fifo.rep: not a regular file (a FIFO)"
check "an endless device" /dev/zero "cannot read the replay /dev/zero: not a regular file (a device)"
ln -s /dev/zero "$dir/zero.rep"
check "a link to an endless device" "$dir/zero.rep" "not a regular file (a device)"
mkdir "$dir/folder.rep"
check "a folder" "$dir/folder.rep" "cannot read the replay $dir/folder.rep: Is a directory"
# Sparse: the size alone refuses it, nothing of it is read.
truncate -s 769M "$dir/huge.rep"
check "a file larger than any run" "$dir/huge.rep" "is refused: it is larger than 768 MiB"

# Recorded by a real build, then given header values no command line gets past; sealed with a
# correct checksum, so only the header check stands in their way.
while read -r name reason; do
    check "$name" "$fixtures/$name.rep" "is refused: $reason"
done <<'CASES'
stages_5_1 its header asks for a run the command line refuses: a run wants stages A to B with 1 <= A <= B <= 100, or stage 101 alone, not 5 to 1
stages_999_999 its header asks for a run the command line refuses: a run wants stages A to B
stages_0_1 its header asks for a run the command line refuses: a run wants stages A to B
stages_101_50 its header asks for a run the command line refuses: a run wants stages A to B
endless_nan its header is broken at its "endless" line: "endless nan"
endless_negative its header asks for a run the command line refuses: the endless mode wants minutes from 0 to 1440, not -1
endless_2000_minutes its header asks for a run the command line refuses: the endless mode wants minutes from 0 to 1440, not 2000
skill_godlike its header asks for a run the command line refuses: unknown skill level "godlike"
clock_month_13 its header asks for a run the command line refuses: the clock wants "yyyy-MM-ddTHH:mm:ss", not "2026-13-01T12:00:00"
seed_negative its header is broken at its "seed" line: "seed -1"
seed_past_32_bits its header is broken at its "seed" line: "seed 4294967296"
frames_negative its frame count "-1" is not a count from 0 to 10368000
frames_past_64_bits its frame count "99999999999999999999" is not a count from 0 to 10368000
frames_past_limit its frame count "10368001" is not a count from 0 to 10368000
CASES

echo "replay refusals: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
