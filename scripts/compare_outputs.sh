#!/bin/sh
# Compares what two builds of skemlin-cli print and draw for the same drawings, byte for
# byte: dump (default, classic kinds, by lines), info, trace (default and classic kinds),
# curve, replay and render, each with one reading thread and with all of them.
#
#   scripts/compare_outputs.sh OLD_CLI NEW_CLI [FILE...]
#
# Without FILEs: every drawing under tests/data and samples, and drawings written by
# bench_retained (BENCH_RETAINED, default build/bench/bench_retained) of 20,000 and
# 120,000 entities (large enough for the parallel reading). Prints each difference and
# exits non-zero when there is one.
set -u
old=$1
new=$2
shift 2
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ $# -eq 0 ]; then
  set -- $(find "$here/tests/data" "$here/samples" -name '*.dxf' | sort)
  bench=${BENCH_RETAINED:-$here/build/bench/bench_retained}
  for n in 20000 120000; do
    "$bench" --write-dxf "$work/gen$n.dxf" $n short >/dev/null && set -- "$@" "$work/gen$n.dxf"
  done
fi
classic=--kinds=LINE,LWPOLYLINE,CIRCLE,ARC,SPLINE
printf 'move 400 300\nwheel 120 500 400\nmove 960 540\nldown 700 500\nlup 700 500\ndblclk 10 10\n' >"$work/script"
# One reading thread, or as many as the machine has.
run() {
  if [ "$threads" = all ]; then "$@"; else SKEMLIN_THREADS=1 "$@"; fi
}
fails=0
runs=0
for f in "$@"; do
  for threads in 1 all; do
    for cmd in "dump" "dump $classic" "dump --read=lines" "info" "trace" "trace $classic" \
      "trace --markers=none --size 640x480" "curve" "curve --scale=3" \
      "replay --flags $work/script" "render"; do
      for which in old new; do
        eval bin=\$$which
        out=$work/$which
        set -f
        if [ "$cmd" = render ]; then
          run "$bin" render "$f" -o "$out.png" --size 800x600 >"$out" 2>&1
          cat "$out.png" >>"$out" 2>/dev/null
        elif [ "${cmd#replay}" != "$cmd" ]; then
          run "$bin" replay "$f" --flags "$work/script" >"$out" 2>&1
        else
          args=
          [ "$cmd" = "${cmd#* }" ] || args=${cmd#* }
          # shellcheck disable=SC2086
          run "$bin" ${cmd%% *} "$f" $args >"$out" 2>&1
        fi
        set +f
        rm -f "$out.png"
      done
      runs=$((runs + 1))
      if ! cmp -s "$work/old" "$work/new"; then
        echo "DIFFERS: threads=$threads $cmd $f"
        fails=$((fails + 1))
      fi
    done
  done
done
echo "$runs comparisons, $fails different"
[ "$fails" -eq 0 ]
