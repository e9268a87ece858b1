#!/usr/bin/env bash
# Tries the settings tab as a brewer does, in the real window under Xvfb with xdotool: the
# LPT alarm bit stepped by the arrow keys, an autostart box by mouse and space bar, a hint's
# time on screen. Prints each check and leaves screenshots in the output folder.
# usage: tools/xdotool/settings_keys.sh [install folder, default build/Quelvarn] [output folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
src=${1:-build/Quelvarn}
out=${2:-build/xdotool}
command -v xdotool >/dev/null && command -v Xvfb >/dev/null || { echo "needs xdotool and Xvfb"; exit 2; }
mkdir -p "$out"
work=$(mktemp -d)
cp -r "$src" "$work/inst"

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x900x24 >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
program=
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
sleep 1
(cd "$work/inst" && exec ./Quelvarn >"$work/quelvarn.log" 2>&1) &
program=$!
window=
for _ in $(seq 50); do
    window=$(xdotool search --name "^Quelvarn V" 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || { echo "FAIL: no window"; exit 1; }
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y: the client area's corner

failed=0
line() { sed -n "${1}p" "$work/inst/Setup/setup.txt" | tr -d '\r'; }
check() {  # name, wanted, got
    if [ "$2" = "$3" ]; then echo "ok    $1: $3"; else echo "FAIL  $1: '$3', wanted '$2'"; failed=1; fi
}
click() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; sleep 0.5; }

click 266 13  # the Einstellungen tab
click 180 417  # LPT Alarm Relais
xdotool key Down; sleep 0.5
check "alarm bit 128 + Down" "LPT-Alarm;128" "$(line 7)"
xdotool key Up; sleep 0.5
check "alarm bit 128 + Up" "LPT-Alarm;64" "$(line 7)"
import -window root "$out/alarm-bit.png"

click 550 491  # Autostart Digitemp.bat
check "autostart box clicked" "Autostart Digitemp.bat;1" "$(line 38)"
xdotool key space; sleep 0.5
check "autostart box by space bar" "Autostart Digitemp.bat;0" "$(line 38)"

# A hint: seen after a short wait, gone some 3 s later.
xdotool mousemove $((X + 185)) $((Y + 385)); sleep 0.2
xdotool mousemove $((X + 188)) $((Y + 387))
first= last=
for i in $(seq 40); do
    n=$(xwininfo -root -children | grep -c '+[0-9]*+[0-9]*' || true)
    [ "$i" = 10 ] && import -window root "$out/hint.png"
    if [ "$n" -gt 3 ]; then  # the hint's own window is up
        now=$(date +%s.%N)
        first=${first:-$now}
        last=$now
    fi
    sleep 0.1
done
secs=$(awk "BEGIN { printf \"%.1f\", ${last:-0} - ${first:-0} }")
awk "BEGIN { exit !($secs >= 2.5 && $secs <= 3.5) }" && echo "ok    hint shown for about ${secs} s" ||
    { echo "FAIL  hint shown for ${secs} s, wanted about 3 s"; failed=1; }
echo "screenshots in $out"
exit $failed
