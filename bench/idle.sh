#!/usr/bin/env bash
# CPU time and peak memory of the controller idling in its install folder, beside an empty
# Qt window with one 1-second timer; both run at the same time for the same span.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
cmake --build build --target Quelvarn qv_empty_window qv_measure install_graphics install_files >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r build/Quelvarn "$work/Quelvarn"
cp build/bench/qv_empty_window "$work/"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
build/bench/qv_measure "$seconds" "$work/Quelvarn" ./Quelvarn >"$work/q.txt" &
build/bench/qv_measure "$seconds" "$work" ./qv_empty_window >"$work/e.txt" &
wait
read -r qcpu qmem <"$work/q.txt"
read -r ecpu emem <"$work/e.txt"
printf '%-22s %10s %14s\n' "idle ${seconds} s" "CPU ms" "peak RSS KiB"
printf '%-22s %10d %14d\n' "Quelvarn" "$qcpu" "$qmem"
printf '%-22s %10d %14d\n' "empty Qt window" "$ecpu" "$emem"
awk -v qc="$qcpu" -v ec="$ecpu" -v qm="$qmem" -v em="$emem" 'BEGIN {
  printf "ratio CPU %.2f (target <= 2.0), memory %.2f (target <= 1.2)\n", (ec > 0 ? qc / ec : 0), qm / em }'
