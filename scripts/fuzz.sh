#!/usr/bin/env bash
# Runs every libFuzzer harness of fuzz/ for SECONDS each, as many at once as there are cores,
# from its seed corpus in fuzz/corpus/<name>/. Builds them first, in the sanitizer folder that
# sanitize.sh shares (clang, AddressSanitizer, UndefinedBehaviorSanitizer).
#
#   scripts/fuzz.sh SECONDS [NAME...]     (all harnesses when no NAME is given)
#
# Fails on any finding: a crash, a sanitizer report, a leak, an input that runs past 10 s or a
# harness that breaks a promise of its reader. The input that did it is kept as
# <folder>/fuzz-findings/<name>-crash-... with the harness's log beside it; to keep it as a
# regression input, copy it into fuzz/corpus/<name>/ once the fault is fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ $# -lt 1 || ! "$1" =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh SECONDS [NAME...]" >&2
  exit 2
fi
seconds="$1"
shift
source scripts/sanitizer-folder.sh

if [[ $# -gt 0 ]]; then
  names=("$@")
else
  names=()
  for dir in fuzz/corpus/*/; do names+=("$(basename "$dir")"); done
fi
targets=()
for name in "${names[@]}"; do targets+=("fuzz_$name"); done

jobs="${TAMBREL_JOBS:-$(nproc)}"
configure_sanitizer_folder
cmake --build "$SANITIZER_FOLDER" -j"$jobs" --target "${targets[@]}"

work="$SANITIZER_FOLDER/fuzz-work"
findings="$SANITIZER_FOLDER/fuzz-findings"
rm -rf "$work"
mkdir -p "$findings"
# What the harnesses write (the server's state files) goes to memory when it can: those files
# are flushed to disk on every change, which would be most of the time spent.
tmp=$(mktemp -d /dev/shm/tambrel-fuzz-XXXXXX 2>/dev/null || mktemp -d "${TMPDIR:-/tmp}/tambrel-fuzz-XXXXXX")
trap 'rm -rf "$tmp"' EXIT

# Leaves the harness's exit status in <name>.status: 0 only when it ran its time out clean.
run_one() {
  local name="$1" status=0
  # New inputs go to a scratch corpus; the committed one is only read.
  mkdir -p "$work/$name"
  TMPDIR="$tmp" "$SANITIZER_FOLDER/fuzz/fuzz_$name" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/$name-" "$work/$name" "fuzz/corpus/$name" >"$findings/$name.log" 2>&1 || status=$?
  echo "$status" >"$findings/$name.status"
}

rm -f "$findings"/*.status
for name in "${names[@]}"; do
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
  run_one "$name" &
done
wait

failed=()
for name in "${names[@]}"; do
  runs=$(grep -o "stat::number_of_executed_units: *[0-9]*" "$findings/$name.log" | grep -o "[0-9]*$" || true)
  if [[ "$(cat "$findings/$name.status" 2>/dev/null)" == 0 ]]; then
    printf '%-20s %10s runs  ok\n' "$name" "${runs:-?}"
  else
    printf '%-20s %10s runs  FINDING (log: %s)\n' "$name" "${runs:-?}" "$findings/$name.log"
    failed+=("$name")
  fi
done

if ((${#failed[@]})); then
  for name in "${failed[@]}"; do
    echo "---- $name ----" >&2
    grep -E "ERROR|SUMMARY|runtime error|Test unit written|deadly signal|timeout" "$findings/$name.log" | head -20 >&2 || true
  done
  exit 1
fi
