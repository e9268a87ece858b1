#!/usr/bin/env bash
# Tries the settings tab as a brewer does, in the real window under Xvfb with xdotool: the
# LPT alarm bit stepped by the arrow keys, an autostart box by mouse and space bar, a hint's
# time on screen. Prints each check and leaves screenshots in the output folder.
# usage: tools/xdotool/settings_keys.sh [install folder, default build/Quelvarn] [output folder]
set -euo pipefail
source "$(dirname "$0")/prelude.sh"
src=${1:-build/Quelvarn}
out=${2:-build/xdotool}
needs xdotool Xvfb import xwininfo
start_trial
start_quelvarn

failed=0
line() { sed -n "${1}p" "$work/inst/Setup/setup.txt" | tr -d '\r'; }
check() {  # name, wanted, got
    if [ "$2" = "$3" ]; then echo "ok    $1: $3"; else echo "FAIL  $1: '$3', wanted '$2'"; failed=1; fi
}
click_pause=0.5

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
