#!/bin/sh
# The newer tools (pointer position, layers, properties, measure) in a real window on a
# virtual X server, and the pictures of the panels and the measure tool.
#   scripts/xvfb-check.sh [BUILD] [OUTDIR]     (defaults: build, docs)
set -e
BUILD=${1:-build}
OUT=${2:-docs}
mkdir -p "$OUT"
env -u QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1440x900x24" \
  "$BUILD/tests/app/app_realwindow_check" samples/plate.dxf "$OUT"
