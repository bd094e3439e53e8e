#!/bin/sh
# Frame figures of the desktop game on the run scene at 1280 x 720 under a private Xvfb with
# Mesa's software GL: for each sample count, RUNS runs of SECONDS of game time on a fixed
# 1/60 s step, each printing the game's own --stats lines and, where /usr/bin/time is
# installed, the CPU time per frame of the game (its thread and GL's worker threads) and the X
# server together: on a busy machine that moves less than the frame times do.
# Usage: bench/desktop/measure.sh [BUILD_DIR] [SECONDS] [RUNS] [SAMPLES...]
# e.g.   bench/desktop/measure.sh build 30 3 0 4
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
seconds=${2:-30}
runs=${3:-3}
shift $(($# < 3 ? $# : 3))
samples=${*:-0 4}
game="$build/app/tambrel/tambrel"
[ -x "$game" ] || { echo "no $game: build the tambrel target first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
for msaa in $samples; do
  i=0
  while [ "$i" -lt "$runs" ]; do
    i=$((i + 1))
    rm -rf "$work/data"
    echo "cpu:0:0" >"$work/cpu"
    timer=""
    [ -x /usr/bin/time ] && timer="/usr/bin/time -f cpu:%U:%S -o $work/cpu"
    # shellcheck disable=SC2086 # the timer is a command and its words
    ALSOFT_DRIVERS=null $timer \
      "$root/tests/backends/desktop/run_under_xvfb.sh" "$game" --data "$work/data" \
      --script "$here/run.script" --stats --no-vsync --fixed-step --msaa "$msaa" \
      --screenshot "$work/last.png" --after "$seconds" >"$work/out" 2>/dev/null
    frames=$(sed -n 's/^frames: \([0-9]*\),.*/\1/p' "$work/out")
    cpu=$(awk -F: -v f="$frames" '/^cpu/ { printf "%.1f", ($2 + $3) * 1000 / (f + 1) }' "$work/cpu")
    echo "msaa $msaa run $i: $(tr '\n' ';' <"$work/out" | sed 's/;$//; s/;/; /g'); cpu $cpu ms per frame"
  done
done
