#!/usr/bin/env bash
# The idle controller against its floor, side by side for the same span (default 300 s):
#   - Quelvarn idling in a copy of its install folder;
#   - the floor: an empty Qt window whose 1-s timer does the same file work (reads the one-line
#     temperature file under the share rule, rewrites the seven-line display file);
#   - an empty Qt window with one 1-s timer and nothing else.
# Start-up (the first 20 s) is told apart from the steady state; steady CPU is per second.
# Targets: CPU <= 1.3 x the floor, memory <= 1.25 x the empty window.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
warm=${2:-20}
cmake --build build --target Quelvarn qv_empty_window qv_floor_window qv_measure \
  install_graphics install_files >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r build/Quelvarn "$work/Quelvarn"
cp -r build/Quelvarn "$work/Floor"
rm -f "$work/Floor/Temperatur/log.txt" "$work/Floor/Display/display.txt"
cp build/bench/qv_floor_window "$work/Floor/"
mkdir -p "$work/Empty"
cp build/bench/qv_empty_window "$work/Empty/"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
build/bench/qv_measure "$seconds" "$warm" "$work/Quelvarn" ./Quelvarn >"$work/q.txt" &
build/bench/qv_measure "$seconds" "$warm" "$work/Floor" ./qv_floor_window >"$work/f.txt" &
build/bench/qv_measure "$seconds" "$warm" "$work/Empty" ./qv_empty_window >"$work/e.txt" &
wait
read -r qstart qcpu qrss qpeak <"$work/q.txt"
read -r fstart fcpu frss fpeak <"$work/f.txt"
read -r estart ecpu erss epeak <"$work/e.txt"
printf 'idle %d s (start-up: first %d s)\n' "$seconds" "$warm"
printf '%-18s %14s %16s %14s %14s\n' "" "start-up CPU ms" "steady CPU ms/s" "RSS KiB" "peak RSS KiB"
printf '%-18s %14d %16.3f %14d %14d\n' "Quelvarn" "$qstart" "$qcpu" "$qrss" "$qpeak"
printf '%-18s %14d %16.3f %14d %14d\n' "floor (file work)" "$fstart" "$fcpu" "$frss" "$fpeak"
printf '%-18s %14d %16.3f %14d %14d\n' "empty Qt window" "$estart" "$ecpu" "$erss" "$epeak"
awk -v qc="$qcpu" -v fc="$fcpu" -v qm="$qrss" -v em="$erss" 'BEGIN {
  printf "CPU %.2f x the floor (target <= 1.3), memory %.2f x the empty window (target <= 1.25)\n",
    (fc > 0 ? qc / fc : 0), (em > 0 ? qm / em : 0) }'
