#!/usr/bin/env bash
# Runs every libFuzzer target (or those FUZZ_TARGETS names) for a bounded time, all at
# once, from the kept corpus of each (fuzz/corpus/<target>: small inputs that reach what
# long runs reached) and the seeds (the bundled sample, the test fixtures, fuzz/seeds)
# with the DXF dictionary (fuzz/dxf.dict). Fails when any target finds a crash, a leak
# (with the suppressions of tests/lsan.supp, as in the sanitizer build's tests), a
# sanitizer report or a time-out of 30 s an input (a hostile array of curves paints
# within the view's bound on the references' points, well under a second even in this
# instrumented build); the input is kept under fuzz-artifacts/. Each target's corpus
# stays in the build folder, so a later run goes on from where this one stopped.
set -euo pipefail
build=$(cd "${1:?build dir}" && pwd)
seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
seeds="$build/fuzz-seeds"
mkdir -p "$seeds" "$build/fuzz-artifacts"
for d in "$root/samples" "$root/tests/data" "$root/fuzz/seeds"; do
  [ -d "$d" ] && find "$d" -type f -size -64k -exec cp {} "$seeds/" \;
done
true
targets=${FUZZ_TARGETS:-"fuzz_parser fuzz_parallel fuzz_pipeline"}  # all at once

pids=()
for t in $targets; do
  corpus="$build/fuzz-corpus-$t"
  mkdir -p "$corpus"
  LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0" \
    "$build/fuzz/$t" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 \
    -max_len=65536 -dict="$root/fuzz/dxf.dict" -print_final_stats=1 -artifact_prefix="$build/fuzz-artifacts/$t-" \
    "$corpus" "$root/fuzz/corpus/$t" "$seeds" >"$build/fuzz-$t.log" 2>&1 &
  pids+=($!)
done
status=0
i=0
for t in $targets; do
  if ! wait "${pids[$i]}"; then
    status=1
    echo "== $t FAILED; last lines of its log:"
    tail -n 40 "$build/fuzz-$t.log"
  fi
  runs=$(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$build/fuzz-$t.log" | grep -Eo '[0-9]+$' || echo "?")
  rate=$(grep -Eo 'stat::average_exec_per_sec: *[0-9]+' "$build/fuzz-$t.log" | grep -Eo '[0-9]+$' || echo "?")
  echo "fuzz: $t: $runs executions in ${seconds}s ($rate/s), corpus $(ls "$build/fuzz-corpus-$t" | wc -l) inputs"
  i=$((i + 1))
done
exit $status
